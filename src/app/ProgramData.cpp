#include "app/ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavir {

QString ProgramDataFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The build copies the chart script beside the program; an installed program has none there.
    const QString folder =
        QFileInfo::exists(programFolder + QStringLiteral("/Diagramme.js"))
            ? programFolder
            : QDir::cleanPath(programFolder + QStringLiteral("/../share/tavir-quantitativ"));
    return QDir::toNativeSeparators(folder + u'/');
}

} // namespace tavir
