#pragma once

// The numbers of the string table's messages (document/MessageTexts.cpp) by name, so that each
// number is written once. Ascending, as in the table.
namespace tavir::message {

inline constexpr int kAppInfoText = 103; // the program's name, also stored in every report
inline constexpr int kFileFormatInvalid = 202;
inline constexpr int kFolderRefused = 209;
inline constexpr int kNewerProgramVersion = 215;
inline constexpr int kSchnittstellenversionFehlt = 1014;
inline constexpr int kSchnittstellenversionUngueltig = 1015;
inline constexpr int kObjektartFehlt = 1016;
inline constexpr int kObjektartUngueltig = 1017;
inline constexpr int kCheckPassed = 1400;
inline constexpr int kUsage = 5004;
inline constexpr int kUnknownOption = 5006;
inline constexpr int kOutOfMemory = 5007;
inline constexpr int kCommandFailed = 5008;
inline constexpr int kTargetIsSource = 5114;
inline constexpr int kNotExported = 5115;
inline constexpr int kStationsLeftOut = 5116;
inline constexpr int kInterfaceFileWritten = 5117;
inline constexpr int kFileWritten = 5118;
inline constexpr int kMessstellenBereich = 5123;
inline constexpr int kExportTooLarge = 5126;
inline constexpr int kHeaderTooWide = 5127;
inline constexpr int kCommentTooLong = 5128;
inline constexpr int kPdfFailed = 5600;
inline constexpr int kUnknownReport = 5601;
inline constexpr int kUnknownTarget = 5602;
inline constexpr int kUnknownStation = 5603;
inline constexpr int kPdfProgress = 5605;
inline constexpr int kPdfCancelled = 5606;
inline constexpr int kHinweis = 5811;
inline constexpr int kJahrFehlt = 5900;
inline constexpr int kJahrUngueltig = 5901;
inline constexpr int kTemplateExtension = 5902;
inline constexpr int kTargetExists = 5903;
inline constexpr int kOverviewExtension = 5905;
inline constexpr int kWorkbookFailed = 5906;
inline constexpr int kSheetName = 5920;
inline constexpr int kTreeTooLarge = 6140;
inline constexpr int kTargetExtension = 6251;

} // namespace tavir::message
