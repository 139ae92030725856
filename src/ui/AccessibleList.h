#pragma once

namespace tavir {

// The data lists present themselves to screen readers as tables whose children are numbered as in
// Qt's own tables (the corner, a row of column captions, then each row behind its row header), so
// the focus and selection events of the view point at the right cell. Unlike Qt's own tables they
// answer every question about a cell without complaint: a cell outside the rows, as asked for by
// a screen reader looking for the captions of an empty list, answers as its column's caption.
// Installing more than once does nothing.
void InstallAccessibleLists();

} // namespace tavir
