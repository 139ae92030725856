#pragma once

#include "document/FieldLabels.h"

#include <libxml/tree.h>

#include <span>

namespace tavir {

class C_EditListCtrl;

// Appends the columns to the list, sizes them, and gives the columns from firstEdit on an edit
// field as editor.
void AppendAttributeColumns(C_EditListCtrl& list, std::span<const AttributeColumn> columns,
                            int firstEdit);

// Shows the element's attributes in the row, in the columns from first on.
void ShowAttributes(C_EditListCtrl& list, int row, const xmlNode* element,
                    std::span<const AttributeColumn> columns, int first);

} // namespace tavir
