/*
 * Shows a report as a web page and prints it or saves it as PDF. Zeige opens a temporary file,
 * fills the two lists and renders the first report before the dialog runs. A change of report,
 * station or page break leads to Aktualisiere, which renders the HTML, writes it to the temporary
 * file and has the browser load that file. Print, preview and PDF start from the same file, or
 * from a fresh rendering when charts are hidden, and get their bytes from PrintedDocument, where
 * an empty result means stop.
 */
#include "ui/AnsichtDlg.h"

#include "app/Program.h"
#include "app/ProgramData.h"
#include "document/FilePolicy.h"
#include "document/MessageNumbers.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "reports/ChartChoice.h"
#include "reports/PageRights.h"
#include "reports/PdfPrinting.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStations.h"
#include "reports/SelfContainedPage.h"
#include "reports/TemporaryPage.h"
#include "ui/AccessibleNames.h"
#include "ui/PdfVorschau.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace tavir {
namespace {

// The program's folder with a closing separator, as the pages expect it.
std::string ProgramFolder() {
    return ToStd(ProgramDataFolder());
}

QString OneCharacter(const QString& text) {
    return text.left(1);
}

// The window's dialog template is 480 x 300 dialog units of an 8 pt font whose dialog units are
// 1.5 and 1.625 pixels at 96 dots per inch: 720 x 487 pixels there.
QSize TemplateSize(const QWidget& window) {
    // The size grows with the resolution: at 144 dots per inch the scale is 1.5, which gives 1080
    // x 731 pixels.
    const double scale = window.logicalDpiX() / 96.0;
    return (QSizeF(480 * 1.5, 300 * 1.625) * scale).toSize();
}

} // namespace

