#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavir {

// Watches the bytes of a workbook part as they are handed to the parser, piece by piece: libxml2
// compares each attribute of a start tag with all before it, so tens of thousands in one tag would
// hold the parse for minutes. Workbook parts are UTF-8 and hold no declarations (a DTD); both are
// refused as well, as the parser itself is told to read UTF-8.
class AttributeGuard {
public:
    // False once a start tag holds more than kMaxAttributesPerElement attributes or the bytes
    // declare something (<!DOCTYPE and the like); every later call is false too.
    bool Accepts(std::string_view bytes);

private:
    enum class State { Text, Open, Bang, StartTag, Quoted, Until, Refused };

    void Begin(State state) { m_state = state; }
    void SkipUntil(std::string_view terminator);
    bool Step(char c);

    State m_state = State::Text;
    // After "<!": the characters seen, to tell a comment from a CDATA section.
    std::string m_bang;
    // The end of a comment, CDATA section, processing instruction or end tag.
    std::string_view m_terminator;
    std::size_t m_matched = 0;
    char m_quote = 0;
    std::size_t m_attributes = 0;
};

} // namespace tavir
