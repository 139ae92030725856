#pragma once

#include <QString>

class QWidget;

namespace tavir {

class UserDialogs;
class XmlDocument;

// Before the application object exists: the graphics context that the browser engine shares
// with the windows. The application object would create it at its start, at a cost; this one is
// created before the first view window loads the engine, which then finds it as if made at the
// start.
void PrepareViewGraphics();

// "Ansicht/Drucken" of data as the view module shows it (app/ProgramModules), modal; mainWindow
// gives the window its size (nullptr: none). The first call loads the module with the browser
// engine, under the wait cursor; a module that cannot be loaded is told, and no window opens.
void ShowViewWindow(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                    QWidget* mainWindow, const QString& fileName);

} // namespace tavir
