#pragma once

#include <QString>

class QWebEnginePage;

namespace tavir {

// A report page's script may draw its charts and nothing else. The page comes as one file that
// carries Chart.js and the chart script inline (MakeSelfContained); it reaches no other local
// file and no remote address, and every request for anything but the page file itself is
// refused. The pages' own Content-Security-Policy adds that only scripts with the page's nonce
// run.
void LimitPageRights(QWebEnginePage& page);

// Loads the page file into a page limited as above; from now on it is the one file the page may
// load.
void LoadPageFile(QWebEnginePage& page, const QString& pageFile);

} // namespace tavir
