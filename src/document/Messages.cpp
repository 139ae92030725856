/*
 * Looks up numbered texts by binary search and fills their placeholders in one pass from left to
 * right. FormatMessage hands the text found by MessageText to FormatText, so an unknown number
 * gives an empty string whatever the arguments are. Arguments are used up strictly in order, and
 * inserted text is not scanned again.
 */
#include "document/Messages.h"

#include <algorithm>
#include <charconv>

namespace tavir {
namespace {

std::string FixedText(const Fixed& number) {
    char buffer[400];
    // The largest double has 309 digits before the point, so with sign and point at least 89
    // decimals fit. A result too long for the buffer becomes an empty string.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), number.value,
                                      std::chars_format::fixed, std::max(number.precision, 0));
    return result.ec == std::errc{} ? std::string(buffer, result.ptr) : std::string();
}

std::string ArgText(const MessageArg& arg) {
    if (const auto* text = std::get_if<std::string_view>(&arg)) {
        return std::string(*text);
    }
    if (const auto* integer = std::get_if<long long>(&arg)) {
        return std::to_string(*integer);
    }
    return FixedText(std::get<Fixed>(arg));
}

} // namespace

std::string_view MessageText(int number) {
    const auto texts = MessageTexts();
    const auto found = std::lower_bound(
        texts.begin(), texts.end(), number,
        [](const MessageEntry& entry, int wanted) { return entry.number < wanted; });
    return found != texts.end() && found->number == number ? found->text : std::string_view();
}

std::string FormatText(std::string_view format, std::initializer_list<MessageArg> args) {
    static constexpr std::string_view placeholders[] = {"%.*f", "%s", "%d", "%%"};
    std::string result;
    auto nextArg = args.begin();
    std::size_t pos = 0;
    while (pos < format.size()) {
        const auto percent = format.find('%', pos);
        // Without a further '%', the count exceeds what is left and substr clamps it, so the tail
        // is still copied.
        result.append(format.substr(pos, percent - pos));
        if (percent == std::string_view::npos) {
            break;
        }
        const auto rest = format.substr(percent);
        const auto* placeholder =
            std::find_if(std::begin(placeholders), std::end(placeholders),
                         [&](std::string_view candidate) { return rest.starts_with(candidate); });
        if (placeholder == std::end(placeholders)) {
            result.push_back('%');
            pos = percent + 1;
            continue;
        }
        // The argument's own type decides how it is printed, not the placeholder: "%d%% %s" with 5
        // and "x" gives "5% x".
        if (*placeholder == "%%") {
            result.push_back('%');
        } else if (nextArg != args.end()) {
            result += ArgText(*nextArg++);
        }
        pos = percent + placeholder->size();
    }
    return result;
}

std::string FormatMessage(int number, std::initializer_list<MessageArg> args) {
    return FormatText(MessageText(number), args);
}

} // namespace tavir
