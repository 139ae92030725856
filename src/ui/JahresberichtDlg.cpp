#include "ui/JahresberichtDlg.h"

#include "app/Program.h"
#include "app/ProgramData.h"
#include "app/SingleInstance.h"
#include "check/Hinweise.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/FileLimits.h"
#include "document/FolgejahrVorlage.h"
#include "document/MessageNumbers.h"
#include "document/Report.h"
#include "document/ReportFile.h"
#include "document/ReportRows.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "exchange/InterfaceFile.h"
#include "ui/AboutDlg.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"
#include "ui/Jahreswerte.h"
#include "ui/KopfFields.h"
#include "ui/MesswertListe.h"
#include "ui/MsListe.h"
#include "ui/ScreenFit.h"
#include "ui/ShowFailures.h"
#include "ui/TextToolTips.h"
#include "ui/UndoCommands.h"
#include "ui/UnsavedState.h"
#include "ui/UserDialogs.h"
#include "ui/ViewWindow.h"
#include "ui/WaitCursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <ctime>
#include <system_error>

namespace tavir {
namespace {

// Reports and templates at first, so that a template just written is there to be chosen.
const QString kOpenFilter = QStringLiteral("Reverideveve Messdaten (*.quant *.quantv);;"
                                           "Reverideveve Messdaten - Vorlagen (*.quantv);;"
                                           "Alle Dateien (*)");
const QString kSaveFilter = QStringLiteral("Reverideveve Messdaten (*.quant);;Alle Dateien (*)");
const QString kTemplateFilter =
    QStringLiteral("Reverideveve Messdaten - Vorlagen (*.quantv);;Alle Dateien (*)");
const QString kExportFilter = QStringLiteral("Schnittstellendatei (*.wve);;Alle Dateien (*)");

// Loads the file into a document that is thrown away afterwards, so the report being edited is not
// touched. The reason for a refusal is dropped too, as the caller only needs yes or no.
bool HoldsReport(const QString& path) {
    XmlDocument candidate;
    std::string message;
    return LoadXmlFile(candidate, ToPath(path), message) &&
           AcceptReport(candidate, ToStd(ProgramVersion())).empty();
}

QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    // Links to anything but a local file are skipped: a drop of two files and a web address gives
    // two paths.
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    return files;
}

} // namespace

