/*
 * Checks the path from pasted spreadsheet text to value rows in the station's XML. Text is split
 * into a table, each column gets an entry saying which quantity it holds, cells are read as dates
 * and numbers, a plan decides which rows count, and storing the plan writes mw elements. The first
 * tests exercise these steps alone; the fixture tests run the import on a small report and compare
 * the resulting attributes. The order in the fixture tests is to load the report, build the import
 * on a station, read the text, change column assignments, then plan and store, or import in one
 * call. Expected texts are the German messages word for word, so changing a message means changing
 * it here too.
 */
#include "exchange/ClipboardImport.h"
#include "exchange/ImportPlanText.h"

#include "../document/ShippedReference.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tavir {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows whose fields are all blank vanish, so row numbers later on count only the rows that remain.
// Short rows are not padded: "Feb" stays a row of one field while fieldCount is that of the widest
// row, here 2. A trailing tab opens one more empty field, so "1\t\t3\t" has 4. Spaces around a
// field are kept, which lets later messages quote a cell as it was pasted.
TEST(ClipboardTextTest, LinesBecomeRowsAndTabsSeparateFields) {
    const struct {
        const char* text;
        Rows rows;
        std::size_t fieldCount;
    } cases[] = {
        {"Jan\t5\nFeb\t6\n", {{"Jan", "5"}, {"Feb", "6"}}, 2},
        {"Jan\t5\r\nFeb\r\n", {{"Jan", "5"}, {"Feb"}}, 2},
        {"1\t2\n\n \t \n3\t4", {{"1", "2"}, {"3", "4"}}, 2},
        {"1\t\t3\t\n", {{"1", "", "3", ""}}, 4},
        {" x \ty", {{" x ", "y"}}, 2},
        {"", {}, 0},
        {"\n\t\n", {}, 0},
    };
    for (const auto& c : cases) {
        const ImportTable table = ParseClipboardText(c.text);
        EXPECT_EQ(table.rows, c.rows) << c.text;
        EXPECT_EQ(table.fieldCount, c.fieldCount) << c.text;
    }
}

// Goes through EntryOf for each column, so the result shows the assignment in column order, unlike
// Entries, which lists the choices on offer.
std::vector<std::string> ColumnTexts(const C_ImportColumns& columns) {
    std::vector<std::string> texts;
    for (std::size_t column = 0; column < columns.ColumnCount(); ++column) {
        texts.push_back(columns.EntryOf(column).text);
    }
    return texts;
}

// Turns a visible text into the entry index that Assign expects, so the tests do not depend on the
// order of the entries. An unknown text marks the test as failed but does not stop it: index 0 is
// returned and the caller goes on with that entry, so later mismatches in the same test may only
// be a consequence.
std::size_t EntryNamed(const C_ImportColumns& columns, std::string_view text) {
    const auto& entries = columns.Entries();
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (entries[entry].text == text) {
            return entry;
        }
    }
    ADD_FAILURE() << "no entry " << text;
    return 0;
}

TEST(ImportColumnsTest, ColumnsFollowTheQuantitiesOfTheObjectKind) {
    C_ImportColumns monthly(BuildZuordnungen(ShippedReference(), 4110, false));
    monthly.Reset(8);
    // The date comes first, then the quantities in order, each in its first unit. These fill six
    // of the eight columns; the two left over are not imported.
    EXPECT_EQ(ColumnTexts(monthly),
              (std::vector<std::string>{"Datum (Monat)", "Entnahme (m³)", "Messpunkthöhe (NN+m)",
                                        "Wasserstand in Ruhe (m u. MP)",
                                        "Wasserstand abgesenkt (m u. MP)", "Förderstrom (l/s)",
                                        "nicht übernehmen", "nicht übernehmen"}));

    // This kind has one water level that can be given in two units. Both units are entries to
    // choose from, but Reset gives a column only to the first, since they stand for the same
    // quantity.
    C_ImportColumns daily(BuildZuordnungen(ShippedReference(), 1131, true));
    std::vector<std::string> entries;
    for (const Zuordnung& entry : daily.Entries()) {
        entries.push_back(entry.text);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"nicht übernehmen", "Datum (Tag.Monat)",
                                                 "Datum (Tag.Monat.Jahr)", "Messpunkthöhe (NN+m)",
                                                 "Wasserstand (m u. MP)", "Wasserstand (NN+m)"}));
    // One column is asked for, yet three come back: the date and both quantities keep a column
    // even when the table is narrower. Code that walks the columns must therefore expect more of
    // them than a row has fields.
    daily.Reset(1);
    EXPECT_EQ(ColumnTexts(daily),
              (std::vector<std::string>{"Datum (Tag.Monat)", "Messpunkthöhe (NN+m)",
                                        "Wasserstand (m u. MP)"}));
}

