#pragma once

#include <filesystem>
#include <string>

namespace tavir {

// A path as UTF-8 text for messages. Paths themselves stay std::filesystem::path, so that names
// like "Süd.quant" reach the file system in its own encoding on every platform.
inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tavir