C_JahresberichtDlg::C_JahresberichtDlg(Report& report, XmlDocument& reference, UserDialogs& dialogs,
                                       QWidget* parent)
    : QWidget(parent), m_data(report.Document()), m_journal(report.Journal()),
      m_reference(reference), m_dialogs(dialogs), m_kopf(new C_KopfFields(reference, this)),
      m_lists(new C_ListArea(report, reference, dialogs, RunnerForControls(), this)),
      m_totals(new C_Jahreswerte(m_data, reference, dialogs, RunnerForControls(), this)),
      m_unsaved(new C_UnsavedState(this, m_data, m_journal)),
      m_forbidden{PlatformSystemFolders(), ToStd(QDir::tempPath()), PlatformReadableFolders()},
      m_helpFile(ProgramDataFolder() + QStringLiteral("tavir-quantitativ.htm")) {
    setWindowTitle(ProgramTitle());
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavir-quantitativ.svg")));
    setAcceptDrops(true);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* commands = new QHBoxLayout;
    // A little closer than the style's spacing, so that the row with its menu arrow still fits
    // the first width of the window.
    commands->setSpacing(4);
    QPushButton* about = AddCommand(QStringLiteral("?"), 0, [this] { ShowAbout(); });
    about->setMaximumWidth(about->fontMetrics().horizontalAdvance(QStringLiteral("?")) * 4);
    commands->addWidget(about);
    const struct {
        const char* text;
        int key;
        std::function<void()> command;
        // A further command in the button's menu, for a row that must still fit a laptop.
        const char* menuText = nullptr;
        std::function<void()> menuCommand = {};
        int menuKey = 0;
    } buttons[] = {
        {"Hilfe (F1)", Qt::Key_F1, [this] { ShowHelp(); }},
        {"Neu (F2)", Qt::Key_F2,
         [this] {
             if (ConfirmDiscardChanges()) {
                 NewReport();
             }
         }},
        {"Öffnen (F3)", Qt::Key_F3, [this] { OpenCommand(); }},
        {"Speichern (F4)", Qt::Key_F4, [this] { SaveReport(); }},
        {"Speichern unter... (F5)", Qt::Key_F5, [this] { SaveReportAs(); },
         "Vorlage für das Folgejahr...", [this] { SaveFolgejahrVorlage(); },
         QKeyCombination(Qt::SHIFT, Qt::Key_F5).toCombined()},
        {"Exportieren (F7)", Qt::Key_F7, [this] { ExportReport(); }},
        {"Ansicht/Drucken (F8)", Qt::Key_F8, [this] { ShowView(); }},
        {"Prüfen (F9)", Qt::Key_F9, [this] { CheckReport(); }},
    };
    for (const auto& button : buttons) {
        const QString text = QString::fromUtf8(button.text);
        QWidget* added = nullptr;
        if (button.menuText) {
            added = AddSplitCommand(text, button.key, button.command,
                                    QString::fromUtf8(button.menuText), button.menuCommand,
                                    button.menuKey);
        } else {
            added = AddCommand(text, button.key, button.command);
        }
        commands->addWidget(added);
    }
    // The hints have a key beside the check's, without a button of their own.
    auto* nextHint = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9), this);
    nextHint->setContext(Qt::WindowShortcut);
    connect(nextHint, &QShortcut::activated, this,
            [this] { RunCommand([this] { ShowNextHint(); }); });
    commands->addStretch();

    // The lists take all the room the header and the buttons leave.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_kopf);
    layout->addWidget(separator);
    layout->addWidget(m_lists, 1);
    layout->addWidget(m_totals);
    connect(m_lists, &C_ListArea::selectedStationChanged, this, [this](int stationId) {
        m_totals->StoreAnnualTotals();
        m_totals->ShowAnnualTotals(stationId);
    });
    layout->addLayout(commands);
    // The first size where the screen has room for it, with the window's frame; on a smaller
    // screen the lists shrink and scroll.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize room = screen()->availableGeometry().size() - QSize(titleBar / 2, 2 * titleBar);
    resize(sizeHint().expandedTo(QSize(900, 600)).boundedTo(room));
    KeepOnScreenWhenShown(this);
    // Tab follows what the user sees, from the header down to the totals.
    QWidget* previous = m_kopf->betreff();
    for (QWidget* next : m_lists->TabStops() + m_totals->TabStops()) {
        setTabOrder(previous, next);
        previous = next;
    }
    (new C_TextToolTips(this))->WatchFieldsBelow(this);
    new C_UndoCommands(this, m_journal, m_dialogs, m_kopf, m_lists, m_totals,
                       [this] { CommitPendingEdits(); });
}

// Button and key run the same command by the same way. The command is copied into each connection,
// since the parameter is gone when the user clicks.
QPushButton* C_JahresberichtDlg::AddCommand(const QString& text, int key,
                                            std::function<void()> command) {
    auto* button = new QPushButton(text, this);
    // A click must not take the focus from the field being edited: ShowHelp picks its chapter from
    // the focused control.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
    AddKey(key, command);
    return button;
}

void C_JahresberichtDlg::AddKey(int key, const std::function<void()>& command) {
    if (key != 0) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The key works whichever control of this window has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
}