TEST(ImportColumnsTest, DateAndEachQuantityHaveAtMostOneColumn) {
    C_ImportColumns columns(BuildZuordnungen(ShippedReference(), 4110, false));
    columns.Reset(7);
    // Assigning an entry takes it away from the column that had it. The date moves from column 0
    // to 6 although its form changes from month to full date, and the level moves from column 3 to
    // 5 although its unit changes, so what must be unique is the quantity, not the entry. The rate
    // that column 5 held before is simply lost and gets no other column.
    columns.Assign(6, EntryNamed(columns, "Datum (Tag.Monat.Jahr)"));
    columns.Assign(5, EntryNamed(columns, "Wasserstand in Ruhe (NN+m)"));
    columns.Assign(1, EntryNamed(columns, "nicht übernehmen"));
    EXPECT_EQ(
        ColumnTexts(columns),
        (std::vector<std::string>{"nicht übernehmen", "nicht übernehmen", "Messpunkthöhe (NN+m)",
                                  "nicht übernehmen", "Wasserstand abgesenkt (m u. MP)",
                                  "Wasserstand in Ruhe (NN+m)", "Datum (Tag.Monat.Jahr)"}));
    EXPECT_EQ(columns.DateColumn(), 6u);
    EXPECT_EQ(columns.ColumnOfKey("mg_WiR"), 5u);
    // A quantity without a column is reported as nullopt, so column 0 stays distinguishable from
    // no column.
    EXPECT_EQ(columns.ColumnOfKey("mg_Entn"), std::nullopt);
}

TEST(ImportDateTest, DayMonthAndYearOfACell) {
    const MonthNames months = BuildMonthNames(ShippedReference());
    using enum ImportDateForm;
    // A year of 0 means the cell gave none, and the month form sets the day to 1 so that the date
    // can be checked like any other. Two-digit years are completed: 26 becomes 2026 and 99 becomes
    // 1999. Month names are case-sensitive, and trailing text makes a month cell unreadable, as
    // "Jan 2026x" shows. February is taken as 29 days long whatever the year, so 29.02.2003
    // passes.
    const struct {
        const char* text;
        ImportDateForm form;
        int day;
        int month;
        int year;
        bool valid;
    } cases[] = {
        {"3", Monat, 1, 3, 0, true},
        {" 03 ", Monat, 1, 3, 0, true},
        {"März", Monat, 1, 3, 0, true},
        {"Mrz", Monat, 1, 3, 0, true},
        {"Mär", Monat, 1, 3, 0, true},       // a spreadsheet's short form
        {"Jan 26", Monat, 1, 1, 2026, true}, // "MMM JJ"
        {"Dez 99", Monat, 1, 12, 1999, true},
        {"Januar 2026", Monat, 1, 1, 2026, true},
        {"15.03.2026", Monat, 1, 3, 2026, true}, // a workbook's date cell
        {"01.03.2026 00:30", Monat, 1, 3, 2026, true},
        {"03.2026", Monat, 1, 3, 2026, true},
        {"2026-03-15", Monat, 1, 3, 2026, true},
        {"5.3.", Monat, 1, 3, 0, true},
        {"märz", Monat, 1, 0, 0, false},
        {"13", Monat, 1, 13, 0, false},
        {"3.", Monat, 1, 0, 0, false},
        {"Jan 2026x", Monat, 1, 0, 0, false},
        {"29.2.", TagMonat, 29, 2, 0, true},
        {"31.4.", TagMonat, 31, 4, 0, false},
        {"5.März", TagMonat, 5, 3, 0, true},
        {"5. Mrz .", TagMonat, 5, 3, 0, true},
        {"5.3.2004", TagMonatJahr, 5, 3, 2004, true},
        {"5.3.26", TagMonatJahr, 5, 3, 2026, true},
        {"29.02.2003", TagMonatJahr, 29, 2, 2003, true},
        {"25.12.2025 00:00:00", TagMonat, 25, 12, 2025, true}, // a logger's time stamp
        {"2026-01-31", TagMonat, 31, 1, 2026, true},
        {"2026-01-31T23:45:00", TagMonatJahr, 31, 1, 2026, true},
        {"2026-13-01", TagMonat, 1, 13, 2026, false},
        {"2026-01", TagMonat, 0, 1, 2026, false},
        {"5", TagMonat, 5, 0, 0, false},
        {"5..3", TagMonat, 5, 0, 0, false},
        {"abc", TagMonat, 0, 0, 0, false},
        {"-5.3.", TagMonat, -5, 3, 0, false},
    };
    for (const auto& c : cases) {
        const ImportDate date = LeseDatum(c.text, c.form, months);
        // The parts are compared for invalid cells too, because reading and checking are separate
        // steps. "31.4." is read completely as 31 and 4 and only then rejected, while "5..3" keeps
        // the day 5 and leaves the month at 0.
        EXPECT_EQ(std::tuple(date.day, date.month, date.year), std::tuple(c.day, c.month, c.year))
            << c.text;
        EXPECT_EQ(IsValidDayOfMonth(date), c.valid) << c.text;
    }
}

