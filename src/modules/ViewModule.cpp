// The view module: the view window and printing, with the browser engine and the PDF libraries
// that only they need.

#include "app/ProgramModules.h"
#include "reports/ReportPrinting.h"
#include "reports/WebEngineSetup.h"
#include "ui/AnsichtDlg.h"
#include "ui/WaitCursor.h"

#include <QGuiApplication>

namespace {

using namespace tavir;

void ShowView(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
              QWidget* mainWindow, const QString& fileName) {
    // The first window starts the browser engine.
    const auto view = [&] {
        WaitCursor wait;
        auto window = std::make_unique<C_AnsichtDlg>(data, reference, dialogs, mainWindow);
        window->SetFileName(fileName);
        return window;
    }();
    view->Zeige();
}

std::unique_ptr<QCoreApplication> OffscreenApplication(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine();
    return std::make_unique<QGuiApplication>(argc, argv);
}

PrintedReport Print(const PagesOfStations& pages, const XmlDocument& input, const QString& fileName,
                    const PrintProgress& progress) {
    return PrintReport(pages, input, fileName, progress);
}

} // namespace

extern "C" Q_DECL_EXPORT const void* tavir_view_module() {
    static const ViewModule functions{ShowView, OffscreenApplication, Print};
    return &functions;
}
