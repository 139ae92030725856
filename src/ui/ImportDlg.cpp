/*
 * Runs the import dialog: cells from the clipboard or a file go into the table model, the grid
 * shows them, and the header menu assigns the columns. Clipboard text takes the way through
 * ReadText; a file goes through ListSheets, ReadSheet and ShowSheet, and m_sheet keeps its cells
 * so that they can be written anew without reading the file. Whether m_file holds a value decides
 * which way a refresh takes. Changes to cells or assignments end with SizeColumns and
 * UpdateOkButton. On OK, accept passes the chosen options to the model's import.
 */
#include "ui/ImportDlg.h"

#include "app/Program.h"
#include "document/XmlError.h"
#include "exchange/ImportFileError.h"
#include "ui/AccessibleNames.h"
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
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <new>

namespace tavir {
namespace {

// Room around a column's widest text.
constexpr int kColumnMargin = 10;
constexpr QSize kGridSize(654, 327);

} // namespace

C_ImportDlg::C_ImportDlg(const QString& clipboardText, const XmlDocument& reference,
                         xmlNode* station, ImportZiel ziel, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs),
      m_model(new C_ImportTableModel(reference, station, ziel, this)), m_grid(new QTableView(this)),
      m_ueberschrift(new QCheckBox(QStringLiteral("&Erste Zeile enthält Überschrift"), this)),
      m_komma(new QRadioButton(
          QStringLiteral("Dezimaltrennzeichen: &Komma / 1000er-Trennzeichen: Punkt"), this)),
      m_punkt(new QRadioButton(
          QStringLiteral("Dezimaltrennzeichen: &Punkt / 1000er-Trennzeichen: Komma"), this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)), m_menu(new QMenu(this)),
      m_caption(new QLabel(QStringLiteral("&Messdaten aus Zwischenablage "), this)),
      m_sheetLabel(new QLabel(Message(6013), this)), m_sheets(new QComboBox(this)) {
    setWindowTitle(Message(2006));

    m_caption->setBuddy(m_grid);
    m_grid->setAccessibleName(NameOfLabel(m_caption->text()).trimmed());
    m_grid->setModel(m_model);
    // Arrow keys move between the cells; Tab goes on to the controls below, which otherwise
    // could not be reached without a mouse.
    m_grid->setTabKeyNavigation(false);
    m_grid->installEventFilter(this);
    // Even without selection the grid keeps a current cell, from which the context menu takes its
    // column.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(true);
    m_grid->setMinimumSize(kGridSize);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { OpenAssignmentMenu(column, QCursor::pos()); });
    // The keyboard's way to the menu: the menu key (or a right click) opens it for the column of
    // the current cell.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // While no cell is current, the column under the pointer counts; columnAt gives -1 beside
        // the columns, which OpenAssignmentMenu ignores.
        const QModelIndex current = m_grid->currentIndex();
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
    auto* hint = new QLabel(
        QStringLiteral("Überprüfen Sie bitte vor Übernahme der Daten die Zuordnung der Spalten. "
                       "Klicken Sie mit der linken Maustaste auf die Spaltenüberschrift, um die "
                       "Zuordnung zu ändern."),
        assignment);
    hint->setWordWrap(true);
    (new QVBoxLayout(assignment))->addWidget(hint);

