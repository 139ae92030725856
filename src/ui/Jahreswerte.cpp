/*
 * Shows the annual totals of one station in three fields and writes them back to the document.
 * ShowAnnualTotals fills the fields and remembers the station and its quantity; losing the focus
 * leads through eventFilter and StoreAnnualTotals to StoreFor, which writes only if both still
 * fit. The two commands compute a proposal, ask the user where needed, put the result into the
 * fields and then store it through StoreFor too. The station and quantity nodes are looked up by
 * id on each use.
 */
#include "ui/Jahreswerte.h"

#include "app/Program.h"
#include "document/AnnualTotals.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "ui/AccessibleNames.h"
#include "ui/IconButton.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace tavir {
namespace {

// Characters that may be typed into the day field; a text such as "31.12." just fits.
constexpr int kMaxTagWidth = 6;

// The input width of a field; 0 leaves the field without a limit.
int FieldWidth(const XmlDocument& reference, std::string_view extraInfo) {
    // The withdrawal's range sets the width for the discharge as well.
    return GetMessgroesseLimits(reference, "mg_Entn", extraInfo).width;
}

// Shows text in a field whose typing is limited to width characters; a longer stored text is
// shown whole, so that storing the field again never cuts it.
void ShowText(QLineEdit* field, const QString& text, int width) {
    // With width 5, a stored text of 8 characters raises the limit to 8, and the next text of 3
    // brings it back to 5. The limit has to be set before the text, because setText cuts at the
    // limit in force. With width 0 the field keeps the limit it had.
    if (width > 0) {
        field->setMaxLength(std::max(width, static_cast<int>(text.size())));
    }
    // An equal text is not set again: setText would move the cursor to the end and clear the
    // field's undo history.
    if (field->text() != text) {
        field->setText(text);
    }
}

QLineEdit* NewField(QWidget* parent, int widthInCharacters) {
    auto* field = new QLineEdit(parent);
    // Two characters are added so that the frame and margins do not eat into the room for the
    // text. This is only the upper bound; the layout may make the field narrower.
    field->setMaximumWidth(field->fontMetrics().averageCharWidth() * (widthInCharacters + 2));
    return field;
}

} // namespace