TEST(ImportNumberTest, SeparatorsOfTheChosenConvention) {
    // The result has a decimal comma under both conventions. The other separator is dropped
    // wherever it stands, without checking groups of three: with a comma chosen, "12.5" becomes
    // "125". Text that is no number is only trimmed, so "1,5 m" keeps its comma even when the
    // point is chosen.
    const struct {
        const char* cell;
        Dezimaltrennzeichen separator;
        const char* normalized;
    } cases[] = {
        {" 1.234,5 ", Dezimaltrennzeichen::Komma, "1234,5"},
        {"1,234.5", Dezimaltrennzeichen::Punkt, "1234,5"},
        {"12.5", Dezimaltrennzeichen::Komma, "125"},
        {"12,5", Dezimaltrennzeichen::Punkt, "125"},
        {" k.A. ", Dezimaltrennzeichen::Komma, "k.A."},
        {"1,5 m", Dezimaltrennzeichen::Punkt, "1,5 m"},
        {"", Dezimaltrennzeichen::Punkt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeImportNumber(c.cell, c.separator), c.normalized) << c.cell;
    }
}

// The separators the cells show decide the preselection; a cell that the chosen ones would rob
// of its decimals is found.
TEST(ImportNumberTest, TheCellsTellTheirSeparators) {
    using enum Dezimaltrennzeichen;
    // A cell counts only if its separators can be read in one way. "2301.45" has two digits after
    // the point, so the point cannot separate thousands; "1,234,567" repeats the comma, so the
    // comma cannot be the decimal one. "1.234" fits both readings and tells nothing, and neither
    // do dates and times. One clear cell such as "-0.5" is then enough to decide, and a tie goes
    // to the comma.
    const struct {
        std::vector<const char*> cells;
        Dezimaltrennzeichen suggested;
    } votes[] = {
        {{"2301.45", "7.5", "Datum"}, Punkt},
        {{"1,234.5"}, Punkt},
        {{"1,234,567"}, Punkt},
        {{"2301,45", "1.234,5", "1.234.567"}, Komma},
        {{"1.234", "1,234", "01.01.2026", "25.12.", "12:30", "-0.5"}, Punkt},
        {{"1.234", "1,234", "01.01.2026", "k.A."}, Komma}, // nothing to tell: the comma
        {{"0.5", "0,5"}, Komma},
        {{}, Komma},
    };
    for (const auto& v : votes) {
        SeparatorVotes counted;
        for (const char* cell : v.cells) {
            counted.Count(cell);
        }
        // The first cell serves as the failure label; the case without cells needs the check
        // because front() on an empty vector is undefined.
        EXPECT_EQ(counted.Suggested(), v.suggested) << (v.cells.empty() ? "" : v.cells.front());
    }

    // The number is what the cell would turn into under the chosen convention, and nullopt means
    // that nothing is lost. "7.5" read with a decimal comma would become 75 and is reported.
    // "1.234" is not, because three digits after the point look like a thousands group, and
    // neither is "k.A.5", which is no number.
    const struct {
        const char* cell;
        Dezimaltrennzeichen chosen;
        std::optional<std::string> number;
    } losses[] = {
        {"2301.45", Komma, "230145"},     {"7.5", Komma, "75"},
        {"2301,45", Punkt, "230145"},     {"1.234", Komma, std::nullopt},
        {"2301,45", Komma, std::nullopt}, {"2301.45", Punkt, std::nullopt},
        {"k.A.5", Komma, std::nullopt},   {" 12.50 ", Komma, "1250"},
    };
    for (const auto& l : losses) {
        EXPECT_EQ(NumberWithoutItsDecimals(l.cell, l.chosen), l.number) << l.cell;
    }
}

// Station 2 of kind 4130 (withdrawal only) with values of January; station 5 of kind 4110 (with
// measuring-point height and water levels) with daily values of March and April.
constexpr const char* kReport = R"(<quantitative_messdaten ID="1"><kopf ID="2">
  <messstelle ID="3" kennzahl="4130793400001">
    <monatswerte ID="4"><mw ID="5" m="1" mg_Entn="5"/></monatswerte>
    <tageswerte ID="6"><mw ID="7" m="1" t="2" mg_Entn="1"/></tageswerte>
  </messstelle>
  <messstelle ID="8" kennzahl="4110793400002">
    <tageswerte ID="9"><mw ID="10" m="3" t="1" mg_Entn="7"/><mw ID="11" m="4" t="2" mg_Entn="8"/></tageswerte>
  </messstelle>
