/*
 * Builds the text of a made-up yearly report in memory, the same text for the same arguments.
 * GenerateLargeReport works out the calendar once, opens the root and the header, and lets
 * WriteStation add one station after another to a shared IndentedXml. That writer appends straight
 * to its string and keeps the stack of open elements and the running ID, so the order of calls is
 * the order of the file. A Station computes its figures from its index alone, and monthly, annual
 * and maximum values are derived from the daily ones.
 */
#include "ReportGenerator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace tavir {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string>>;

// Writes elements the way a saved file lays them out: two blanks per level, empty elements closed
// in place, and every element with the ID that renumbering gives it.
class IndentedXml {
public:
    IndentedXml() : text_("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") {}

    // Every Open needs its own Close later; the tag is pushed only after its line is written, so
    // it stands at its parent's depth and its children one level deeper.
    void Open(std::string_view tag, const Attributes& attributes = {}) {
        Start(tag, attributes);
        text_ += ">\n";
        open_.push_back(tag);
    }

    void Element(std::string_view tag, const Attributes& attributes) {
        Start(tag, attributes);
        text_ += "/>\n";
    }

    void Close() {
        const std::string_view tag = open_.back();
        // Popped before indenting, so that the closing tag lines up with its opening one. The
        // stack must not be empty here.
        open_.pop_back();
        Indent();
        text_ += "</";
        text_ += tag;
        text_ += ">\n";
    }

    // Moves the text out, so it is the last call on a writer, once every element is closed.
    std::string Take() { return std::move(text_); }

private:
    void Indent() { text_.append(2 * open_.size(), ' '); }

    void Start(std::string_view tag, const Attributes& attributes) {
        Indent();
        text_ += '<';
        text_ += tag;
        // IDs count up from 1 in document order, elements with and without children alike: the
        // root gets 1, the header 2, the first station 3.
        Append("ID", std::to_string(nextId_++));
        for (const auto& [name, value] : attributes) {
            Append(name, value);
        }
    }

    // The generated values hold no character that would need escaping.
    void Append(std::string_view name, std::string_view value) {
        text_ += ' ';
        text_ += name;
        text_ += "=\"";
        text_ += value;
        text_ += '"';
    }

    std::string text_;
    // Views, not copies: a tag must outlive its element, which the string literals passed here do.
    std::vector<std::string_view> open_;
    int nextId_ = 1;
};

// Hundredths written as the document stores numbers: decimal comma, two decimals.
std::string Decimal(std::int64_t hundredths) {
    // 25137 gives "251,37"; 1005 has 5 cents and needs the extra zero to give "10,05" instead of
    // "10,5". Meant for values of zero or more, as all callers pass.
    const std::int64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ",0" : ",") + std::to_string(cents);
}

struct Day {
    int month;
    int day;
};

// The days of the year in calendar order, 365 or 366 of them, so that an index into the list is
// the day of the year counted from 0.
std::vector<Day> DaysOf(int year) {
    std::vector<Day> days;
    for (unsigned month = 1; month <= 12; ++month) {
        const auto last =
            (std::chrono::year{year} / std::chrono::month{month} / std::chrono::last).day();
        for (unsigned day = 1; day <= static_cast<unsigned>(last); ++day) {
            days.push_back({static_cast<int>(month), static_cast<int>(day)});
        }
    }
    return days;
}

// Made-up but varying measurements, fixed by station and row so that every run writes the same
// file.
class Station {
public:
    // Even indexes are wells, odd ones springs, so the first station is a well.
    explicit Station(int index) : index_(index), well_(index % 2 == 0) {}

    int Kind() const { return well_ ? 4110 : 1230; }
    bool IsWell() const { return well_; }

