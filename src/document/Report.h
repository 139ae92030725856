#pragma once

#include "document/Liste.h"
#include "document/UndoJournal.h"
#include "document/XmlDocument.h"

#include <libxml/tree.h>

#include <string_view>

namespace tavir {

// One report being worked on: its document, which keeps its element ID counter and edit count,
// and the undo journal recording it, which knows its saved state. Whoever opens a report (the
// editor, a console command) makes one and passes it to what works on it.
//
// It holds the rules of a row, the same for every list and the annual totals: a row's element
// is made by its first value, and emptying its last value takes it away again unless it still
// holds something else (HoldsData), which is never lost without the user asking for it.
class Report {
public:
    explicit Report(UndoLimits limits = {}) : journal_(document_, limits) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    XmlDocument& Document() { return document_; }
    UndoJournal& Journal() { return journal_; }

    // Makes the element of a row for its first value, with a fresh ID: a station at the end of
    // kopf; a point or value row at the end of the station's first container of the list (made
    // when missing), a value row with its month. nullptr where there is no place for it.
    xmlNode* CreateRow(Liste liste, xmlNode* station = nullptr, int month = 0);
    // Stores a value of the row; an empty value removes the attribute, and with it the row when
    // nothing else is left in it. Returns the row, or nullptr when it went.
    static xmlNode* StoreRowValue(xmlNode* row, std::string_view key, std::string_view value);
    // Takes the row away with everything it holds: the user asked for it (Ctrl+Delete).
    static void RemoveRow(xmlNode* row);

private:
    XmlDocument document_;
    UndoJournal journal_;
};

} // namespace tavir
