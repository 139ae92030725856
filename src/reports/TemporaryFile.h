#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>
#include <string_view>

namespace tavir {

// A file "~DE…" with the given suffix in the temporary folder, holding bytes, written and
// flushed; removed when it goes. Null when it cannot be written.
std::unique_ptr<QTemporaryFile> TemporaryFileOf(std::string_view bytes, const QString& suffix);

} // namespace tavir