    std::string Kennzahl() const {
        // The 64-bit factor keeps the product from overflowing an int: index 0 gives
        // 4110793400001. The index only fills the last five digits, up to 99,998.
        return std::to_string(Kind() * std::int64_t{1'000'000'000} + 7934 * 100'000 + index_ + 1);
    }

    std::string Name() const {
        return (well_ ? "Brunnen " : "Quelle ") + std::to_string(index_ + 1);
    }

    std::string Height() const { return Decimal(25'000 + (index_ * 137) % 10'000); }

    // m3/d of the given day of the year.
    std::int64_t Withdrawal(int dayOfYear) const {
        // Hundredths between 500,00 and 1999,99; station 1 on day 1 gives 50,000 + 112,648,
        // written as 1626,48.
        return 50'000 + (index_ * 7'919 + dayOfYear * 104'729) % 150'000;
    }

    // The quantities of this kind of station for one row; seed tells the rows apart.
    void AddQuantities(Attributes& row, std::int64_t withdrawal, int seed) const {
        // Must stay the first quantity added, as WriteStation overwrites it by its position in the
        // row.
        row.emplace_back("mg_Entn", Decimal(withdrawal));
        const std::int64_t level = 1'000 + (seed * 31 + index_ * 17) % 800;
        if (well_) {
            // The same height as the station's first measuring point, which is how a row names
            // that point.
            row.emplace_back("mph", Height());
            row.emplace_back("mg_WiR", Decimal(level));
            row.emplace_back("mg_Wabg", Decimal(level + 350));
            row.emplace_back("mg_WabgQF", Decimal(withdrawal / 24));
        } else {
            row.emplace_back("mg_QS", Decimal(withdrawal / 86 + 3));
            row.emplace_back("mg_WT", Decimal(800 + (seed * 13 + index_) % 600));
        }
    }

private:
    int index_;
    bool well_;
};

// Leaves the header element open: the stations are written inside it, and GenerateLargeReport
// closes it.
void WriteKopf(IndentedXml& xml, int year) {
    xml.Open("kopf", {{"schnittstellenversion", "1.0"},
                      {"beobachtungsjahr", std::to_string(year)},
                      {"auftraggeber", "B"},
                      {"anlass", "1m101"},
                      {"empfaenger", "Landesamt fuer Umwelt"},
                      {"betreff", "Jahresbericht Wasserentnahme"},
                      {"objektart", "WVA"},
                      {"objektname", "Wasserversorgung Musterstadt"},
                      {"betreiber", "Stadtwerke Musterstadt GmbH"}});
}

// The first point is the one the daily rows name; each further one lies a hundredth higher and
// was surveyed a day earlier.
void WritePoints(IndentedXml& xml, const Station& station, int year, int count) {
    const std::vector<Day> days = DaysOf(2001); // no 29 February in any year
    xml.Open("messpunkte");
    xml.Element("mp", {{"art", "0k001"},
                       {"hoehe", station.Height()},
                       {"gem_am", "15.03." + std::to_string(year - 1)}});
    for (int k = 1; k < count; ++k) {
        const auto earlier = static_cast<std::size_t>(k - 1);
        // Walks back from 31 December and starts over after 365 points, a year earlier each time.
        // For 2023, point 1 is dated 31.12.2021 and point 366 is dated 31.12.2020. The first
        // point's date lies in the year before the report, so no two dates coincide.
        const Day& day = days[days.size() - 1 - earlier % days.size()];
        const int surveyed = year - 2 - static_cast<int>(earlier / days.size());
        xml.Element("mp", {{"art", "0k001"},
                           {"hoehe", Decimal(60'000 + k)},
                           {"gem_am", std::to_string(day.day) + '.' + std::to_string(day.month) +
                                          '.' + std::to_string(surveyed)}});
    }
    xml.Close();
}

void WriteStation(IndentedXml& xml, const Station& station, int year, const std::vector<Day>& days,
                  const ReportShape& shape) {
    std::vector<std::int64_t> daily(days.size());
    // Indexed by the month itself, 1 to 12; slot 0 stays unused.
    std::array<std::int64_t, 13> monthly{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        daily[i] = station.Withdrawal(static_cast<int>(i));
        monthly[days[i].month] += daily[i];
    }

    xml.Open("messstelle", {{"kennzahl", station.Kennzahl()},
                            {"name", station.Name()},
                            {"wga", "Wassergewinnungsanlage Nord"}});
    if (station.IsWell()) {
        WritePoints(xml, station, year, shape.pointsPerWell);
    }

    xml.Open("monatswerte");
    for (int month = 1; month <= 12; ++month) {
        Attributes row{{"m", std::to_string(month)}};
        // The month's sum is the withdrawal, while the month number as seed varies the other
        // quantities.
        station.AddQuantities(row, monthly[month], month);
        xml.Element("mw", row);
    }
    xml.Close();

    if (shape.dailyValues) {
        xml.Open("tageswerte");
        for (std::size_t i = 0; i < days.size(); ++i) {
            Attributes row{{"m", std::to_string(days[i].month)},
                           {"t", std::to_string(days[i].day)}};
            station.AddQuantities(row, daily[i], static_cast<int>(i));
            if (shape.badDailyValues) {
                // Only the text in the daily row changes; the sums and the maximum still come from
                // the numbers in daily.
                row[2].second = "n.v."; // the withdrawal, the first quantity after month and day
            }
            xml.Element("mw", row);
        }
        xml.Close();
    }

    xml.Open("jahreswerte");
    // The 64-bit zero also sets the type in which the sum is added up.
    xml.Element(
        "mw", {{"mg_Entn", Decimal(std::accumulate(daily.begin(), daily.end(), std::int64_t{0}))}});
    xml.Close();

    // On equal values the earliest day wins. The list is never empty, as every year has days.
    const auto largest = std::max_element(daily.begin(), daily.end()) - daily.begin();
    xml.Open("max_tageswerte");
    xml.Element("mw", {{"mg_Entn", Decimal(daily[largest])},
                       {"t", std::to_string(days[largest].day)},
                       {"m", std::to_string(days[largest].month)}});
    xml.Close();

    xml.Close();
}

} // namespace

std::string GenerateLargeReport(int stations, int year, const ReportShape& shape) {
    const std::vector<Day> days = DaysOf(year);
    IndentedXml xml;
    xml.Open("quantitative_messdaten", {{"AppInfo", "TAVIR quantitativ"}, {"AppVersion", "1.0.0"}});
    WriteKopf(xml, year);
    for (int index = 0; index < stations; ++index) {
        WriteStation(xml, Station(index), year, days, shape);
    }
    // The first Close ends the header left open by WriteKopf, the second the root. With no
    // stations the report is just these two elements.
    xml.Close();
    xml.Close();
    return xml.Take();
}

} // namespace tavir
