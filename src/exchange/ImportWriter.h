#pragma once

#include "document/Liste.h"

#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

namespace tavir {

// The attributes of one value row to be stored, in order.
using ImportRow = std::vector<std::pair<std::string, std::string>>;

// The day (daily values) or month (monthly values, day 0) a value row falls on, as the import
// compares rows: two rows with the same key hold values of the same time.
int DateKey(int month, int day);

// Replaces the station's value rows of the list (monthly or daily values), in every container of
// that name, by one new mw per row, each with a fresh ID, in the first container (made when
// missing). When writing fails, the rows written so far go again and the old ones stay; the
// XmlError is passed on. Linear in the number of rows, also for large pastes.
void ReplaceValueRows(xmlNode* station, Liste liste, const std::vector<ImportRow>& rows);

// Replaces the value rows that fall on the key of one of the rows (keys[i] for rows[i], all
// different) by the rows; the others stay. A new row goes before the first remaining one of a
// later time in the first container, so that rows in order stay in order. Fails as
// ReplaceValueRows does.
void ReplaceValueRowsOfDates(xmlNode* station, Liste liste, const std::vector<ImportRow>& rows,
                             const std::vector<int>& keys);

} // namespace tavir
