// The report pages against golden files, one folder per case under tests/data/reports:
// parameter.txt (name=value lines: "report" the report's name; "input" the data file relative
// to the folder, input.quant when not given; any of p_Dateiname, p_MsId, p_Seitenumbruch) and
// expected.html. Pages are compared as
// HTML trees, so formatting may change. TAVIR_REGENERATE=1 rewrites the expected files from
// the present output; read the difference before committing it.

#include "../document/ShippedReference.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRenderer.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> ReadParameters(const fs::path& path) {
    std::map<std::string, std::string> values;
    std::istringstream lines(ReadBytes(path));
    for (std::string line; std::getline(lines, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

std::string Collapsed(const char* text) {
    std::string collapsed;
    bool blank = false;
    for (const char* at = text; *at; ++at) {
        if (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t') {
            blank = true;
            continue;
        }
        if (blank && !collapsed.empty()) {
            collapsed += ' ';
        }
        blank = false;
        collapsed += *at;
    }
    return collapsed;
}

// One line per element, attribute and non-blank text, indented by depth: equal trees give
// equal lines, and a difference shows where it is.
void Outline(const xmlNode* node, int depth, std::string& lines) {
    for (; node; node = node->next) {
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        if (node->type == XML_ELEMENT_NODE) {
            lines += indent + "<" + reinterpret_cast<const char*>(node->name) + ">\n";
            for (const xmlAttr* attribute = node->properties; attribute;
                 attribute = attribute->next) {
                xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
                lines += indent + "  @" + reinterpret_cast<const char*>(attribute->name) + "=" +
                         Collapsed(value ? reinterpret_cast<const char*>(value) : "") + "\n";
                xmlFree(value);
            }
            Outline(node->children, depth + 1, lines);
        } else if (node->type == XML_TEXT_NODE) {
            const std::string text = Collapsed(reinterpret_cast<const char*>(node->content));
            if (!text.empty()) {
                lines += indent + "\"" + text + "\"\n";
            }
        }
    }
}

std::string HtmlOutline(const std::string& html) {
    htmlDocPtr document =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    EXPECT_NE(document, nullptr);
    std::string lines;
    if (document) {
        Outline(document->children, 0, lines);
        xmlFreeDoc(document);
    }
    return lines;
}

ReportParameters ParametersOf(const std::map<std::string, std::string>& values) {
    ReportParameters parameters;
    if (const auto found = values.find("p_Dateiname"); found != values.end()) {
        parameters.p_Dateiname = found->second;
    }
    if (const auto found = values.find("p_MsId"); found != values.end()) {
        parameters.p_MsId = std::stoi(found->second);
    }
    if (const auto found = values.find("p_Seitenumbruch"); found != values.end()) {
        parameters.p_Seitenumbruch = std::stoi(found->second);
    }
    return parameters;
}

// Each page gets a fresh nonce; the comparison sees one placeholder for it.
std::string WithoutNonce(const std::string& html) {
    static const std::regex nonce("nonce-[0-9a-f]{32}");
    return std::regex_replace(html, nonce, "nonce-N");
}

std::vector<fs::path> CaseFolders() {
    std::vector<fs::path> folders;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TAVIR_SOURCE_DIR) / "tests/data/reports")) {
        folders.push_back(entry.path());
    }
    std::ranges::sort(folders);
    return folders;
}

TEST(ReportPagesTest, PagesMatchTheirGoldenFiles) {
    const bool regenerate = std::getenv("TAVIR_REGENERATE") != nullptr;
    const auto cases = CaseFolders();
    ASSERT_FALSE(cases.empty());
    for (const auto& folder : cases) {
        SCOPED_TRACE(folder.filename().string());
        const auto values = ReadParameters(folder / "parameter.txt");
        const ReportDefinition* report =
            FindReport(values.count("report") ? values.at("report") : "");
        ASSERT_NE(report, nullptr);
        XmlDocument data;
        std::string message;
        const fs::path input = values.count("input") ? values.at("input") : "input.quant";
        ASSERT_TRUE(LoadXmlFile(data, folder / input, message)) << message;
        const std::string html =
            RenderReportHtml(data, ShippedReference(), *report, ParametersOf(values));
        if (regenerate) {
            std::ofstream(folder / "expected.html", std::ios::binary) << html;
            continue;
        }
        EXPECT_EQ(HtmlOutline(WithoutNonce(html)),
                  HtmlOutline(WithoutNonce(ReadBytes(folder / "expected.html"))));
    }
}

// Every page of the catalogue compiles and runs over the example report; a page whose
// stylesheet is not embedded is empty.
TEST(ReportPagesTest, EveryReportRendersTheExample) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlFile(data, fs::path(TAVIR_SOURCE_DIR) / "examples/Beispiel.quant", message))
        << message;
    ReportParameters parameters;
    parameters.p_MsId = 3;
    for (const auto& report : ReportCatalogue()) {
        SCOPED_TRACE(std::string(report.name));
        const std::string html = RenderReportHtml(data, ShippedReference(), report, parameters);
        EXPECT_TRUE(html.empty() || html.starts_with("<html>")) << html.substr(0, 200);
    }
    EXPECT_EQ(RenderReportHtml(data, ShippedReference(), {"ohne Stylesheet", 999, true, false},
                               parameters),
              "");
}

} // namespace
} // namespace tavir
