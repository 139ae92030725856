/*
 * Gives a test its own folder on disk, plus helpers that read a file back byte for byte or parse
 * XML into a document. The loaders return void because ASSERT_TRUE needs it; a failure leaves only
 * the helper, and the calling test runs on.
 */
#pragma once

#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavir {

// A folder of its own for the files one test writes, removed afterwards.
class ScratchFolder {
public:
    // The name joins process id and test name, so it needs a running test, and two live instances
    // in one test would share a folder.
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tavir-exchange-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error code the cleanup cannot throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void LoadFile(XmlDocument& document, const std::filesystem::path& path) {
    std::string message;
    ASSERT_TRUE(LoadXmlFile(document, path, message)) << message;
}

inline void LoadText(XmlDocument& document, const std::string& text) {
    ASSERT_TRUE(LoadXmlBytes(document, text)) << text.substr(0, 200);
}

} // namespace tavir
