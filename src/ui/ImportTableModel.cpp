/*
 * Presents a column import as a grid for Qt views and passes changes to it. The import object
 * holds the cells and the column assignments; the model keeps no copy, so counts, cells and
 * headers are read from it at each request. Changes go through the model's own methods, because
 * each pairs the change with the signal that makes attached views read again. The two header marks
 * are drawn once at construction and then handed out.
 */
#include "ui/ImportTableModel.h"

#include "app/Program.h"
#include "exchange/LongImportCells.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <utility>

namespace tavir {
namespace {

constexpr int kMarkSize = 10;

// A small down-pointing triangle: the column is imported, and a click on its header opens the
// menu that assigns it.
QPixmap ImportedMark() {
    QPixmap mark(kMarkSize, kMarkSize);
    // A new pixmap starts with undefined pixels, so it is cleared before anything is drawn.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    const QPointF corners[] = {{1, 3}, {9, 3}, {5, 8}};
    painter.drawPolygon(corners, 3);
    return mark;
}

// A grey cross: the column is not imported.
QPixmap NotImportedMark() {
    QPixmap mark(kMarkSize, kMarkSize);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 1.5));
    painter.drawLine(QPointF(2, 2), QPointF(8, 8));
    painter.drawLine(QPointF(8, 2), QPointF(2, 8));
    return mark;
}

} // namespace

C_ImportTableModel::C_ImportTableModel(const XmlDocument& reference, xmlNode* station, Liste ziel,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_import(reference, station, ziel),
      m_importedMark(ImportedMark()), m_notImportedMark(NotImportedMark()) {}

int C_ImportTableModel::rowCount(const QModelIndex& parent) const {
    // The grid is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_import.Table().rows.size());
}

int C_ImportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_import.Columns().ColumnCount());
}

QVariant C_ImportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const ImportTable& table = m_import.Table();
    switch (role) {
    case Qt::DisplayRole:
        return ToQt(ShownImportCell(table.Cell(row, column)));
    case Qt::ForegroundRole:
        // What the workbook hides is shown greyed: it is imported only when the user says so.
        if (table.RowHidden(row) || table.ColumnHidden(column)) {
            return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
        }
        return {};
    default:
        return {};
    }
}

QVariant C_ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers go to the base class, which numbers them from 1. The range check keeps a section
    // without a column from reaching EntryOf.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const Zuordnung& entry = m_import.Columns().EntryOf(static_cast<std::size_t>(section));
    switch (role) {
    case Qt::DisplayRole:
        return entry.Imported() ? ToQt(entry.text) : QString();
    case Qt::ToolTipRole:
        // Given for a column that is not imported too, whose header shows only the cross.
        return ToQt(entry.text);
    case Qt::DecorationRole:
        return entry.Imported() ? m_importedMark : m_notImportedMark;
    default:
        return {};
    }
}

void C_ImportTableModel::ReadText(const QString& text) {
    // Rows and columns may both change in number, so views must drop their indexes and selection;
    // the reset has to begin before the import is touched.
    beginResetModel();
    m_import.ReadText(ToStd(text));
    endResetModel();
}

void C_ImportTableModel::ReadTable(ImportTable table) {
    beginResetModel();
    m_import.ReadTable(std::move(table));
    endResetModel();
}

void C_ImportTableModel::ReplaceCells(ImportTable table) {
    m_import.ReplaceCells(std::move(table));
    // No reset here, so views keep selection and scroll position; this relies on the table keeping
    // its shape. An empty grid has no corner cells to name: with 3 rows and 2 columns the range
    // ends at (2, 1).
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void C_ImportTableModel::Assign(int column, std::size_t entry) {
    m_import.Assign(static_cast<std::size_t>(column), entry);
    // All headers are announced, since one assignment can alter other columns.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace tavir
