// Report and diagram pages printed to PDF, as "--report ... .pdf", "Als PDF speichern" and the
// printer get them, and read back the way a reader sees the paper: where the charts lie on which
// page, what a flat series looks like, in which order the rows come, how wide the tables are and
// in which font.

#include "DiagramPages.h"
#include "PrintedPdf.h"
#include "reports/ReportPrinting.h"
#include "reports/StationPages.h"
#include "reports/StationStore.h"

#include <QColor>
#include <QDate>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <string>

namespace tavir {
namespace {

// A report of the year 2023 with the given header attributes (name and company) and stations.
XmlDocument Report(const std::string& stations,
                   const std::string& header = R"(objektname="Anlage Nord" betreiber="Werk")") {
    const std::string text =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2023" auftraggeber="E"
 anlass="1m100" empfaenger="Amt" betreff="Jahresbericht" )" +
        header + ">" + stations + "</kopf></quantitative_messdaten>";
    XmlDocument data;
    EXPECT_TRUE(LoadXmlBytes(data, text));
    return data;
}

// A well (ID 3) with a value of each of the given quantities in every month.
std::string WellWithMonthlyValues(const std::vector<std::string>& quantities,
                                  const std::string& remark = {}) {
    std::string rows;
    for (int month = 1; month <= 12; ++month) {
        rows += R"(<mw m=")" + std::to_string(month) + '"';
        for (const std::string& quantity : quantities) {
            rows += ' ' + quantity + R"(=")" + std::to_string(10 + month) + '"';
        }
        rows += "/>";
    }
    return R"(<messstelle ID="3" kennzahl="4110793400001" name="Brunnen" wga="Werk" bemerkung=")" +
           remark + R"("><monatswerte>)" + rows + "</monatswerte></messstelle>";
}

// Charts of a printed page set: each lies whole on its page, none over another, each as high
// as drawn (80 mm, or 120 mm for the level comparison).
void ExpectChartsWholeAndApart(const PrintedPdf& pdf, std::size_t charts, double heightInMm) {
    const std::vector<PdfImage> images = pdf.Images();
    ASSERT_EQ(images.size(), charts);
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE("chart " + std::to_string(i + 1) + " on page " +
                     std::to_string(images[i].page));
        EXPECT_GE(images[i].top, 0);
        EXPECT_LE(images[i].bottom(), images[i].pageHeight);
        EXPECT_NEAR(images[i].heightInMm(), heightInMm, 2);
        if (i > 0 && images[i - 1].page == images[i].page) {
            EXPECT_GE(images[i].top, images[i - 1].bottom());
        }
    }
    EXPECT_GT(images.back().page, 1) << "the fixture is meant to cross a page break";
    // What a chart moved to the next page leaves below the last one on its page stays blank.
    for (std::size_t i = 0; i + 1 < images.size(); ++i) {
        if (images[i + 1].page != images[i].page) {
            SCOPED_TRACE("below the last chart of page " + std::to_string(images[i].page));
            constexpr int kDpi = 100;
            const QImage page = pdf.Page(images[i].page, kDpi);
            const int below =
                static_cast<int>((images[i].bottom() / images[i].pageHeight) * page.height()) +
                kDpi / 10;
            int ink = 0;
            for (int y = below; y < page.height(); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    ink += QColor(page.pixel(x, y)).lightness() < 250 ? 1 : 0;
                }
            }
            EXPECT_EQ(ink, 0);
        }
    }
}

