/*
 * Follows markup one character at a time as a state machine and refuses it at the first tag with
 * too many attributes or the first declaration. Accepts hands the bytes in order to Step until one
 * is refused. The state lives in members, so a tag or comment may be split anywhere between two
 * calls, but the pieces must come in document order.
 */
#include "exchange/AttributeGuard.h"

#include "document/XmlParse.h"

#include <algorithm>

namespace tavir {
namespace {

constexpr std::string_view kComment = "--";
constexpr std::string_view kCdata = "[CDATA[";

} // namespace

bool AttributeGuard::Accepts(std::string_view bytes) {
    return std::ranges::all_of(bytes, [this](char c) { return Step(c); });
}

void AttributeGuard::SkipUntil(std::string_view terminator) {
    m_terminator = terminator;
    m_matched = 0;
    m_state = State::Until;
}

bool AttributeGuard::Step(char c) {
    switch (m_state) {
    case State::Text:
        if (c == '<') {
            Begin(State::Open);
        }
        return true;
    case State::Open:
        if (c == '!') {
            m_bang.clear();
            Begin(State::Bang);
        } else if (c == '?') {
            SkipUntil("?>");
        } else if (c == '/') {
            SkipUntil(">");
        } else {
            m_attributes = 0;
            Begin(State::StartTag);
            // This character already belongs to the tag, so it is stepped again in the new state.
            return Step(c);
        }
        return true;
    case State::Bang:
        // Grows only while it begins one of the two openings: "<!-" waits for more, "<!D" is
        // refused at once.
        m_bang += c;
        if (m_bang == kComment) {
            SkipUntil("-->");
        } else if (m_bang == kCdata) {
            SkipUntil("]]>");
        } else if (!kComment.starts_with(m_bang) && !kCdata.starts_with(m_bang)) {
            Begin(State::Refused);
            return false;
        }
        return true;
    case State::StartTag:
        if (c == '"' || c == '\'') {
            m_quote = c;
            Begin(State::Quoted);
        } else if (c == '=' && ++m_attributes > kMaxAttributesPerElement) {
            Begin(State::Refused);
            return false;
        } else if (c == '>') {
            Begin(State::Text);
        }
        return true;
    case State::Quoted:
        if (c == m_quote) {
            Begin(State::StartTag);
        }
        return true;
    case State::Until:
        // Each terminator is one character repeated, then ">": "-->", "]]>", "?>", ">".
        if (c == '>' && m_matched + 1 == m_terminator.size()) {
            Begin(State::Text);
        } else if (c == m_terminator.front()) {
            // The cap keeps a longer run matching: in "--->" the third dash leaves m_matched at 2,
            // so the ">" still ends the comment.
            m_matched = std::min(m_matched + 1, m_terminator.size() - 1);
        } else {
            m_matched = 0;
        }
        return true;
    case State::Refused:
        return false;
    }
    return false;
}

} // namespace tavir