</kopf></quantitative_messdaten>)";

// Each test gets its own freshly loaded report. The nodes handed out by Station belong to data_,
// so a test that loads another report fetches its station again afterwards.
class ClipboardImportTest : public ::testing::Test {
protected:
    // An ASSERT inside a helper only leaves that helper. The wrapper passes a failed load on as a
    // failure of SetUp, and GoogleTest then skips the test body instead of running it on a missing
    // document.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(kReport)); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void Load(const char* report) {
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, report, 0, message)) << message;
        RenumberIds(data_); // as opening a file does: new IDs follow the last one
    }

    xmlNode* Station(const char* kennzahl) const {
        return SelectSingleNode(data_.node(), "//messstelle[@kennzahl=$k]", {{"k", kennzahl}});
    }

    // The value rows of a container, one line per mw with its attributes but the ID.
    std::string ValueRows(const char* kennzahl, const char* container) const {
        // Attributes appear in the order in which they are stored in the element, so the expected
        // texts also fix the order in which the import writes them. Each attribute is followed by
        // a space, which is why expected lines end with a space before the line break. A row with
        // only a date still gives a line.
        std::string text;
        for (const xmlNode* mw : ChildElements(FirstChildElement(Station(kennzahl), container))) {
            for (const xmlAttr* a = mw->properties; a; a = a->next) {
                const std::string name(reinterpret_cast<const char*>(a->name));
                if (name != "ID") {
                    text += name + "=" + GetAttrText(mw, name) + " ";
                }
            }
            text += "\n";
        }
        return text;
    }

    std::string Dump() const {
        xmlChar* bytes = nullptr;
        int size = 0;
        // libxml2 allocates the buffer and the caller has to release it with xmlFree, which
        // happens after the bytes have been copied into the string.
        xmlDocDumpMemory(data_.get(), &bytes, &size);
        std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        xmlFree(bytes);
        return text;
    }

    XmlDocument data_;
};

// The third pasted column has no quantity left to hold and is ignored. In "1.000,567" the point
// separates thousands and the value is rounded to two decimals, which gives "1000,57".
TEST_F(ClipboardImportTest, MonthsWithHeadingReplaceTheMonthlyValues) {
    C_ClipboardImport import(ShippedReference(), Station("4130793400001"), Liste::Monatswerte);
    ASSERT_TRUE(import.HasTarget());
    std::string text = "Monat\tEntnahme\tBemerkung\n";
    // Full names, short forms and numbers with and without a leading zero are mixed on purpose:
    // all of them must be understood within one column.
    const char* months[] = {"Januar", "Feb", "3",  "April", "Mai", "Jun",
                            "7",      "Aug", "09", "10",    "Nov", "Dezember"};
    for (int month = 1; month <= 12; ++month) {
        text += std::string(months[month - 1]) + "\t" + std::to_string(month) + ".000,567\tok\n";
    }
    import.ReadText(text);
    ASSERT_EQ(ColumnTexts(import.Columns()),
              (std::vector<std::string>{"Datum (Monat)", "Entnahme (m³)", "nicht übernehmen"}));
    ASSERT_TRUE(import.CanImport());

    EXPECT_EQ(import.Import({.ersteZeileUeberschrift = true}, ImportUmfang::AlleWerte), "");

    std::string expected;
    for (int month = 1; month <= 12; ++month) {
        expected +=
            "m=" + std::to_string(month) + " mg_Entn=" + std::to_string(month) + "000,57 \n";
    }
    EXPECT_EQ(ValueRows("4130793400001", "monatswerte"), expected);
    // Only the list chosen as target is replaced; the daily values of the same station stay.
    EXPECT_EQ(ValueRows("4130793400001", "tageswerte"), "m=1 t=2 mg_Entn=1 \n");
    // The new rows must not reuse an ID of the daily row that remained, nor share one among
    // themselves. insert reports false in second for an ID already seen.
    std::set<std::string> ids;
    for (const xmlNode* mw : SelectNodes(data_.node(), "//mw")) {
        EXPECT_TRUE(ids.insert(GetAttrText(mw, "ID")).second) << GetAttrText(mw, "ID");
    }
}

