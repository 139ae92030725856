#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace tavir {
namespace {

using Mode = CommandLine::Mode;

struct Case {
    const char* what;
    QStringList arguments;
    Mode mode;
    const char* fileName;
};

TEST(CommandLineTest, ModeAndFileFollowTheArguments) {
    const Case cases[] = {
        {"no file", {}, Mode::New, ""},
        {"file", {QStringLiteral("a.quant")}, Mode::Open, "a.quant"},
        {"two files: the first counts",
         {QStringLiteral("a.quant"), QStringLiteral("b.quant")},
         Mode::Open,
         "a.quant"},
        {"/p file", {QStringLiteral("/p"), QStringLiteral("a.wve")}, Mode::Print, "a.wve"},
        {"-p file", {QStringLiteral("-p"), QStringLiteral("a.wve")}, Mode::Print, "a.wve"},
        {"file before /p", {QStringLiteral("a.wve"), QStringLiteral("/p")}, Mode::Print, "a.wve"},
        {"/p alone", {QStringLiteral("/p")}, Mode::Print, ""},
        {"/P is not p", {QStringLiteral("/P"), QStringLiteral("a.quant")}, Mode::Open, "a.quant"},
        {"/pt file", {QStringLiteral("/pt"), QStringLiteral("a.quant")}, Mode::New, "a.quant"},
        {"-dde file", {QStringLiteral("-dde"), QStringLiteral("a.quant")}, Mode::New, "a.quant"},
        {"/DDE is unknown",
         {QStringLiteral("/DDE"), QStringLiteral("a.quant")},
         Mode::Open,
         "a.quant"},
        {"/Unregister file",
         {QStringLiteral("/Unregister"), QStringLiteral("a.quant")},
         Mode::New,
         "a.quant"},
        {"/UNREGSERVER file",
         {QStringLiteral("/UNREGSERVER"), QStringLiteral("a.quant")},
         Mode::New,
         "a.quant"},
        {"/p wins over /dde",
         {QStringLiteral("/dde"), QStringLiteral("/p"), QStringLiteral("a.quant")},
         Mode::Print,
         "a.quant"},
        {"/EMBEDDING file",
         {QStringLiteral("/EMBEDDING"), QStringLiteral("a.quant")},
         Mode::Open,
         "a.quant"},
        {"-automation file",
         {QStringLiteral("-automation"), QStringLiteral("a.quant")},
         Mode::Open,
         "a.quant"},
        {"unknown switch",
         {QStringLiteral("-x"), QStringLiteral("a.quant")},
         Mode::Open,
         "a.quant"},
        {"absolute path with a blank",
         {QStringLiteral("/home/a b.quant")},
         Mode::Open,
         "/home/a b.quant"},
        {"/p with an absolute path",
         {QStringLiteral("/p"), QStringLiteral("/home/a b.wve")},
         Mode::Print,
         "/home/a b.wve"},
        {"--version", {QStringLiteral("--version")}, Mode::Version, ""},
        {"--hilfe after a file",
         {QStringLiteral("a.quant"), QStringLiteral("--hilfe")},
         Mode::Help,
         ""},
        {"--version wins over /p",
         {QStringLiteral("/p"), QStringLiteral("--version")},
         Mode::Version,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.mode, c.mode);
        EXPECT_EQ(result.fileName.toStdString(), c.fileName);
    }
}

} // namespace
} // namespace tavir
