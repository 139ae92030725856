#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tavir {

// A number printed with a given count of decimals, the argument of a "%.*f" placeholder.
struct Fixed {
    int precision = 0;
    double value = 0.0;
};

using MessageArg = std::variant<std::string_view, long long, Fixed>;

struct MessageEntry {
    int number;
    std::string_view text; // UTF-8
};

// Every numbered text of the program, in ascending order of number.
std::span<const MessageEntry> MessageTexts();

// The text of a numbered message, unfilled; empty when the number is unknown.
std::string_view MessageText(int number);

// Fills the placeholders "%s", "%d" and "%.*f" of a message in order from args ("%%" is a
// percent sign). The text of an argument is inserted as it stands and never read as a format;
// a placeholder without a matching argument stays empty.
std::string FormatMessage(int number, std::initializer_list<MessageArg> args = {});
std::string FormatText(std::string_view format, std::initializer_list<MessageArg> args);

} // namespace tavir
