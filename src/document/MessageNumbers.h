/*
 * Gives the numbers of the program's messages names that code can use in place of bare literals.
 * The constants hold nothing but the number; wording and placeholders stand in the string table,
 * where the same number is written again as a literal, so a number changed here has to change
 * there too. The compiler does not compare a constant with the text it leads to. The placeholders
 * follow printf notation, and their count, order and type differ from text to text, so giving a
 * name another number can also change which arguments its text needs.
 */
#pragma once

// The numbers of the string table's messages (document/MessageTexts.cpp) by name, so that each
// number is written once. Grouped by the room that uses them (a number several rooms use stands
// with the lowest: document/, check/, exchange/, reports/, app/, batch/, ui/), ascending within
// a group.
namespace tavir::message {

// document/: the report file and its header attributes
inline constexpr int kAppInfoText = 103; // the program's name, also stored in every report
inline constexpr int kFileFormatInvalid = 202;
// Takes three versions: the one that wrote the file, the one of the running program, and the
// lowest one that can load the file.
inline constexpr int kNewerProgramVersion = 215;
inline constexpr int kSchnittstellenversionFehlt = 1014;
// Quotes the rejected attribute value, while the text for the missing attribute has no
// placeholder. The pair for objektart below is built the same way.
inline constexpr int kSchnittstellenversionUngueltig = 1015;
inline constexpr int kObjektartFehlt = 1016;
inline constexpr int kObjektartUngueltig = 1017;

// document/: reading, limiting and saving XML files and stylesheets
inline constexpr int kXmlResourceFailed = 217;
inline constexpr int kFileLoadFailed = 224;
inline constexpr int kSaveFailed = 5001;
inline constexpr int kNoSystemText = 5002;
// Takes the file name and the limit as a whole number of megabytes. A limit held in bytes has to
// be divided before it goes into the text, so 64 * 1024 * 1024 is passed as 64.
inline constexpr int kReportFileTooLarge = 5005;
inline constexpr int kInterfaceFileTooLarge = 5012;
inline constexpr int kDeclaresEntitiesOrAttributes = 5013;
inline constexpr int kTooManyAttributes = 5014;
inline constexpr int kNotARegularFile = 5015;
inline constexpr int kStylesheetFaulty = 5100;
inline constexpr int kTransformFailed = 5101;
inline constexpr int kFolderNotOwn = 5727;
// Takes the file name and the factor by which the memory needed may exceed the file's size. Its
// counterpart for writing, kTreeTooLarge, takes the factor alone, so the two cannot be swapped
// without changing the arguments.
inline constexpr int kTreeTooLargeToOpen = 6137;
// The size meant here leaves out the IDs and indentation of the file, whereas
// kWrittenTooLargeOnDisk speaks of the full size. A file can therefore be under the first limit
// and over the second.
inline constexpr int kWrittenTooLarge = 6138;
// The count in this text leaves out the element's ID, unlike kTooManyAttributes, which counts what
// an opened file carries. A limit of 100 here allows 100 attributes and the ID.
inline constexpr int kWrittenTooManyAttributes = 6139;
inline constexpr int kTreeTooLarge = 6140; // of a file about to be written
inline constexpr int kWrittenTooLargeOnDisk = 6141;
// A frame for another text: line, column, then the reason. With 3, 7 and the text of
// kNotWellFormed it reads "Zeile 3, Spalte 7: Die Datei ist kein wohlgeformtes XML."
inline constexpr int kParsePosition = 6200;
inline constexpr int kNoXmlElement = 6201;
inline constexpr int kElementNotClosed = 6202;
inline constexpr int kEndsInElement = 6203;
inline constexpr int kContentAfterRoot = 6204;
inline constexpr int kCharacterNotAllowed = 6205;
inline constexpr int kUnknownEncoding = 6206;
// The placeholder counts millions of characters, so a limit of 10,000,000 is passed as 10.
inline constexpr int kTextTooLong = 6207;
inline constexpr int kNotWellFormed = 6208;
inline constexpr int kTagNotEnded = 6209;
// The first of three outcomes of a save that overwrites a file in place. Here the old content
// could not be kept beforehand and nothing was written; the placeholder takes the reason. With
// kOldContentPutBack the file holds its old content again. With kOldContentKeptAt it may be
// incomplete, and the placeholder takes the path where the old content lies.
inline constexpr int kOldContentNotKept = 6210;
inline constexpr int kOldContentPutBack = 6211;
inline constexpr int kOldContentKeptAt = 6212;

// document/: values, annual totals and the template for the next year
inline constexpr int kJahresentnahmeUebernehmen = 332;
// Takes the name of the quantity, the value and its date. The annual counterpart
// kJahresentnahmeUebernehmen has no date, so it takes one argument fewer.
inline constexpr int kMaxTagesentnahmeUebernehmen = 333;
inline constexpr int kKeineTageswerte = 334;
inline constexpr int kKeineMesswerte = 335;
inline constexpr int kKennzahlObjektartUngueltig = 1010;
inline constexpr int kKennzahlTk25Ungueltig = 1011;
inline constexpr int kKennzahlLfdNummerUngueltig = 1012;
inline constexpr int kKennzahlFormUngueltig = 1013;
inline constexpr int kMonatswertKeineZahl = 5400;
// Takes the value and its date and speaks of the annual total. kTageswertKeineZahlFuerMaximum
// takes the same two but speaks of the daily maximum, so the choice depends on which calculation
// was stopped.
inline constexpr int kTageswertKeineZahl = 5401;
inline constexpr int kTageswertKeineZahlFuerMaximum = 5402;
inline constexpr int kJahrFehlt = 5900;
inline constexpr int kJahrUngueltig = 5901;

// check/: findings of the plausibility check
inline constexpr int kBeobachtungsjahrFehlt = 1000;
inline constexpr int kBeobachtungsjahrUngueltig = 1001;
inline constexpr int kAuftraggeberFehlt = 1002;
inline constexpr int kAnlassFehlt = 1003;
inline constexpr int kEmpfaengerFehlt = 1004;
inline constexpr int kObjektnameFehlt = 1005;
inline constexpr int kBetreiberFehlt = 1006;
inline constexpr int kKeineMessstelle = 1100;
inline constexpr int kMessstelleKennzahlUngueltig = 1101;
inline constexpr int kMessstelleMehrfach = 1102;
inline constexpr int kMesspunktArtFehlt = 1200;
inline constexpr int kMesspunktArtUngueltig = 1201;
inline constexpr int kSonstigesNurBeiSonstiges = 1202;
inline constexpr int kMesspunktFehlt = 1203;
// Each "%.*f" takes two arguments, an int for the decimals and then a double. The full list is the
// value as text, decimals, lower bound, decimals, upper bound: with "7", 2, 0.0, 2, 5.0 the range
// reads "zwischen 0.00 und 5.00". A missing decimals argument would shift those behind it.
inline constexpr int kMesspunktAusserhalb = 1204;
inline constexpr int kEinmessungFehlt = 1205;
inline constexpr int kEinmessungUngueltig = 1206;
inline constexpr int kEinmessungNachJahr = 1207;
inline constexpr int kEinmessungMehrfach = 1208;
// Concerns the measuring point that stands with a measured value and gives no range.
// kMesspunktAusserhalb is the text that names the allowed bounds.
inline constexpr int kMesspunktUngueltig = 1300;
// Takes two texts, the value and the quantity, before the two pairs of decimals and bound. That is
// one text more than kMesspunktAusserhalb has.
inline constexpr int kMesswertAusserhalb = 1301;
inline constexpr int kDatumUngueltig = 1302;
inline constexpr int kDatumMehrfach = 1303;
// Takes the date of the value, then the day the point was measured in, then the measuring point.
// All three are texts, so the compiler would not notice a swapped order.
inline constexpr int kDatumVorEinmessung = 1304;
inline constexpr int kTageswertFehlt = 1305;
inline constexpr int kMonatswertFehlt = 1306;
inline constexpr int kMonatUngueltig = 1307;
inline constexpr int kMonatMehrfach = 1308;
// Takes the station first and the place where it was found second. The text warns that such a
// station would be left out of an export.
inline constexpr int kMessstelleNichtImKopf = 1309;
inline constexpr int kCheckPassed = 1400;
// Takes two lists, first the stations with values and then those without. The text sets a line
// break before and after each list, so a list that itself ends with one leaves a blank line behind
// it.
inline constexpr int kExportOhneMesswerteFragen = 1401;
inline constexpr int kKeineMessdaten = 1402;

// check/: where a finding is (Fundort)
inline constexpr int kKopfBereich = 5102;
// Takes the station's position and its code; kFundortMessstelleOhneKennzahl is the form with the
// position alone. Using this one with an empty code would leave "Messstelle 3 ()".
inline constexpr int kFundortMessstelle = 5103;
inline constexpr int kFundortMessstelleOhneKennzahl = 5104;
inline constexpr int kMesspunkteBereich = 5105;
inline constexpr int kMonatswerteBereich = 5106;
inline constexpr int kTageswerteBereich = 5107;
inline constexpr int kFundortTagDesMaximums = 5108;
// The row goes in as text, not as an int, unlike the row in kDoubtfulNumber or kCellTooLong. The
// field and column texts below take a text as well.
inline constexpr int kFundortZeile = 5120;
inline constexpr int kFundortFeld = 5121;
inline constexpr int kFundortSpalte = 5122;
inline constexpr int kMessstellenBereich = 5123;
inline constexpr int kJahreswerteBereich = 5124;

// check/: hints on values that pass the check but look wrong
inline constexpr int kZaehlerStillstand = 5800;
// Takes the value, the quantity, the date and the median of the month's daily values, in this
// order.
inline constexpr int kTageswertAusreisser = 5801;
// Takes the value, the quantity, the month and the sum of the daily values. It fits a monthly
// value of 12000 beside daily values that add up to 12; kMonatswertTausendstel takes the same
// arguments for the opposite case, 0,012 beside 12.
inline constexpr int kMonatswertTausendfach = 5802;
inline constexpr int kMonatswertTausendstel = 5803;
// Describes a point for thousands that was read as a decimal comma: 1.100 turns into 1,1 and then
// stands beside a median of, say, 1050. The text takes value, quantity and median but no date.
inline constexpr int kTausenderpunkt = 5804;
// Compares the annual value with the sum of the monthly values, while kJahreswertAbweichungTage
// names the sum of the daily values. With a sum of 1000, a value of 1011 is off by 1.1 percent and
// fits the text. The 1 percent is part of the wording of both texts, so another tolerance in the
// check means changing both.
inline constexpr int kJahreswertAbweichung = 5805;
// Takes the annual value, what it stands for, the largest daily value and its date. A year's total
// cannot be smaller than one of its days: 400 for the year beside a day with 500 fits this text.
inline constexpr int kJahreswertUnterMaximum = 5806;
// Both levels are in metres below the measuring point, so the larger number is the deeper level.
// 5,20 at rest beside 3,10 when lowered is the odd case, since pumping lowers the water and should
// give the larger number.
inline constexpr int kRuheTieferAlsAbgesenkt = 5807;
// Takes the value, the quantity, the level in NN+m and the height of the measuring point. For a
// height of 100 and a stored value of -1 the level is 100 - (-1) = 101, one metre above the point.
inline constexpr int kWasserstandUeberMesspunkt = 5808;
// Describes the same situation without a height: a negative depth below the measuring point
// already lies above it. It takes the value and the quantity.
inline constexpr int kWasserstandNegativ = 5809;
// The last placeholder is an int, the number of the station's kind, while the two before it are
// texts.
inline constexpr int kMessgroesseFremd = 5810;
inline constexpr int kJahreswertAbweichungTage = 6320;

// exchange/: the interface file and its values the report does not show as the file gives them
inline constexpr int kValueWithoutQuantity = 5125;
// This text and the two after it refuse an export because the program could not read its own file
// back. Their limits therefore belong with those of the reader: a reader that accepts less without
// a matching change in the export would let files out that cannot come back.
inline constexpr int kExportTooLarge = 5126;
inline constexpr int kHeaderTooWide = 5127;
inline constexpr int kCommentTooLong = 5128;
// Takes the code, the date, the time unit and the kind of value. The value is missing from the
// report, whereas the three texts that follow describe values the report does hold, but in another
// form.
inline constexpr int kValueUnknownTimeUnit = 6130;
// After the code and the date comes the kind the file gives and then the kind the report uses.
// kValueOtherUnit has the same order for units, and swapping the last two would state the
// opposite.
inline constexpr int kValueOtherKind = 6131;
inline constexpr int kValueOtherYear = 6132;
inline constexpr int kValueOtherUnit = 6133;
// Applies when the file gives a quantity twice for the same time. The report has room for one
// value there, so the text tells the user that one of them is kept, without saying which.
inline constexpr int kValueGivenTwice = 6134;

// exchange/: importing values from the clipboard or a file
inline constexpr int kDateColumnMissing = 5200;
inline constexpr int kImportMonthInvalid = 5201;
inline constexpr int kImportDateInvalid = 5202;
// Refuses levels in NN+m when there is no height at all to convert them with. kRowsWithoutHeight
// is for single rows: it names them and says that just their levels were left out.
inline constexpr int kLevelNeedsHeight = 5203;
inline constexpr int kNothingToImport = 5205;
inline constexpr int kNoStationToImportInto = 5206;
// A choice offered for a column, not an error. The text of kCellTooLong quotes this wording to the
// user, so a change to one has to be made in the other.
inline constexpr int kColumnNotTaken = 5210;
inline constexpr int kDateMonthColumn = 5211;
inline constexpr int kDateDayMonthColumn = 5212;
inline constexpr int kDateDayMonthYearColumn = 5213;
// The plural takes first day, last day and a count; the singular kOtherDayKept has its "ein" in
// the wording and takes just the two days. The two texts for months differ in the same way, so the
// argument list has to be chosen along with the number.
inline constexpr int kOtherDaysKept = 5220;
inline constexpr int kOtherDayKept = 5221;
inline constexpr int kOtherMonthsKept = 5222;
inline constexpr int kOtherMonthKept = 5223;
inline constexpr int kWhichValuesToReplace = 5224;
// Takes the count, the year of observation and the rows. The singular kRowOfOtherYear drops the
// count, so its first argument is the year.
inline constexpr int kRowsOfOtherYears = 5229;
inline constexpr int kRowOfOtherYear = 5230;
inline constexpr int kDuplicateDays = 5231;
inline constexpr int kDuplicateMonths = 5232;
// A fragment, not a sentence: a day or month and the rows it occurs in, such as "05.03. (Zeilen 4,
// 9)".
inline constexpr int kDuplicateRows = 5233;
inline constexpr int kHiddenLeftOut = 5234;
// Takes the row as an int, then the column, the cell as it was read and the number made of it. The
// last two let the user see what the chosen separators do, such as <1.100> turning into 1,1.
inline constexpr int kDoubtfulNumber = 5236;
inline constexpr int kRowsTaken = 5237;
inline constexpr int kOneRowTaken = 5238;
// The text promises a sum for withdrawal and discharge and a mean for the other quantities.
// Readings of 10, 20 and 30 on one day give 60 as a withdrawal but 20 as a level.
// kDailyToMonthlyValues states the same rule for months, so a change to the rule touches both
// texts.
inline constexpr int kReadingsToDailyValues = 5243;
inline constexpr int kDailyToMonthlyValues = 5244;
inline constexpr int kIncompleteMonths = 5245;
// A fragment for one month with the days present and the days it has, such as "Februar (27 von 28
// Tagen)".
inline constexpr int kDaysOfMonth = 5246;
inline constexpr int kRowsWithoutDate = 5250;
inline constexpr int kRowWithoutDate = 5251;
inline constexpr int kMeterReadingColumn = 5258;
// A meter shows a running total, so a day's withdrawal is its reading minus the last one of the
// day before: 1620 after 1500 gives 120. The first day has no earlier reading and stays empty.
inline constexpr int kFromMeterReadings = 5259;
// A reading below the one before, such as 12 after 9990, would give a withdrawal of -9978. The
// text says that such days get no value and asks whether the meter was replaced.
inline constexpr int kFallingMeter = 5260;
inline constexpr int kFileUnreadable = 6000;
inline constexpr int kNoImportFromFile = 6002;
inline constexpr int kNotAZipArchive = 6003;
inline constexpr int kWorkbookPartMissing = 6004;
// The limit applies to the unpacked part, since a small archive can unpack to a very large one.
// Takes the name of the part and the limit in megabytes.
inline constexpr int kWorkbookPartTooLarge = 6005;
inline constexpr int kWorkbookPartInvalid = 6006;
inline constexpr int kTooManyCells = 6007;
inline constexpr int kSheetMissing = 6008;
inline constexpr int kZipNotWorkbook = 6009;
inline constexpr int kImportFileTooLarge = 6010;
inline constexpr int kNullBytes = 6011;
inline constexpr int kNoSheet = 6016;
inline constexpr int kImportNotRegularFile = 6030;
inline constexpr int kOldBinaryWorkbook = 6031;
inline constexpr int kPasswordProtected = 6032;
inline constexpr int kFlatXmlTable = 6033;
// Takes the row, the column and the limit in characters, with the column as text between two ints.
inline constexpr int kCellTooLong = 6034;
// The row is the one where the quoted field begins. The missing end shows up at the end of the
// file, which would tell the user nothing about where to look.
inline constexpr int kQuoteNotClosed = 6035;

// reports/
inline constexpr int kScriptFileMissing = 5520;

// app/: shell services and the command line
inline constexpr int kProgramTitle = 102;
inline constexpr int kRegistrationFailed = 223;
inline constexpr int kFileMissing = 5110;
inline constexpr int kTargetMissing = 5111;
inline constexpr int kOneFileOnly = 5112;
inline constexpr int kOptionMisplaced = 5113;
inline constexpr int kReportNameMissing = 5604;
inline constexpr int kLockRefused = 5728;
// Takes the part's name and the reason it could not be loaded.
inline constexpr int kModuleNotLoaded = 6370;

// batch/: commands without a window
inline constexpr int kFolderRefused = 209;
inline constexpr int kUsage = 5004;
inline constexpr int kUnknownOption = 5006;
inline constexpr int kOutOfMemory = 5007;
inline constexpr int kCommandFailed = 5008;
// Keeps a command from writing over the file it reads. kTargetExists is the wider refusal, for a
// target that is there already, whatever it holds.
inline constexpr int kTargetIsSource = 5114;
inline constexpr int kNotExported = 5115;
// The list starts on a line of its own, because the break stands in the text. Each station after
// the first needs its own line break from the caller.
inline constexpr int kStationsLeftOut = 5116;
inline constexpr int kInterfaceFileWritten = 5117;
inline constexpr int kFileWritten = 5118;
inline constexpr int kPdfFailed = 5600;
// The second placeholder follows the colon without a blank, so the list of reports has to bring
// its own blank or line break in front.
inline constexpr int kUnknownReport = 5601;
inline constexpr int kUnknownTarget = 5602;
inline constexpr int kUnknownStation = 5603;
inline constexpr int kPdfProgress = 5605;
inline constexpr int kPdfCancelled = 5606;
inline constexpr int kHinweis = 5811;
inline constexpr int kTemplateExtension = 5902;
inline constexpr int kTargetExists = 5903;
inline constexpr int kOverviewExtension = 5905;
inline constexpr int kWorkbookFailed = 5906;
// Takes the file name and the extension. kTemplateExtension and kOverviewExtension have their
// extensions fixed in the wording and take the file name alone.
inline constexpr int kTargetExtension = 6251;

// batch/: the overview's sheet and column titles
inline constexpr int kUebersichtDatei = 5910;
inline constexpr int kUebersichtBeobachtungsjahr = 5911;
inline constexpr int kUebersichtBetreiber = 5912;
inline constexpr int kUebersichtKennzahl = 5913;
inline constexpr int kUebersichtName = 5914;
inline constexpr int kUebersichtObjektart = 5915;
// The unit is part of the column title, here m³ per year and in the next one m³. Values written
// below it have to be in that unit already.
inline constexpr int kUebersichtJahresentnahme = 5916;
inline constexpr int kUebersichtSummeMonatswerte = 5917;
inline constexpr int kUebersichtBefunde = 5918;
inline constexpr int kUebersichtMeldung = 5919;
inline constexpr int kSheetName = 5920;
inline constexpr int kUebersichtHinweise = 5921;

// ui/: window titles, questions and refusals of the main window
inline constexpr int kAboutTitle = 101;
inline constexpr int kViewTitle = 104;
inline constexpr int kSaveAsTitle = 105;
inline constexpr int kLoadsOneFileOnly = 203;
inline constexpr int kFolderRefusedToOpen = 210;
// Refuses to load a file that another instance has open; kWrittenByOtherInstance refuses to
// overwrite one. Both take the file name, so a mix-up would go unnoticed by the compiler and tell
// the user the wrong thing.
inline constexpr int kOpenInOtherInstance = 213;
inline constexpr int kWrittenByOtherInstance = 214;
inline constexpr int kExtensionInvalid = 216;
inline constexpr int kQuitQuestion = 225;
inline constexpr int kSaveChangesQuestion = 5000;
inline constexpr int kReplaceFile = 5009;
inline constexpr int kExportDailyValuesQuestion = 5010;
inline constexpr int kExportTitle = 5011;
inline constexpr int kTemplateTitle = 5904;
// The wording explains what "Nein" does and names F5 as the key for saving under another name. If
// the buttons of the question or that key change, this text has to follow.
inline constexpr int kChangedOnDisk = 6250;
inline constexpr int kTemplateWritten = 6321;
inline constexpr int kExportWritten = 6322;

// ui/: station and value lists, annual values, their buttons and keys
inline constexpr int kObjektartAendernFragen = 221;
// Takes the quantity and the unit it is to be shown in, the order that the neighbouring texts on
// height also use.
inline constexpr int kUmrechnenFragen = 324;
inline constexpr int kHoeheFehltFuerUmrechnung = 325;
// Said when the height would be erased while a level shown in NN+m depends on it; kHoeheKeineZahl
// covers a height replaced by text that is no number. Both take the quantity and the unit, and
// they match the two refusals Erased and NoNumber of HeightChange.
inline constexpr int kHoeheNichtLoeschen = 327;
inline constexpr int kMoveRowUp = 2000;
inline constexpr int kMoveRowDown = 2001;
inline constexpr int kDeleteRow = 2002;
inline constexpr int kSortRowsByDate = 2003;
inline constexpr int kComputeAnnualWithdrawal = 2004;
inline constexpr int kFindMaxDailyWithdrawal = 2005;
inline constexpr int kImportFromClipboard = 2006;
inline constexpr int kImportKey = 5240;
inline constexpr int kImportFileKey = 5241;
inline constexpr int kMonthsComputed = 5253;
inline constexpr int kNoMonthToCompute = 5254;
inline constexpr int kComputeIncompleteMonthsQuestion = 5255;
inline constexpr int kMonthsFromDays = 5256;
inline constexpr int kMonthsFromDaysKey = 5257;
inline constexpr int kHoeheKeineZahl = 5300;
inline constexpr int kCopyStationKey = 6323;
inline constexpr int kMoveRowUpKey = 6324;
inline constexpr int kMoveRowDownKey = 6325;
inline constexpr int kSortRowsByDateKey = 6326;
inline constexpr int kFindMaxDailyWithdrawalKey = 6327;
inline constexpr int kComputeAnnualWithdrawalKey = 6328;
inline constexpr int kDeleteRowKey = 6329;

// ui/: the import dialog
inline constexpr int kRowsWithoutHeight = 5204;
// The answers to kWhichValuesToReplace: this one for days, the next for months, then replacing
// everything and cancelling. The first two do the same for different lists, so the one offered has
// to match the list imported into.
inline constexpr int kReplaceTheseDays = 5225;
inline constexpr int kReplaceTheseMonths = 5226;
inline constexpr int kReplaceAll = 5227;
inline constexpr int kCancelChoice = 5228;
// The "&" marks the letter that works as access key, here Z. The labels for the first data row,
// the file and the sheet use D, M and T, so a new label in this dialog needs another letter.
inline constexpr int kTakeHidden = 5235;
inline constexpr int kCheckAssignment = 5242;
inline constexpr int kTakeIncompleteMonthsQuestion = 5247;
inline constexpr int kCompleteMonthsOnly = 5248;
inline constexpr int kIncompleteMonthsToo = 5249;
inline constexpr int kDataFromRow = 5252;
inline constexpr int kImportFromFileTitle = 6001;
inline constexpr int kImportFileCaption = 6012;
inline constexpr int kSheetLabel = 6013;
inline constexpr int kImportFromFile = 6014;
// Two filters parted by ";;", each with its patterns in parentheses. A new file type needs its
// pattern here as well, or its files show up just under "Alle Dateien".
inline constexpr int kImportFileFilter = 6015;

// ui/: recovery copies, hints, and values a viewed interface file does not show as given
inline constexpr int kRecoveryOffer = 5720;
inline constexpr int kRecoveryOfNewReport = 5721;
// The three answers to the recovery question carry the access keys W, V and P. The last is not the
// first letter of "Später", so keep the three apart when rewording.
inline constexpr int kRecoverChoice = 5722;
inline constexpr int kDiscardChoice = 5723;
inline constexpr int kLaterChoice = 5724;
inline constexpr int kRemoveUnrecoverable = 5725;
inline constexpr int kRecoveryCopyFailed = 5726;
// Asked when the file changed after the recovery copy was made or is no report. A plain yes to
// overwriting would lose what was written there in the meantime.
inline constexpr int kRestoredOverwrite = 5729;
inline constexpr int kOneHint = 5812;
inline constexpr int kHints = 5813;
// Takes the hint's position, the number of hints and the hint's own text, which is filled in
// beforehand: 2, 5 and a text give "Hinweis 2 von 5:" with the text below.
inline constexpr int kHintOf = 5814;
inline constexpr int kNoHints = 5815;
inline constexpr int kNotShownAsInFile = 6135;
// Closes a list that was cut short. The count is of the entries left out, not of all: 20 shown out
// of 27 is passed as 7.
inline constexpr int kMoreValues = 6136;

} // namespace tavir::message
