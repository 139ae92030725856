/*
 * Moves the report header between the document's Kopf node and the seven controls, and tells
 * whether the two differ. Two of the combo boxes stand for codes: their items follow the rows of a
 * reference list, so a position leads to a code and back. The constructor fills these lists, which
 * must happen before a header is shown or read. KopfAttributes gathers the values of the controls
 * for both ControlsToKopf, which writes them, and DiffersFrom, which compares them. The list
 * pointers lead into the reference document, which has to outlive this widget.
 */
#include "ui/KopfFields.h"

#include "app/Program.h"
#include "document/FieldLabels.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "document/XmlText.h"
#include "ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace tavir {
namespace {

// In pixels; it lets the opened list be wider than the recipient field itself.
constexpr int kRecipientListWidth = 230;

constexpr int kYearLength = 4;
constexpr int kNameLength = 50;
constexpr int kCompanyLength = 62;

QString Label(std::string_view attribute) {
    // attribute must be a name that FindKopfFeldLabel knows, because its result is dereferenced
    // without a test.
    return QString::fromUtf8(FindKopfFeldLabel(attribute)->label);
}

QLineEdit* NewEdit(int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// The limits restrict typing only: a longer text from a file is shown whole, so that opening and
// saving never shortens what the file holds.
void ShowText(QLineEdit* edit, int limit, const std::string& text) {
    const QString value = ToQt(text);
    // The limit is worked out anew for each text: with a limit of 50, a text of 60 characters
    // raises it to 60, and a following text of 10 sets it back to 50. It comes before setText,
    // which would otherwise cut the text at the old limit.
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(value.size())));
    edit->setText(value);
    edit->setCursorPosition(0); // a long text shows its beginning
}

// Blanks at the end stay, so "  Amt " becomes "Amt "; a text of nothing but blanks becomes empty.
QString WithoutLeadingBlanks(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace()) {
        ++first;
    }
    return text.mid(first);
}

// Fills a combo box with the Text of every row of a reference list and returns the list.
xmlNode* FillFromList(QComboBox* box, const XmlDocument& reference, const char* listName,
                      bool numberRows) {
    box->clear();
    xmlNode* list = ReferenceList(reference, listName);
    int position = 0;
    for (xmlNode* row : ChildElements(list)) {
        if (numberRows) {
            // The row's position is written into the reference row itself, counted from 0, so the
            // third row gets "2". SelectCode reads it back to find the item.
            SetAttr(row, "NR", std::to_string(position++));
        }
        const QString text = WithoutLeadingBlanks(ToQt(GetAttrText(row, "Text")));
        // A row without text gets an item too. Leaving it out would shift the later items against
        // their rows, and SelectedCode would return the code of the wrong row.
        box->addItem(text.isEmpty() ? QStringLiteral(" ") : text);
    }
    return list;
}

// Selects the item of the row whose Code is code; the first item when there is none.
void SelectCode(QComboBox* box, const xmlNode* list, const std::string& code) {
    // An empty code is not searched for, so a row that has an empty Code is not matched by it. A
    // code found in the third row has NR "2" and selects item 2; a position beyond the last item
    // falls back to 0.
    const xmlNode* row = code.empty() ? nullptr : FindChildByAttr(list, "Code", code);
    const int position = row ? LeadingInteger(GetAttrText(row, "NR")) : 0;
    box->setCurrentIndex(position < box->count() ? position : 0);
}

// The reverse of SelectCode: the item's position is used directly as the index of the row. Without
// a selection the position is -1 and the result is empty, as it is for a position past the end of
// the list.
std::string SelectedCode(const QComboBox* box, const xmlNode* list) {
    const auto rows = ChildElements(list);
    const int position = box->currentIndex();
    if (position < 0 || position >= static_cast<int>(rows.size())) {
        return {};
    }
    return ToStd(ToQt(GetAttrText(rows[static_cast<std::size_t>(position)], "Code")).trimmed());
}

} // namespace

