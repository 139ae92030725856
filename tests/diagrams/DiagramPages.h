#pragma once

#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XsltStylesheet.h"
#include "reports/JsonFunctions.h"

#include "../document/ShippedReference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tavir {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture report: a well (ID 3, observation year 2024) with a hostile name and a spring (ID
// 20).
inline const XmlDocument& DiagramData() {
    static const XmlDocument* data = [] {
        auto* document = new XmlDocument;
        std::string message;
        EXPECT_TRUE(
            LoadXmlFile(*document, TAVIR_SOURCE_DIR "/tests/data/diagrams/Brunnen.quant", message))
            << message;
        return document;
    }();
    return *data;
}

inline std::string WithIncludes(std::string text) {
    const std::string include = "<xsl:include href=\"Diagramme.xsl\"/>";
    const std::string shared = ReadText(TAVIR_SOURCE_DIR "/resources/xslt/reports/Diagramme.xsl");
    const auto open = shared.find('>', shared.find("<xsl:stylesheet"));
    const auto close = shared.find("</xsl:stylesheet>");
    text.replace(text.find(include), include.size(), shared.substr(open + 1, close - open - 1));
    return text;
}

inline std::string RenderDiagram(const std::string& stylesheet, int msId) {
    RegisterJsonFunctions();
    const std::string text =
        WithIncludes(ReadText(TAVIR_SOURCE_DIR "/resources/xslt/reports/" + stylesheet));
    const auto& style = XsltStylesheet::Get(stylesheet, text);
    const std::string id = std::to_string(msId);
    const XsltParameter parameters[] = {
        {"p_InitDaten", ShippedReference().Root()},
        {"p_MsId", id},
        {"p_AppShortDir", TAVIR_PROGRAM_FOLDER},
        {"p_Decimal_Sep", ","},
        {"p_Thousands_Sep", "."},
    };
    return style.TransformToBytes(DiagramData(), parameters);
}

} // namespace tavir
