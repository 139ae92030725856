/*
 * Finds the manual's chapter for a focused widget by climbing from it through its parents until
 * one is a known area. Two areas are recognised by their class, the lists by their accessible
 * name, so renaming a list for screen readers means changing the table here too.
 */
#include "ui/HelpTopics.h"

#include "ui/Jahreswerte.h"
#include "ui/KopfFields.h"

#include <QWidget>

namespace tavir {
namespace {

// The lists by the names screen readers know them by, and their chapters.
struct ListChapter {
    const char* listName;
    const char* anchor;
};
constexpr ListChapter kListChapters[] = {
    {"Messstellen/Wasserfassungen", "messstellen"},
    {"Messpunkte", "messpunkte"},
    {"Monatswerte", "monatswerte"},
    {"Tageswerte", "tageswerte"},
};

QString ChapterOfArea(const QWidget* widget) {
    if (qobject_cast<const C_KopfFields*>(widget)) {
        return QStringLiteral("kopfdaten");
    }
    if (qobject_cast<const C_Jahreswerte*>(widget)) {
        return QStringLiteral("jahreswerte");
    }
    for (const ListChapter& chapter : kListChapters) {
        if (widget->accessibleName() == QLatin1String(chapter.listName)) {
            return QLatin1String(chapter.anchor);
        }
    }
    return {};
}

} // namespace

QString HelpSectionOf(const QWidget* focused) {
    for (const QWidget* widget = focused; widget; widget = widget->parentWidget()) {
        // The innermost known area wins; a null focus skips the loop and gives the empty id.
        if (QString anchor = ChapterOfArea(widget); !anchor.isEmpty()) {
            return anchor;
        }
    }
    return {};
}

} // namespace tavir