C_AnsichtDlg::C_AnsichtDlg(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                           QWidget* mainWindow)
    : QDialog(mainWindow), m_data(data), m_reference(reference), m_dialogs(dialogs),
      m_mainWindow(mainWindow) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    setWindowTitle(TitleWithFile(Message(message::kViewTitle), QString()));

    m_reports = new QComboBox(this);
    // The width follows the minimum length set below and not the longest entry, so a long report
    // name can't widen the window.
    m_reports->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_reports->setMinimumContentsLength(22);
    m_pageBreak = new QCheckBox(QStringLiteral("&Ausdruck mit Seitenumbruch je Messstelle"), this);
    auto* print = new QPushButton(QStringLiteral("&Drucken"), this);
    auto* preview = new QPushButton(QStringLiteral("Druck&vorschau"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als &PDF speichern..."), this);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    m_stationLabel = new QLabel(QStringLiteral("&Messstellen"), this);
    m_stations = new QComboBox(this);
    m_stations->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_stations->setMinimumContentsLength(20);
    m_stationLabel->setBuddy(m_stations);
    m_browser = new QWebEngineView(this);
    LimitPageRights(*m_browser->page());

    // The grip is a child that setSizeGripEnabled created above, so this search has to come after
    // that call.
    for (QSizeGrip* grip : findChildren<QSizeGrip*>()) {
        grip->setAccessibleName(QStringLiteral("Fenstergröße ändern"));
    }
    print->setDefault(true);
    // In a QDialog a push button is an auto-default one and would take over the Enter key once
    // focused; switched off here, Enter stays with printing while the focus is in the lists.
    for (QPushButton* button : {preview, pdf, close}) {
        button->setAutoDefault(false);
    }
    SetAccessibleNames(m_reports, QStringLiteral("Report"));
    SetAccessibleNames(m_stations, NameOfLabel(m_stationLabel->text()));
    SetAccessibleNames(m_browser, QStringLiteral("Seite"));
    m_pageBreak->setAccessibleName(NameOfLabel(m_pageBreak->text()));
    for (QPushButton* button : {print, preview, pdf, close}) {
        button->setAccessibleName(button->text().remove(u'&'));
    }

    // A report offers either the station choice or the page breaks, so both share the second row.
    auto* reportLabel = new QLabel(QStringLiteral("&Report"), this);
    reportLabel->setBuddy(m_reports);
    auto* top = new QHBoxLayout;
    top->addWidget(reportLabel);
    top->addWidget(m_reports, 1);
    top->addWidget(print);
    top->addWidget(preview);
    top->addWidget(pdf);
    top->addWidget(close);
    auto* stations = new QHBoxLayout;
    stations->addWidget(m_stationLabel);
    stations->addWidget(m_stations, 1);
    stations->addWidget(m_pageBreak);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(stations);
    layout->addWidget(m_browser, 1);
    // Tab goes as the eye reads: the first row, the second row, the page.
    QWidget* previous = m_reports;
    for (QWidget* next : std::initializer_list<QWidget*>{print, preview, pdf, close, m_stations,
                                                         m_pageBreak, m_browser}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(print, &QPushButton::clicked, this, &C_AnsichtDlg::Print);
    connect(preview, &QPushButton::clicked, this, &C_AnsichtDlg::PrintPreview);
    connect(pdf, &QPushButton::clicked, this, &C_AnsichtDlg::SaveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The page keeps the keys it is given, Escape too; the window's shortcut comes first.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);
    // From here on a change of either list renders a page, which is why the code that fills them
    // blocks their signals.
    connect(m_reports, &QComboBox::currentIndexChanged, this, &C_AnsichtDlg::ApplyReportChoice);
    connect(m_stations, &QComboBox::currentIndexChanged, this, &C_AnsichtDlg::Aktualisiere);
    connect(m_pageBreak, &QCheckBox::toggled, this, &C_AnsichtDlg::Aktualisiere);
    // Loading ends after Aktualisiere has returned, so the wait cursor it left in m_loading is
    // released here, for a failed load as well.
    connect(m_browser, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading.reset();
        emit pageShown(ok);
    });
}

C_AnsichtDlg::~C_AnsichtDlg() = default;

// Changes the title at once, but the page takes the name in through ChosenParameters at its next
// rendering; set it before Zeige to have it on the first page.
void C_AnsichtDlg::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    setWindowTitle(TitleWithFile(Message(message::kViewTitle), fileName));
}

// Runs the dialog and returns its result, or Rejected without showing it when the temporary file
// can't be opened. The file must be open before ApplyReportChoice, since WritePage refuses a
// closed one.
int C_AnsichtDlg::Zeige() {
    if (!m_page.open()) {
        m_dialogs.ShowMessage(m_page.errorString());
        return QDialog::Rejected;
    }
    FillStations();
    {
        // Adding the first entry to an empty combo box selects it and would signal a change;
        // blocked, the first page is rendered once, by the call below.
        const QSignalBlocker blocker(m_reports);
        for (const ReportDefinition& report : ReportCatalogue()) {
            m_reports->addItem(ToQt(report.name));
        }
        m_reports->setCurrentIndex(0);
    }
    ApplyReportChoice();
    const int result = exec();
    m_page.remove();
    return result;
}

void C_AnsichtDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Places the window at its first showing; later show events leave it where the user put it.
    // The flag is set first so that a show event raised during the placing doesn't start it again.
    if (!m_placed) {
        m_placed = true;
        PlaceWindow();
    }
}

void C_AnsichtDlg::PlaceWindow() {
    // Smaller, the page would have no room left.
    setMinimumSize(minimumSizeHint().expandedTo(TemplateSize(*this)));
    if (m_mainWindow && m_mainWindow->isMaximized()) {
        showMaximized();
        return;
    }
    // The dialog covers the main window's area; without a main window it takes 750 x 550 pixels in
    // the middle of its screen.
    QRect area = m_mainWindow ? m_mainWindow->geometry() : QRect(0, 0, 750, 550);
    const QScreen* screen = m_mainWindow ? m_mainWindow->screen() : this->screen();
    if (!m_mainWindow && screen) {
        area.moveCenter(screen->availableGeometry().center());
    }
    // A small main window doesn't shrink the dialog below its minimum: with 600 x 800 and a
    // minimum of 720 x 488 it becomes 720 x 800.
    resize(area.size().expandedTo(minimumSize()));
    move(area.topLeft());
}

