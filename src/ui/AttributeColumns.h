#pragma once

#include <libxml/tree.h>

#include <span>

namespace tavir {

class C_EditListCtrl;

// A list column that shows one attribute of its row's element; maxChars limits typing into it.
struct AttributeColumn {
    const char* header;
    const char* attribute;
    int maxChars;
};

// Appends the columns to the list, sizes them, and gives the columns from firstEdit on an edit
// field as editor.
void AppendAttributeColumns(C_EditListCtrl& list, std::span<const AttributeColumn> columns,
                            int firstEdit);

// Shows the element's attributes in the row, in the columns from first on.
void ShowAttributes(C_EditListCtrl& list, int row, const xmlNode* element,
                    std::span<const AttributeColumn> columns, int first);

} // namespace tavir
