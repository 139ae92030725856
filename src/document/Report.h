#pragma once

#include "document/UndoJournal.h"
#include "document/XmlDocument.h"

namespace tavir {

// One report being worked on: its document, which keeps its element ID counter and edit count,
// and the undo journal recording it, which knows its saved state. Whoever opens a report (the
// editor, a console command) makes one and passes it to what works on it.
class Report {
public:
    explicit Report(UndoLimits limits = {}) : journal_(document_, limits) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    XmlDocument& Document() { return document_; }
    UndoJournal& Journal() { return journal_; }

private:
    XmlDocument document_;
    UndoJournal journal_;
};

} // namespace tavir
