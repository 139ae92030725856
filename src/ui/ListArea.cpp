/*
 * Shows the stations above and, below them, one of three lists for the selected station: points,
 * monthly or daily values. Clicks, tabs and keys hand their work to m_runCommand as a command
 * together with the cell that may stay open. A new station selection runs through
 * OnStationChanged, which adapts the tabs and then loads the list in view. m_current is that list,
 * or null after a reset, and what is open in it is stored before another list, month or station
 * replaces its content. Tab changes made by the code itself block the tab signals, so they start
 * no command.
 */
#include "ui/ListArea.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/Report.h"
#include "document/StationEdits.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "ui/AccessibleTabs.h"
#include "ui/ChangedRows.h"
#include "ui/IconButton.h"
#include "ui/ListSplitter.h"
#include "ui/MonthsFromDaysCommand.h"
#include "ui/MpListe.h"
#include "ui/MsListe.h"
#include "ui/MwListe.h"
#include "ui/ShowFailures.h"
#include "ui/ThemedIcon.h"
#include "ui/TwListe.h"
#include "ui/UserDialogs.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tavir {
namespace {

// The tabs of the lists below, with mnemonics that no other control of the window uses.
QString KindTabText(Liste kind) {
    switch (kind) {
    case Liste::Messpunkte:
        return QStringLiteral("Mess&punkte");
    case Liste::Monatswerte:
        return QStringLiteral("M&onatswerte");
    default:
        return QStringLiteral("T&ageswerte");
    }
}

// Tabs with half the usual room beside their text: all twelve months fit beside the lists' tabs.
class NarrowTabs : public QProxyStyle {
public:
    // The style halves one metric by integer division, 25 pixels becoming 12, and passes the
    // others through.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

// One step from the current tab, not beyond the first or the last.
int NeighbourTab(const QTabBar* tabs, int step) {
    // On the last of three tabs, index 2, a step of 1 stays at 2. The tab bar then sees no change,
    // sends no signal, and no command runs.
    return std::clamp(tabs->currentIndex() + step, 0, tabs->count() - 1);
}

// Id 0 stands for a row or place without an id, so it matches nothing, not even a row whose own id
// is 0.
int RowWithId(const C_EditListCtrl& list, int id) {
    for (int row = 0; id != 0 && row < list.rowCount(); ++row) {
        if (list.RowId(row) == id) {
            return row;
        }
    }
    return -1;
}

QTabBar* NewTabBar(const QString& name, QWidget* parent) {
    InstallAccessibleTabs();
    auto* tabs = new QTabBar(parent);
    // Without a focus policy a click on a tab leaves the keyboard where it is; FocusLowerList then
    // moves it into the list.
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setAccessibleName(name);
    return tabs;
}

} // namespace

C_ListArea::C_ListArea(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
                       CommandRunner runCommand, QWidget* parent)
    : QWidget(parent), m_data(report.Document()), m_reference(reference), m_dialogs(dialogs),
      m_runCommand(std::move(runCommand)),
      m_stations(new C_MsListe(report, reference, dialogs, this)),
      m_points(new C_MpListe(report, reference, dialogs, this)),
      m_monthly(new C_MwListe(report, reference, dialogs, this)),
      m_daily(new C_TwListe(report, reference, dialogs, this)),
      m_splitter(new C_ListSplitter(this)), m_lowerLists(new QStackedWidget(this)),
      m_kindTabs(NewTabBar(QStringLiteral("Listen"), this)),
      m_monthTabs(NewTabBar(QStringLiteral("Monat"), this)),
      m_changes(std::make_unique<ChangedRows>(report.Document())) {
    m_stations->setAccessibleName(QStringLiteral("Messstellen/Wasserfassungen"));
    m_points->setAccessibleName(QStringLiteral("Messpunkte"));
    m_monthly->setAccessibleName(QStringLiteral("Monatswerte"));
    m_daily->setAccessibleName(QStringLiteral("Tageswerte"));
    m_lowerLists->setAccessibleName(QStringLiteral("Listen der Messstelle"));
    m_lowerLists->addWidget(m_points);
    m_lowerLists->addWidget(m_monthly);
    m_lowerLists->addWidget(m_daily);

    // The tab for the points is missing here because it depends on the station; UpdatePointsTab
    // inserts it at index 0. The tab data holds the kind, so that this shift does not change what
    // a tab means.
    for (const Liste kind : {Liste::Monatswerte, Liste::Tageswerte}) {
        m_kindTabs->setTabData(m_kindTabs->addTab(KindTabText(kind)), static_cast<int>(kind));
    }
    // The index of a month tab plus one is used as the month number, so the reference rows have to
    // come in calendar order.
    for (const xmlNode* month : ReferenceRows(reference, "Monat")) {
        m_monthTabs->addTab(ToQt(GetAttrText(month, "Kurzname")));
    }
    m_kindTabs->installEventFilter(this);
    auto* narrow = new NarrowTabs;
    // setStyle does not take ownership of the style. As a child of the tab bar it is deleted along
    // with it.
    narrow->setParent(m_monthTabs);
    m_monthTabs->setStyle(narrow);

    // The station list takes three eighths of the room for the lists, the lower list the rest,
    // until the user moves the split between them.
    auto* upper = new QWidget(m_splitter);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(BuildStationRow());
    upperLayout->addWidget(m_stations);
    auto* lower = new QWidget(m_splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(BuildLowerRow());
    lowerLayout->addWidget(m_lowerLists);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(lower);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 5);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_stations, &C_MsListe::stationChanged, this, &C_ListArea::OnStationChanged);
    // The signal also comes when the selection is cleared. That case is passed over here, and the
    // lower list keeps what it shows.
    connect(m_stations, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_stations->SelectedRow() >= 0) {
            OnStationChanged();
        }
    });
    // A tab chosen by click, mnemonic or key: the list or month it names is shown, with the
    // keyboard in it. The program's own changes of the tabs block these signals.
    connect(m_kindTabs, &QTabBar::currentChanged, this, [this](int index) {
        // The kind goes into the command, not the index: index 0 is the monthly values without the
        // points tab, but the points with it.
        const Liste kind = TabKind(index);
        m_runCommand(KeepOpenCell::None, [this, kind] {
            ShowLowerList(kind);
            FocusLowerList();
        });
    });
    connect(m_monthTabs, &QTabBar::currentChanged, this, [this](int index) {
        m_runCommand(KeepOpenCell::None, [this, index] {
            ShowMonth(index + 1);
            FocusLowerList();
        });
    });
    // The keys only move the current tab. The currentChanged connections above do the rest, so a
    // key and a click take the same path.
    const std::pair<QKeyCombination, std::function<void()>> tabKeys[] = {
        {Qt::CTRL | Qt::Key_PageDown,
         [this] { m_kindTabs->setCurrentIndex(NeighbourTab(m_kindTabs, 1)); }},
        {Qt::CTRL | Qt::Key_PageUp,
         [this] { m_kindTabs->setCurrentIndex(NeighbourTab(m_kindTabs, -1)); }},
        {Qt::ALT | Qt::Key_PageDown,
         [this] {
             // The month tabs are visible only with the daily values; elsewhere the key must not
             // change a month the user cannot see.
             if (m_monthTabs->isVisible()) {
                 m_monthTabs->setCurrentIndex(NeighbourTab(m_monthTabs, 1));
             }
         }},
        {Qt::ALT | Qt::Key_PageUp,
         [this] {
             if (m_monthTabs->isVisible()) {
                 m_monthTabs->setCurrentIndex(NeighbourTab(m_monthTabs, -1));
             }
         }},
    };
    for (const auto& [key, choose] : tabKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, choose);
    }
    // A click into one list stores what is open in the other.
    connect(m_stations, &C_EditListCtrl::pressedByMouse, this, [this] {
        if (m_current) {
            m_current->CommitCurrentCell();
        }
    });
    for (C_EditListCtrl* lower :
         std::initializer_list<C_EditListCtrl*>{m_points, m_monthly, m_daily}) {
        connect(lower, &C_EditListCtrl::pressedByMouse, this,
                [this] { m_stations->CommitCurrentCell(); });
    }
    // This comes last because the station list selects a row while it is initialized, and
    // OnStationChanged then needs the tabs, buttons and connections set up above.
    ResetLists();
}

