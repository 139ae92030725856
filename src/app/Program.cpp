/*
 * Builds titles and numbered messages as QStrings and prepares text for the console, where
 * Printable runs before the text is encoded.
 */
#include "app/Program.h"

#include "document/MessageNumbers.h"

namespace tavir {

QString ProgramVersion() {
    return QStringLiteral(TAVIR_VERSION);
}

QString ProgramTitle() {
    return Message(message::kProgramTitle, {std::string_view(TAVIR_VERSION)});
}

QString TitleWithFile(const QString& title, const QString& path) {
    return title + QStringLiteral(" - ") + path;
}

QString Message(int number, std::initializer_list<MessageArg> args) {
    return ToQt(FormatMessage(number, args));
}

// Escaping first also turns U+0000 into the visible text \x00, which would otherwise end the
// output early in fputs.
void PrintToConsole(std::FILE* stream, const QString& text) {
    std::fputs(Printable(text).toLocal8Bit().constData(), stream);
}

QString Printable(const QString& text) {
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // C0 and C1 controls steer the terminal; line feed and tab only lay out the text.
        const bool control =
            (unit < 0x20 && unit != u'\n' && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
        if (control) {
            const bool c0 = unit < 0x80;
            printable += (c0 ? QStringLiteral("\\x%1") : QStringLiteral("\\u%1"))
                             .arg(static_cast<uint>(unit), c0 ? 2 : 4, 16, QLatin1Char('0'));
        } else {
            // Both halves of a surrogate pair pass unchanged, so characters beyond 16 bits stay
            // whole.
            printable += c;
        }
    }
    return printable;
}

} // namespace tavir
