#pragma once

#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "reports/ReportRenderer.h"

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

// The page of the named report or diagram over data, for the station with that ID, as the view
// window renders it; partMarks 1 marks where it may be cut for printing, hidden names the charts
// the user hid (p_Ausgeblendet).
inline ReportParameters PageParameters(int msId, int partMarks = 0,
                                       const std::string& hidden = {}) {
    ReportParameters parameters;
    parameters.p_MsId = msId;
    parameters.p_Teilmarken = partMarks;
    parameters.p_Ausgeblendet = hidden;
    parameters.p_AppDir = TAVIR_PROGRAM_FOLDER;
    parameters.p_AppShortDir = TAVIR_PROGRAM_FOLDER;
    return parameters;
}

inline std::string RenderPage(const XmlDocument& data, const std::string& reportName,
                              const ReportParameters& parameters) {
    const ReportDefinition* report = FindReport(reportName);
    EXPECT_NE(report, nullptr) << reportName;
    return report ? RenderReportHtml(data, ShippedReference(), *report, parameters) : std::string();
}

inline std::string RenderPage(const XmlDocument& data, const std::string& reportName, int msId,
                              int partMarks = 0, const std::string& hidden = {}) {
    return RenderPage(data, reportName, PageParameters(msId, partMarks, hidden));
}

// The page of the named diagram for the station with that ID in the fixture report.
inline std::string RenderDiagram(const std::string& reportName, int msId) {
    return RenderPage(DiagramData(), reportName, msId);
}

} // namespace tavir