C_KopfFields::C_KopfFields(const XmlDocument& reference, QWidget* parent)
    : QWidget(parent), m_beobachtungsjahr(NewEdit(kYearLength, this)),
      m_auftraggeber(new QComboBox(this)), m_anlass(new QComboBox(this)),
      m_empfaenger(new QComboBox(this)), m_objektname(NewEdit(kNameLength, this)),
      m_betreiber(NewEdit(kCompanyLength, this)), m_betreff(NewEdit(kNameLength, this)) {
    m_beobachtungsjahr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_beobachtungsjahr->setMaximumWidth(m_beobachtungsjahr->fontMetrics().averageCharWidth() * 10);
    // This has to come first: a combo box has a line edit and a completer only once it is
    // editable.
    m_empfaenger->setEditable(true);
    // Otherwise Enter would add the typed text to the list as a new item.
    m_empfaenger->setInsertPolicy(QComboBox::NoInsert);
    // The recipient is free text: suggestions are offered in a list, never written into the field.
    m_empfaenger->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_empfaenger->lineEdit()->setMaxLength(kCompanyLength);
    // While the suggestions are open their popup receives the keys, so Enter has to be watched
    // there and not in the field.
    m_empfaenger->completer()->popup()->installEventFilter(this);

    auto* left = new QFormLayout;
    left->addRow(Label("beobachtungsjahr"), m_beobachtungsjahr);
    left->addRow(Label("auftraggeber"), m_auftraggeber);
    left->addRow(Label("anlass"), m_anlass);
    left->addRow(Label("empfaenger"), m_empfaenger);

    auto* anlage = new QGroupBox(QString::fromUtf8(FindKopfFeldLabel("objektname")->group), this);
    auto* anlageFields = new QFormLayout(anlage);
    anlageFields->addRow(Label("objektname"), m_objektname);
    anlageFields->addRow(Label("betreiber"), m_betreiber);

    auto* right = new QVBoxLayout;
    right->addWidget(anlage);
    auto* subject = new QFormLayout;
    subject->addRow(Label("betreff"), m_betreff);
    right->addLayout(subject);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    // Screen readers name every field like its label.
    for (QFormLayout* form : {left, anlageFields, subject}) {
        // The loop counts on each row having been added with a text, from which addRow makes a
        // QLabel; the result of the cast is used without a test.
        for (int row = 0; row < form->rowCount(); ++row) {
            const auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            SetAccessibleNames(form->itemAt(row, QFormLayout::FieldRole)->widget(),
                               NameOfLabel(label->text()));
        }
    }

    setTabOrder(m_beobachtungsjahr, m_auftraggeber);
    setTabOrder(m_auftraggeber, m_anlass);
    setTabOrder(m_anlass, m_empfaenger);
    setTabOrder(m_empfaenger, m_objektname);
    setTabOrder(m_objektname, m_betreiber);
    setTabOrder(m_betreiber, m_betreff);

    FillHeaderLists(reference);
}

