#pragma once

#include "exchange/ClipboardImport.h"

#include <QAbstractTableModel>
#include <QPixmap>

#include <cstddef>

namespace tavir {

// The pasted rows as a read-only grid; each column header shows what the column is imported as,
// with a mark for an imported column and another for one that is not imported (no text). The
// model owns the import, so that a view never outlives what it shows.
class C_ImportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    C_ImportTableModel(const XmlDocument& reference, xmlNode* station, Liste ziel,
                       QObject* parent = nullptr);

    C_ClipboardImport& Import() { return m_import; }
    const C_ClipboardImport& Import() const { return m_import; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // New rows, with the columns assigned as at first.
    void ReadText(const QString& text);
    void ReadTable(ImportTable table);
    // The same rows written anew: the columns keep their assignment.
    void ReplaceCells(ImportTable table);
    // Assigns a column to an entry of the import's table (others of its group may follow).
    void Assign(int column, std::size_t entry);

private:
    C_ClipboardImport m_import;
    QPixmap m_importedMark;
    QPixmap m_notImportedMark;
};

} // namespace tavir
