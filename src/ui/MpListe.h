#pragma once

#include "ui/EditListCtrl.h"

#include <libxml/tree.h>

namespace tavir {

class UserDialogs;
class Report;
class XmlDocument;

// The measuring points of one station: kind, "Sonstiges" text, height (NN+m) and survey date,
// one mp element of the station's messpunkte per row, edited in place and listed by survey date.
class C_MpListe : public C_EditListCtrl {
    Q_OBJECT
public:
    C_MpListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
              QWidget* parent = nullptr);

    // Shows the points of the station (none for 0). The station already shown keeps its rows
    // and the cell cursor, unless force reads them again.
    bool LoadStation(int stationId, bool force = false);
    // Orders the rows by survey date; the document keeps its order.
    void SortByDate();
    xmlNode* GetOrCreateRowElement(int row);

protected:
    void ResetState() override;
    bool BuildColumns() override;
    QString CommitCell(int row, int column, const QString& text, int comboIndex) override;
    void OnRowDeleted(int row) override;
    xmlNode* GetRowElement(int row) const override;
    int ColumnOfAttribute(const std::string& attribute) const override;

private:
    QString ShownKind(const std::string& stored) const;

    Report& m_report;
    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
    int m_stationId = 0;
    xmlNode* m_station = nullptr;
};

} // namespace tavir