QWidget* C_ListArea::BuildStationRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Messstellen/&Wasserfassungen"), row);
    // The buddy makes the mnemonic in the caption move the keyboard into the station list.
    caption->setBuddy(m_stations);
    layout->addWidget(caption);
    layout->addStretch();
    auto* copy = new QPushButton(QStringLiteral("Kopieren"), row);
    copy->setAutoDefault(false);
    // The station commands store the open station cell themselves: a row that goes with it takes
    // the command with it.
    connect(copy, &QPushButton::clicked, this,
            [this] { m_runCommand(KeepOpenCell::StationList, [this] { CopyStation(); }); });
    GiveKey(copy, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
            Message(message::kCopyStationKey));
    QToolButton* remove = AddToolButton("cross", message::kDeleteRow, KeepOpenCell::StationList,
                                        [this] { m_stations->DeleteCurrentRow(); });
    NameKey(remove, Message(message::kDeleteRowKey)); // the key of the list
    QToolButton* up = AddToolButton("up", message::kMoveRowUp, KeepOpenCell::StationList,
                                    [this] { m_stations->MoveStationUp(); });
    GiveKey(up, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), Message(message::kMoveRowUpKey));
    QToolButton* down = AddToolButton("down", message::kMoveRowDown, KeepOpenCell::StationList,
                                      [this] { m_stations->MoveStationDown(); });
    GiveKey(down, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
            Message(message::kMoveRowDownKey));
    // The order here is both the order in the row and the start of the order in TabStops.
    m_stationButtons = {copy, remove, up, down};
    for (QWidget* button : m_stationButtons) {
        layout->addWidget(button);
    }
    return row;
}

