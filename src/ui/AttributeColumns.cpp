/*
 * Connects a table of attribute columns with an edit list. Entry n of the table stands for list
 * column n, and the functions here rely on that.
 */
#include "ui/AttributeColumns.h"

#include "app/Program.h"
#include "document/XmlNodes.h"
#include "ui/EditListCtrl.h"

namespace tavir {

void AppendAttributeColumns(C_EditListCtrl& list, std::span<const AttributeColumn> columns,
                            int firstEdit) {
    for (const AttributeColumn& column : columns) {
        list.AppendColumn(QString::fromUtf8(column.header));
    }
    list.AutoSizeColumns();
    // The editors go by table index, not by the number AppendColumn returns, so the list must have
    // no columns beforehand.
    for (int column = firstEdit; column < static_cast<int>(columns.size()); ++column) {
        list.CreateEditEditor(column, columns[static_cast<std::size_t>(column)].maxChars);
    }
}

int AttributeColumnIndex(std::span<const AttributeColumn> columns, std::string_view attribute) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // An empty name finds nothing, not even a column whose own attribute is empty.
        if (!attribute.empty() && columns[column].attribute == attribute) {
            return static_cast<int>(column);
        }
    }
    return -1;
}

void ShowAttributes(C_EditListCtrl& list, int row, const xmlNode* element,
                    std::span<const AttributeColumn> columns, int first) {
    for (int column = first; column < static_cast<int>(columns.size()); ++column) {
        list.SetCellText(
            row, column,
            ToQt(GetAttrText(element, columns[static_cast<std::size_t>(column)].attribute)));
    }
}

} // namespace tavir
