// What the reader refuses before it builds a tree, and that every writer of a report refuses
// the same: the smallest files that show each limit.

#include "document/FileLimits.h"

#include "document/ElementIds.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "document/XmlParse.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoot = "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                              "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\" "
                              "AppVersion=\"1.0.0\"><kopf schnittstellenversion=\"1.0\" "
                              "objektart=\"WVA\">\n";
constexpr const char* kEnd = "</kopf></quantitative_messdaten>\n";

// A report of count copies of the element text.
std::string ReportOf(const std::string& element, std::size_t count) {
    std::string bytes = kRoot;
    bytes.reserve(bytes.size() + element.size() * count + 64);
    for (std::size_t i = 0; i < count; ++i) {
        bytes += element;
    }
    return bytes + kEnd;
}

// The message with which a writer refuses, empty when it writes.
template <typename Report> std::string WriterRefusal(const Report& report) {
    try {
        RefuseUnreadableReport(report);
    } catch (const XmlError& error) {
        return error.what();
    }
    return {};
}

class FileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tavir-filelimits-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

// Opening numbers every element, so an element that may carry 1000 attributes carries 1001
// after it; the limit counts those besides the ID, and so the saved file opens again.
TEST_F(FileLimitsTest, ElementOfTheMostAttributesOpensAgainAfterItsSave) {
    for (const std::size_t attributes : {kMaxAttributesPerElement, kMaxAttributesPerElement + 1}) {
        SCOPED_TRACE(attributes);
        XmlDocument report;
        BuildNewReport(report, "1.0.0");
        xmlNode* station = AppendElement(FirstChildElement(report.Root(), "kopf"), "messstelle");
        for (std::size_t i = 0; i < attributes; ++i) {
            SetAttr(station, "a" + std::to_string(i), "1");
        }
        const std::string refusal = WriterRefusal(report);
        const std::string path = (folder_ / "viele.quant").string();
        if (attributes > kMaxAttributesPerElement) {
            EXPECT_EQ(refusal, FormatMessage(6139, {1000LL}));
            SaveXmlFile(report, path); // as a file from elsewhere would hold it
            XmlDocument opened;
            std::string message;
            EXPECT_FALSE(LoadXmlFile(opened, path, message));
            EXPECT_EQ(message, FormatMessage(5014, {path, 1000LL}));
            continue;
        }
        EXPECT_EQ(refusal, "");
        SaveXmlFile(report, path);
        XmlDocument opened;
        std::string message;
        ASSERT_TRUE(LoadXmlFile(opened, path, message)) << message;
        RenumberIds(opened);
        EXPECT_EQ(WriterRefusal(opened), "");
        SaveXmlFile(opened, path);
        ASSERT_TRUE(LoadXmlFile(opened, path, message)) << message;
    }
}

// A save writes the IDs and the indentation anew (93 MB become 124 MB): the limit of a report
// counts the file without them, so a saved report that was accepted is accepted again.
TEST_F(FileLimitsTest, ReportLimitCountsNeitherIdsNorIndentation) {
    const std::string value(60, 'x');
    // 100 bytes, 35 of them ID and white space; 85 bytes without the ID.
    const std::string saved = "\n      <mw ID=\"123456789012345\" b=\"" + value + "\"/>";
    const std::string plain = "<mw b=\"" + value + "\"/>";
    const std::size_t fits = (kMaxReportFileBytes - 300) / plain.size();
    const std::string accepted = ReportOf(saved, fits);
    ASSERT_GT(accepted.size(), kMaxReportFileBytes);
    EXPECT_EQ(RefusalBeforeParsing(accepted, FileKind::Report, "f"), "");
    EXPECT_EQ(WriterRefusal(accepted), "");

    const std::string larger = ReportOf(plain, fits + 10);
    ASSERT_GT(larger.size(), kMaxReportFileBytes);
    EXPECT_EQ(RefusalBeforeParsing(larger, FileKind::Report, "f"),
              FormatMessage(5005, {"f", 100LL}));
    EXPECT_EQ(WriterRefusal(larger), FormatMessage(6138, {100LL}));
    // An interface file, which no save writes anew, is limited by its size on disk alone.
    EXPECT_EQ(RefusalBeforeParsing(larger, FileKind::InterfaceFile, "f"), "");

    EXPECT_EQ(RefusalOfFileSize(FileKind::Report, 2 * kMaxReportFileBytes, "f"), "");
    EXPECT_EQ(RefusalOfFileSize(FileKind::Report, 2 * kMaxReportFileBytes + 1, "f"),
              FormatMessage(5005, {"f", 100LL}));
    EXPECT_EQ(RefusalOfFileSize(FileKind::InterfaceFile, kMaxInterfaceFileBytes + 1, "f"),
              FormatMessage(5012, {"f", 400LL}));
    EXPECT_EQ(WriterRefusal(ReportOf(saved, 2 * kMaxReportFileBytes / saved.size() + 1)),
              FormatMessage(6141, {200LL}));
}

// libxml2 takes about 400 bytes for an element with its ID and 240 for each further attribute:
// a file of tiny elements would take 80 times its size, an ordinary report about 25.
TEST_F(FileLimitsTest, FileOfTinyElementsIsRefusedBeforeItsTreeIsBuilt) {
    constexpr std::size_t rows = 200000;
    const std::string tiny = Write("winzig.quant", ReportOf("<a/>\n", rows));
    XmlDocument opened;
    std::string message;
    EXPECT_FALSE(LoadXmlFile(opened, tiny, message));
    EXPECT_EQ(message, FormatMessage(6137, {tiny, 40LL}));
    EXPECT_EQ(opened.Root(), nullptr);

    // Small files may take more per byte: a few thousand elements of the header and the like.
    const std::string small = Write("klein.quant", ReportOf("<a/>\n", 5000));
    EXPECT_TRUE(LoadXmlFile(opened, small, message)) << message;

    for (const char* row :
         {"      <mw ID=\"123456\" m=\"3\" t=\"12\" mg_Entn=\"1234,5\" "
          "mph=\"450,25\"/>\n",
          "<mw m=\"3\" t=\"12\" mg_WT=\"9,5\"/>", "<mw m=\"12\" mg_WT=\"9,5\"/>"}) {
        SCOPED_TRACE(row);
        const std::string ordinary = Write("bericht.quant", ReportOf(row, rows));
        EXPECT_TRUE(LoadXmlFile(opened, ordinary, message)) << message;
        EXPECT_EQ(WriterRefusal(opened), "");
    }

    XmlDocument written;
    BuildNewReport(written, "1.0.0");
    for (std::size_t i = 0; i < rows; ++i) {
        AppendElement(FirstChildElement(written.Root(), "kopf"), "a");
    }
    EXPECT_EQ(WriterRefusal(written), FormatMessage(6140, {40LL}));
}

} // namespace
} // namespace tavir
