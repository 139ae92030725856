// Text pasted from a spreadsheet imported into a station of a small report: the table, the
// columns as the dialog assigns them and as the user reassigns them, both decimal separators,
// with and without a heading row, monthly or daily values; then the whole report is checked.
// The trailing bytes of an input choose the station and the options, the rest is the text.

#include "FuzzSupport.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "exchange/ClipboardImport.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace tavir {
namespace {

// Withdrawal only (4130), a well with heights and water levels (4110), a gauge with daily levels
// (1131), and a station whose code has no object kind.
constexpr std::string_view kReport = R"(<quantitative_messdaten><kopf schnittstellenversion="1.0"
 objektart="WVA" beobachtungsjahr="2004" auftraggeber="B" anlass="1m101" empfaenger="Behörde"
 objektname="Anlage" betreiber="Werk">
  <messstelle kennzahl="4130793400001" name="Entnahme">
    <monatswerte><mw m="1" mg_Entn="5"/></monatswerte>
    <tageswerte><mw m="1" t="2" mg_Entn="1"/></tageswerte>
  </messstelle>
  <messstelle kennzahl="4110793400002" name="Brunnen"><messpunkte>
    <mp art="0k001" hoehe="100" gem_am="15.02.2004"/></messpunkte>
    <tageswerte><mw m="3" t="1" mg_Entn="7"/></tageswerte>
  </messstelle>
  <messstelle kennzahl="1131793400003" name="Pegel"/>
  <messstelle kennzahl="abc" name="ohne Objektart"/>
</kopf></quantitative_messdaten>)";

std::string Dump(const XmlDocument& document) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(document.get(), &bytes, &size);
    const XmlCharPtr owner(bytes);
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

void Require(bool holds, const char* property) {
    if (!holds) {
        std::cerr << property << '\n';
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto stationIndex = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    const Liste ziel = input.ConsumeBool() ? Liste::Tageswerte : Liste::Monatswerte;
    const ImportOptions options{
        .ersteZeileUeberschrift = input.ConsumeBool(),
        .trennzeichen =
            input.ConsumeBool() ? Dezimaltrennzeichen::Punkt : Dezimaltrennzeichen::Komma,
    };
    const ImportUmfang umfang =
        input.ConsumeBool() ? ImportUmfang::AlleWerte : ImportUmfang::NurDieseZeiten;
    const int reassigned = input.ConsumeIntegralInRange(0, 3);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> assignments;
    for (int i = 0; i < reassigned; ++i) {
        assignments.emplace_back(input.ConsumeIntegral<std::uint8_t>(),
                                 input.ConsumeIntegral<std::uint8_t>());
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    XmlDocument report;
    Require(LoadXmlBytes(report, kReport), "the report loads");
    RenumberIds(report);
    xmlNode* station = SelectNodes(report.node(), "//messstelle").at(stationIndex);

    C_ClipboardImport import(FuzzReference(), station, ziel);
    import.ReadText(text);
    const C_ImportColumns& columns = import.Columns();
    for (const auto& [column, entry] : assignments) {
        if (columns.ColumnCount() > 0) {
            import.Assign(column % columns.ColumnCount(), entry % columns.Entries().size());
        }
    }
    const std::string before = Dump(report);
    const ImportPlan plan = import.Plan(options);
    Require(Dump(report) == before, "planning changes nothing");
    if (!plan.refusal.empty()) {
        return 0;
    }
    try {
        import.Store(plan, umfang);
    } catch (const XmlError&) {
        Require(Dump(report) == before, "a failed import leaves the values as they were");
        return 0;
    }
    const std::size_t kept = umfang == ImportUmfang::AlleWerte ? 0 : plan.otherValues;
    const char* container = ziel == Liste::Tageswerte ? "tageswerte/mw" : "monatswerte/mw";
    Require(SelectNodes(station, container).size() == plan.rows.size() + kept,
            "one value row per imported row, besides those of other times that stay");
    CheckWholeReport(report);
    return 0;
}

} // namespace tavir
