#pragma once

// The program's windows live in two modules (shared libraries) that it loads when it first needs
// them: the editor (Qt Widgets), which the console commands never load, and the view window with
// printing (the browser engine and the PDF libraries), which the editor loads at the first
// "Ansicht/Drucken" and --report at a PDF target. Each module gives its functions as one table
// from its entry point. Beside the program in the build tree; installed, in the program's own
// library folder.

#include "reports/ReportPrinting.h"

#include <QString>

#include <memory>
#include <string>

class QCoreApplication;
class QWidget;

namespace tavir {

struct CommandLine;
class UserDialogs;
class XmlDocument;

struct EditorModule {
    // Runs the editor, or the view window of a file in print mode, as the one window of the
    // process: the application object on argc and argv, the window, the event loop; returns the
    // exit code.
    int (*runWindow)(CommandLine commandLine, int& argc, char** argv);
};

struct ViewModule {
    // "Ansicht/Drucken" of data, modal; mainWindow gives the window its size (nullptr: none).
    void (*showView)(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                     QWidget* mainWindow, const QString& fileName);
    // The application object printing needs, on the offscreen platform.
    std::unique_ptr<QCoreApplication> (*offscreenApplication)(int& argc, char** argv);
    // PrintReport (reports/ReportPrinting.h) with its defaults.
    PrintedReport (*printReport)(const PagesOfStations& pages, const XmlDocument& input,
                                 const QString& fileName, const PrintProgress& progress);
};

// The module's table, loaded at the first call; nullptr with the German reason in failure when
// the module is missing or cannot be loaded.
const EditorModule* LoadEditorModule(QString& failure);
const ViewModule* LoadViewModule(QString& failure);

} // namespace tavir