QToolButton* C_JahresberichtDlg::AddSplitCommand(const QString& text, int key,
                                                 std::function<void()> command,
                                                 const QString& menuText,
                                                 std::function<void()> menuCommand, int menuKey) {
    // Drawn and sized as the push buttons beside it; the arrow opens the menu.
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumHeight(QPushButton(text).sizeHint().height());
    connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
    auto* menu = new QMenu(button);
    menu->setAccessibleName(text); // a screen reader names the menu by its button
    QAction* entry = menu->addAction(menuText);
    connect(entry, &QAction::triggered, this, [this, menuCommand] { RunCommand(menuCommand); });
    // The menu shows the entry's key; the window's shortcut below is what answers it.
    entry->setShortcut(QKeySequence(menuKey));
    entry->setShortcutContext(Qt::WidgetShortcut);
    button->setMenu(menu);
    AddKey(key, command);
    AddKey(menuKey, menuCommand);
    return button;
}

void C_JahresberichtDlg::RunCommand(const std::function<void()>& command, KeepOpenCell keep) {
    // Whatever fails, the window stays open and usable with the report as far as it got.
    // The cells committed on the way are a step of their own, before the command's.
    ShowFailures(m_dialogs, [&] {
        {
            UndoGroup commit(&m_journal);
            CommitPendingEdits(keep);
        }
        UndoGroup step(&m_journal);
        command();
    });
}

// The controls hand over keep first and the command second, the reverse of RunCommand's order.
// With KeepOpenCell a control can say what happens to the open cell when its command starts.
C_ListArea::CommandRunner C_JahresberichtDlg::RunnerForControls() {
    return [this](KeepOpenCell keep, const std::function<void()>& command) {
        RunCommand(command, keep);
    };
}

// Moves what the controls still hold into the document. Only the lists are told about keep; the
// header and the annual totals are stored in either case.
void C_JahresberichtDlg::CommitPendingEdits(KeepOpenCell keep) {
    m_kopf->ControlsToKopf(m_data);
    m_totals->StoreAnnualTotals();
    m_lists->CommitPendingEdits(keep);
}

void C_JahresberichtDlg::ShowReportInLists() {
    // The hints belong to the report that was checked.
    m_hints.clear();
    m_nextHint = 0;
    // Station 0 empties the totals row first. Reloading the stations can change the selected one,
    // and that stores whatever the row shows; values of another report would otherwise end up in
    // this one.
    m_totals->ShowAnnualTotals(0);
    m_lists->ResetLists();
    m_lists->ReloadStations();
    m_lists->ShowLowerList(m_lists->TabKind(0));
}

void C_JahresberichtDlg::Start(const QString& fileName) {
    RunCommand([&] {
        // A new report first, so that the window holds one even when the file is refused
        // before it is read (another instance, forbidden folder). The file named at the start
        // stays this window's until it is shown or refused: a start of the program meanwhile
        // finds it taken and hands over.
        ShowNewReport();
        if (fileName.isEmpty() || !OpenReport(fileName)) {
            SetCurrentFile(QString());
        }
    });
}

void C_JahresberichtDlg::NewReport() {
    ShowNewReport();
    SetCurrentFile(QString());
}

void C_JahresberichtDlg::ShowNewReport() {
    WaitCursor wait;
    // A new history, dropped while the old report still holds what it keeps.
    UndoPause fresh(m_journal);
    m_journal.Reset();
    m_shownFile.reset();
    m_totals->ShowAnnualTotals(0); // nothing of the old report is stored into the new one
    BuildNewReport(m_data, ToStd(ProgramVersion()));
    m_kopf->KopfToControls(m_data);
    ShowReportInLists();
    MarkUnchanged();
    m_kopf->FocusFirstField();
}

bool C_JahresberichtDlg::OpenReport(const QString& path) {
    WaitCursor wait;
    if (IsShownByOtherWindow(path)) {
        m_dialogs.ShowMessage(Message(message::kOpenInOtherInstance, {ToStd(path)}));
        return false;
    }
    if (!CheckFolder(path, message::kFolderRefusedToOpen, CheckOpenDirectory)) {
        return false;
    }
    UndoPause fresh(m_journal); // numbering and showing the opened report are no step
    // Before the file is read: a change while it is read shows at the next save.
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!LoadReport(path)) {
        return false;
    }
    m_shownFile = ShownFile{path, stamp};
    SetCurrentFile(path);
    MarkUnchanged();
    return true;
}

