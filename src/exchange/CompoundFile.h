#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavir {

// The container of old binary office documents (.xls, .doc) and of workbooks saved with a
// password, which keep their encrypted .xlsx inside one.
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The names of the entries in the container's directory ("Workbook", "EncryptedPackage"; names
// outside ASCII have "?" for those characters). Entries beyond the bytes given, or in a damaged
// directory, are left out.
std::vector<std::string> CompoundFileEntryNames(std::string_view bytes);

} // namespace tavir