    auto* aktualisieren = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    m_ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    connect(aktualisieren, &QPushButton::clicked, this, [this] {
        // Once a file was opened, m_file stays set and the button reads that file again. The
        // sheets are listed first because they may have changed since.
        if (!m_file) {
            ReadText(QGuiApplication::clipboard()->text());
        } else if (ListSheets()) {
            ReadSheet();
        }
    });
    // A workbook's numbers are written with the separators chosen, so that they keep their value.
    connect(m_punkt, &QRadioButton::toggled, this, [this] {
        // The two radio buttons exclude each other, so a change in either direction toggles
        // m_punkt and this one connection is enough. Pasted text is left as it stands; for it the
        // choice takes effect when accept passes it to the import.
        if (m_file) {
            ShowSheet(true);
        }
    });
    m_sheetLabel->setBuddy(m_sheets);
    SetAccessibleNames(m_sheets, NameOfLabel(m_sheetLabel->text()).remove(QLatin1Char(':')));
    // This signal also fires when code changes the index, which is why ListSheets blocks it while
    // refilling the box.
    connect(m_sheets, &QComboBox::currentIndexChanged, this, [this] { ReadSheet(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // The menu lists the date forms, then each quantity after a separator, and last, again after
    // a separator, "nicht übernehmen".
    m_menu->setAccessibleName(assignment->title());
    const auto& entries = m_model->Import().Columns().Entries();
    const auto addEntry = [&](std::size_t entry) {
        QAction* action = m_menu->addAction(ToQt(entries[entry].text));
        action->setCheckable(true);
        // The action carries the entry's index, not its position in the menu, because separators
        // and the moved entry 0 make the two differ.
        action->setData(QVariant::fromValue(entry));
    };
    // Starting with group 1 avoids a separator at the top. Groups 1, 1, 2, 2, 3 get one before the
    // third and one before the fifth entry, so entries of a group must stand together.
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
        // The column was noted when the menu opened; the choice is dropped if the table no longer
        // has it.
        if (m_menuColumn >= 0 && m_menuColumn < m_model->columnCount()) {
            m_model->Assign(m_menuColumn, action->data().value<std::size_t>());
            SizeColumns();
            UpdateOkButton();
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
    m_sheetLabel->hide();
    m_sheets->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    layout->addWidget(m_ueberschrift);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint and cannot be resized by the user, so the grid's minimum
    // size largely decides how much of the table is visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Buttons and groups are known by their texts.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_ueberschrift, m_komma, m_punkt, aktualisieren, m_ok, abbrechen}) {
        button->setAccessibleName(NameOfLabel(button->text()));
    }
    for (QGroupBox* group : {separators, assignment}) {
        group->setAccessibleName(group->title());
    }

    // The calls build one chain, each continuing from the widget the previous one ended with, so a
    // new control has to be inserted between two links.
    setTabOrder(m_sheets, m_grid);
    setTabOrder(m_grid, m_ueberschrift);
    setTabOrder(m_ueberschrift, m_komma);
    setTabOrder(m_komma, m_punkt);
    setTabOrder(m_punkt, aktualisieren);
    setTabOrder(aktualisieren, m_ok);
    setTabOrder(m_ok, abbrechen);

    // This comes last because it fills the model, sizes the grid's columns and sets the OK button,
    // all of which must exist and be connected by now.
    ReadText(clipboardText);
}

C_ImportDlg::~C_ImportDlg() = default;

int C_ImportDlg::exec() {
    if (!m_model->Import().HasTarget()) {
        // QDialog::exec is not run here, so the result is set by hand to make result() agree with
        // the return value.
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

bool C_ImportDlg::ReadFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    try {
        // An earlier file is destroyed before the new one is opened. If opening throws, m_file is
        // left empty, and the title and caption below stay unchanged.
        m_file.emplace(QFile::encodeName(path).toStdString(), ToStd(name));
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    setWindowTitle(Message(6001));
    m_caption->setText(Message(6012, {ToStd(name)}));
    m_grid->setAccessibleName(NameOfLabel(m_caption->text()));
    m_sheetLabel->setVisible(m_file->IsWorkbook());
    m_sheets->setVisible(m_file->IsWorkbook());
    // The order matters: ReadSheet uses the index that ListSheets has just set, and is not tried
    // when the list could not be read.
    return ListSheets() && ReadSheet();
}

bool C_ImportDlg::ListSheets() {
    if (!m_file->IsWorkbook()) {
        return true;
    }
    std::vector<std::string> names;
    try {
        names = m_file->SheetNames();
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    // Clearing and refilling the box changes its index, which would otherwise start ReadSheet in
    // the middle; the callers read the sheet themselves afterwards.
    const QSignalBlocker quiet(m_sheets);
    // Remembered by name and before clear(), so that a sheet that has moved within the workbook is
    // found again.
    const QString chosen = m_sheets->currentText();
    m_sheets->clear();
    for (const std::string& name : names) {
        m_sheets->addItem(ToQt(name));
    }
    // For a name that is gone findText gives -1, which max raises to 0, the first sheet.
    m_sheets->setCurrentIndex(std::max(m_sheets->findText(chosen), 0));
    return true;
}

bool C_ImportDlg::ReadSheet() {
    if (!m_file) {
        return false;
    }
    try {
        // The wait cursor's scope is the try block, so it has ended before a handler shows its
        // message.
        WaitCursor wait;
        // A text file leaves the sheet box unfilled, so its index -1 becomes 0. When Read throws,
        // m_sheet and the grid keep their earlier contents.
        m_sheet = m_file->Read(static_cast<std::size_t>(std::max(m_sheets->currentIndex(), 0)));
    } catch (const ImportFileError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    } catch (const std::bad_alloc&) {
        m_dialogs.ShowMessage(Message(5007));
        return false;
    }
    ShowSheet(false);
    return true;
}

void C_ImportDlg::ShowSheet(bool keepColumns) {
    WaitCursor wait;
    ImportTable table = TableOfSheet(m_sheet, ChosenSeparator());
    // With keepColumns the table is the same sheet written with other separators, so only its
    // cells are exchanged. A newly read sheet may have different columns and goes through
    // ReadTable.
    if (keepColumns) {
        m_model->ReplaceCells(std::move(table));
    } else {
        m_model->ReadTable(std::move(table));
    }
    SizeColumns();
    UpdateOkButton();
}

Dezimaltrennzeichen C_ImportDlg::ChosenSeparator() const {
    return m_punkt->isChecked() ? Dezimaltrennzeichen::Punkt : Dezimaltrennzeichen::Komma;
}

void C_ImportDlg::accept() {
    const ImportOptions options{.ersteZeileUeberschrift = m_ueberschrift->isChecked(),
                                .trennzeichen = ChosenSeparator()};
    // Gathered before the import but reported after it; these rows do not stop the import.
    const std::vector<std::size_t> withoutHeight =
        m_model->Import().RowsWithLevelsWithoutHeight(options);
    std::string refusal;
    try {
        WaitCursor wait;
        // A refusal comes back as a non-empty text. The handlers turn exceptions into the same
        // form, so one check below covers all these failures.
        refusal = m_model->Import().Import(options);
    } catch (const XmlError& error) {
        refusal = error.what();
    } catch (const std::bad_alloc&) {
        refusal = ToStd(Message(5007));
    }
    if (!refusal.empty()) {
        m_dialogs.ShowMessage(ToQt(refusal));
        // Leaving before QDialog::accept keeps the dialog open for another try.
        return;
    }
    // Said only once the rows were taken, so that a refusal is never preceded by it.
    if (!withoutHeight.empty()) {
        QStringList rows;
        for (const std::size_t row : withoutHeight) {
            rows << QString::number(row);
        }
        // Rows 3 and 7, for example, are named in the message as "3, 7".
        m_dialogs.ShowMessage(Message(5204, {ToStd(rows.join(QStringLiteral(", ")))}));
    }
    QDialog::accept();
}

bool C_ImportDlg::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Tab, the way out of item views that keep Tab for their cells, works here too.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Tab moves forward, Backtab backward; returning true keeps the key from the grid as
            // well.
            focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void C_ImportDlg::ReadText(const QString& text) {
    WaitCursor wait;
    m_model->ReadText(text);
    SizeColumns();
    UpdateOkButton();
}

void C_ImportDlg::OpenAssignmentMenu(int column, const QPoint& globalPosition) {
    if (column < 0 || column >= m_model->columnCount()) {
        return;
    }
    // popup() returns while the menu is still open, so the column has to be kept for the triggered
    // handler.
    m_menuColumn = column;
    const std::size_t assigned =
        m_model->Import().Columns().EntryIndex(static_cast<std::size_t>(column));
    for (QAction* action : m_menu->actions()) {
        // A separator has no data, which would convert to 0 and match the entry "nicht
        // übernehmen"; hence the separate test.
        action->setChecked(!action->isSeparator() &&
                           action->data().value<std::size_t>() == assigned);
    }
    m_menu->popup(globalPosition);
}

void C_ImportDlg::SizeColumns() {
    for (int column = 0; column < m_model->columnCount(); ++column) {
        m_grid->resizeColumnToContents(column);
        // The width was just reset to the contents, so the margin does not add up over repeated
        // calls: a column needing 80 pixels gets 90 each time.
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + kColumnMargin);
    }
}

void C_ImportDlg::UpdateOkButton() {
    // Must run after each change of cells or assignments, since the button does not follow the
    // model by itself.
    m_ok->setEnabled(m_model->Import().CanImport());
}

} // namespace tavir
