#pragma once

#include "ui/MesswertListe.h"

namespace tavir {

// The daily values of one station in one month: a row per measuring day, the day in the first
// column ("5.3."), a column for every quantity of the station's object kind. Each row that holds
// anything is backed by one tageswerte/mw element of the station, carrying the month in m and
// the day in t.
class C_TwListe : public C_MesswertListe {
    Q_OBJECT
public:
    using C_MesswertListe::C_MesswertListe;

    // Shows the days of the station in the month (1..12). The station and month shown already
    // keep their rows, unless force is set (after an import); a station of the same object kind
    // keeps the columns and the units they show.
    bool LoadStation(int stationId, int month, bool force = false);
    xmlNode* GetOrCreateRowElement(int row) override;
    // Orders the rows by day; the document keeps its order.
    void SortRowsByDay();
    void ImportMeasuredValues(const QString& filePath = QString()) override;

    int Month() const { return m_month; }

protected:
    void ResetState() override;
    bool BuildColumns() override;
    QString CommitCell(int row, int column, const QString& text, int comboIndex) override;
    void OnRowDeleted(int row) override;
    void OnComboListAboutToOpen(int column) override;
    Liste Kind() const override { return Liste::Tageswerte; }
    std::string StoredText(xmlNode* element, int column, QString& text) override;

private:
    bool HasMonth() const { return m_month >= 1 && m_month <= 12; }

    int m_month = 0;
};

} // namespace tavir
