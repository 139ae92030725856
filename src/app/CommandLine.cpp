#include "app/CommandLine.h"

namespace tavir {
namespace {

bool IsSwitch(const QString& argument) {
    if (argument.startsWith(u'-')) {
        return true;
    }
    // On Unix an absolute path begins with "/" too; a switch never holds a second slash.
    return argument.startsWith(u'/') && argument.indexOf(u'/', 1) < 0;
}

// The switches the platform's parser knew that suppress opening the given file.
bool SuppressesOpen(QStringView name) {
    return name == u"pt" || name == u"dde" ||
           name.compare(u"Unregister", Qt::CaseInsensitive) == 0 ||
           name.compare(u"Unregserver", Qt::CaseInsensitive) == 0;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    for (const QString& argument : arguments) {
        if (argument == u"--version") {
            result.mode = CommandLine::Mode::Version;
            return result;
        }
        if (argument == u"--hilfe") {
            result.mode = CommandLine::Mode::Help;
            return result;
        }
    }

    bool print = false;
    bool suppressOpen = false;
    for (const QString& argument : arguments) {
        if (IsSwitch(argument)) {
            const QStringView name = QStringView(argument).mid(1);
            print = print || name == u"p";
            suppressOpen = suppressOpen || SuppressesOpen(name);
        } else if (result.fileName.isEmpty()) {
            result.fileName = argument;
        }
    }

    if (print) {
        result.mode = CommandLine::Mode::Print;
    } else if (!result.fileName.isEmpty() && !suppressOpen) {
        result.mode = CommandLine::Mode::Open;
    }
    return result;
}

} // namespace tavir
