#include "app/ProgramModules.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace tavir {
namespace {

// The folder of the running program; read from the system, as the modules are loaded before any
// application object exists.
QString ProgramFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Beside the program in the build tree, else where an installed program keeps its modules.
QString ModulePath(const QString& fileName) {
    const QString folder = ProgramFolder();
    const QString beside = folder + u'/' + fileName;
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(folder + QStringLiteral("/" TAVIR_MODULE_FOLDER "/") + fileName);
}

struct LoadedModule {
    const void* functions = nullptr;
    QString failure;
};

// The module stays loaded until the process ends. A program that has the module's code linked
// in itself (the widget tests, which look into the view window) uses its own.
LoadedModule LoadModule(const QString& fileName, const char* entry) {
    using Entry = const void* (*)();
    if (const auto linkedIn = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, entry))) {
        return {linkedIn(), {}};
    }
    QLibrary library(ModulePath(fileName));
    const auto entryPoint =
        library.load() ? reinterpret_cast<Entry>(library.resolve(entry)) : nullptr;
    if (!entryPoint) {
        return {nullptr, Message(message::kModuleNotLoaded,
                                 {ToStd(fileName), ToStd(library.errorString())})};
    }
    return {entryPoint(), {}};
}

template <typename Module> const Module* Loaded(const LoadedModule& loaded, QString& failure) {
    failure = loaded.failure;
    return static_cast<const Module*>(loaded.functions);
}

} // namespace

const EditorModule* LoadEditorModule(QString& failure) {
    static const LoadedModule loaded =
        LoadModule(QStringLiteral("tavir-editor.so"), "tavir_editor_module");
    return Loaded<EditorModule>(loaded, failure);
}

const ViewModule* LoadViewModule(QString& failure) {
    static const LoadedModule loaded =
        LoadModule(QStringLiteral("tavir-view.so"), "tavir_view_module");
    return Loaded<ViewModule>(loaded, failure);
}

} // namespace tavir
