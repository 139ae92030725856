#include "ui/UndoCommands.h"

#include "check/Befund.h"
#include "document/ElementIds.h"
#include "document/FieldLabels.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"
#include "ui/EditListCtrl.h"
#include "ui/Jahreswerte.h"
#include "ui/KopfFields.h"
#include "ui/ListArea.h"
#include "ui/MsListe.h"
#include "ui/ShowFailures.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTabBar>

#include <vector>

namespace tavir {
namespace {

// Where the lists show the place of a change: its station, the list or totals field of its
// container and its row, with the row's month; a row the step took away gives its month only. A
// place outside any station is none.
Fundort PlaceInLists(const UndoJournal::Place& change) {
    // From the element up to its station: station, container, row.
    std::vector<const xmlNode*> chain;
    for (const xmlNode* node = change.element; node && node->type == XML_ELEMENT_NODE;
         node = node->parent) {
        chain.insert(chain.begin(), node);
        if (ElementName(node) == "messstelle") {
            break;
        }
    }
    if (chain.empty() || ElementName(chain.front()) != "messstelle") {
        return {};
    }
    Fundort place{.liste = Liste::Messstellen,
                  .messstelleId = ElementId(chain[0]),
                  .attribut = change.attribute};
    const std::string container = chain.size() > 1 ? ElementName(chain[1]) : std::string();
    const xmlNode* row = chain.size() > 2 ? chain[2] : nullptr;
    if (const Liste liste = ListeOfContainer(container); liste != Liste::Keine) {
        place.liste = liste;
        place.zeileId = ElementId(row);
        place.monat = LeadingInteger(GetAttrText(row ? row : change.removed, "m"));
    } else if (container == "jahreswerte") {
        place.feld = Feld::Jahresentnahme;
    } else if (container == "max_tageswerte") {
        place.feld = Feld::MaxTagesentnahme;
    }
    return place;
}

// Key and modifiers must both match, so Ctrl+Shift+Z is not taken for Ctrl+Z.
bool IsKey(const QKeyEvent* key, const QKeySequence& sequence) {
    return QKeySequence(key->keyCombination()) == sequence;
}

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::Key_Y);
const QKeySequence kRedoShifted(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

} // namespace

C_UndoCommands::C_UndoCommands(QWidget* window, UndoJournal& journal, UserDialogs& dialogs,
                               C_KopfFields* kopf, C_ListArea* lists, C_Jahreswerte* totals,
                               std::function<void()> commitPendingEdits)
    : QObject(window), m_window(window), m_journal(journal), m_dialogs(dialogs), m_kopf(kopf),
      m_lists(lists), m_totals(totals), m_commitPendingEdits(std::move(commitPendingEdits)) {
    // Both redo sequences lead to the same command; eventFilter tests the same three constants, so
    // a new key has to be added there too.
    const std::pair<QKeySequence, void (C_UndoCommands::*)()> keys[] = {
        {kUndo, &C_UndoCommands::Undo},
        {kRedo, &C_UndoCommands::Redo},
        {kRedoShifted, &C_UndoCommands::Redo},
    };
    for (const auto& [sequence, command] : keys) {
        auto* shortcut = new QShortcut(sequence, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
    // The cell editors come and go with the lists: one filter sees them all.
    qApp->installEventFilter(this);
}

void C_UndoCommands::Undo() {
    Step(&UndoJournal::Undo);
}

void C_UndoCommands::Redo() {
    Step(&UndoJournal::Redo);
}

void C_UndoCommands::Step(std::optional<UndoJournal::Place> (UndoJournal::*direction)()) {
    ShowFailures(m_dialogs, [this, direction] { StepNow(direction); });
}

void C_UndoCommands::StepNow(std::optional<UndoJournal::Place> (UndoJournal::*direction)()) {
    {
        UndoGroup commit(&m_journal);
        m_commitPendingEdits();
    }
    m_lists->ForgetChanges();
    const std::optional<UndoJournal::Place> place = (m_journal.*direction)();
    if (place) {
        ShowDocument();
        LeadTo(*place);
    }
}

void C_UndoCommands::ShowDocument() {
    // The totals fields still show the values before the step: they must not be stored.
    m_totals->ShowAnnualTotals(0);
    m_kopf->KopfToControls(m_journal.Document());
    m_lists->ShowChanges();
    m_totals->ShowAnnualTotals(m_lists->stations()->SelectedStationId());
}

void C_UndoCommands::LeadTo(const UndoJournal::Place& place) {
    const std::string element = ElementName(place.element);
    if (element == "kopf") {
        const KopfFeldLabel* field = FindKopfFeldLabel(place.attribute);
        if (QWidget* widget = field ? m_kopf->FieldOf(field->feld) : nullptr) {
            widget->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    Fundort where = PlaceInLists(place);
    if (where.liste == Liste::Tageswerte && where.monat == 0) {
        where.monat = m_lists->monthTabs()->currentIndex() + 1; // a day taken away: its month
    }
    m_lists->LeadTo(where);
    if (where.feld == Feld::Jahresentnahme || where.feld == Feld::MaxTagesentnahme) {
        QLineEdit* field = where.feld == Feld::Jahresentnahme ? m_totals->jahresentnahme()
                                                              : m_totals->maxTagesentnahme();
        if (field->isVisible()) {
            field->setFocus(Qt::OtherFocusReason);
        }
    }
}

bool C_UndoCommands::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride to the focus widget before it tries shortcuts; a widget that
    // accepts it gets the key as ordinary typing.
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (const auto* combo = qobject_cast<QComboBox*>(watched)) {
        field = combo->lineEdit(); // the field of an editable combo box has the focus through it
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = IsKey(key, kUndo);
    // A combo box that is not editable has no line edit and drops out here, as do fields of other
    // windows such as dialogs, which keep their own undo.
    if (!field || field->window() != m_window ||
        !(undo || IsKey(key, kRedo) || IsKey(key, kRedoShifted))) {
        return false;
    }
    bool inList = false;
    // A cell editor may sit several levels below its list, so the whole parent chain is searched.
    for (const QObject* parent = field->parent(); parent && !inList; parent = parent->parent()) {
        inList = qobject_cast<const C_EditListCtrl*>(parent) != nullptr;
    }
    // Example: Ctrl+Z in a header field with typing to take back returns false and the field
    // undoes it; once nothing is left it returns true and the journal steps.
    const bool ownStep = undo ? field->isUndoAvailable() : field->isRedoAvailable();
    // Taken away from the field unaccepted, the key goes on to the window's shortcut.
    return inList || !ownStep;
}

} // namespace tavir
