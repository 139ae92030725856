/*
 * Turns UTF-8 messages and the compiled-in version into the QStrings that titles show, and prints
 * text to a stream in the local 8-bit encoding.
 */
#include "app/Program.h"

namespace tavir {

QString ProgramVersion() {
    return QStringLiteral(TAVIR_VERSION);
}

QString ProgramTitle() {
    return Message(102, {std::string_view(TAVIR_VERSION)});
}

QString TitleWithFile(const QString& title, const QString& path) {
    return title + QStringLiteral(" - ") + path;
}

QString Message(int number, std::initializer_list<MessageArg> args) {
    return ToQt(FormatMessage(number, args));
}

// No line feed is added; text has to bring its own.
void PrintToConsole(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace tavir