C_Jahreswerte::C_Jahreswerte(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                             C_ListArea::CommandRunner runCommand, QWidget* parent)
    : QWidget(parent), m_data(data), m_reference(reference), m_dialogs(dialogs),
      m_runCommand(std::move(runCommand)), m_jahresentnahmeLabel(new QLabel(this)),
      m_jahresentnahme(NewField(this, 14)), m_maxTagesentnahmeLabel(new QLabel(this)),
      m_maxTagesentnahme(NewField(this, 14)), m_maxTag(NewField(this, 8)),
      m_maxTagLabel(new QLabel(QStringLiteral("Tag.Monat."), this)) {
    // The question is a replaceable function, so SetChooseTotal can answer without a dialog.
    // window() is asked at the time of the call, because during construction this row need not yet
    // be inside its final window.
    m_chooseTotal = [this](const QString& missingMonths, const QString& withoutDailyValues,
                           const QString& withDailyValues,
                           C_JahresentnahmeDlg::Choice defaultChoice) {
        C_JahresentnahmeDlg dialog(window());
        dialog.SetTexts(missingMonths, withoutDailyValues, withDailyValues);
        dialog.SetDefaultChoice(defaultChoice);
        dialog.exec();
        return dialog.choice();
    };
    m_sum = AddToolButton("sigma", message::kComputeAnnualWithdrawal,
                          &C_Jahreswerte::ComputeAnnualWithdrawal);
    m_find = AddToolButton("magnifier", message::kFindMaxDailyWithdrawal,
                           &C_Jahreswerte::FindMaxDailyWithdrawal);
    // F6 itself is bound by the shortcut below.
    NameKey(m_sum, Message(message::kComputeAnnualWithdrawalKey));
    GiveKey(m_find, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
            Message(message::kFindMaxDailyWithdrawalKey));
    // F6 is the sum button's key, and like every key of a command it commits the edits first.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    // The key works wherever the focus is in the window. It can also fire while the row's controls
    // are hidden, since the shortcut belongs to the row and not to the button;
    // ComputeAnnualWithdrawal therefore checks for itself that there is something to compute.
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this,
            [this] { Run(&C_Jahreswerte::ComputeAnnualWithdrawal); });

    m_jahresentnahmeLabel->setBuddy(m_jahresentnahme);
    m_maxTagesentnahmeLabel->setBuddy(m_maxTagesentnahme);
    m_maxTagLabel->setBuddy(m_maxTag);
    SetAccessibleNames(m_maxTag, NameOfLabel(m_maxTagLabel->text()));
    // These calls set the typing limits; the texts are empty until a station is shown.
    ShowText(m_jahresentnahme, QString(), FieldWidth(reference, {}));
    ShowText(m_maxTagesentnahme, QString(), FieldWidth(reference, "max_tageswerte"));
    ShowText(m_maxTag, QString(), kMaxTagWidth);
    SetLabels(FindMessgroesse(reference, "mg_Entn"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_jahresentnahmeLabel);
    layout->addWidget(m_jahresentnahme);
    layout->addWidget(m_sum);
    layout->addSpacing(m_maxTag->fontMetrics().averageCharWidth() * 4);
    layout->addWidget(m_maxTagesentnahmeLabel);
    layout->addWidget(m_maxTagesentnahme);
    layout->addWidget(m_maxTag);
    layout->addWidget(m_maxTagLabel);
    layout->addWidget(m_find);
    layout->addStretch();
    for (QWidget* control : Controls()) {
        // The row keeps its height while a station without totals hides the controls.
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    // Leaving any of these three fields reaches eventFilter, which stores the row.
    for (QLineEdit* field : {m_jahresentnahme, m_maxTagesentnahme, m_maxTag}) {
        field->installEventFilter(this);
    }
    ShowAnnualTotals(0);
}

QToolButton* C_Jahreswerte::AddToolButton(const char* icon, int tooltip,
                                          void (C_Jahreswerte::*operation)()) {
    // The button does not call the operation directly but through Run, so a click takes the same
    // path as F6.
    QToolButton* button = NewIconButton(this, icon, tooltip);
    connect(button, &QToolButton::clicked, this, [this, operation] { Run(operation); });
    return button;
}

void C_Jahreswerte::Run(void (C_Jahreswerte::*operation)()) {
    m_runCommand(KeepOpenCell::None, [this, operation] { (this->*operation)(); });
}

QList<QWidget*> C_Jahreswerte::TabStops() const {
    return {m_jahresentnahme, m_sum, m_maxTagesentnahme, m_maxTag, m_find};
}

std::array<QWidget*, 8> C_Jahreswerte::Controls() const {
    // A control added to the row belongs in this list too; otherwise it would stay visible for a
    // station without totals and would not keep its space when hidden.
    return {m_jahresentnahmeLabel, m_jahresentnahme, m_sum,         m_maxTagesentnahmeLabel,
            m_maxTagesentnahme,    m_maxTag,         m_maxTagLabel, m_find};
}

// The captions depend on the quantity, so that a discharge can be named differently from a
// withdrawal. The accessible names are derived from the captions and have to be set again after
// each change.
void C_Jahreswerte::SetLabels(const xmlNode* quantity) {
    m_jahresentnahmeLabel->setText(ToQt(AnnualValueLabel(quantity, "jahreswerte")));
    m_maxTagesentnahmeLabel->setText(ToQt(AnnualValueLabel(quantity, "max_tageswerte")));
    SetAccessibleNames(m_jahresentnahme, NameOfLabel(m_jahresentnahmeLabel->text()));
    SetAccessibleNames(m_maxTagesentnahme, NameOfLabel(m_maxTagesentnahmeLabel->text()));
}

xmlNode* C_Jahreswerte::Station() const {
    // The node is searched anew on each call instead of being kept, because a stored pointer would
    // dangle once the station is removed or the document replaced.
    return FindMessstelleById(m_data, m_stationId);
}

xmlNode* C_Jahreswerte::Quantity() const {
    return FindWithdrawalQuantity(m_data, m_reference, m_stationId);
}

void C_Jahreswerte::ShowAnnualTotals(int stationId) {
    // Nothing is stored while the fields change hands, not even when a hidden field loses the
    // focus.
    m_stationId = 0;
    ShowFailures(m_dialogs, [&] {
        for (QLineEdit* field : {m_jahresentnahme, m_maxTagesentnahme, m_maxTag}) {
            field->clear();
        }
        const xmlNode* quantity = FindWithdrawalQuantity(m_data, m_reference, stationId);
        // A station without a withdrawal keeps whatever totals it has: its kind may be a typo
        // that the user is about to correct, and the station list fits the values to a new
        // kind anyway.
        const bool shown = quantity != nullptr;
        if (shown) {
            SetLabels(quantity);
        }
        for (QWidget* control : Controls()) {
            // The enabled state is what StoreFor and the two commands test to learn whether the
            // fields are in use. Visibility would not do: it is also false while the window itself
            // is not on screen.
            control->setVisible(shown);
            control->setEnabled(shown);
        }
        // Set only after the controls were shown or hidden: hiding a focused field sends FocusOut,
        // and the store that follows must still find station 0 and do nothing.
        m_stationId = stationId;
        // Kept so that StoreFor can tell later whether the station still has the quantity these
        // values were read for.
        m_quantityKey = shown ? GetAttrText(quantity, "Attr") : std::string();
        if (shown) {
            const AnnualTotalsFields fields =
                ReadAnnualTotals(Station(), GetAttrText(quantity, "Attr"));
            ShowText(m_jahresentnahme, ToQt(fields.jahresentnahme), FieldWidth(m_reference, {}));
            ShowText(m_maxTagesentnahme, ToQt(fields.maxTagesentnahme),
                     FieldWidth(m_reference, "max_tageswerte"));
            ShowText(m_maxTag, ToQt(fields.maxTag), kMaxTagWidth);
        }
    });
}

void C_Jahreswerte::StoreAnnualTotals() {
    ShowFailures(m_dialogs, [this] { StoreFor(Station(), Quantity()); });
}

// Writes all three fields together, whichever of them lost the focus, and then shows the texts
// that WriteAnnualTotals returns in place of what was typed.
void C_Jahreswerte::StoreFor(xmlNode* station, const xmlNode* quantity) {
    // The fields hold values of the quantity they were shown for; after a change of the object
    // kind they belong to no quantity of the station any more and are shown anew, not stored.
    if (!station || !quantity || !m_jahresentnahme->isEnabled() ||
        GetAttrText(quantity, "Attr") != m_quantityKey) {
        return;
    }
    const AnnualTotalsFields shown =
        WriteAnnualTotals(station, m_reference, quantity,
                          {ToStd(m_jahresentnahme->text()), ToStd(m_maxTagesentnahme->text()),
                           ToStd(m_maxTag->text())});
    ShowText(m_jahresentnahme, ToQt(shown.jahresentnahme), FieldWidth(m_reference, {}));
    ShowText(m_maxTagesentnahme, ToQt(shown.maxTagesentnahme),
             FieldWidth(m_reference, "max_tageswerte"));
    ShowText(m_maxTag, ToQt(shown.maxTag), kMaxTagWidth);
}

void C_Jahreswerte::ComputeAnnualWithdrawal() {
    ShowFailures(m_dialogs, [this] {
        const xmlNode* station = Station();
        const xmlNode* quantity = Quantity();
        if (!station || !quantity || !m_jahresentnahme->isEnabled()) {
            return;
        }
        using Kind = AnnualWithdrawalProposal::Kind;
        const AnnualWithdrawalProposal proposal =
            tavir::ComputeAnnualWithdrawal(station, m_reference, quantity);
        // The total without daily values is the starting point for each kind of proposal. If the
        // two totals are "1200" and "1350", a confirmed question stores "1200", while a choice
        // stores "1350" only when the user picks the daily values.
        QString total = ToQt(proposal.withoutDailyValues);
        if (proposal.kind == Kind::Message) {
            m_dialogs.ShowMessage(ToQt(proposal.message));
            return;
        }
        if (proposal.kind == Kind::Question && !m_dialogs.AskYesNo(ToQt(proposal.question), true)) {
            return;
        }
        if (proposal.kind == Kind::Choice) {
            // Without any monthly value the days are all there is to add up.
            const auto choice = m_chooseTotal(
                ToQt(proposal.missingMonths), total, ToQt(proposal.withDailyValues),
                proposal.anyMonthlyValue ? C_JahresentnahmeDlg::Choice::WithoutDailyValues
                                         : C_JahresentnahmeDlg::Choice::WithDailyValues);
            if (choice == C_JahresentnahmeDlg::Choice::Cancel) {
                return;
            }
            if (choice == C_JahresentnahmeDlg::Choice::WithDailyValues) {
                total = ToQt(proposal.withDailyValues);
            }
        }
        // StoreFor reads the fields and not the proposal, so the total has to be in its field
        // first.
        ShowText(m_jahresentnahme, total, FieldWidth(m_reference, {}));
        // The question may have let the user work on; the station is looked up again.
        StoreFor(Station(), Quantity());
        FocusAtEnd(m_jahresentnahme);
    });
}

void C_Jahreswerte::FindMaxDailyWithdrawal() {
    ShowFailures(m_dialogs, [this] {
        const xmlNode* station = Station();
        const xmlNode* quantity = Quantity();
        if (!station || !quantity || !m_jahresentnahme->isEnabled()) {
            return;
        }
        const MaxDailyProposal proposal = tavir::FindMaxDailyWithdrawal(station, quantity);
        // A message means there is no maximum to offer; it is shown and the fields stay as they
        // are.
        if (!proposal.message.empty()) {
            m_dialogs.ShowMessage(ToQt(proposal.message));
            return;
        }
        if (!m_dialogs.AskYesNo(ToQt(proposal.question), true)) {
            return;
        }
        ShowText(m_maxTagesentnahme, ToQt(proposal.value),
                 FieldWidth(m_reference, "max_tageswerte"));
        // Both fields are filled before the one store, since storing in between would write the
        // new value together with the old day.
        ShowText(m_maxTag, ToQt(proposal.day), kMaxTagWidth);
        StoreFor(Station(), Quantity());
        FocusAtEnd(m_maxTagesentnahme);
    });
}

void C_Jahreswerte::FocusAtEnd(QLineEdit* field) {
    // With this reason the line edit does not select its text, as it would after Tab, so the next
    // key adds to the value instead of replacing it. If another of the row's fields had the focus,
    // its loss stores the row once more.
    field->setFocus(Qt::OtherFocusReason);
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

bool C_Jahreswerte::eventFilter(QObject* watched, QEvent* event) {
    // FocusOut also comes when the whole window loses the focus, for instance to a dialog, so
    // values are stored then as well.
    if (event->type() == QEvent::FocusOut) {
        StoreAnnualTotals();
    }
    // The event is passed on and not consumed: the field must still handle the loss of focus
    // itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavir
