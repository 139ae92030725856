/*
 * Brings clipboard text or a sheet of a file into a table model and turns the rows into a plan
 * that replaces values of a station. Whether m_file holds a file decides where the rows come from.
 * Both kinds of reading end in the same steps: the separators are chosen from the cells, then the
 * heading and the first data row, and last the column widths, the OK button and the notes are
 * brought up to date. Where these steps set a widget, its signals are blocked, and the caller
 * refreshes once at the end. The notes and the stored plan take their options from the same
 * widgets through ChosenOptions.
 */
#include "ui/ImportDlg.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/ValueFormats.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"
#include "exchange/ImportFileError.h"
#include "exchange/ImportPlanText.h"
#include "ui/AccessibleNames.h"
#include "ui/ImportAssignmentMemory.h"
#include "ui/ImportTableModel.h"
#include "ui/UserDialogs.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <new>

namespace tavir {
namespace {

// Room around a column's widest text.
constexpr int kColumnMargin = 10;
// The least size of the grid; its width also limits the notes, so that a long note wraps instead
// of widening the dialog.
constexpr QSize kGridSize(654, 327);
// The least height of the grid, a few rows, on a screen too small for the whole dialog.
constexpr int kLeastGridHeight = 120;
// Room for the window manager's title bar and frame.
constexpr int kWindowFrame = 64;

// " - 4130/7934/00004 Entnahme Talsperre": the station the values go to, for the title.
QString StationName(const xmlNode* station) {
    if (!station) {
        return {};
    }
    // FormatKennzahl changes the string in place, so it has to run before the text is put
    // together. A name that is blank after trimming adds no trailing space.
    std::string kennzahl = GetAttrText(station, "kennzahl");
    FormatKennzahl(kennzahl);
    const QString name = ToQt(GetAttrText(station, "name")).trimmed();
    return QStringLiteral(" - ") + ToQt(kennzahl) + (name.isEmpty() ? QString() : u' ' + name);
}

} // namespace

// Widgets are created, then connected, then laid out, and the first text is read last. m_memory is
// still null during that reading, so no earlier assignment is recalled until SetAssignmentMemory
// is called.
C_ImportDlg::C_ImportDlg(const QString& clipboardText, const XmlDocument& reference,
                         xmlNode* station, Liste ziel, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_reference(reference), m_station(station), m_dialogs(dialogs),
      m_model(new C_ImportTableModel(reference, station, ziel, this)), m_grid(new QTableView(this)),
      m_ueberschrift(new QCheckBox(QStringLiteral("&Erste Zeile enthält Überschrift"), this)),
      m_ausgeblendete(new QCheckBox(Message(message::kTakeHidden), this)),
      m_datenAb(new QSpinBox(this)),
      m_komma(new QRadioButton(
          QStringLiteral("Dezimaltrennzeichen: &Komma / 1000er-Trennzeichen: Punkt"), this)),
      m_punkt(new QRadioButton(
          QStringLiteral("Dezimaltrennzeichen: &Punkt / 1000er-Trennzeichen: Komma"), this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)), m_notes(new QLabel(this)),
      m_menu(new QMenu(this)),
      m_caption(new QLabel(QStringLiteral("&Messdaten aus Zwischenablage "), this)),
      m_sheetLabel(new QLabel(Message(message::kSheetLabel), this)), m_sheets(new QComboBox(this)) {
    m_stationName = StationName(station);
    setWindowTitle(Message(message::kImportFromClipboard) + m_stationName);

    m_caption->setBuddy(m_grid);
    m_grid->setAccessibleName(NameOfLabel(m_caption->text()).trimmed());
    m_grid->setModel(m_model);
    // Arrow keys move between the cells; Tab goes on to the controls below, which otherwise
    // could not be reached without a mouse.
    m_grid->setTabKeyNavigation(false);
    // The grid and its header share one filter, eventFilter, which tells them apart by the watched
    // object.
    m_grid->installEventFilter(this);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(true);
    m_grid->setMinimumSize(kGridSize);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { OpenAssignmentMenu(column, QCursor::pos()); });
    // The keyboard's ways to the menu: the menu key (or a right click) and Shift+F10 open it for
    // the column of the current cell; on the header, reached by Tab, the arrows choose the column
    // and Enter or Space open its menu.
    header->setFocusPolicy(Qt::TabFocus);
    header->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const QModelIndex current = m_grid->currentIndex();
        // The current cell's column wins over the one under the pointer. columnAt gives -1 beside
        // the columns, which OpenAssignmentMenu ignores.
        const int column = current.isValid() ? current.column() : m_grid->columnAt(position.x());
        OpenAssignmentMenu(column, m_grid->viewport()->mapToGlobal(position));
    });

    m_komma->setChecked(true);
    auto* separators =
        new QGroupBox(QStringLiteral("Bei numerischen Daten verwendete Trennzeichen"), this);
    auto* separatorChoice = new QVBoxLayout(separators);
    separatorChoice->addWidget(m_komma);
    separatorChoice->addWidget(m_punkt);

    auto* assignment = new QGroupBox(QStringLiteral("Zuordnung der Spalten"), this);
    auto* hint = new QLabel(Message(message::kCheckAssignment), assignment);
    hint->setWordWrap(true);
    (new QVBoxLayout(assignment))->addWidget(hint);

    auto* aktualisieren = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    m_ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    // ListSheets fills the sheet box with its signals blocked, so ReadSheet has to be called here.
    // When the sheets cannot be listed, nothing is read and the grid stays as it is.
    connect(aktualisieren, &QPushButton::clicked, this, [this] {
        if (!m_file) {
            ReadText(QGuiApplication::clipboard()->text());
        } else if (ListSheets()) {
            ReadSheet();
        }
    });
    // A workbook's numbers are written with the separators chosen, so that they keep their value.
    connect(m_punkt, &QRadioButton::toggled, this, [this] {
        // The two radio buttons exclude each other, so each switch toggles m_punkt once and one
        // connection is enough. Clipboard text is left as pasted, and only its reading changes,
        // hence the notes alone are renewed.
        if (m_file) {
            ShowSheet(true);
        } else {
            UpdateNotes();
        }
    });
    for (QCheckBox* box : {m_ueberschrift, m_ausgeblendete}) {
        connect(box, &QCheckBox::toggled, this, &C_ImportDlg::UpdateNotes);
    }
    auto* datenAbLabel = new QLabel(Message(message::kDataFromRow), this);
    datenAbLabel->setBuddy(m_datenAb);
    // Rows are counted from 1 for the user, while the layout counts from 0; ChooseRows converts
    // between them.
    m_datenAb->setMinimum(1);
    m_datenAb->setAccessibleName(NameOfLabel(datenAbLabel->text()).remove(QLatin1Char(':')));
    connect(m_datenAb, &QSpinBox::valueChanged, this, &C_ImportDlg::UpdateNotes);
    m_notes->setWordWrap(true);
    m_notes->setTextFormat(Qt::PlainText);
    // Room for a few lines, so that the dialog keeps its size while the notes change.
    m_notes->setMinimumHeight(m_notes->fontMetrics().lineSpacing() * 3);
    m_notes->setMaximumWidth(kGridSize.width());
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sheetLabel->setBuddy(m_sheets);
    SetAccessibleNames(m_sheets, NameOfLabel(m_sheetLabel->text()).remove(QLatin1Char(':')));
    connect(m_sheets, &QComboBox::currentIndexChanged, this, [this] { ReadSheet(); });
    // QDialog::accept is virtual, so the click reaches the override below, which imports before it
    // closes the dialog.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // The menu lists the date forms, then each quantity after a separator, and last, again after
    // a separator, "nicht übernehmen".
    m_menu->setAccessibleName(assignment->title());
    header->setAccessibleName(assignment->title());
    // Each action carries the index of its entry, because the menu's order differs from that of
    // the entries: entry 0 comes last in the menu.
    const auto& entries = m_model->Import().Columns().Entries();
    const auto addEntry = [&](std::size_t entry) {
        QAction* action = m_menu->addAction(ToQt(entries[entry].text));
        action->setCheckable(true);
        action->setData(QVariant::fromValue(entry));
    };
    // A separator is added wherever the group number changes. Groups 1, 1, 2, 3 give one before
    // the third and one before the fourth entry, and none at the top.
    int group = 1;
    for (std::size_t entry = 1; entry < entries.size(); ++entry) {
        if (entries[entry].group != group) {
            m_menu->addSeparator();
            group = entries[entry].group;
        }
        addEntry(entry);
    }
    m_menu->addSeparator();
    addEntry(0);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) {
        // The popup does not block, so the column is checked again when the choice arrives: the
        // table may by then have fewer columns.
        if (m_menuColumn >= 0 && m_menuColumn < m_model->columnCount()) {
            m_model->Assign(m_menuColumn, action->data().value<std::size_t>());
            SizeColumns();
            UpdateOkButton();
            UpdateNotes();
        }
    });

    auto* options = new QHBoxLayout;
    options->addWidget(separators);
    options->addWidget(assignment);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aktualisieren);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(abbrechen);

    // The sheet of a workbook is chosen beside the caption; text files and the clipboard have none.
    auto* top = new QHBoxLayout;
    top->addWidget(m_caption);
    top->addStretch();
    top->addWidget(m_sheetLabel);
    top->addWidget(m_sheets);
    // The sheet controls and the box for hidden rows start hidden; ReadFile shows them when the
    // file is a workbook.
    m_sheetLabel->hide();
    m_sheets->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    layout->addWidget(m_notes);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_ueberschrift);
    rows->addStretch();
    rows->addWidget(datenAbLabel);
    rows->addWidget(m_datenAb);
    layout->addLayout(rows);
    layout->addWidget(m_ausgeblendete);
    m_ausgeblendete->hide();
    layout->addLayout(options);
    layout->addLayout(buttons);
    // The dialog follows its layout's size and cannot be resized by hand. This is also why
    // setVisible can make it lower by reducing the grid's minimum height.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Buttons and groups are known by their texts.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_ueberschrift, m_ausgeblendete, m_komma, m_punkt, aktualisieren, m_ok, abbrechen}) {
        button->setAccessibleName(NameOfLabel(button->text()));
    }
    for (QGroupBox* group : {separators, assignment}) {
        group->setAccessibleName(group->title());
    }

    // Each call places the second widget directly after the first, so the calls have to follow the
    // chain from its start. The header comes before the grid, the caption's buddy.
    setTabOrder(m_sheets, header);
    setTabOrder(header, m_grid);
    setTabOrder(m_grid, m_ueberschrift);
    setTabOrder(m_ueberschrift, m_datenAb);
    setTabOrder(m_datenAb, m_ausgeblendete);
    setTabOrder(m_ausgeblendete, m_komma);
    setTabOrder(m_komma, m_punkt);
    setTabOrder(m_punkt, aktualisieren);
    setTabOrder(aktualisieren, m_ok);
    setTabOrder(m_ok, abbrechen);

    // Comes last because it sets the separators, the rows, the notes and the OK button, all of
    // which must exist by now.
    ReadText(clipboardText);
}

