#pragma once

#include "app/RecoveryStore.h"
#include "document/FilePolicy.h"
#include "document/UndoJournal.h"
#include "ui/ListArea.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QToolButton;

namespace tavir {

class C_HelpWindow;
class C_Jahreswerte;
class C_KopfFields;
class C_UnsavedState;
class UserDialogs;
class Report;
class XmlDocument;

// The editing window: the report header, the command buttons with their keys (F1 to F5, F7 to
// F9), and the commands that create, open and save the report.
class C_JahresberichtDlg : public QWidget {
    Q_OBJECT
public:
    C_JahresberichtDlg(Report& report, XmlDocument& reference, UserDialogs& dialogs,
                       QWidget* parent = nullptr);

    // Opens the file named at start-up, or starts a new report when there is none.
    void Start(const QString& fileName);

    void NewReport();
    // False when the file was refused; the window then shows a new report or the old one.
    bool OpenReport(const QString& path);
    // Shows the report of a recovery copy as the changed report of its original file (empty: a
    // report never saved). False when the copy was refused; its message has been shown. The
    // first save to the original file asks before it replaces a file that changed since the
    // copy was made or holds no report.
    bool RestoreReport(const QString& copyPath, const QString& originalPath);
    bool SaveReport();
    bool SaveReportAs();
    // "Vorlage für das Folgejahr...": writes the report's stations and measuring points, without
    // values, as the template of the next observation year; the report itself stays as it is.
    bool SaveFolgejahrVorlage();
    // Whether the report, header fields included, differs from what was last opened or saved.
    bool HasUnsavedChanges() const;
    // "Hilfe (F1)": the manual in the help window, at the chapter of the focused control.
    void ShowHelp();
    // "Prüfen (F9)": checks the report and leads the user to the first finding; without one,
    // names how many hints there are.
    bool CheckReport();
    // Shift+F9: leads the user to the next hint of the last check and names it, after the last
    // to the first again; before a check with hints, checks the report as F9 does.
    void ShowNextHint();
    // "Exportieren (F7)": checks the report, then writes it as an interface file.
    bool ExportReport();
    // "Ansicht/Drucken (F8)": the reports and diagrams of the report being edited.
    void ShowView();

    QString CurrentFilePath() const { return m_currentFilePath; }
    // The file as this window last read or wrote it; none for a new report, or when the file was
    // not there.
    std::optional<FileStamp> CurrentFileStamp() const {
        return m_shownFile ? m_shownFile->stamp : std::nullopt;
    }
    C_KopfFields* kopfFields() const { return m_kopf; }
    C_ListArea* lists() const { return m_lists; }
    C_Jahreswerte* annualTotals() const { return m_totals; }

    // Where reports may not be kept; the platform's folders unless a test sets others.
    void SetForbiddenFolders(ForbiddenFolders folders) { m_forbidden = std::move(folders); }
    // The manual that F1 shows in the help window.
    void SetHelpFile(const QString& path) { m_helpFile = path; }

    // Brings the window to the front for a second start of the program with the same file.
    void Activate();

signals:
    // The window shows that file now (empty: a new report), or has just written it again, which
    // may have made it another file of the system.
    void shownFileChanged(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPushButton* AddCommand(const QString& text, int key, std::function<void()> command);
    // The key runs the command as every command runs; none for 0.
    void AddKey(int key, const std::function<void()>& command);
    // A button that runs command and offers a further one in its menu, each with its key.
    QToolButton* AddSplitCommand(const QString& text, int key, std::function<void()> command,
                                 const QString& menuText, std::function<void()> menuCommand,
                                 int menuKey);
    // Commits the header and the open cells into the document, then runs the command; a failure
    // is shown and ends the command.
    void RunCommand(const std::function<void()>& command, KeepOpenCell keep = KeepOpenCell::None);
    void CommitPendingEdits(KeepOpenCell keep = KeepOpenCell::None);
    // NewReport without a word to other starts about the file shown: the title and the current
    // file stay.
    void ShowNewReport();
    // Shows the report the document now holds in the lists.
    void ShowReportInLists();
    // Reads the file into the window when it is accepted as a report; otherwise shows why not and
    // leaves a new report.
    bool LoadReport(const QString& path);
    void OpenCommand();
    void ShowAbout();

    // Asks to save a changed report before it is replaced or the window closes; false when
    // the user cancelled or the save failed.
    bool ConfirmDiscardChanges();
    void MarkUnchanged();
    // The path a save dialog's choice names once withExtension gave it its extension, after
    // asking about an existing file there; empty: cancelled.
    QString ChooseSavePath(const QString& title, QString proposal, const QString& filter,
                           std::string (*withExtension)(const std::string&));
    // The same, then, once the window is drawn again, refuses a file that another window of the
    // program shows (message::kWrittenByOtherInstance); empty: cancelled or refused.
    QString ChooseReportFileToWrite(const QString& title, const QString& proposal,
                                    const QString& filter,
                                    std::string (*withExtension)(const std::string&));
    // Runs the check; on a finding leads the user there, names it and gives false.
    bool PassesCheck();
    // Shows the place of a finding or a hint: the header field, or the cell and then the annual
    // field it concerns, with the keyboard focus.
    void LeadTo(const Fundort& place);
    QWidget* AnnualField(Feld field) const;
    // How the controls in the lists and the totals row run their commands: as every command.
    C_ListArea::CommandRunner RunnerForControls();
    bool SaveTo(const QString& path);
    // False when path is the file this window shows, someone changed it since the window read
    // or wrote it (or, for restored work, since its copy was made), and the user does not want
    // it replaced.
    bool MayReplaceShownFile(const QString& path);
    bool IsShownByOtherWindow(const QString& path) const;
    // Shows message with the folder when check refuses the path's folder.
    bool CheckFolder(const QString& path, int message,
                     bool (*check)(const std::string&, const ForbiddenFolders&,
                                   std::string&) = CheckDirectory);
    // The proposal moved to the user's documents folder where saving is refused.
    QString SavableProposal(const QString& proposal) const;
    void SetCurrentFile(const QString& path);

    XmlDocument& m_data;
    // Before the controls: whatever they store on the way is recorded.
    UndoJournal& m_journal;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
    C_KopfFields* m_kopf;
    C_ListArea* m_lists;
    C_Jahreswerte* m_totals;
    C_UnsavedState* m_unsaved;
    QString m_currentFilePath;
    // The file the report was read from or last written to, as it was then; for restored work
    // the original file as its copy found it, until that work is saved.
    struct ShownFile {
        QString path;
        std::optional<FileStamp> stamp;
        bool restored = false;
    };
    std::optional<ShownFile> m_shownFile;
    // The hints of the last check without findings, and the one Shift+F9 shows next.
    std::vector<Befund> m_hints;
    std::size_t m_nextHint = 0;
    ForbiddenFolders m_forbidden;
    QString m_helpFile;
    // Gone once closed: a hidden manual would still tell screen readers of its focused chapter.
    QPointer<C_HelpWindow> m_help;
};

} // namespace tavir
