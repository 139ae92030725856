#pragma once

#include "document/Liste.h"
#include "ui/EditListCtrl.h"

#include <libxml/tree.h>

#include <map>
#include <string>

namespace tavir {

class Report;
class UserDialogs;
class XmlDocument;

// What the monthly and the daily value list share: the binding to one station, one column per
// quantity that applies to the station's object kind, each row backed by one mw element of the
// station, and the water levels, stored in m u. MP, shown per column in m u. MP or NN+m (left
// Ctrl + click on the column header switches). The list keeps only the texts its cells show:
// every value is read from and written to an attribute of the document.
class C_MesswertListe : public C_EditListCtrl {
    Q_OBJECT
public:
    // What a column shows.
    enum DisplayState {
        NoOtherUnit = -1, // the first column, and quantities without a second unit
        StoredUnit = 0,   // header Text
        OtherUnit = 1,    // header Text1: a level in NN+m
    };

    C_MesswertListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
                    QWidget* parent = nullptr);

    // The row's mw element in the station's value container; nullptr for a row without one or
    // when no station is bound.
    xmlNode* GetRowElement(int row) const override;
    int ColumnOfAttribute(const std::string& attribute) const override;
    // A header was clicked with the left Ctrl key: a level column switches its unit. False when
    // a switch was refused or declined.
    virtual bool OnUnitToggleRequest(int column);
    // Switches a level column between m u. MP and NN+m, after asking (message::kUmrechnenFragen).
    // Only the display changes, never a stored value. True when switched.
    virtual bool ToggleLevelUnit(int column);
    // The text to store for the text left in a cell (not empty); may change the text shown.
    virtual std::string ConvertForStorage(xmlNode* element, int column, QString& text);
    // A level typed in NN+m is stored in m u. MP; without a height on the row
    // (message::kHoeheFehltFuerUmrechnung) it is not stored and the text is emptied.
    virtual std::string ConvertLevelForStorage(xmlNode* element, int column, QString& text);
    // A new height of the row moves the stored levels of the columns shown in NN+m, so that what
    // they show stays. A height they need cannot go (message::kHoeheNichtLoeschen) nor become text
    // (message::kHoeheKeineZahl): the old height comes back.
    virtual std::string ApplyMeasuringPointHeight(xmlNode* element, int column, QString& text);
    // Offers in the height column's drop-down list the heights of the station's measuring points
    // surveyed by the day (kEndOfMonth for the end of the month; 0 offers none).
    void FillHeightChoices(int column, int day, int month);
    // Replaces the station's values by rows pasted from the clipboard, or read from the file when
    // one is named, in the import dialog.
    virtual void ImportMeasuredValues(const QString& filePath = QString()) = 0;

    int ColumnDisplayState(int column) const;
    std::string ColumnKey(int column) const;
    int HeightColumn() const { return m_heightColumn; }
    int Objektart() const { return m_objektart; }
    int StationId() const { return m_stationId; }
    xmlNode* Station() const { return m_station; }

protected:
    void ResetState() override;
    void OnHeaderClicked(int column, Qt::KeyboardModifiers modifiers) override;

    // The list the rows belong to: monthly or daily values.
    virtual Liste Kind() const = 0;
    virtual xmlNode* GetOrCreateRowElement(int row) = 0;
    // What a commit stores for the text left in the cell, and how the cell shows it (text).
    virtual std::string StoredText(xmlNode* element, int column, QString& text);

    // Empties both column maps, as building columns does first.
    void ForgetColumns();
    // Column 0 of the subclass, then the quantity columns of the station's object kind.
    int AddKeyColumn(const QString& header, const std::string& key);
    void AddQuantityColumns();

    // Binds the station. False when the list shows it already (same station, object kind and,
    // with sameRows, the same rows) and force is not set: nothing changes then. Otherwise the
    // rows are gone, and the columns are rebuilt when the object kind changed.
    bool BindStation(int stationId, bool sameRows, bool force);
    // A station of a valid object kind is bound: its rows can be shown.
    bool HasStation() const;

    // The value cells (columns 1..n) of the row, as the element stores them.
    void FillValueCells(int row, const xmlNode* element);
    // After the rows were filled: a column shown in NN+m converts its cells, or returns to m u. MP
    // (message::kHoeheFehltFuerUmrechnung) when a row lacks the height for it.
    void ShowLevelsInTheirUnits();

    // The commit of both lists: text left in a cell becomes the attribute of the column's key,
    // by the report's row rules.
    QString CommitValue(int row, int column, const QString& text);
    // Creates the row's element in the station's containers with a fresh ID and m.
    xmlNode* CreateRowElement(int row, int month);

    // Runs the import dialog for the station, on the clipboard or on the file; true when values
    // were imported.
    bool RunImportDialog(Liste ziel, const QString& filePath);

    Report& m_report;
    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;

private:
    int Precision(int column) const;
    std::string QuantityText(int column, const char* attribute) const;
    void ShowLevelColumn(int column, int state);

    std::map<int, int> m_displayStates;
    std::map<int, std::string> m_keys;
    int m_heightColumn = -1;
    int m_objektart = 0;
    int m_stationId = 0;
    xmlNode* m_station = nullptr;
};

} // namespace tavir