// With 450.00 as the height and 12.30 as the level in NN+m, the stored depth below the measuring
// point is 450.00 - 12.30 = 437,70. Empty cells create no attribute at all. The pasted years are
// not stored, and the rows keep the pasted order, May before February, because all old values are
// replaced.
TEST_F(ClipboardImportTest, DailyValuesOfAllMonthsAreReplacedAndLevelsConverted) {
    C_ClipboardImport import(ShippedReference(), Station("4110793400002"), Liste::Tageswerte);
    import.ReadText("1.5.2004\t1,234.5\t450.00\t12.30\n"
                    "29.2.\t\t450\t\n"
                    "2.5.\t3\t\t\n");
    import.Assign(3, EntryNamed(import.Columns(), "Wasserstand in Ruhe (NN+m)"));

    EXPECT_EQ(import.Import({.trennzeichen = Dezimaltrennzeichen::Punkt}, ImportUmfang::AlleWerte),
              "");
    EXPECT_EQ(ValueRows("4110793400002", "tageswerte"),
              "m=5 t=1 mg_Entn=1234,5 mph=450,00 mg_WiR=437,70 \n"
              "m=2 t=29 mph=450 \n"
              "m=5 t=2 mg_Entn=3 \n");
}

// An import is all or nothing: in "3\t5\nM13\t6" the first row is good, yet it must not be
// written. Messages quote the cell untrimmed, as in "< 31.4. >". The case with a level in NN+m has
// no column for the height at all and is refused; a column that merely lacks some heights is not.
TEST_F(ClipboardImportTest, RefusedRowsLeaveTheDocumentAsItWas) {
    const struct {
        const char* kennzahl;
        Liste ziel;
        const char* text;
        // Applied after the text has been read, because reading it lays out the columns.
        std::vector<std::pair<std::size_t, std::string>> assignments; // column, entry text
        ImportOptions options;
        const char* message;
    } cases[] = {
        {"4130793400001",
         Liste::Monatswerte,
         "3\t5",
         {{0, "nicht übernehmen"}},
         {},
         "Die Spalte für Datum ist nicht definiert."},
        {"4130793400001",
         Liste::Monatswerte,
         "3\t5\nM13\t6",
         {},
         {},
         "Der Monat <M13> ist ungültig."},
        {"4130793400001", Liste::Monatswerte, "13\t5", {}, {}, "Der Monat <13> ist ungültig."},
        {"4130793400001",
         Liste::Tageswerte,
         "1.4.\t5\n 31.4. \t6",
         {},
         {},
         "Das Datum < 31.4. > ist ungültig."},
        {"4130793400001",
         Liste::Tageswerte,
         "Tag\tWert\n\t6",
         {},
         {.ersteZeileUeberschrift = true},
         "Es gibt keine Zeile mit Messdaten zum Importieren."},
        {"4110793400002",
         Liste::Monatswerte,
         "3\t5\t450\t12",
         {{2, "nicht übernehmen"}, {3, "Wasserstand in Ruhe (NN+m)"}},
         {},
         "Wasserstand ... mit der Einheit NN+m kann ohne Messpunkthöhe nicht importiert werden."},
        {"4130793400001",
         Liste::Monatswerte,
         "Monat\tEntnahme\n",
         {},
         {.ersteZeileUeberschrift = true},
         "Es gibt keine Zeile mit Messdaten zum Importieren."},
        {"4130793400001",
         Liste::Monatswerte,
         "",
         {},
         {},
         "Es gibt keine Zeile mit Messdaten zum Importieren."},
    };
    // One dump serves all cases, since they share the document and each has to leave it unchanged.
    // It covers the whole document, so a container created too early would show up as well.
    const std::string before = Dump();
    for (const auto& c : cases) {
        C_ClipboardImport import(ShippedReference(), Station(c.kennzahl), c.ziel);
        import.ReadText(c.text);
        for (const auto& [column, text] : c.assignments) {
            import.Assign(column, EntryNamed(import.Columns(), text));
        }
        EXPECT_EQ(import.Import(c.options, ImportUmfang::AlleWerte), c.message) << c.text;
        EXPECT_EQ(Dump(), before) << c.text;
    }
}

