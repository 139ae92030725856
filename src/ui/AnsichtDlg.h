#pragma once

#include "reports/ReportParameters.h"
#include "reports/TemporaryPage.h"

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QWebEngineView;

namespace tavir {

class UserDialogs;
class WaitCursor;
class XmlDocument;
struct ReportDefinition;

// "Ansicht / Drucken": one of the reports or diagrams of the data document as a page, printed,
// previewed or saved as PDF. Each choice renders the page anew into a temporary file that lives
// as long as the window.
class C_AnsichtDlg : public QDialog {
    Q_OBJECT
public:
    // The window takes its size from mainWindow (nullptr in the shell print mode).
    C_AnsichtDlg(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                 QWidget* mainWindow = nullptr);
    ~C_AnsichtDlg() override;

    // The data file shown: the title names it, the pages print it. Empty for a new report.
    void SetFileName(const QString& fileName);

    // The modal run: prepares the temporary file, shows the window, removes the file again.
    int Zeige();

    // Renders the chosen report into the temporary file and lets the browser show it.
    void Aktualisiere();

    QComboBox* reportList() const { return m_reports; }
    QComboBox* stationList() const { return m_stations; }
    QCheckBox* pageBreakBox() const { return m_pageBreak; }
    QWebEngineView* browser() const { return m_browser; }
    QString temporaryFilePath() const { return m_page.fileName(); }
    // True once the browser has finished showing the page of the last render.
    bool IsPageShown() const { return !m_loading; }

signals:
    // The browser has shown the page of the last render (or failed to).
    void pageShown(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillStations();
    void ApplyReportChoice();
    const ReportDefinition* SelectedReport() const;
    // The parameters of the report as the window's controls choose them.
    ReportParameters ChosenParameters(const ReportDefinition& report) const;
    // The report's page, self-contained; false after a failure, which is shown.
    bool RenderPage(const ReportDefinition& report, const ReportParameters& parameters,
                    std::string& html);
    bool WritePage(const std::string& html);
    // The page to print: the one shown, with the charts the user hid left out.
    bool PageToPrint(std::string& html);
    void Print();
    void PrintPreview();
    // The page as the printed document (PrintReport), with a progress dialog that can cancel;
    // empty on failure (with a message) or when cancelled.
    QByteArray PrintedDocument();
    // Asks for the printer, then prints the document (empty: nothing) on it.
    void PrintOnPrinter(const std::function<QByteArray()>& document);
    void SaveAsPdf();
    void PlaceWindow();

    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
    QWidget* m_mainWindow;
    QString m_fileName;
    TemporaryPage m_page;
    bool m_placed = false;
    std::unique_ptr<WaitCursor> m_loading;

    QComboBox* m_reports;
    QLabel* m_stationLabel;
    QComboBox* m_stations;
    QCheckBox* m_pageBreak;
    QWebEngineView* m_browser;
};

} // namespace tavir
