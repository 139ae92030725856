#pragma once

#include <string>

namespace tavir {

// What the view window hands to every report page besides the two documents; the pages
// receive them under these names.
struct ReportParameters {
    std::string p_Dateiname;         // the file shown, empty for a report never saved
    int p_MsId = -1;                 // the ID of the chosen station of a one-station report
    std::string p_AppDir;            // the program's folder with a closing separator
    std::string p_AppShortDir;       // the same folder as the pages may reference it
    int p_Seitenumbruch = 0;         // 1: each further station starts on a new page
    std::string p_Decimal_Sep = ","; // the user's separators, one character each
    std::string p_Thousands_Sep = ".";
    int p_Teilmarken = 0; // 1: the page marks where it may be cut for printing
    // Printing in parts: the stations shown, by position from 1; p_TeilBis 0 to the last.
    int p_TeilVon = 1;
    int p_TeilBis = 0;
    // The diagram charts the user hid on screen, by their quantities' Attrs separated by blanks.
    std::string p_Ausgeblendet;
};

} // namespace tavir
