/*
 * Parses InitDaten.xml on the first call and hands the same read-only document to each later
 * caller, so tests share one tree.
 */
#pragma once

#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tavir {

// The reference data the program embeds, read once from the source tree.
inline const XmlDocument& ShippedReference() {
    static const XmlDocument* reference = [] {
        std::ifstream in(TAVIR_SOURCE_DIR "/resources/InitDaten.xml", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // Never deleted, so the reference stays valid until the process ends.
        auto* document = new XmlDocument;
        std::string message;
        EXPECT_TRUE(LoadXmlResource(*document, bytes, 143, message)) << message;
        return document;
    }();
    return *reference;
}

} // namespace tavir