// The widgets and the model have the dialog as their parent, which deletes them. The assignment
// memory belongs to the caller.
C_ImportDlg::~C_ImportDlg() = default;

int C_ImportDlg::exec() {
    if (!m_model->Import().HasTarget()) {
        // Sets the result as well, so that result() agrees with the value returned although the
        // dialog was never shown.
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

// Switches the dialog from the clipboard to a file. The title, the caption and the workbook
// controls change only once the file could be opened.
bool C_ImportDlg::ReadFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    try {
        // When the constructor throws, the optional is left empty, even if it held a file before.
        m_file.emplace(QFile::encodeName(path).toStdString(), ToStd(name));
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    setWindowTitle(Message(message::kImportFromFileTitle) + m_stationName);
    m_caption->setText(Message(message::kImportFileCaption, {ToStd(name)}));
    m_grid->setAccessibleName(NameOfLabel(m_caption->text()));
    for (QWidget* workbookOnly :
         std::initializer_list<QWidget*>{m_sheetLabel, m_sheets, m_ausgeblendete}) {
        workbookOnly->setVisible(m_file->IsWorkbook());
    }
    // The sheets are listed first because ReadSheet reads the one chosen in the box; if listing
    // fails, nothing is read.
    return ListSheets() && ReadSheet();
}

// Needs m_file to hold a file: it is used here without a check, and the callers see to it. A file
// that is no workbook has nothing to list and counts as success.
bool C_ImportDlg::ListSheets() {
    if (!m_file->IsWorkbook()) {
        return true;
    }
    std::vector<std::string> names;
    try {
        // The names are fetched before the box is touched, so a failure leaves its list and choice
        // as they were.
        names = m_file->SheetNames();
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    // Clearing, filling and choosing would each emit currentIndexChanged and start a reading of a
    // sheet. The callers read once afterwards.
    const QSignalBlocker quiet(m_sheets);
    const QString chosen = m_sheets->currentText();
    m_sheets->clear();
    for (const std::string& name : names) {
        m_sheets->addItem(ToQt(name));
    }
    // At first the sheet named like the station, where there is one.
    int index = m_sheets->findText(chosen);
    // Runs only when the earlier choice is not in the list, as on the first call, and stops at the
    // first sheet that matches the station.
    for (int sheet = 0; index < 0 && sheet < m_sheets->count(); ++sheet) {
        if (NamesMessstelle(m_station, ToStd(m_sheets->itemText(sheet)))) {
            index = sheet;
        }
    }
    // Without a match the index is still -1 and the first sheet is taken.
    m_sheets->setCurrentIndex(std::max(index, 0));
    return true;
}

// Reads into m_sheet and shows it with separators chosen from its cells. m_sheet is assigned only
// after Read has returned, so after a failure it still fits the rows in the grid.
bool C_ImportDlg::ReadSheet() {
    if (!m_file) {
        return false;
    }
    try {
        // Destroyed on leaving the try block, thus before a handler below opens its message.
        WaitCursor wait;
        // A text file leaves the sheet box empty with index -1, which becomes sheet 0.
        m_sheet = m_file->Read(static_cast<std::size_t>(std::max(m_sheets->currentIndex(), 0)));
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    } catch (const std::bad_alloc&) {
        m_dialogs.ShowMessage(Message(message::kOutOfMemory));
        return false;
    }
    // Must come before ShowSheet, which writes the cells with the separators chosen at that
    // moment.
    ChooseSeparator(SeparatorOfSheet(m_sheet));
    ShowSheet(false);
    return true;
}

// Writes m_sheet as text again without reading the file. With keepColumns the column assignment,
// the heading tick and the first data row stay as the user set them; otherwise they are determined
// anew from the table.
void C_ImportDlg::ShowSheet(bool keepColumns) {
    WaitCursor wait;
    ImportTable table = TableOfSheet(m_sheet, ChosenSeparator());
    if (keepColumns) {
        m_model->ReplaceCells(std::move(table));
    } else {
        m_model->ReadTable(std::move(table));
        ChooseRows();
    }
    SizeColumns();
    UpdateOkButton();
    UpdateNotes();
}

Dezimaltrennzeichen C_ImportDlg::ChosenSeparator() const {
    return m_punkt->isChecked() ? Dezimaltrennzeichen::Punkt : Dezimaltrennzeichen::Komma;
}

void C_ImportDlg::ChooseSeparator(Dezimaltrennzeichen separator) {
    // Only m_punkt has a handler, and it toggles in both directions, since checking m_komma
    // unchecks it. Blocking it keeps ShowSheet or UpdateNotes from running here; the callers
    // refresh afterwards.
    const QSignalBlocker quiet(m_punkt);
    (separator == Dezimaltrennzeichen::Punkt ? m_punkt : m_komma)->setChecked(true);
}

// The constructor has already read rows without a memory, so the steps after a reading are
// repeated here to apply what is recalled. The memory is not owned and must remain valid while the
// dialog uses it; null switches recalling and remembering off.
void C_ImportDlg::SetAssignmentMemory(ImportAssignmentMemory* memory) {
    m_memory = memory;
    ChooseRows();
    SizeColumns();
    UpdateOkButton();
    UpdateNotes();
}

// Gives the key for the assignment memory. Cells are trimmed, so " Datum " and "Datum" count as
// the same heading; without a heading row the list is empty and the memory is not consulted.
QStringList C_ImportDlg::HeaderLine() const {
    const C_ClipboardImport& import = m_model->Import();
    QStringList cells;
    if (const auto row = import.Layout().headerRow) {
        for (const std::string& cell : import.Table().rows[*row]) {
            cells << ToQt(cell).trimmed();
        }
    }
    return cells;
}

// Texts rather than indices are kept, so that an assignment still fits when the entries stand in
// another order.
QStringList C_ImportDlg::Assignment() const {
    const C_ImportColumns& columns = m_model->Import().Columns();
    QStringList texts;
    for (std::size_t column = 0; column < columns.ColumnCount(); ++column) {
        texts << ToQt(columns.EntryOf(column).text);
    }
    return texts;
}

// Applies a recalled assignment over the one in the model, then sets the heading tick and the
// first data row from the layout. It does not refresh the notes, the widths or the OK button,
// which is left to the callers.
void C_ImportDlg::ChooseRows() {
    const ImportLayout& layout = m_model->Import().Layout();
    if (const QStringList header = HeaderLine(); m_memory && !header.isEmpty()) {
        const auto& entries = m_model->Import().Columns().Entries();
        const QStringList recalled = m_memory->Recall(header).value_or(QStringList());
        // The shorter of the two lists ends the loop. A text that matches no entry leaves its
        // column as the model has it.
        for (int column = 0; column < recalled.size() && column < m_model->columnCount();
             ++column) {
            for (std::size_t entry = 0; entry < entries.size(); ++entry) {
                if (ToQt(entries[entry].text) == recalled[column]) {
                    m_model->Assign(column, entry);
                }
            }
        }
    }
    const QSignalBlocker quietBox(m_ueberschrift);
    const QSignalBlocker quietRow(m_datenAb);
    // Ticked only when the heading is the very first row. A heading at index 2 with data from
    // index 3 leaves the box unticked and shows 4 as the first row of data.
    m_ueberschrift->setChecked(layout.headerRow == 0u);
    // The maximum has to be set before the value, which the spin box would otherwise cut to the
    // old limit. An empty table still gets 1, the minimum.
    m_datenAb->setMaximum(std::max(m_model->rowCount(), 1));
    m_datenAb->setValue(static_cast<int>(layout.firstDataRow) + 1);
}

// Built anew from the widgets on each call. unvollstaendigeMonate is not set and keeps its
// default, which accept relies on when the user takes incomplete months too.
ImportOptions C_ImportDlg::ChosenOptions() const {
    return {.ersteZeileUeberschrift = m_ueberschrift->isChecked(),
            .trennzeichen = ChosenSeparator(),
            .ausgeblendeteUebernehmen = m_ausgeblendete->isChecked(),
            .datenAbZeile = static_cast<std::size_t>(m_datenAb->value())};
}

void C_ImportDlg::UpdateNotes() {
    // Works on a const import, with the same options that accept will plan with. Without a target
    // or without rows the notes become empty.
    const C_ClipboardImport& import = m_model->Import();
    QStringList lines;
    if (import.HasTarget() && !import.Table().rows.empty()) {
        for (const std::string& note :
             PlanNotes(import.Preview(ChosenOptions()), m_reference,
                       import.Ziel() == Liste::Tageswerte, import.Beobachtungsjahr())) {
            lines << ToQt(note);
        }
    }
    m_notes->setText(lines.join(QLatin1Char('\n')));
    m_notes->setAccessibleName(m_notes->text());
}

// Plans, asks, stores and only then closes. A cancelled question returns at once, and a refusal or
// an exception ends in a message; in both cases the dialog stays open so that the choices can be
// changed.
void C_ImportDlg::accept() {
    C_ClipboardImport& import = m_model->Import();
    std::string refusal;
    try {
        WaitCursor wait;
        ImportOptions options = ChosenOptions();
        ImportPlan plan = import.Plan(options);
        // A refused plan is not worth a question, so incomplete months are asked about only when
        // there is no refusal.
        if (plan.refusal.empty() && !plan.incompleteMonths.empty()) {
            switch (m_dialogs.AskChoice(Message(message::kTakeIncompleteMonthsQuestion,
                                                {IncompleteMonthsText(plan, m_reference)}),
                                        {Message(message::kCompleteMonthsOnly),
                                         Message(message::kIncompleteMonthsToo),
                                         Message(message::kCancelChoice)})) {
            case 0:
                // The plan is made again without the incomplete months. This second plan can bring
                // a refusal of its own, which is why the refusal is copied only after the switch.
                options.unvollstaendigeMonate = false;
                plan = import.Plan(options);
                break;
            case 1:
                break;
            default:
                return;
            }
        }
        refusal = plan.refusal;
        // The narrower range is the starting value; it stands when ConfirmPlan has no reason to
        // ask about the range.
        ImportUmfang umfang = ImportUmfang::NurDieseZeiten;
        if (refusal.empty()) {
            if (!ConfirmPlan(plan, umfang)) {
                return;
            }
            import.Store(plan, umfang);
            // Remembered after Store, so that an assignment whose import threw an exception is not
            // offered again.
            if (const QStringList header = HeaderLine(); m_memory && !header.isEmpty()) {
                m_memory->Remember(header, Assignment());
            }
            if (!plan.fallingMeterDays.empty()) {
                m_dialogs.ShowMessage(ToQt(FallingMeterNote(plan, m_reference)));
            }
            // Said only once the rows were taken, so that a refusal is never preceded by it.
            if (!plan.rowsWithLevelsWithoutHeight.empty()) {
                QStringList rows;
                for (const std::size_t row : plan.rowsWithLevelsWithoutHeight) {
                    rows << QString::number(row);
                }
                m_dialogs.ShowMessage(
                    Message(message::kRowsWithoutHeight, {ToStd(rows.join(QStringLiteral(", ")))}));
            }
        }
    } catch (const XmlError& error) {
        // Exceptions are turned into a refusal and so share the message below.
        refusal = error.what();
    } catch (const std::bad_alloc&) {
        refusal = ToStd(Message(message::kOutOfMemory));
    }
    if (!refusal.empty()) {
        m_dialogs.ShowMessage(ToQt(refusal));
        return;
    }
    // Reached only after the values were stored; Accepted is the caller's sign to reload its list.
    QDialog::accept();
}

// Asks up to two questions, first about a number that can be read in two ways, then about the
// range to replace. umfang is written only when the second question is answered with one of the
// two ranges.
bool C_ImportDlg::ConfirmPlan(const ImportPlan& plan, ImportUmfang& umfang) {
    if (const auto& doubtful = plan.doubtfulNumber) {
        const std::string title = m_model->Import().Columns().EntryOf(doubtful->column).text;
        if (!m_dialogs.AskYesNo(ToQt(DoubtfulNumberQuestion(*doubtful, title)), false)) {
            (m_punkt->isChecked() ? m_punkt : m_komma)->setFocus();
            return false;
        }
    }
    // No other values are affected, so there is no range to choose and umfang keeps what the
    // caller set.
    if (plan.otherValues == 0) {
        return true;
    }
    const bool daily = m_model->Import().Ziel() == Liste::Tageswerte;
    const QStringList choices{
        Message(daily ? message::kReplaceTheseDays : message::kReplaceTheseMonths),
        Message(message::kReplaceAll), Message(message::kCancelChoice)};
    // The answer is the position in choices, so the order of the list and the case numbers must be
    // changed together. Any other answer counts as cancelling.
    switch (m_dialogs.AskChoice(ToQt(RangeQuestion(plan, m_reference, daily)), choices)) {
    case 0:
        umfang = ImportUmfang::NurDieseZeiten;
        return true;
    case 1:
        umfang = ImportUmfang::AlleWerte;
        return true;
    default:
        return false;
    }
}

void C_ImportDlg::setVisible(bool visible) {
    // Before the dialog is placed, so that it is placed with the height it will have.
    const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
    // Only the change from hidden to shown is measured. With a height of 700, a frame of 64 and
    // 720 available, the excess is 44 and the grid's minimum height falls from 327 to 283.
    if (visible && !isVisible() && shown) {
        const int excess = sizeHint().height() + kWindowFrame - shown->availableGeometry().height();
        if (excess > 0) {
            m_grid->setMinimumHeight(std::max(kLeastGridHeight, m_grid->minimumHeight() - excess));
            // Recomputes the layout at once, so that the base class already shows the dialog with
            // the new height.
            layout()->activate();
        }
    }
    QDialog::setVisible(visible);
}

// Handles key presses for the grid and its header; true means that the key is used up. The FocusIn
// case only sets a current cell and lets the event continue.
bool C_ImportDlg::eventFilter(QObject* watched, QEvent* event) {
    QHeaderView* header = m_grid->horizontalHeader();
    if (watched == header && event->type() == QEvent::FocusIn &&
        !m_grid->currentIndex().isValid()) {
        MoveCurrentColumn(0); // the header shows where the keyboard is
    }
    if ((watched != m_grid && watched != header) || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool control = key->modifiers().testFlag(Qt::ControlModifier);
    // Ctrl+Tab, the way out of item views that keep Tab for their cells, works here too.
    if (control && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        // Qt reports Tab together with Shift as Key_Backtab, which moves the focus backwards.
        focusNextPrevChild(key->key() == Qt::Key_Tab);
        return true;
    }
    const bool menuKey = key->key() == Qt::Key_Menu ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    const bool onHeader = watched == header;
    // Enter and Space count only on the header. Unhandled there, Enter could reach the dialog and
    // press its default button, OK.
    if (menuKey || (onHeader && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                 key->key() == Qt::Key_Space))) {
        OpenMenuOfCurrentColumn(onHeader);
        return true;
    }
    if (onHeader && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
        MoveCurrentColumn(key->key() == Qt::Key_Right ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void C_ImportDlg::MoveCurrentColumn(int step) {
    const int columns = m_model->columnCount();
    if (columns == 0) {
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    // The column stays within the table: in the last of five columns, step 1 keeps index 4.
    // Without a current cell the first column is taken whatever the step.
    const int column = current.isValid() ? std::clamp(current.column() + step, 0, columns - 1) : 0;
    m_grid->setCurrentIndex(m_model->index(current.isValid() ? current.row() : 0, column));
    m_grid->scrollTo(m_grid->currentIndex());
    m_grid->horizontalHeader()->viewport()->update();
}

void C_ImportDlg::OpenMenuOfCurrentColumn(bool belowHeader) {
    if (!m_grid->currentIndex().isValid()) {
        MoveCurrentColumn(0);
    }
    const QModelIndex current = m_grid->currentIndex();
    // Still possible after MoveCurrentColumn, since a table without rows or columns has no cell to
    // make current.
    if (!current.isValid()) {
        return;
    }
    QHeaderView* header = m_grid->horizontalHeader();
    const int column = current.column();
    // From the header the menu opens at the left edge of the column's section, just below it; from
    // the grid it opens at the centre of the cell.
    const QPoint position =
        belowHeader ? header->viewport()->mapToGlobal(
                          QPoint(header->sectionViewportPosition(column), header->height()))
                    : m_grid->viewport()->mapToGlobal(m_grid->visualRect(current).center());
    OpenAssignmentMenu(column, position);
}

// The order matters: the separators are derived from the table just read, and the notes, which
// depend on separators, rows and assignment, come last.
void C_ImportDlg::ReadText(const QString& text) {
    WaitCursor wait;
    m_model->ReadText(text);
    ChooseSeparator(SeparatorOfTable(m_model->Import().Table()));
    ChooseRows();
    SizeColumns();
    UpdateOkButton();
    UpdateNotes();
}

void C_ImportDlg::OpenAssignmentMenu(int column, const QPoint& globalPosition) {
    if (column < 0 || column >= m_model->columnCount()) {
        return;
    }
    // Kept in a member because popup returns at once; the handler of the menu's triggered signal
    // reads it later.
    m_menuColumn = column;
    const std::size_t assigned =
        m_model->Import().Columns().EntryIndex(static_cast<std::size_t>(column));
    for (QAction* action : m_menu->actions()) {
        // A separator has no data, which converts to 0, the index of a real entry, so it has to be
        // excluded explicitly.
        action->setChecked(!action->isSeparator() &&
                           action->data().value<std::size_t>() == assigned);
    }
    m_menu->popup(globalPosition);
}

void C_ImportDlg::SizeColumns() {
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // The width is first set back to the contents, so the margin does not add up over repeated
        // calls: 80 becomes 90 each time.
        m_grid->resizeColumnToContents(column);
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + kColumnMargin);
    }
}

void C_ImportDlg::UpdateOkButton() {
    m_ok->setEnabled(m_model->Import().CanImport());
}

} // namespace tavir