// A level in NN+m cannot be converted without its row's height: the rows are named first, and the
// import leaves those levels out instead of storing a wrong one.
TEST_F(ClipboardImportTest, LevelsWithoutHeightAreNamedAndLeftOut) {
    C_ClipboardImport import(ShippedReference(), Station("4110793400002"), Liste::Monatswerte);
    import.ReadText("3\t5\t450\t12\n4\t5\t\t12\n5\t6\thoch\t11\n6\t7\t\tkA");
    import.Assign(3, EntryNamed(import.Columns(), "Wasserstand in Ruhe (NN+m)"));
    // These row numbers count from 1, ready to be shown to the user, whereas sourceRows counts
    // from 0. The second row has an empty height and the third has "hoch", which is no number. The
    // fourth is not named although its height is missing, because "kA" is not a level that could
    // be converted.
    EXPECT_EQ(import.Plan({}).rowsWithLevelsWithoutHeight, (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(import.Import({}, ImportUmfang::AlleWerte), "");
    const auto rows = SelectNodes(Station("4110793400002"), "monatswerte/mw");
    // Has to stop the test on a mismatch, since the lines below index four rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(GetAttrText(rows[0], "mg_WiR"), "438,00");
    EXPECT_EQ(GetAttrText(rows[1], "mg_WiR"), "");
    EXPECT_EQ(GetAttrText(rows[1], "mg_Entn"), "5");
    EXPECT_EQ(GetAttrText(rows[2], "mg_WiR"), "");
    EXPECT_EQ(GetAttrText(rows[3], "mg_WiR"), "kA") << "text that is no number stays for the check";
}

TEST_F(ClipboardImportTest, StationWithoutObjectKindHasNothingToImportInto) {
    xmlNode* station = Station("4130793400001");
    // The object kind is derived from this number, so a text without digits leaves the station
    // without one.
    SetAttr(station, "kennzahl", "abc");
    // The cast gives both elements of the braced list the same type; with a bare nullptr the
    // list's type could not be deduced.
    for (xmlNode* target : {station, static_cast<xmlNode*>(nullptr)}) {
        C_ClipboardImport import(ShippedReference(), target, Liste::Monatswerte);
        EXPECT_FALSE(import.HasTarget());
        import.ReadText("3\t5\n");
        EXPECT_EQ(import.Import({}, ImportUmfang::NurDieseZeiten),
                  "Es ist keine Messstelle mit gültiger Objektart gewählt, in "
                  "die importiert werden kann.");
    }
    // The station is now found only under its changed number. Its old monthly value shows that
    // neither refused import wrote anything.
    EXPECT_EQ(ValueRows("abc", "monatswerte"), "m=1 mg_Entn=5 \n");
}

// A report of 2026 whose well has daily values of the 1st and 2nd of January and the 5th of
// February.
constexpr const char* kYearReport = R"(<quantitative_messdaten><kopf beobachtungsjahr="2026">
  <messstelle kennzahl="4130793400001"><tageswerte>
    <mw m="1" t="1" mg_Entn="1"/><mw m="1" t="2" mg_Entn="2"/><mw m="2" t="5" mg_Entn="5"/>
  </tageswerte></messstelle></kopf></quantitative_messdaten>)";

// Rows of days that are not imported stay unless all values are to be replaced; the new rows
// take their places in time.
TEST_F(ClipboardImportTest, OnlyTheDaysOfTheRowsAreReplacedUnlessAllAre) {
    ASSERT_NO_FATAL_FAILURE(Load(kYearReport));
    // With NurDieseZeiten the 2nd of January changes from 2 to 20 in its place, and the two new
    // days are sorted in between and after the old rows. With AlleWerte nothing old is left to
    // sort into, so the rows stand as pasted, the 3rd before the 2nd.
    const struct {
        ImportUmfang umfang;
        const char* rows;
    } cases[] = {
        {ImportUmfang::NurDieseZeiten, "m=1 t=1 mg_Entn=1 \nm=1 t=2 mg_Entn=20 \n"
                                       "m=1 t=3 mg_Entn=30 \nm=2 t=5 mg_Entn=5 \n"
                                       "m=3 t=1 mg_Entn=31 \n"},
        {ImportUmfang::AlleWerte, "m=1 t=3 mg_Entn=30 \nm=1 t=2 mg_Entn=20 \n"
                                  "m=3 t=1 mg_Entn=31 \n"},
    };
    for (const auto& c : cases) {
        // Storing changes the document, so each case needs the original report, and the station
        // must be looked up after loading.
        ASSERT_NO_FATAL_FAILURE(Load(kYearReport));
        C_ClipboardImport import(ShippedReference(), Station("4130793400001"), Liste::Tageswerte);
        import.ReadText("3.1.2026\t30\n2.1.2026\t20\n1.3.2026\t31\n");
        const ImportPlan plan = import.Plan({});
        EXPECT_EQ(plan.otherValues, 2u) << "the 1st of January and the 5th of February";
        import.Store(plan, c.umfang);
        EXPECT_EQ(ValueRows("4130793400001", "tageswerte"), c.rows);
    }
}

// Rows of another year than the report's, days given twice and hidden rows are left out, and the
// notes say so; without an observation year the years do not count.
TEST_F(ClipboardImportTest, RowsOfOtherYearsDuplicatesAndHiddenRowsAreLeftOut) {
    ASSERT_NO_FATAL_FAILURE(Load(kYearReport));
    ImportTable table = ParseClipboardText("24.12.2025\t1\n25.12.2025 12:00\t2\n"
                                           "2024-12-31\t3\n2026-01-07T00:00\t4\n"
                                           "8.1.2026\t5\n8.1.2026\t6\n9.1.26\t7\n"
                                           "10.1.\t8\n11.1.2026\t9\n");
    // The flags run parallel to the rows, one for each. They are set before ReadTable, since plain
    // text carries no information about hidden rows.
    table.hiddenRows.assign(table.rows.size(), false);
    table.hiddenRows[8] = true;
    C_ClipboardImport import(ShippedReference(), Station("4130793400001"), Liste::Tageswerte);
    import.ReadTable(table);

    const ImportPlan plan = import.Plan({});
    ASSERT_EQ(plan.refusal, "");
    using Rows = std::vector<std::vector<std::size_t>>;
    // Each inner list holds the zero-based source rows that make up one stored row; Rows means the
    // local alias here, not the one at the top. Rows 0 to 2 are of other years, 4 and 5 give the
    // same day and row 8 is hidden. Row 7 stays because "10.1." names no year that could
    // contradict the report's.
    EXPECT_EQ(plan.sourceRows, (Rows{{3}, {6}, {7}}));
    // The notes count rows from 1, so the duplicates at positions 4 and 5 appear as "Zeilen 5, 6".
    EXPECT_EQ(PlanNotes(plan, ShippedReference(), true, import.Beobachtungsjahr()),
              (std::vector<std::string>{
                  "3 Zeilen aus einem anderen Jahr als dem Beobachtungsjahr 2026 werden nicht "
                  "übernommen (2024, 2025).",
                  "Mehrfach vorkommende Tage werden nicht übernommen (1): 08.01. (Zeilen 5, 6).",
                  "Ausgeblendete Zeilen und Spalten (grau) werden nicht übernommen.",
                  "3 Zeilen werden übernommen."}));
    EXPECT_EQ(import.Plan({.ausgeblendeteUebernehmen = true}).sourceRows,
              (Rows{{3}, {6}, {7}, {8}}));

    SetAttr(SelectSingleNode(data_.node(), "//kopf"), "beobachtungsjahr", "");
    C_ClipboardImport withoutYear(ShippedReference(), Station("4130793400001"), Liste::Tageswerte);
    withoutYear.ReadTable(table);
    // Without the year to compare with, rows 0 to 2 come back. The duplicates and the hidden row
    // remain excluded, as those rules do not depend on the year.
    EXPECT_EQ(withoutYear.Plan({}).sourceRows, (Rows{{0}, {1}, {2}, {3}, {6}, {7}}));
}

// Daily rows in the monthly list give each month many times: none of them is taken.
TEST_F(ClipboardImportTest, MonthsGivenTwiceAreNotImported) {
    ASSERT_NO_FATAL_FAILURE(Load(kYearReport));
    C_ClipboardImport import(ShippedReference(), Station("4130793400001"), Liste::Monatswerte);
    import.ReadText("1.1.2026\t1\n2.1.2026\t2\n1.2.2026\t3\n3.1.2026\t4\n");
    const ImportPlan plan = import.Plan({});
    ASSERT_EQ(plan.duplicates.size(), 1u);
    // The three January dates collapse into one month, given in rows 1, 2 and 4 counted from 1. No
    // value is preferred and none is summed, so only February is left.
    EXPECT_EQ(plan.duplicates[0].rows, (std::vector<std::size_t>{1, 2, 4}));
    // The third argument chooses between the wording for days and the one for months.
    EXPECT_EQ(PlanNotes(plan, ShippedReference(), false, 2026).front(),
              "Mehrfach vorkommende Monate werden nicht übernommen (1): Januar (Zeilen 1, 2, 4).");
    EXPECT_EQ(import.Import({}, ImportUmfang::AlleWerte), "");
    // The loaded station has no monthly list, so the import must also create the container.
    EXPECT_EQ(ValueRows("4130793400001", "monatswerte"), "m=2 mg_Entn=3 \n");

    import.ReadText("1.1.2026\t1\n2.1.2026\t2\n");
    // Reading again replaces the earlier table. Both rows now fall on January, so leaving out the
    // duplicates leaves nothing to import, and the plan is refused.
    EXPECT_EQ(import.Plan({}).refusal, "Es gibt keine Zeile mit Messdaten zum Importieren.");
}

// A logger's readings with their times make one row a day: withdrawals summed, levels and rates
// averaged, a level in NN+m converted with each reading's height before; rows without a date
// (a preamble, a sum) are left out and counted.
TEST_F(ClipboardImportTest, ReadingsOfADayMakeItsRow) {
    C_ClipboardImport import(ShippedReference(), Station("4110793400002"), Liste::Tageswerte);
    import.ReadText("Logger 7\tSeriennummer\n"
                    "Zeitstempel\tEntnahme\tHöhe\tRuhewasserstand NN+m\n"
                    "01.03.2004 00:00\t1,5\t450\t438\n"
                    "01.03.2004 12:00\t2\t450\t437\n"
                    "02.03.2004 00:00\t3\t451\t440\n"
                    "Summe\t6,5\t\t\n");
    // Both positions count from 0: the line above the heading is row 0, the heading is row 1 and
    // the readings start at row 2.
    EXPECT_EQ(import.Layout().headerRow, 1u);
    EXPECT_EQ(import.Layout().firstDataRow, 2u);
    // The headings decide here: the last pasted column is recognised as a level in NN+m without
    // any call of Assign. The two entries after it belong to quantities that the table does not
    // contain.
    EXPECT_EQ(ColumnTexts(import.Columns()),
              (std::vector<std::string>{"Datum (Tag.Monat.Jahr)", "Entnahme (m³)",
                                        "Messpunkthöhe (NN+m)", "Wasserstand in Ruhe (NN+m)",
                                        "Wasserstand abgesenkt (m u. MP)", "Förderstrom (l/s)"}));

    // This option counts from 1, so 3 means the same row as firstDataRow 2. Of the rows from there
    // on, only the sum has no date, hence one such row below; the two lines above are not counted.
    const ImportPlan plan = import.Plan({.datenAbZeile = 3});
    EXPECT_EQ(plan.rowsWithoutDate, 1u);
    EXPECT_EQ(plan.readingsTotalled, 2u);
    EXPECT_EQ(plan.rowsOfReadings, 1u);
    import.Store(plan, ImportUmfang::AlleWerte);
    // For the 1st, 1,5 + 2 gives 3,50, and the levels (450 - 438) and (450 - 437) average to
    // 12,50. Converting each reading first matters as soon as the height changes within a day. The
    // 2nd has a single reading, so its withdrawal and height stay as pasted and only the level is
    // computed, 451 - 440 = 11,00.
    EXPECT_EQ(ValueRows("4110793400002", "tageswerte"),
              "m=3 t=1 mg_Entn=3,50 mph=450 mg_WiR=12,50 \n"
              "m=3 t=2 mg_Entn=3 mph=451 mg_WiR=11,00 \n");
}

// A meter's readings give each day's withdrawal as the day's last reading less the day before's;
// the first day, a day after a gap and a day whose reading falls (a meter replaced) get none, and
// the falling one is named.
TEST_F(ClipboardImportTest, MeterReadingsGiveTheWithdrawalOfEachDay) {
    // The readings are cumulative, so the entry for meter readings has to be assigned before
    // planning; the preselected one would take each reading as a withdrawal.
    C_ClipboardImport import(ShippedReference(), Station("4130793400001"), Liste::Tageswerte);
    import.ReadText("1.3.2004 00:00\t1000\n1.3.2004 23:00\t1010\n2.3.2004 23:00\t1030,5\n"
                    "3.3.2004 23:00\t5\n4.3.2004 23:00\t25\n6.3.2004 23:00\t60\n");
    import.Assign(1, EntryNamed(import.Columns(), "Entnahme (m³) als Zählerstand"));
    const ImportPlan plan = import.Plan({});
    ASSERT_EQ(plan.refusal, "");
    // Six pasted rows become five because the two readings of the 1st are combined. Only the 3rd
    // is named as falling; the first day and the gap before the 6th are no sign of a replaced
    // meter.
    EXPECT_EQ(PlanNotes(plan, ShippedReference(), true, 0),
              (std::vector<std::string>{
                  "Die Messungen eines Tages werden zu einem Tageswert zusammengefasst (2 "
                  "Zeilen): Entnahme und Ableitung als Tagessumme, die übrigen Messgrößen als "
                  "Tagesmittel.",
                  "Aus dem Zählerstand wird die Entnahme eines Tages als Differenz zum letzten "
                  "Stand des Vortags berechnet; der erste Tag bleibt leer.",
                  "Der Zählerstand fällt am 03.03. (Zähler getauscht?); für diese Tage wird keine "
                  "Entnahme berechnet.",
                  "5 Zeilen werden übernommen."}));
    import.Store(plan, ImportUmfang::AlleWerte);
    // The 2nd gets 1030,5 - 1010 = 20,50, measured from the last reading of the 1st and not from
    // its first. The reading 5 of the 3rd yields no value itself but is the base for the 4th: 25 -
    // 5 = 20,00. Days without a result are still stored, with their date alone.
    EXPECT_EQ(ValueRows("4130793400001", "tageswerte"),
              "m=3 t=1 \nm=3 t=2 mg_Entn=20,50 \nm=3 t=3 \nm=3 t=4 mg_Entn=20,00 \nm=3 t=6 \n");
}

} // namespace
} // namespace tavir
