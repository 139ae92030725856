#pragma once

#include <string>

class QWebEnginePage;

namespace tavir {

// The charts the user has hidden on the diagram page shown by unticking their check boxes, as
// ReportParameters::p_Ausgeblendet takes them: their quantities' Attrs separated by blanks.
// Empty for a page without check boxes, and when the page does not answer within seconds. Runs
// the event loop while it waits.
std::string HiddenCharts(QWebEnginePage& page);

} // namespace tavir
