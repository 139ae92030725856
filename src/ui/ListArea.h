#pragma once

#include <QList>
#include <QWidget>

#include "check/Befund.h"
#include "document/Liste.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace tavir {

class C_EditListCtrl;
class C_ListSplitter;
class ChangedRows;
class C_MesswertListe;
class C_MpListe;
class C_MsListe;
class C_MwListe;
class C_TwListe;
class Report;
class UserDialogs;
class XmlDocument;

// The lists of which a running command must not store the open cell first.
enum class KeepOpenCell { None, StationList, LowerList };

// The middle of the main window: the station list with its commands, and below it the list kinds
// as tabs ("Messpunkte" only for stations that record measuring points), the month tabs and the
// lower list of the selected station. It keeps the lower part in step with the selected station.
class C_ListArea : public QWidget {
    Q_OBJECT
public:
    // Runs a button's command the way the window runs every command.
    using CommandRunner = std::function<void(KeepOpenCell, const std::function<void()>&)>;

    C_ListArea(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
               CommandRunner runCommand, QWidget* parent = nullptr);
    ~C_ListArea() override;

    // Builds the lists anew for a new or opened report: nothing stays bound to the old one.
    void ResetLists();
    bool ReloadStations();
    // What the document announces from now on is what ShowChanges shows.
    void ForgetChanges();
    // Shows what changed in the document since ForgetChanges, keeping the selected station, the
    // list shown and where the user is in each: the rows of stations that changed, the list
    // below when its station's rows changed, all stations only when one came, went or moved.
    void ShowChanges();
    void ShowLowerList(Liste kind);
    void ShowMonth(int month);
    // The list of the tab at index, Keine for none; the first tab of a list, -1 for none.
    Liste TabKind(int index) const;
    int FindTab(Liste kind) const;
    // Leads the user to the place of a finding in the lists: selects the station, shows the list
    // and month of the place and opens its cell with the keyboard in it; the column is the one
    // that shows the place's attribute, else the first the user types into. False when the place
    // is not in the lists.
    bool LeadTo(const Fundort& place);
    // Stores the open cells (of the lists not kept open) and drops their empty cursor rows.
    void CommitPendingEdits(KeepOpenCell keep);
    // The monthly or daily list shown below when it lies under the point (in global
    // coordinates), where a dropped file is imported; nullptr elsewhere.
    C_MesswertListe* ValueListAt(const QPoint& globalPosition) const;

    C_MsListe* stations() const { return m_stations; }
    C_MpListe* points() const { return m_points; }
    C_MwListe* monthlyValues() const { return m_monthly; }
    C_TwListe* dailyValues() const { return m_daily; }
    C_EditListCtrl* currentLowerList() const { return m_current; }
    QTabBar* kindTabs() const { return m_kindTabs; }
    QTabBar* monthTabs() const { return m_monthTabs; }
    C_ListSplitter* splitter() const { return m_splitter; }
    // The stops of Tab as the user sees them: the row of buttons above each list, then the list.
    QList<QWidget*> TabStops() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Another station is selected (its ID, 0 for none), before the lower list follows it.
    void selectedStationChanged(int stationId);

private:
    QWidget* BuildStationRow();
    QWidget* BuildLowerRow();
    QToolButton* AddToolButton(const char* icon, int tooltip, KeepOpenCell keep,
                               std::function<void()> command);
    void OnStationChanged();
    bool UpdatePointsTab(int objektart);
    void SelectTab(QTabBar* tabs, int index);
    // The list shown below for a kind; nullptr for the stations and none.
    C_EditListCtrl* LowerList(Liste kind) const;
    void CopyStation();
    // The keyboard goes to the lower list shown, at its cell cursor.
    void FocusLowerList();
    void SortLowerList();
    // The clipboard's rows, or the file's when one is named.
    void ImportIntoLowerList(const QString& filePath);
    // Loads the list shown below for the station; force reloads the same station too.
    void LoadCurrentLowerList(int stationId, bool force);

    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
    CommandRunner m_runCommand;
    C_MsListe* m_stations;
    C_MpListe* m_points;
    C_MwListe* m_monthly;
    C_TwListe* m_daily;
    C_EditListCtrl* m_current = nullptr;
    C_ListSplitter* m_splitter;
    QStackedWidget* m_lowerLists;
    QTabBar* m_kindTabs;
    QTabBar* m_monthTabs;
    QToolButton* m_import = nullptr;
    QToolButton* m_importFile = nullptr;
    QToolButton* m_monthsFromDays = nullptr;
    QToolButton* m_deleteLowerRow = nullptr;
    QToolButton* m_sort = nullptr;
    QList<QWidget*> m_stationButtons;
    bool m_notifyStationChanges = true;
    std::unique_ptr<ChangedRows> m_changes;
};

} // namespace tavir