// Builds the buttons for the three lower lists together; ShowLowerList later hides those that do
// not suit the list in view. The delete and sort buttons are created before the import buttons but
// placed after them, and TabStops repeats the placed order, so a change here belongs there too.
QWidget* C_ListArea::BuildLowerRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The three list tabs always show whole; the month tabs scroll when room is short.
    m_kindTabs->setUsesScrollButtons(false);
    layout->addWidget(m_kindTabs);
    layout->addWidget(m_monthTabs);
    layout->addStretch();
    m_deleteLowerRow = AddToolButton("cross", message::kDeleteRow, KeepOpenCell::LowerList, [this] {
        // m_current is read when the button is clicked, not when it is built, so the one button
        // serves whichever list is in view.
        if (m_current) {
            m_current->DeleteCurrentRow();
        }
    });
    m_sort = AddToolButton("sort", message::kSortRowsByDate, KeepOpenCell::None,
                           [this] { SortLowerList(); });
    m_import = AddToolButton("plus", message::kImportFromClipboard, KeepOpenCell::None,
                             [this] { ImportIntoLowerList({}); });
    m_importFile = AddToolButton("fromfile", message::kImportFromFile, KeepOpenCell::None, [this] {
        const QString path = m_dialogs.ChooseFileToOpen(Message(message::kImportFileFilter));
        // An empty path means the clipboard to ImportIntoLowerList. Without this test, cancelling
        // the file dialog would import from there.
        if (!path.isEmpty()) {
            ImportIntoLowerList(path);
        }
    });
    // Shared by the button and the window-wide key. When months were filled, the view changes to
    // them, and the forced load follows because the monthly list may already stand at this
    // station. The keyboard goes to the lower list in either case.
    const auto monthsFromDays = [this] {
        const int id = m_stations->SelectedStationId();
        if (FillMonthsFromDays(FindMessstelleById(m_data, id), m_reference, m_dialogs)) {
            ShowLowerList(Liste::Monatswerte);
            LoadCurrentLowerList(id, true);
        }
        FocusLowerList();
    };
    m_monthsFromDays =
        AddToolButton("sigma", message::kMonthsFromDays, KeepOpenCell::None, monthsFromDays);
    NameKey(m_deleteLowerRow, Message(message::kDeleteRowKey)); // the key of the list
    GiveKey(m_sort, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            Message(message::kSortRowsByDateKey));
    GiveKey(m_import, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), Message(message::kImportKey));
    GiveKey(m_importFile, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
            Message(message::kImportFileKey));
    // The button shows beside the monthly values only (the month tabs of the daily values need
    // the room); its key works in both lists.
    const QKeySequence monthsKey(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    GiveKey(m_monthsFromDays, monthsKey, Message(message::kMonthsFromDaysKey));
    // The button gives up its own shortcut. While it is visible, two holders of the same key would
    // make Qt treat the key as ambiguous, and the activated signal below would not come.
    m_monthsFromDays->setShortcut({});
    auto* monthsShortcut = new QShortcut(monthsKey, this);
    monthsShortcut->setContext(Qt::WindowShortcut);
    connect(monthsShortcut, &QShortcut::activated, this, [this, monthsFromDays] {
        // With the points in view, or no list at all, the key does nothing.
        if (m_current == m_monthly || m_current == m_daily) {
            m_runCommand(KeepOpenCell::None, monthsFromDays);
        }
    });
    layout->addWidget(m_import);
    layout->addWidget(m_importFile);
    layout->addWidget(m_monthsFromDays);
    layout->addWidget(m_deleteLowerRow);
    layout->addWidget(m_sort);
    return row;
}