TEST(PrintedPages, ChartsNeverSplitNorOverlapAtAPageBreak) {
    struct Case {
        const char* what;
        std::vector<std::string> quantities;
    };
    const Case cases[] = {
        {"four charts", {"mg_Entn", "mph", "mg_WiR", "mg_Wabg"}},
        {"three charts", {"mg_Entn", "mph", "mg_WiR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedPdf pdf(
            RenderPage(Report(WellWithMonthlyValues(c.quantities)), "Diagramm - Monatswerte", 3));
        ExpectChartsWholeAndApart(pdf, c.quantities.size(), 80);
    }
    // A long remark pushes the level comparison's one large chart past the first page.
    std::string remark;
    for (int i = 0; i < 400; ++i) {
        remark += "Bemerkung ";
    }
    const PrintedPdf comparison(
        RenderPage(Report(WellWithMonthlyValues({"mg_WiR", "mg_Wabg"}, remark)),
                   "Diagramm - Monatswerte (Wasserstandvergleich)", 3));
    ExpectChartsWholeAndApart(comparison, 1, 120);
}

// 412,30 on every day of the year: the mean is that value, and the axis scales itself around
// it, so the line and its mean lie on one another in the middle of the chart.
TEST(PrintedPages, FlatDailySeriesHasItsMeanOnTheData) {
    std::string days;
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= lengths[month - 1]; ++day) {
            days += R"(<mw m=")" + std::to_string(month) + R"(" t=")" + std::to_string(day) +
                    R"(" mph="412,30"/>)";
        }
    }
    const PrintedPdf pdf(RenderPage(
        Report(R"(<messstelle ID="3" kennzahl="4110793400001" name="Brunnen"><tageswerte>)" + days +
               "</tageswerte></messstelle>"),
        "Diagramm - Tageswerte", 3));
    const QImage chart = pdf.DrawnImage(1);
    ASSERT_FALSE(chart.isNull());
    // Rows of the chart that hold the line (dark blue) and its mean (red).
    int lineTop = chart.height(), lineBottom = -1, meanTop = chart.height(), meanBottom = -1;
    for (int y = 0; y < chart.height(); ++y) {
        for (int x = 0; x < chart.width(); ++x) {
            const QColor colour(chart.pixel(x, y));
            if (colour.red() < 40 && colour.green() < 40 && std::abs(colour.blue() - 139) < 40) {
                lineTop = std::min(lineTop, y);
                lineBottom = std::max(lineBottom, y);
            } else if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) {
                meanTop = std::min(meanTop, y);
                meanBottom = std::max(meanBottom, y);
            }
        }
    }
    ASSERT_GE(lineBottom, 0);
    ASSERT_GE(meanBottom, 0);
    EXPECT_GE(meanTop, lineTop - 2);
    EXPECT_LE(meanBottom, lineBottom + 2);
    const double middle = (lineTop + lineBottom) / 2.0 / chart.height();
    EXPECT_GT(middle, 0.25);
    EXPECT_LT(middle, 0.75);
}

TEST(PrintedPages, MeasuringPointsInTheOrderOfDateAndTime) {
    const PrintedPdf pdf(RenderPage(Report(R"(<messstelle ID="3" kennzahl="4110793400001">
<messpunkte>
<mp art_text="M5" gem_am="2.1.2022 12:00" hoehe="1"/>
<mp art_text="M2" gem_am="1.1.2022" hoehe="1"/>
<mp art_text="M4" gem_am="2.1.2022 8:30" hoehe="1"/>
<mp art_text="M1" gem_am="31.12.2021" hoehe="1"/>
<mp art_text="M3" gem_am="02.01.2022" hoehe="1"/>
</messpunkte></messstelle>)"),
                                    "Report - Messpunkte", -1));
    const QString text = pdf.Text();
    qsizetype previous = -1;
    for (const char* point : {"M1", "M2", "M3", "M4", "M5"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(point));
        EXPECT_GT(at, previous) << point;
        previous = at;
    }
}

// Rows of pixels above the foot margin of a printed page that are mostly the cells' grey
// (#DCDCDC) below the page's last ink: a band the table left before a page break.
int GreyBandBelowLastRow(const QImage& page) {
    const int footMargin = page.height() * 12 / 297;
    int grey = 0;
    for (int y = page.height() - footMargin - 2; y > 0; --y) {
        int ink = 0;
        int cellGrey = 0;
        for (int x = 0; x < page.width(); ++x) {
            const int lightness = QColor(page.pixel(x, y)).lightness();
            ink += lightness < 150 ? 1 : 0;
            cellGrey += lightness >= 210 && lightness <= 228 ? 1 : 0;
        }
        if (ink > 0) {
            break;
        }
        grey += cellGrey > page.width() / 4 ? 1 : 0;
    }
    return grey;
}