// Enter in the recipient's suggestions takes the one highlighted (or the typed text), as the
// suggestions do by themselves, and then moves on like Enter everywhere in the header.
bool C_KopfFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The move is queued because this filter sees the key before the suggestions do. Run
            // at once, it would leave the field before the highlighted entry was taken. The key is
            // copied, as the event no longer exists when the queued call runs.
            QMetaObject::invokeMethod(
                this,
                [this, key] {
                    QKeyEvent moveOn(QEvent::KeyPress, key, Qt::NoModifier);
                    // sendEvent delivers before it returns, so the event may live on the stack;
                    // postEvent would take ownership of it.
                    QApplication::sendEvent(m_empfaenger, &moveOn);
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void C_KopfFields::FillHeaderLists(const XmlDocument& reference) {
    // These two lists are numbered because the header stores their codes. The recipient list needs
    // no numbers, since its text itself is stored.
    m_auftraggeberList = FillFromList(m_auftraggeber, reference, "Auftraggeber", true);
    m_anlassList = FillFromList(m_anlass, reference, "Anlass", true);
    FillFromList(m_empfaenger, reference, "Empfaenger", false);
    // This has to follow the filling, because adding the first item to an empty combo box selects
    // it.
    m_empfaenger->setCurrentIndex(-1); // the recipient is free text: nothing is chosen at first
    m_empfaenger->view()->setMinimumWidth(kRecipientListWidth);
}

void C_KopfFields::KopfToControls(const XmlDocument& data) {
    // Without a Kopf node the controls keep what they showed before.
    const xmlNode* kopf = Kopf(data);
    if (!kopf) {
        return;
    }
    ShowText(m_beobachtungsjahr, kYearLength, GetAttrText(kopf, "beobachtungsjahr"));
    SelectCode(m_auftraggeber, m_auftraggeberList, GetAttrText(kopf, "auftraggeber"));
    SelectCode(m_anlass, m_anlassList, GetAttrText(kopf, "anlass"));
    // The text goes straight into the line edit, so a recipient that is not in the list is shown
    // as well.
    ShowText(m_empfaenger->lineEdit(), kCompanyLength, GetAttrText(kopf, "empfaenger"));
    ShowText(m_betreff, kNameLength, GetAttrText(kopf, "betreff"));
    ShowText(m_objektname, kNameLength, GetAttrText(kopf, "objektname"));
    ShowText(m_betreiber, kCompanyLength, GetAttrText(kopf, "betreiber"));
}

// The names are views of string literals and stay valid after the call. A further header field has
// to be added here and in KopfToControls; if it were missing here, it would be neither saved nor
// noticed as a change.
std::vector<std::pair<std::string_view, std::string>> C_KopfFields::KopfAttributes() const {
    return {{"beobachtungsjahr", ToStd(m_beobachtungsjahr->text())},
            {"auftraggeber", SelectedCode(m_auftraggeber, m_auftraggeberList)},
            {"anlass", SelectedCode(m_anlass, m_anlassList)},
            {"empfaenger", ToStd(m_empfaenger->currentText())},
            {"betreff", ToStd(m_betreff->text())},
            {"objektname", ToStd(m_objektname->text())},
            {"betreiber", ToStd(m_betreiber->text())}};
}

void C_KopfFields::ControlsToKopf(XmlDocument& data) const {
    xmlNode* kopf = Kopf(data);
    if (!kopf) {
        return;
    }
    // Each attribute is written, even with an empty value, so clearing a field also clears what
    // the document held.
    for (const auto& [name, value] : KopfAttributes()) {
        SetAttr(kopf, name, value);
    }
}

bool C_KopfFields::DiffersFrom(const XmlDocument& data) const {
    const xmlNode* kopf = Kopf(data);
    // The stored value is compared with the XmlSafeText form of the control's text, not with the
    // raw text. With "2023" stored and "2024" in the field the result is true; without a Kopf node
    // it is false.
    return kopf && std::ranges::any_of(KopfAttributes(), [kopf](const auto& attribute) {
               return GetAttrText(kopf, attribute.first) != XmlSafeText(attribute.second);
           });
}

void C_KopfFields::FocusFirstField() {
    m_beobachtungsjahr->setFocus(Qt::OtherFocusReason);
    // The focus reason used above does not select the text, so it is done here; typing then
    // replaces the old year.
    m_beobachtungsjahr->selectAll();
}

} // namespace tavir

namespace tavir {

QWidget* C_KopfFields::FieldOf(Feld field) const {
    switch (field) {
    case Feld::Beobachtungsjahr:
        return m_beobachtungsjahr;
    case Feld::Auftraggeber:
        return m_auftraggeber;
    case Feld::Anlass:
        return m_anlass;
    case Feld::Empfaenger:
        return m_empfaenger;
    case Feld::Objektname:
        return m_objektname;
    case Feld::Betreiber:
        return m_betreiber;
    case Feld::Betreff:
        return m_betreff;
    default:
        // The value is not one of the header's fields; the caller has to test for this before
        // using the result.
        return nullptr;
    }
}

} // namespace tavir
