#include "app/Program.h"

#include "document/PathText.h"

#include <gtest/gtest.h>

namespace tavir {
namespace {

// File names reach the file system in its own encoding (UTF-16 on Windows), never through a
// narrow code page that cannot hold "ü".
TEST(ProgramTest, PathsKeepEveryCharacterOnTheirWayToTheFileSystem) {
    const QString name = QStringLiteral("/home/anna/J_2024_WVA_Nord_Süd €.quant");
    const std::filesystem::path path = ToPath(name);
    EXPECT_EQ(path, std::filesystem::path(u8"/home/anna/J_2024_WVA_Nord_Süd €.quant"));
    EXPECT_EQ(ToQt(PathText(path)), name);
}

} // namespace
} // namespace tavir