// Stations of the monthly report, their blocks made taller one after another by a remark, so
// that page breaks fall on every part of a block: no row is cut between pages (the two-line
// headings of the annual values stay whole), a station's block stays on one page together with
// its table's head and first row, and no table leaves a grey band at a page's foot.
TEST(PrintedPages, RowsAndStationBlocksNeverBreak) {
    std::string stations;
    std::string remark;
    for (int id = 1; id <= 14; ++id) {
        remark += "Bemerkung zur Messstelle ";
        std::string rows;
        for (int month = 1; month <= 12; ++month) {
            rows += R"(<mw m=")" + std::to_string(month) + R"(" mg_Entn="1200,5"/>)";
        }
        stations +=
            R"(<messstelle ID=")" + std::to_string(id) +
            R"(" kennzahl="4110793400001" name="Brunnen" wga="Werk" bemerkung=")" + remark +
            R"("><jahreswerte><mw mg_Entn="14406"/></jahreswerte><max_tageswerte><mw m="1" t="5" mg_Entn="50"/></max_tageswerte><monatswerte>)" +
            rows + "</monatswerte></messstelle>";
    }
    const PrintedPdf pdf(RenderPage(Report(stations), "Report - Monatswerte", -1));
    const int pages = pdf.PageCount();
    ASSERT_GE(pages, 5) << "the fixture is meant to run over pages";
    int blocks = 0;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const QString text = pdf.PageText(page);
        const qsizetype here = text.count(QStringLiteral("Lfd. Nr. der Messstelle"));
        blocks += static_cast<int>(here);
        for (const char* part :
             {"Wassergewinnungsanlage:", "Jahresentnahme", "Max. Tagesentnahme",
              "(m³/d):", "Berechnete Summe d. monatl. Entn. mit", "Tageswerten (m³)", "\nJan\n"}) {
            EXPECT_EQ(text.count(QString::fromUtf8(part)), here) << part << "\n"
                                                                 << text.toStdString();
        }
        if (page < pages) {
            EXPECT_LE(GreyBandBelowLastRow(pdf.Page(page, 50)), 1);
        }
    }
    EXPECT_EQ(blocks, 14);
}

// Long words without blanks wrap inside their cells: every table keeps its 165 mm, nothing is
// cut off at the page's edge.
TEST(PrintedPages, LongWordsWrapAndTablesKeepThePageWidth) {
    std::string word;
    for (int i = 0; i < 8; ++i) {
        word += "Wasserversorgungsanlage";
    }
    const XmlDocument data = Report(WellWithMonthlyValues({"mg_Entn"}, "Bemerkung" + word),
                                    R"(objektname=")" + word + R"(" betreiber="Werk)" + word + '"');
    for (const char* report : {"Report - Monatswerte", "Diagramm - Monatswerte"}) {
        SCOPED_TRACE(report);
        const PrintedPdf pdf(RenderPage(data, report, 3));
        QString text = pdf.Text();
        EXPECT_TRUE(text.contains(QStringLiteral("Anlass der Messung")));
        EXPECT_TRUE(text.contains(QStringLiteral("Anzahl der Messstellen")));
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(text.contains(QString::fromStdString("Werk" + word)));
        EXPECT_TRUE(text.contains(QString::fromStdString("Bemerkung" + word)));
        EXPECT_NEAR(pdf.WidestLineInMm(1), 165, 1);
    }
}