void C_AnsichtDlg::FillStations() {
    // Clearing and filling would otherwise render a page for a passing selection. The station's id
    // goes along as item data, where ChosenParameters reads it.
    const QSignalBlocker blocker(m_stations);
    m_stations->clear();
    for (const ReportStation& station : StationsForReports(m_data)) {
        m_stations->addItem(ToQt(station.text), station.id);
    }
    m_stations->setCurrentIndex(m_stations->count() > 0 ? 0 : -1);
}

// The list's index serves as the catalogue's index, because Zeige adds the names in catalogue
// order. Null means no selection; the sign is tested before the cast, which would turn -1 into a
// huge number.
const ReportDefinition* C_AnsichtDlg::SelectedReport() const {
    const int index = m_reports->currentIndex();
    const auto catalogue = ReportCatalogue();
    return index >= 0 && static_cast<std::size_t>(index) < catalogue.size() ? &catalogue[index]
                                                                            : nullptr;
}

// Shows the controls that the chosen report uses, then renders it. Without a report they are
// hidden and Aktualisiere returns at once.
void C_AnsichtDlg::ApplyReportChoice() {
    const ReportDefinition* report = SelectedReport();
    const bool oneStation = report && report->oneStation;
    m_stationLabel->setVisible(oneStation);
    m_stations->setVisible(oneStation);
    m_pageBreak->setVisible(report && report->pageBreakChoice);
    Aktualisiere();
}

ReportParameters C_AnsichtDlg::ChosenParameters(const ReportDefinition& report) const {
    const QLocale locale;
    ReportParameters parameters;
    parameters.p_Dateiname = ToStd(m_fileName);
    // -1 stands for no single station: the report doesn't ask for one, or the list is empty and
    // has no current entry.
    parameters.p_MsId = report.oneStation && m_stations->currentIndex() >= 0
                            ? m_stations->currentData().toInt()
                            : -1;
    parameters.p_AppDir = ProgramFolder();
    parameters.p_AppShortDir = parameters.p_AppDir;
    parameters.p_Seitenumbruch = m_pageBreak->isChecked() ? 1 : 0;
    parameters.p_Decimal_Sep = ToStd(OneCharacter(locale.decimalPoint()));
    parameters.p_Thousands_Sep = ToStd(OneCharacter(locale.groupSeparator()));
    // The page is also what printing reads, in parts of whole stations.
    parameters.p_Teilmarken = 1;
    return parameters;
}

// Returns whether rendering succeeded. html is assigned after both steps are done, so an exception
// in either leaves the caller's string as it was.
bool C_AnsichtDlg::RenderPage(const ReportDefinition& report, const ReportParameters& parameters,
                              std::string& html) {
    return ShowFailures(m_dialogs, [&] {
        html = MakeSelfContained(RenderReportHtml(m_data, m_reference, report, parameters),
                                 ToPath(ToQt(parameters.p_AppDir)));
    });
}

void C_AnsichtDlg::Aktualisiere() {
    const ReportDefinition* report = SelectedReport();
    if (!report) {
        return;
    }
    // This cursor covers the rendering and ends with the function; m_loading takes over for the
    // loading, which goes on in the background.
    WaitCursor wait;
    std::string html;
    // After a failure the browser keeps the page it shows.
    if (!RenderPage(*report, ChosenParameters(*report), html) || !WritePage(html)) {
        return;
    }
    m_loading = std::make_unique<WaitCursor>();
    LoadPageFile(*m_browser->page(), m_page.fileName());
}

// Replaces the file's content. Without the resize a page of 3000 bytes written over one of 5000
// would keep 2000 old bytes at its end. The flush is needed because the browser opens the file by
// name and wouldn't see bytes still in this object's buffer.
bool C_AnsichtDlg::WritePage(const std::string& html) {
    const qint64 size = static_cast<qint64>(html.size());
    if (!m_page.isOpen() || !m_page.resize(0) || !m_page.seek(0) ||
        m_page.write(html.data(), size) != size || !m_page.flush()) {
        m_dialogs.ShowMessage(m_page.errorString());
        return false;
    }
    return true;
}

