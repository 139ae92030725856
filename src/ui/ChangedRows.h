#pragma once

#include "document/DocumentChange.h"

#include <set>

namespace tavir {

class XmlDocument;

// What changed under the lists while a command ran (an undo, a check), as the document
// announced it: which stations changed themselves, which in their points and values, and
// whether stations came, went or moved. The lists then show again only what concerns them.
class ChangedRows : public DocumentListener {
public:
    explicit ChangedRows(XmlDocument& data);
    ~ChangedRows();
    ChangedRows(const ChangedRows&) = delete;
    ChangedRows& operator=(const ChangedRows&) = delete;

    // From now on: what was announced so far is shown.
    void Forget();
    // A station came, went or moved, or the report is another one.
    bool StationsMoved() const { return m_stationsMoved; }
    // The IDs of the stations whose own attributes changed.
    const std::set<int>& Stations() const { return m_stations; }
    // Whether something below the station changed: its points, values or totals.
    bool Below(int stationId) const { return m_below.contains(stationId); }

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    XmlDocument& m_data;
    bool m_stationsMoved = false;
    std::set<int> m_stations;
    std::set<int> m_below;
};

} // namespace tavir