bool C_JahresberichtDlg::RestoreReport(const QString& copyPath, const QString& originalPath) {
    WaitCursor wait;
    UndoPause fresh(m_journal);
    if (!LoadReport(copyPath)) {
        return false;
    }
    if (!originalPath.isEmpty()) {
        m_shownFile =
            ShownFile{originalPath, C_RecoveryStore::CopyAt(copyPath).originalStamp, true};
    }
    SetCurrentFile(originalPath);
    MarkUnchanged();
    m_journal.MarkUnsaved();
    return true;
}

bool C_JahresberichtDlg::LoadReport(const QString& path) {
    // The file is read into a document of its own, so a refused file never reaches the editor.
    XmlDocument candidate;
    std::string message;
    const bool loaded = LoadXmlFile(candidate, ToPath(path), message);
    if (loaded) {
        message = AcceptReport(candidate, ToStd(ProgramVersion()));
    }
    // The window keeps its file for other starts until it shows the one read or a new report.
    ShowNewReport();
    if (!message.empty()) {
        SetCurrentFile(QString());
        m_dialogs.ShowMessage(ToQt(message));
        return false;
    }
    m_totals->ShowAnnualTotals(0);
    m_data.Swap(candidate);
    RenumberIds(m_data);
    m_kopf->KopfToControls(m_data);
    ShowReportInLists();
    return true;
}

void C_JahresberichtDlg::OpenCommand() {
    if (!ConfirmDiscardChanges()) {
        return;
    }
    const QString path = m_dialogs.ChooseFileToOpen(kOpenFilter);
    if (path.isEmpty()) {
        return;
    }
    // Draws the window where the file dialog stood, before loading keeps the program busy.
    repaint();
    OpenReport(path);
    m_kopf->FocusFirstField();
}

bool C_JahresberichtDlg::SaveReport() {
    // A template is never written over as a report: it gets a name of its own at once.
    std::string extension;
    if (m_currentFilePath.isEmpty() || !CheckSaveExtension(ToStd(m_currentFilePath), extension)) {
        return SaveReportAs();
    }
    if (!SaveTo(m_currentFilePath)) {
        return false;
    }
    emit shownFileChanged(m_currentFilePath);
    return true;
}

bool C_JahresberichtDlg::SaveReportAs() {
    std::string extension;
    QString proposal = SavableProposal(m_currentFilePath);
    if (proposal.isEmpty() || !CheckSaveExtension(ToStd(proposal), extension)) {
        // A template's report is proposed beside it.
        const QString name = ToQt(ProposedFileName(ToStd(m_kopf->beobachtungsjahr()->text()),
                                                   ToStd(m_kopf->objektname()->text())));
        proposal = proposal.isEmpty() ? name : QFileInfo(proposal).dir().filePath(name);
    }
    const QString path = ChooseReportFileToWrite(Message(message::kSaveAsTitle), proposal,
                                                 kSaveFilter, WithReportExtension);
    if (path.isEmpty() || !SaveTo(path)) {
        return false;
    }
    SetCurrentFile(path);
    return true;
}

