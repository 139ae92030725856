#pragma once

#include "document/FieldLabels.h"

#include <libxml/tree.h>

#include <span>
#include <string_view>

namespace tavir {

class C_EditListCtrl;

// Appends the columns to the list, sizes them, and gives the columns from firstEdit on an edit
// field as editor.
void AppendAttributeColumns(C_EditListCtrl& list, std::span<const AttributeColumn> columns,
                            int firstEdit);

// The column of the attribute; -1 when no column shows it.
int AttributeColumnIndex(std::span<const AttributeColumn> columns, std::string_view attribute);

// Shows the element's attributes in the row, in the columns from first on.
void ShowAttributes(C_EditListCtrl& list, int row, const xmlNode* element,
                    std::span<const AttributeColumn> columns, int first);

} // namespace tavir