// Arial comes as Liberation Sans, with Arial's widths, as the tables were measured for; the
// sentence for stations that are not wells too.
TEST(PrintedPages, PagesAreSetInArialsWidths) {
    const PrintedPdf report(
        RenderPage(Report(WellWithMonthlyValues({"mg_Entn"})), "Report - Monatswerte", -1));
    EXPECT_NEAR(report.WidestLineInMm(1), 165, 1);
    const PrintedPdf spring(
        RenderPage(Report(R"(<messstelle ID="4" kennzahl="1230793400002" name="Quelle"/>)"),
                   "Diagramm - Monatswerte (Wasserstandvergleich)", 4));
    EXPECT_TRUE(spring.Text().contains(QStringLiteral("ausschließlich für Messstellen 4110")));
    for (const PrintedPdf* pdf : {&report, &spring}) {
        const QString fonts = pdf->Fonts();
        EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
        EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();
    }
}

// Wells (IDs 1 to count) with a withdrawal on every day of 2023: each daily table runs over
// several pages.
std::string WellsWithDailyValues(int count) {
    std::string rows;
    for (QDate date(2023, 1, 1); date.year() == 2023; date = date.addDays(1)) {
        rows += R"(<mw m=")" + std::to_string(date.month()) + R"(" t=")" +
                std::to_string(date.day()) + R"(" mg_Entn="12,5"/>)";
    }
    std::string wells;
    for (int id = 1; id <= count; ++id) {
        wells += R"(<messstelle ID=")" + std::to_string(id) + R"(" kennzahl="411079340000)" +
                 std::to_string(id) + R"(" name="Brunnen" wga="Werk"><tageswerte>)" + rows +
                 "</tageswerte></messstelle>";
    }
    return wells;
}

// The page of daily values over data, self-contained and marked for printing in parts.
std::string DailyValuesPage(const XmlDocument& data) {
    return MakeSelfContained(RenderPage(data, "Report - Tageswerte", -1, 1), TAVIR_PROGRAM_FOLDER);
}

// What the printed document says, in its order: the stations' headings and every date.
QStringList StationsAndDates(const QString& text) {
    static const QRegularExpression said(
        QStringLiteral(R"(Messstelle/Wasserfassung:\s*\d+|\d\d\.\d\d\.2023)"));
    QStringList found;
    for (auto match = said.globalMatch(text); match.hasNext();) {
        found += match.next().captured().simplified();
    }
    return found;
}