bool C_JahresberichtDlg::SaveFolgejahrVorlage() {
    XmlDocument vorlage;
    if (const std::string refusal = BuildFolgejahrVorlage(m_data, vorlage); !refusal.empty()) {
        m_kopf->FocusFirstField(); // the observation year, which the template cannot do without
        m_dialogs.ShowMessage(ToQt(refusal));
        return false;
    }
    // Beside the report, named as the next year's report will be.
    const xmlNode* kopf = Kopf(vorlage);
    QString proposal = ToQt(
        ProposedFileName(GetAttrText(kopf, "beobachtungsjahr"), GetAttrText(kopf, "objektname")));
    if (!m_currentFilePath.isEmpty()) {
        proposal = SavableProposal(QFileInfo(m_currentFilePath).dir().filePath(proposal));
    }
    const QString path = ChooseReportFileToWrite(Message(message::kTemplateTitle), proposal,
                                                 kTemplateFilter, WithTemplateExtension);
    if (path.isEmpty() || !CheckFolder(path, message::kFolderRefused)) {
        return false;
    }
    try {
        WaitCursor wait;
        RefuseUnreadableReport(vorlage);
        SaveXmlFile(vorlage, ToPath(path));
    } catch (const XmlError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    if (m_dialogs.AskYesNo(Message(message::kTemplateWritten, {ToStd(path)}), true) &&
        ConfirmDiscardChanges()) {
        OpenReport(path);
        m_kopf->FocusFirstField();
    }
    return true;
}

QString C_JahresberichtDlg::ChooseSavePath(const QString& title, QString proposal,
                                           const QString& filter,
                                           std::string (*withExtension)(const std::string&)) {
    for (;;) {
        const QString chosen = m_dialogs.ChooseFileToSave(title, proposal, filter);
        if (chosen.isEmpty()) {
            return {};
        }
        // The dialog cannot know the extension added here, so asking about an existing file
        // is done here too, for the name that will really be written.
        const QString path = ToQt(withExtension(ToStd(chosen)));
        if (!QFileInfo(path).isFile() ||
            m_dialogs.AskYesNo(Message(message::kReplaceFile, {ToStd(path)}), false)) {
            return path;
        }
        proposal = path;
    }
}

QString
C_JahresberichtDlg::ChooseReportFileToWrite(const QString& title, const QString& proposal,
                                            const QString& filter,
                                            std::string (*withExtension)(const std::string&)) {
    const QString path = ChooseSavePath(title, proposal, filter, withExtension);
    if (path.isEmpty()) {
        return {};
    }
    repaint();
    if (IsShownByOtherWindow(path)) {
        m_dialogs.ShowMessage(Message(message::kWrittenByOtherInstance, {ToStd(path)}));
        return {};
    }
    return path;
}

bool C_JahresberichtDlg::SaveTo(const QString& path) {
    if (!CheckFolder(path, message::kFolderRefused)) {
        return false;
    }
    std::string extension;
    if (!CheckSaveExtension(ToStd(path), extension)) {
        m_dialogs.ShowMessage(Message(message::kExtensionInvalid, {extension}));
        return false;
    }
    if (!MayReplaceShownFile(path)) {
        return false;
    }
    WaitCursor wait;
    RemoveEmptyAttributes(m_data);
    try {
        RefuseUnreadableReport(m_data);
        SaveXmlFile(m_data, ToPath(path));
    } catch (const XmlError& error) {
        m_dialogs.ShowMessage(ToQt(error.what()));
        return false;
    }
    m_shownFile = ShownFile{path, StampOf(path)};
    MarkUnchanged();
    return true;
}

bool C_JahresberichtDlg::MayReplaceShownFile(const QString& path) {
    // Another program, another user or another window may have written the file since: their
    // work is never replaced without a question. For restored work the path in a copy's
    // description is no proof either, so what lies there must still be a report.
    if (!m_shownFile || m_shownFile->path != path || !QFileInfo::exists(path)) {
        return true;
    }
    const std::optional<FileStamp> now = StampOf(path);
    if (now && now == m_shownFile->stamp && (!m_shownFile->restored || HoldsReport(path))) {
        return true;
    }
    return m_dialogs.AskYesNo(
        Message(m_shownFile->restored ? message::kRestoredOverwrite : message::kChangedOnDisk,
                {ToStd(path)}),
        false);
}

bool C_JahresberichtDlg::CheckFolder(const QString& path, int message,
                                     bool (*check)(const std::string&, const ForbiddenFolders&,
                                                   std::string&)) {
    std::string folder;
    if (check(ToStd(path), m_forbidden, folder)) {
        return true;
    }
    m_dialogs.ShowMessage(Message(message, {folder}));
    return false;
}

QString C_JahresberichtDlg::SavableProposal(const QString& proposal) const {
    // Where the user keeps documents; a desktop without that folder has at least the home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
    return ToQt(tavir::SavableProposal(ToStd(proposal), m_forbidden, ToStd(folder)));
}

bool C_JahresberichtDlg::IsShownByOtherWindow(const QString& path) const {
    return IsShownByOtherInstance(ProgramTitle(), path);
}

void C_JahresberichtDlg::SetCurrentFile(const QString& path) {
    m_currentFilePath = path;
    setWindowTitle(path.isEmpty() ? ProgramTitle() : TitleWithFile(ProgramTitle(), path));
    emit shownFileChanged(path);
}

void C_JahresberichtDlg::MarkUnchanged() {
    m_kopf->ControlsToKopf(m_data);
    m_journal.MarkSaved();
    m_unsaved->Update();
}

bool C_JahresberichtDlg::HasUnsavedChanges() const {
    // Nothing is committed here, so the header fields are compared with the document directly.
    return !m_journal.IsAtSavedState() || m_kopf->DiffersFrom(m_data);
}

bool C_JahresberichtDlg::ConfirmDiscardChanges() {
    CommitPendingEdits();
    if (m_journal.IsAtSavedState()) {
        return true;
    }
    switch (m_dialogs.AskYesNoCancel(Message(message::kSaveChangesQuestion))) {
    case UserDialogs::Answer::Yes:
        return SaveReport();
    case UserDialogs::Answer::No:
        return true;
    case UserDialogs::Answer::Cancel:
        break;
    }
    return false;
}

void C_JahresberichtDlg::ShowHelp() {
    // The chapter of the control the user was in when asking for help.
    const QString section = HelpSectionOf(focusWidget());
    if (!m_help) {
        m_help = new C_HelpWindow(this);
        if (!m_help->Load(m_helpFile)) {
            // A window without its manual is not kept, so the next F1 tries to load the file
            // again.
            delete m_help;
            m_help = nullptr;
            const QString reason =
                ToQt(std::make_error_code(std::errc::no_such_file_or_directory).message());
            m_dialogs.ShowMessage(reason + QStringLiteral("\n") + m_helpFile);
            return;
        }
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
    m_help->ShowSection(section);
}

bool C_JahresberichtDlg::PassesCheck() {
    WaitCursor wait;
    RemoveEmptyAttributes(m_data);
    C_Pruefung check(m_data, m_reference, {.beschriftungDerJahresfelder = true});
    m_lists->ForgetChanges();
    const bool passed = check.Pruefe();
    // The check rewrote numbers in their stored form: the lists show what is stored now.
    m_lists->ShowChanges();
    m_totals->ShowAnnualTotals(m_lists->stations()->SelectedStationId());
    if (passed) {
        return true;
    }
    const Befund& finding = check.Befunde().front();
    LeadTo(finding.ort);
    m_dialogs.ShowMessage(ToQt(finding.text));
    return false;
}

void C_JahresberichtDlg::LeadTo(const Fundort& place) {
    if (QWidget* field = m_kopf->FieldOf(place.feld)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The lists go first, since a newly selected station refills the totals row; the annual field
    // then gets the focus last.
    m_lists->LeadTo(place);
    if (QWidget* annualField = AnnualField(place.feld)) {
        annualField->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* C_JahresberichtDlg::AnnualField(Feld field) const {
    switch (field) {
    case Feld::Jahresentnahme:
        return m_totals->jahresentnahme();
    case Feld::MaxTagesentnahme:
        return m_totals->maxTagesentnahme();
    case Feld::MaxTag:
        return m_totals->maxTag();
    default:
        return nullptr;
    }
}

bool C_JahresberichtDlg::CheckReport() {
    m_hints.clear();
    m_nextHint = 0;
    if (!PassesCheck()) {
        return false;
    }
    m_hints = Hinweise(m_data, m_reference);
    QString passed = Message(message::kCheckPassed);
    if (!m_hints.empty()) {
        passed += QStringLiteral("\n\n") +
                  (m_hints.size() == 1
                       ? Message(message::kOneHint)
                       : Message(message::kHints, {static_cast<long long>(m_hints.size())}));
    }
    m_dialogs.ShowMessage(passed);
    return true;
}

void C_JahresberichtDlg::ShowNextHint() {
    if (m_hints.empty()) {
        if (CheckReport() && m_hints.empty()) {
            m_dialogs.ShowMessage(Message(message::kNoHints));
        }
        return;
    }
    const std::size_t index = m_nextHint;
    m_nextHint = (index + 1) % m_hints.size();
    const Befund& hint = m_hints[index];
    LeadTo(hint.ort);
    m_dialogs.ShowMessage(
        Message(message::kHintOf, {static_cast<long long>(index + 1),
                                   static_cast<long long>(m_hints.size()), hint.text}));
}

void C_JahresberichtDlg::ShowView() {
    {
        WaitCursor wait;
        RemoveEmptyAttributes(m_data);
    }
    ShowViewWindow(m_data, m_reference, m_dialogs, this, m_currentFilePath);
}

bool C_JahresberichtDlg::ExportReport() {
    if (!PassesCheck()) {
        return false;
    }
    const bool withDailyValues =
        m_dialogs.AskYesNo(Message(message::kExportDailyValuesQuestion), true);
    const ExportVorpruefung stations =
        C_Pruefung(m_data, m_reference).PruefeExport(withDailyValues);
    if (stations.ergebnis == ExportVorpruefung::Ergebnis::KeineMesswerte) {
        m_dialogs.ShowMessage(ToQt(stations.text));
        return false;
    }
    if (stations.ergebnis == ExportVorpruefung::Ergebnis::Nachfragen &&
        !m_dialogs.AskYesNo(ToQt(stations.text), true)) {
        return false;
    }
    const QString proposal =
        m_currentFilePath.isEmpty() ? QString() : ToQt(WithoutExtension(ToStd(m_currentFilePath)));
    const QString path = ChooseSavePath(Message(message::kExportTitle), proposal, kExportFilter,
                                        WithInterfaceExtension);
    if (path.isEmpty()) {
        return false;
    }
    repaint();
    {
        WaitCursor wait;
        ExportInterfaceFile(m_data, m_reference, withDailyValues,
                            ExportTimeText(std::time(nullptr)), ToPath(path));
    }
    m_dialogs.ShowMessage(Message(message::kExportWritten, {ToStd(path)}));
    return true;
}

void C_JahresberichtDlg::ShowAbout() {
    C_AboutDlg about(this);
    about.exec();
}

void C_JahresberichtDlg::Activate() {
    // Raising alone does not bring back a minimized window.
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void C_JahresberichtDlg::closeEvent(QCloseEvent* event) {
    bool close = false;
    RunCommand([&] {
        close =
            ConfirmDiscardChanges() && m_dialogs.AskYesNo(Message(message::kQuitQuestion), false);
    });
    event->setAccepted(close);
}

void C_JahresberichtDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on to the next control, as Tab does.
        focusNextChild();
        return;
    case Qt::Key_Escape:
        return; // the window never closes through Escape
    default:
        QWidget::keyPressEvent(event);
    }
}

void C_JahresberichtDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt sends no drop event, so a drag without local files is refused
    // from the start.
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void C_JahresberichtDlg::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    event->acceptProposedAction();
    Activate();
    // One file of another kind than the program's own, dropped on the monthly or daily list,
    // brings its values into that list; anywhere else a file opens as a report.
    C_MesswertListe* const values =
        files.size() == 1 && !HasProgramExtension(ToStd(files.constFirst()))
            ? m_lists->ValueListAt(mapToGlobal(event->position().toPoint()))
            : nullptr;
    RunCommand([&] {
        if (values) {
            values->ImportMeasuredValues(files.constFirst());
        } else if (files.size() > 1) {
            m_dialogs.ShowMessage(Message(message::kLoadsOneFileOnly));
        } else if (files.size() == 1 && ConfirmDiscardChanges()) {
            OpenReport(files.constFirst());
        }
    });
}

} // namespace tavir
