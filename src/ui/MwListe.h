#pragma once

#include "ui/MesswertListe.h"

namespace tavir {

// The monthly values of one station: a row for every month of the year, a column for every
// quantity of its object kind. A month with a value is backed by one monatswerte/mw element of
// the station, carrying the month in m.
class C_MwListe : public C_MesswertListe {
    Q_OBJECT
public:
    using C_MesswertListe::C_MesswertListe;

    // Shows the months of the station (none for 0). The station shown already keeps its rows,
    // unless force is set (after an import); a station of the same object kind keeps the columns
    // and the units they show.
    bool LoadStation(int stationId, bool force = false);
    xmlNode* GetOrCreateRowElement(int row) override;
    // Erases the values of the cursor's month; the month row stays.
    void ClearMonthRow();
    void ImportMeasuredValues(const QString& filePath = QString()) override;

    // Ctrl+Del erases the month.
    void DeleteCurrentRow() override;

protected:
    // The twelve months are all the rows there are.
    bool CanAppendRows() const override { return false; }
    bool BuildColumns() override;
    QString CommitCell(int row, int column, const QString& text, int comboIndex) override;
    bool IsRowEmpty(int row) const override;
    void OnComboListAboutToOpen(int column) override;
    Liste Kind() const override { return Liste::Monatswerte; }

private:
    bool IsMonthRow(int row) const;
};

} // namespace tavir
