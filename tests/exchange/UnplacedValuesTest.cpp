// What the check of an interface file names because the way back into a report would not keep
// it as the file gives it: one planted value per file, and a clean export that passes.

#include "exchange/UnplacedValues.h"
#include "../document/ShippedReference.h"
#include "ExchangeFixture.h"
#include "document/Messages.h"
#include "exchange/InterfaceFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// A station of object kind 4110 (withdrawal in m3, water levels) of the year 2004 with a clean
// annual total and one month, and the planted values after them.
std::string InterfaceFile(const std::string& planted) {
    // The planted text follows five clean values, so whatever repeats one of them is the second
    // value in reading order. March has a sum and a water level, 2 March a daily value and 2004 an
    // annual total; April is left free.
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<kopf schnittstellenversion="1.0" objektart="WVA" beginn="1.1.2004" ende="31.12.2004">
  <messstelle kennzahl="4110793400001">
    <mw zp="01.01.2004" ze="J" wa="SUM" mg="Entn/Abl" e="m3" w="3214,5"/>
    <mw zp="05.07.2004" ze="J" wa="MAX" mg="Entn/Abl" e="m3" w="55,5"/>
    <mw zp="01.03.2004" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="1234,5"/>
    <mw zp="01.03.2004" ze="M" wa="MW" mg="WiR" e="m_uMP" w="12,3"/>
    <mw zp="02.03.2004" ze="T" wa="EW" mg="Entn/Abl" e="m3" w="40"/>
    )" + planted +
           R"(
  </messstelle>
</kopf>
)";
}

// Gives the messages in the order in which the check reports them, and along the way confirms that
// each finding points at the one station of InterfaceFile. The expectations do not stop the loop,
// so a wrong station still leaves the full list of messages to compare.
std::vector<std::string> Messages(const XmlDocument& interfaceFile) {
    std::vector<std::string> messages;
    for (const UnplacedValue& value : UnplacedInterfaceValues(interfaceFile, ShippedReference())) {
        EXPECT_EQ(value.station, 1);
        EXPECT_EQ(value.kennzahl, "4110793400001");
        messages.push_back(value.meldung);
    }
    return messages;
}

// Each case adds a single value to the clean file and expects exactly one message. The list must
// therefore hold neither a remark on the five clean values nor a second remark on the planted one.
TEST(UnplacedValuesTest, EachValueTheWayBackDropsOrBendsIsNamed) {
    // A message starts with the code and the date as the file writes them: the case with 02.3.2004
    // is recognised as the day 02.03.2004, yet the message repeats 02.3.2004. Where the file's
    // entry conflicts with an expected one, the given comes before the expected, as in l/s before
    // m3. Cases about time unit, kind of value or unit that use a month lie in April, where no
    // clean value could add message 6134 for a duplicate.
    const struct {
        const char* what;
        const char* planted;
        std::string message;
    } cases[] = {
        {"code of no quantity of the station",
         R"(<mw zp="01.03.2004" ze="M" wa="MW" mg="QS" e="l/s" w="7"/>)",
         FormatMessage(5125, {"QS", "01.03.2004"})},
        {"second value of a month",
         R"(<mw zp="01.03.2004" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="99"/>)",
         FormatMessage(6134, {"Entn/Abl", "01.03.2004"})},
        {"second value of a day, the month written otherwise",
         R"(<mw zp="02.3.2004" ze="T" wa="EW" mg="Entn/Abl" e="m3" w="41"/>)",
         FormatMessage(6134, {"Entn/Abl", "02.3.2004"})},
        {"second annual total",
         R"(<mw zp="01.01.2004" ze="J" wa="SUM" mg="Entn/Abl" e="m3" w="1"/>)",
         FormatMessage(6134, {"Entn/Abl", "01.01.2004"})},
        {"time unit of quarters",
         R"(<mw zp="01.04.2004" ze="Q" wa="SUM" mg="Entn/Abl" e="m3" w="5"/>)",
         FormatMessage(6130, {"Entn/Abl", "01.04.2004", "Q", "SUM"})},
        {"time unit in small letters",
         R"(<mw zp="01.04.2004" ze="m" wa="SUM" mg="Entn/Abl" e="m3" w="5"/>)",
         FormatMessage(6130, {"Entn/Abl", "01.04.2004", "m", "SUM"})},
        {"average as an annual value",
         R"(<mw zp="01.01.2004" ze="J" wa="AVG" mg="Entn/Abl" e="m3" w="5"/>)",
         FormatMessage(6130, {"Entn/Abl", "01.01.2004", "J", "AVG"})},
        {"monthly withdrawal as an average",
         R"(<mw zp="01.04.2004" ze="M" wa="MW" mg="Entn/Abl" e="m3" w="5"/>)",
         FormatMessage(6131, {"Entn/Abl", "01.04.2004", "MW", "SUM"})},
        {"value of another year",
         R"(<mw zp="01.04.2005" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="5"/>)",
         FormatMessage(6132, {"Entn/Abl", "01.04.2005", "2004"})},
        {"unit of another quantity",
         R"(<mw zp="01.04.2004" ze="M" wa="SUM" mg="Entn/Abl" e="l/s" w="5"/>)",
         FormatMessage(6133, {"Entn/Abl", "01.04.2004", "l/s", "m3"})},
    };
    // A new document per case keeps an earlier planted value from meeting the next one. Comparing
    // whole lists catches a missing message as well as an extra one.
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.what);
        XmlDocument interfaceFile;
        LoadText(interfaceFile, InterfaceFile(planted.planted));
        EXPECT_EQ(Messages(interfaceFile), std::vector<std::string>{planted.message});
    }
}

// The counterpart to the test above: a check that complained about values the way back does keep
// would fail here.
TEST(UnplacedValuesTest, FileThisProgramExportedHasNone) {
    for (const char* name : {"mit-tageswerten", "ohne-tageswerte"}) {
        SCOPED_TRACE(name);
        XmlDocument data;
        LoadFile(data,
                 fs::path(TAVIR_SOURCE_DIR) / "tests/data/exchange/export" / name / "input.quant");
        ScratchFolder scratch;
        // The time of export is passed as fixed text, so the result does not depend on the clock.
        ExportInterfaceFile(data, ShippedReference(), true, "01.02.2024 10:11:12",
                            scratch / "ziel.wve");
        // The export is read back from disk into a document of its own, so the check sees what was
        // really written and not the report it came from.
        XmlDocument interfaceFile;
        LoadFile(interfaceFile, scratch / "ziel.wve");
        EXPECT_EQ(Messages(interfaceFile), std::vector<std::string>{});
    }
    // With nothing planted the template itself must be free of findings; only then do the messages
    // of the first test stem from the planted values.
    XmlDocument clean;
    LoadText(clean, InterfaceFile(""));
    EXPECT_EQ(Messages(clean), std::vector<std::string>{});
}

} // namespace
} // namespace tavir