// Paper reads like a document: a long table repeats its column headings on every page, and
// every page names the file (or "unbenannt"), the date and "Seite N von M" in its foot.
TEST(PrintedPages, EveryPageHasTheTableHeadingsAndItsFoot) {
    const XmlDocument data = Report(WellsWithDailyValues(1));
    const std::string page = DailyValuesPage(data);
    const struct {
        QString fileName;
        QString shownName;
    } cases[] = {
        {QStringLiteral("/daten/Bericht Nord.quant"), QStringLiteral("Bericht Nord.quant")},
        {QString(), QStringLiteral("unbenannt")},
    };
    for (const auto& test : cases) {
        const PrintedPdf pdf(
            PrintReport(
                page, data, test.fileName, [](int, int) { return true; }, QDate(2026, 3, 9))
                .pdf);
        const int pages = pdf.PageCount();
        ASSERT_GE(pages, 3) << "the fixture is meant to run over pages";
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const QString text = pdf.PageText(page);
            EXPECT_TRUE(text.contains(QStringLiteral("Datum"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Entnahme"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(pages)));
            EXPECT_TRUE(text.contains(test.shownName));
            EXPECT_TRUE(text.contains(QStringLiteral("09.03.2026")));
            // The foot lies over the page without hiding the table.
            const QImage picture = pdf.Page(page, 20);
            int ink = 0;
            for (int y = picture.height() / 5; y < picture.height() * 4 / 5; ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    ink += QColor(picture.pixel(x, y)).lightness() < 200 ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 500);
        }
    }
}

// The words of a page's text, in an order of their own: the head of a table that goes on may
// be drawn in another order than where it begins.
QStringList Words(const QString& text) {
    QStringList words =
        text.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// A report printed in parts reads as the one printed at once, page for page: each part begins
// where the page before it ended, in the middle of a table too, so no page ends half empty
// where a part ends; the pages are counted across the parts.
TEST(PrintedPages, PrintedInPartsThePagesAreThoseOfOnePiece) {
    const XmlDocument data = Report(WellsWithDailyValues(4));
    const std::string page = DailyValuesPage(data);
    // The progress as "done/total" after each step.
    const auto printed = [&](std::size_t partBytes, QStringList& steps) {
        const PrintedReport report = PrintReport(
            page, data, QStringLiteral("Bericht.quant"),
            [&](int done, int total) {
                steps += QStringLiteral("%1/%2").arg(done).arg(total);
                return true;
            },
            QDate(2026, 3, 9), partBytes);
        // The links by which the parts were joined are gone.
        EXPECT_FALSE(report.pdf.contains("/Annots"));
        return PrintedPdf(report.pdf);
    };
    QStringList wholeSteps;
    QStringList partSteps;
    const PrintedPdf whole = printed(page.size() * 2, wholeSteps);
    // Every station is larger than a byte: a part for each, and more where one begins inside.
    const PrintedPdf parts = printed(1, partSteps);
    EXPECT_EQ(wholeSteps.join(u' '), QStringLiteral("1/3 2/3 3/3"));
    // Step after step, the total never shrinking, to the end.
    ASSERT_GE(partSteps.size(), 9);
    EXPECT_EQ(partSteps.back(), QStringLiteral("%1/%1").arg(partSteps.size()));
    for (qsizetype i = 1; i < partSteps.size(); ++i) {
        EXPECT_EQ(partSteps[i].section(u'/', 0, 0).toInt(), i + 1);
        EXPECT_GE(partSteps[i].section(u'/', 1).toInt(), partSteps[i - 1].section(u'/', 1).toInt());
    }

    EXPECT_EQ(StationsAndDates(parts.Text()).count(QStringLiteral("31.12.2023")), 4);
    const int pages = whole.PageCount();
    ASSERT_GE(pages, 20) << "the fixture is meant to make several parts of several pages";
    ASSERT_EQ(parts.PageCount(), pages);
    for (int number = 1; number <= pages; ++number) {
        SCOPED_TRACE("page " + std::to_string(number));
        const QString text = parts.PageText(number);
        EXPECT_EQ(Words(text), Words(whole.PageText(number)));
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(number).arg(pages)));
        // The report's heading and header table come once, on the first page.
        EXPECT_EQ(text.contains(QStringLiteral("Messdaten - Tageswerte")), number == 1);
    }
}

// "--report" prints a report of all stations from the stations held apart, the page of a part
// made from those it needs: the pages are those of the page made at once, numbered stations, their
// count in the header and the breaks asked for by p_Seitenumbruch included.
TEST(PrintedPages, PrintedStationByStationThePagesAreThoseOfOnePiece) {
    const struct {
        const char* report;
        int pageBreak;
        std::size_t partBytes;
    } cases[] = {
        {"Report - Tageswerte", 0, 1},
        {"Report - Monatswerte", 1, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.report);
        const XmlDocument data =
            Report(WellsWithDailyValues(3) + WellWithMonthlyValues({"mg_Entn"}));
        ReportParameters parameters = PageParameters(-1, 1);
        parameters.p_Seitenumbruch = test.pageBreak;
        const auto print = [&](const PagesOfStations& pages) {
            return PrintedPdf(PrintReport(
                                  pages, data, QString(), [](int, int) { return true; },
                                  QDate(2026, 3, 9), test.partBytes)
                                  .pdf);
        };
        std::string page =
            MakeSelfContained(RenderPage(data, test.report, parameters), TAVIR_PROGRAM_FOLDER);
        const PrintedPdf whole = print({1, [&](int, int) { return std::move(page); }});
        XmlDocument held = Report(WellsWithDailyValues(3) + WellWithMonthlyValues({"mg_Entn"}));
        StationStore stations;
        stations.Hold(held);
        const PrintedPdf parts =
            print(StationPages(stations, ShippedReference(), *FindReport(test.report), parameters,
                               TAVIR_PROGRAM_FOLDER));
        const int pages = whole.PageCount();
        ASSERT_GE(pages, test.pageBreak ? 4 : 15) << "the fixture is meant to run over pages";
        ASSERT_EQ(parts.PageCount(), pages);
        for (int number = 1; number <= pages; ++number) {
            SCOPED_TRACE("page " + std::to_string(number));
            EXPECT_EQ(Words(parts.PageText(number)), Words(whole.PageText(number)));
        }
    }
}

// A stop asked for after a step ends printing there: no document, and no further step.
TEST(PrintedPages, PrintingStopsWhenTheProgressSaysSo) {
    const XmlDocument data = Report(WellsWithDailyValues(3));
    for (const int stopAfter : {1, 4, 7}) {
        SCOPED_TRACE("stop after step " + std::to_string(stopAfter));
        int last = 0;
        const PrintedReport printed = PrintReport(
            DailyValuesPage(data), data, QString(),
            [&](int done, int) {
                last = done;
                return done < stopAfter;
            },
            QDate(2026, 3, 9), 1);
        EXPECT_TRUE(printed.cancelled);
        EXPECT_TRUE(printed.pdf.isEmpty());
        EXPECT_EQ(last, stopAfter);
    }
}

// The program run as "--report" on a data file in a folder of its own, without a desktop.
class ReportCommand {
public:
    ReportCommand(const XmlDocument& data, const QString& report) {
        const QString input = folder.filePath(QStringLiteral("bericht.quant"));
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XmlFileBytes(data).c_str());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A desktop session has its private runtime folder; without one Qt says so.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        program.setReadChannel(QProcess::StandardError);
        program.start(QStringLiteral(TAVIR_PROGRAM), {QStringLiteral("--report"), report, input,
                                                      QStringLiteral("--ziel"), target});
    }

    QTemporaryDir runtime;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("bericht.pdf"));
    QProcess program;
};