// The widgets in the order the keyboard visits them, from the station row down to the lower lists.
// Hidden ones may stay in it, since Qt skips them when it moves the focus.
QList<QWidget*> C_ListArea::TabStops() const {
    return m_stationButtons + QList<QWidget*>{m_stations,       m_splitter->Handle(),
                                              m_kindTabs,       m_monthTabs,
                                              m_import,         m_importFile,
                                              m_monthsFromDays, m_deleteLowerRow,
                                              m_sort,           m_points,
                                              m_monthly,        m_daily};
}

bool C_ListArea::eventFilter(QObject* watched, QEvent* event) {
    // A tab's mnemonic takes the keyboard into its list, also when that list is shown already.
    if (watched == m_kindTabs && event->type() == QEvent::Shortcut) {
        const int before = m_kindTabs->currentIndex();
        // QTabBar::event is protected but QObject::event is public. The call through the base
        // class is virtual and still reaches the tab bar.
        static_cast<QObject*>(m_kindTabs)->event(event); // the tab bar chooses the tab first
        // If the index did change, the currentChanged connection has already run a command that
        // moves the focus. A second one is needed only when the tab was current before.
        if (m_kindTabs->currentIndex() == before) {
            m_runCommand(KeepOpenCell::None, [this] { FocusLowerList(); });
        }
        // The tab bar has handled the event above; passing it on would deliver it twice.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The click hands the command to m_runCommand and does not call it directly, so that keep can say
// which open cell the command deals with itself. The button starts as a child of the area and
// moves to its row when a layout there takes it.
QToolButton* C_ListArea::AddToolButton(const char* icon, int tooltip, KeepOpenCell keep,
                                       std::function<void()> command) {
    QToolButton* button = NewIconButton(this, icon, tooltip);
    connect(button, &QToolButton::clicked, this,
            [this, keep, command = std::move(command)] { m_runCommand(keep, command); });
    return button;
}

void C_ListArea::ResetLists() {
    // The lower lists first: the station list selects its first row at once, and what that shows
    // below must not store a cell into the report that went.
    m_current = nullptr;
    for (C_EditListCtrl* list :
         std::initializer_list<C_EditListCtrl*>{m_points, m_monthly, m_daily, m_stations}) {
        list->Initialize();
    }
}

// Loading the stations can change the selection several times. With notifications off, the lower
// list and the listeners follow once at the end, also when loading failed.
bool C_ListArea::ReloadStations() {
    m_notifyStationChanges = false;
    const bool loaded = m_stations->LoadStations();
    m_notifyStationChanges = true;
    OnStationChanged();
    return loaded;
}

// Defined here, where ChangedRows is a complete type, because the unique_ptr has to delete it.
C_ListArea::~C_ListArea() = default;

void C_ListArea::ForgetChanges() {
    m_changes->Forget();
}

// Brings the lists up to date with the changes m_changes has collected and puts the cursors back.
// Selection and places are read first, since reloading moves them. If stations moved, the whole
// station list is loaded again; otherwise the changed rows are redrawn one by one, and the lower
// list is loaded only if the selected station or something below it changed.
void C_ListArea::ShowChanges() {
    // Without a selection, -1 becomes 0 and the first row is chosen after a reload.
    const int stationRow = std::max(m_stations->SelectedRow(), 0);
    const int stationId = m_stations->SelectedStationId();
    const C_EditListCtrl::Place stationPlace = m_stations->CurrentPlace();
    C_EditListCtrl* const lower = m_current;
    const C_EditListCtrl::Place lowerPlace =
        lower ? lower->CurrentPlace() : C_EditListCtrl::Place();
    if (m_changes->StationsMoved()) {
        ReloadStations();
        m_stations->SelectCell(stationRow, 0, true);
        m_stations->ReturnTo(stationPlace);
        // ReloadStations has loaded the lower list without force; this forced load also picks up
        // changed values of a station that was shown before.
        LoadCurrentLowerList(m_stations->SelectedStationId(), true);
    } else {
        for (const int id : m_changes->Stations()) {
            // A changed station that has no row in the list is skipped.
            if (const int row = RowWithId(*m_stations, id); row >= 0) {
                m_stations->ShowStation(row, FindMessstelleById(m_data, id));
            }
        }
        if (m_changes->Stations().contains(stationId) || m_changes->Below(stationId)) {
            // Its kind may have changed, and with it the tabs and columns below.
            UpdatePointsTab(ObjektartById(m_data, stationId));
            LoadCurrentLowerList(stationId, true);
        }
    }
    // UpdatePointsTab may have put another list in view. The saved place is a row and column of
    // the old one and would mean nothing there.
    if (lower && lower == m_current) {
        lower->ReturnTo(lowerPlace);
    }
    m_changes->Forget();
}

// Stores the open cells, except in the list that keep names. With StationList the station cell
// stays open and the lower one is stored; with None both are stored.
void C_ListArea::CommitPendingEdits(KeepOpenCell keep) {
    if (keep != KeepOpenCell::StationList) {
        m_stations->CommitAndDropEmptyRow(false);
    }
    if (keep != KeepOpenCell::LowerList && m_current) {
        m_current->CommitAndDropEmptyRow(false);
    }
}

void C_ListArea::OnStationChanged() {
    if (!m_notifyStationChanges) {
        return;
    }
    const int id = m_stations->SelectedStationId();
    emit selectedStationChanged(id);
    m_lowerLists->setUpdatesEnabled(false);
    // This may change m_current, so it has to come before the load, which works on the list in
    // view.
    UpdatePointsTab(ObjektartById(m_data, id));
    LoadCurrentLowerList(id, false);
    // Without a station nothing typed below could be stored.
    m_lowerLists->setEnabled(id != 0);
    m_lowerLists->setUpdatesEnabled(true);
}

// Adds or removes the points tab to suit the kind of station, and returns whether the tabs
// changed. The tab stands at index 0 or not at all, so one look there tells whether it is shown.
bool C_ListArea::UpdatePointsTab(int objektart) {
    const bool used = UsesMesspunkte(m_reference, objektart);
    const bool shown = TabKind(0) == Liste::Messpunkte;
    if (used == shown) {
        return false;
    }
    const Liste selectedKind = TabKind(m_kindTabs->currentIndex());
    {
        // Inserting or removing a tab can change the current index, which would otherwise start a
        // command as if the user had chosen a tab.
        const QSignalBlocker blocker(m_kindTabs);
        if (used) {
            m_kindTabs->insertTab(0, KindTabText(Liste::Messpunkte));
            m_kindTabs->setTabData(0, static_cast<int>(Liste::Messpunkte));
        } else {
            m_kindTabs->removeTab(0);
        }
    }
    // The same kind stays in view where it can: daily values at index 1 are found at index 2 once
    // the points tab is in front. If the points were in view and their tab went, FindTab gives -1
    // and the first remaining tab, the monthly values, is shown.
    ShowLowerList(FindTab(selectedKind) >= 0 ? selectedKind : TabKind(0));
    return true;
}

// An index outside the tabs gives Keine, including the -1 that Qt reports as the current index of
// an empty tab bar.
Liste C_ListArea::TabKind(int index) const {
    return index < 0 || index >= m_kindTabs->count()
               ? Liste::Keine
               : static_cast<Liste>(m_kindTabs->tabData(index).toInt());
}

int C_ListArea::FindTab(Liste kind) const {
    for (int index = 0; kind != Liste::Keine && index < m_kindTabs->count(); ++index) {
        if (TabKind(index) == kind) {
            return index;
        }
    }
    return -1;
}

// Kinds that have no list below, Messstellen and Keine, give nullptr, and ShowLowerList then
// leaves the view as it is.
C_EditListCtrl* C_ListArea::LowerList(Liste kind) const {
    switch (kind) {
    case Liste::Messpunkte:
        return m_points;
    case Liste::Monatswerte:
        return m_monthly;
    case Liste::Tageswerte:
        return m_daily;
    default:
        return nullptr;
    }
}

// Makes a tab current without a signal and moves the marker icon to it. After a click the tab is
// current already, and only the marker has to follow.
void C_ListArea::SelectTab(QTabBar* tabs, int index) {
    const QSignalBlocker blocker(tabs);
    const QIcon marker = ThemedIcon("marker", tabs->palette());
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setTabIcon(tab, tab == index ? marker : QIcon());
    }
    tabs->setCurrentIndex(index);
}

// Puts a lower list in view, with the tab, buttons and month tabs that suit it, and loads it for
// the selected station. The list that leaves stores its open cell while m_current still points to
// it.
void C_ListArea::ShowLowerList(Liste kind) {
    C_EditListCtrl* list = LowerList(kind);
    if (!list) {
        return;
    }
    SelectTab(m_kindTabs, FindTab(kind));
    if (m_current) {
        m_current->CommitAndDropEmptyRow(false);
    }
    const int id = m_stations->SelectedStationId();
    m_sort->setVisible(kind != Liste::Monatswerte);
    m_import->setVisible(kind != Liste::Messpunkte);
    m_importFile->setVisible(kind != Liste::Messpunkte);
    m_monthsFromDays->setVisible(kind == Liste::Monatswerte);
    m_monthTabs->setVisible(kind == Liste::Tageswerte);
    m_current = list;
    m_lowerLists->setCurrentWidget(m_current);
    m_current->setUpdatesEnabled(false);
    if (kind == Liste::Tageswerte) {
        // Daily values also need a month, so ShowMonth loads them. Tab index 2 gives month 3; with
        // no month tab current, -1 gives 0, which ShowMonth turns into 1.
        ShowMonth(m_monthTabs->currentIndex() + 1);
    } else {
        LoadCurrentLowerList(id, false);
    }
    m_current->setUpdatesEnabled(true);
}

// Only the list in view is loaded; a hidden one catches up when ShowLowerList brings it back.
// Callers pass force when the data may have changed under a station that is already shown.
void C_ListArea::LoadCurrentLowerList(int stationId, bool force) {
    if (m_current == m_points) {
        m_points->LoadStation(stationId, force);
    } else if (m_current == m_monthly) {
        m_monthly->LoadStation(stationId, force);
    } else if (m_current == m_daily) {
        m_daily->LoadStation(stationId, m_monthTabs->currentIndex() + 1, force);
    }
}

// A month outside 1 to 12 becomes 1. If another list is in view, only the month tab changes, and
// ShowLowerList reads it when the daily values are shown next.
void C_ListArea::ShowMonth(int month) {
    if (month < 1 || month > 12) {
        month = 1;
    }
    SelectTab(m_monthTabs, month - 1);
    if (m_current == m_daily && m_stations->SelectedRow() >= 0) {
        m_daily->setUpdatesEnabled(false);
        // The open cell belongs to the month still in the list, so it is stored before the load
        // replaces the rows.
        m_daily->CommitAndDropEmptyRow(false);
        m_daily->LoadStation(m_stations->SelectedStationId(), month);
        m_daily->setUpdatesEnabled(true);
    }
}

// Takes the user to the cell a finding names. It returns false if the place names no list, its
// station has no row, or the row in the lower list is not found.
bool C_ListArea::LeadTo(const Fundort& place) {
    const int stationRow = RowWithId(*m_stations, place.messstelleId);
    if (place.liste == Liste::Keine || stationRow < 0) {
        return false;
    }
    const auto column = [&](const C_EditListCtrl& list) {
        // An attribute that is empty or has no column falls back to column 1 in the station list
        // and column 0 in a lower list.
        const int shown = place.attribut.empty() ? -1 : list.ColumnOfAttribute(place.attribut);
        // The station's code, or the lower list's first column.
        return shown >= 0 ? shown : place.liste == Liste::Messstellen ? 1 : 0;
    };
    if (place.liste == Liste::Messstellen) {
        m_stations->FocusCell(stationRow, column(*m_stations));
        return true;
    }
    // The station is selected first, because its kind decides whether the points tab exists and
    // the lower list loads for the selected station.
    m_stations->SelectCell(stationRow, 0, true);
    ShowLowerList(place.liste);
    if (place.liste == Liste::Tageswerte) {
        ShowMonth(place.monat);
    }
    if (!m_current) {
        return false;
    }
    int row = RowWithId(*m_current, place.zeileId);
    if (row < 0 && place.liste == Liste::Monatswerte) { // a month without values is a row too
        // Row 0 is January, so a finding for month 3 without a row id leads to row 2.
        row = place.monat - 1;
    }
    m_current->FocusCell(row, column(*m_current));
    return row >= 0 && row < m_current->rowCount();
}

void C_ListArea::FocusLowerList() {
    if (m_current) {
        m_current->FocusCell(m_current->CursorRow(), m_current->CursorColumn());
    }
}

void C_ListArea::CopyStation() {
    // True means the row was empty and has been dropped, so there is nothing left to copy.
    if (m_stations->CommitAndDropEmptyRow(false)) {
        return;
    }
    const int row = m_stations->SelectedRow();
    if (row < 0 || m_stations->RowId(row) == 0) {
        return;
    }
    // Whether or not the copy succeeded, the list shows what the document holds now.
    ShowFailures(m_dialogs, [this] { m_stations->CopySelectedStation(); });
    ReloadStations();
    // The rows were rebuilt by the reload, so the last one is counted afresh and the earlier row
    // number is not used.
    m_stations->SelectCell(m_stations->rowCount() - 1, 0, true);
    m_stations->setFocus(Qt::OtherFocusReason);
}

// The monthly values match neither case: their rows follow the months already, and ShowLowerList
// hides the button for them.
void C_ListArea::SortLowerList() {
    if (m_current == m_points) {
        m_points->SortByDate();
    } else if (m_current == m_daily) {
        m_daily->SortRowsByDay();
    }
}

void C_ListArea::ImportIntoLowerList(const QString& filePath) {
    // The cast gives null when no list is in view or the list does not hold measured values, and
    // the import is then skipped without a message.
    if (auto* values = dynamic_cast<C_MesswertListe*>(m_current)) {
        values->ImportMeasuredValues(filePath);
        // The keys may have come from the button: the list is what the user looks at now.
        values->setFocus(Qt::OtherFocusReason);
    }
}

// Returns the value list in view if the screen position lies within it, otherwise nullptr. The
// position is mapped into the list's own coordinates first, because rect() starts at 0, 0 there.
// The list still belongs to this area.
C_MesswertListe* C_ListArea::ValueListAt(const QPoint& globalPosition) const {
    auto* values = dynamic_cast<C_MesswertListe*>(m_current);
    if (!values || !values->isVisible() ||
        !values->rect().contains(values->mapFromGlobal(globalPosition))) {
        return nullptr;
    }
    return values;
}

} // namespace tavir
