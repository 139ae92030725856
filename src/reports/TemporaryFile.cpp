/*
 * Creates a uniquely named temporary file and fills it; a short write or a failed flush gives
 * null, and the file goes with its object.
 */
#include "reports/TemporaryFile.h"

#include <QDir>

namespace tavir {

std::unique_ptr<QTemporaryFile> TemporaryFileOf(std::string_view bytes, const QString& suffix) {
    auto file =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/~DEXXXXXX") + suffix);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file->open() || file->write(bytes.data(), size) != size || !file->flush()) {
        return nullptr;
    }
    return file;
}

} // namespace tavir