// "--report" prints without graphics hardware; standard error holds its progress, each line a
// step further, and nothing of what the browser component has to say about the lack of it.
TEST(PrintedPages, ReportCommandShowsItsProgressOnStandardError) {
    ReportCommand run(Report(WellWithMonthlyValues({"mg_Entn"})),
                      QStringLiteral("Diagramm - Monatswerte"));
    ASSERT_TRUE(run.program.waitForFinished(120000));
    EXPECT_EQ(run.program.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(run.program.readAllStandardError()),
              QStringLiteral("Das PDF-Dokument wird erzeugt... 33 %\n"
                             "Das PDF-Dokument wird erzeugt... 66 %\n"
                             "Das PDF-Dokument wird erzeugt... 100 %\n"));
    EXPECT_TRUE(QFile::exists(run.target));
}

// Ctrl+C or a request to terminate while "--report" prints: the target stays as it was, and
// nothing else is left in its folder.
TEST(PrintedPages, ReportCommandStoppedWritesNothing) {
    const XmlDocument data = Report(WellsWithDailyValues(4));
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "target exists" : "no target");
        ReportCommand run(data, QStringLiteral("Report - Tageswerte"));
        if (targetExists) {
            QFile old(run.target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        // Stopped once the first step is done.
        while (!run.program.canReadLine() && run.program.state() != QProcess::NotRunning) {
            run.program.waitForReadyRead(1000);
        }
        run.program.terminate();
        ASSERT_TRUE(run.program.waitForFinished(120000));
        EXPECT_EQ(run.program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.program.exitCode(), 1);
        EXPECT_TRUE(run.program.readAllStandardError().endsWith(
            "Das Erzeugen des PDF-Dokuments wurde abgebrochen.\n"));
        QStringList expected{QStringLiteral("bericht.quant")};
        if (targetExists) {
            QFile old(run.target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "alt");
            expected.prepend(QStringLiteral("bericht.pdf"));
        }
        EXPECT_EQ(QDir(run.folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  expected);
    }
}

} // namespace
} // namespace tavir
