#include "reports/ReportRenderer.h"

#include "document/XsltStylesheet.h"
#include "reports/JsonFunctions.h"
#include "reports/ReportFunctions.h"
#include "reports/ReportStylesheets.h"

#include <cstdio>
#include <random>

namespace tavir {
namespace {

// 128 random bits in hex: a word no page content can know beforehand.
std::string NewNonce() {
    std::random_device random;
    std::string nonce;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        nonce += part;
    }
    return nonce;
}

} // namespace

std::string RenderReportHtml(const XmlDocument& data, const XmlDocument& reference,
                             const ReportDefinition& report, const ReportParameters& parameters) {
    const std::string_view text = ReportStylesheet(report.stylesheet);
    if (text.empty()) {
        return {};
    }
    RegisterReportFunctions();
    RegisterJsonFunctions();
    const XsltStylesheet& stylesheet =
        XsltStylesheet::Get("report-" + std::to_string(report.stylesheet), text,
                            [](std::string_view href) { return ReportStylesheetNamed(href); });
    // In the order the pages have always been given them; p_Debug stays 0, so the browser's
    // context menu is kept closed. A new nonce for every page, so no earlier page tells it.
    const std::string nonce = NewNonce();
    const XsltParameter bound[] = {
        {"p_InitDaten", reference.Root()},
        {"p_Dateiname", std::string_view(parameters.p_Dateiname)},
        {"p_MsId", long{parameters.p_MsId}},
        {"p_AppDir", std::string_view(parameters.p_AppDir)},
        {"p_AppShortDir", std::string_view(parameters.p_AppShortDir)},
        {"p_Seitenumbruch", long{parameters.p_Seitenumbruch}},
        {"p_Decimal_Sep", std::string_view(parameters.p_Decimal_Sep)},
        {"p_Thousands_Sep", std::string_view(parameters.p_Thousands_Sep)},
        {"p_Debug", long{0}},
        {"p_Nonce", std::string_view(nonce)},
        {"p_Teilmarken", long{parameters.p_Teilmarken}},
        {"p_TeilVon", long{parameters.p_TeilVon}},
        {"p_TeilBis", long{parameters.p_TeilBis}},
        {"p_Ausgeblendet", std::string_view(parameters.p_Ausgeblendet)},
    };
    return stylesheet.TransformToBytes(data, bound);
}

} // namespace tavir