bool C_AnsichtDlg::PageToPrint(std::string& html) {
    // The charts the user hid stay hidden on paper: the page is rendered again saying which.
    const ReportDefinition* report = SelectedReport();
    const std::string hidden = report ? HiddenCharts(*m_browser->page()) : std::string();
    if (!hidden.empty()) {
        ReportParameters parameters = ChosenParameters(*report);
        parameters.p_Ausgeblendet = hidden;
        return RenderPage(*report, parameters, html);
    }
    // Writing left the position at the end of the file, where readAll would return nothing.
    if (!m_page.seek(0)) {
        m_dialogs.ShowMessage(m_page.errorString());
        return false;
    }
    html = m_page.readAll().toStdString();
    return true;
}

// Renders the PDF for all three ways out. It returns an empty array after a failure, which has
// been reported by then, and after a cancellation, which needs no message; callers just return.
QByteArray C_AnsichtDlg::PrintedDocument() {
    std::string html;
    if (!PageToPrint(html)) {
        return {};
    }
    QProgressDialog progress(Message(message::kPdfProgress), QStringLiteral("Abbrechen"), 0, 100,
                             this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // With no minimum duration the dialog appears with the first value set, not after Qt's usual
    // delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    const PrintedReport printed =
        PrintReport(std::move(html), m_data, m_fileName, [&](int done, int total) {
            // Whole percent, rounded down: 3 of 8 parts give 37. For a modal progress dialog
            // setValue also handles pending events, which is how a click on the cancel button is
            // noticed; the answer false then asks PrintReport to stop.
            progress.setValue(done * 100 / total);
            return !progress.wasCanceled();
        });
    if (printed.pdf.isEmpty() && !printed.cancelled) {
        m_dialogs.ShowMessage(Message(message::kPdfFailed));
    }
    return printed.pdf;
}

// Print, preview and PDF file show the same document: the page printed with its feet.
void C_AnsichtDlg::Print() {
    PrintOnPrinter([this] { return PrintedDocument(); });
}

// Takes the document as a function so that the costly rendering starts after the user has accepted
// the printer dialog. The preview passes one that returns its finished bytes.
void C_AnsichtDlg::PrintOnPrinter(const std::function<QByteArray()>& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QByteArray pdf = document();
    if (pdf.isEmpty()) {
        return;
    }
    WaitCursor wait;
    if (!PrintPdf(pdf, printer)) {
        m_dialogs.ShowMessage(Message(message::kPdfFailed));
    }
}

void C_AnsichtDlg::PrintPreview() {
    const QByteArray pdf = PrintedDocument();
    if (pdf.isEmpty()) {
        return;
    }
    // The callback refers to the local pdf, which outlives the preview: exec blocks until it
    // closes, and the preview is destroyed first. Printing from there uses these bytes and renders
    // nothing again.
    C_PdfVorschau preview(
        pdf, [this, &pdf] { PrintOnPrinter([&pdf] { return pdf; }); }, this);
    preview.resize(size());
    preview.exec();
}

void C_AnsichtDlg::SaveAsPdf() {
    // Each report of a file gets a name of its own: "bericht - Report - Monatswerte.pdf".
    const QString report = m_reports->currentText();
    // Without a file name the report's name stands alone, as in "Monatswerte.pdf".
    const QString proposal = (m_fileName.isEmpty() ? report
                                                   : ToQt(WithoutExtension(ToStd(m_fileName))) +
                                                         QStringLiteral(" - ") + report) +
                             QStringLiteral(".pdf");
    QString path = m_dialogs.ChooseFileToSave(QStringLiteral("Als PDF speichern"), proposal,
                                              QStringLiteral("PDF-Dokumente (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    // "werte" becomes "werte.pdf", while "WERTE.PDF" stays. This comes before the question about
    // replacing, so that the question concerns the file that will be written.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    if (QFileInfo(path).exists() &&
        !m_dialogs.AskYesNo(Message(message::kReplaceFile, {ToStd(path)}), false)) {
        return;
    }
    // Rendered after the path is settled, so a user who backs out doesn't wait for a document.
    const QByteArray pdf = PrintedDocument();
    if (pdf.isEmpty()) {
        return;
    }
    WaitCursor wait;
    ShowFailures(m_dialogs, [&] {
        SaveFileBytes({pdf.constData(), static_cast<std::size_t>(pdf.size())}, ToPath(path));
    });
}

} // namespace tavir
