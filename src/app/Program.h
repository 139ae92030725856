#pragma once

#include "app/FileNameBytes.h"
#include "document/Messages.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavir {

// The product version compiled in from the build ("1.0.0").
QString ProgramVersion();
// "TAVIR quantitativ (V 1.0.0)": window title and caption of every message box.
QString ProgramTitle();
// The title of a window that shows a file: ProgramTitle or the view window's title, " - ", path.
QString TitleWithFile(const QString& title, const QString& path);

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStd(const QString& text) {
    return text.toStdString();
}
// A file name as the file system of this platform takes it: UTF-16 on Windows, bytes here (a
// name from the command line as the bytes given there).
inline std::filesystem::path ToPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdU16String());
#else
    return std::filesystem::path(FileNameBytesOf(path));
#endif
}

// A numbered message of the string table, filled, as a QString.
QString Message(int number, std::initializer_list<MessageArg> args = {});

// Writes text to stdout or stderr in the console's encoding, Printable.
void PrintToConsole(std::FILE* stream, const QString& text);
// The bytes PrintToConsole writes for the text; safe on any thread.
QByteArray ConsoleBytes(const QString& text);
// The text with the control characters that would steer a terminal (a file name may hold any of
// them) shown as "\x1b" or "\u009b"; line feeds and tabs stay.
QString Printable(const QString& text);

} // namespace tavir
