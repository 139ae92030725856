/*
 * Keeps a report with its stations emptied and their XML text set aside, and puts chosen stations
 * back into a copy of it. Take fills the texts, either while the parser runs or from Hold, and
 * Hold must come before Report. The n-th text belongs to the n-th station of the head, which is
 * the one link between the two.
 */
#include "reports/StationStore.h"

#include "document/XmlError.h"
#include "document/XmlNodes.h"
#include "document/XmlParse.h"

#include <libxml/tree.h>

namespace tavir {
namespace {

// The stations of the report's head, in document order.
std::vector<xmlNode*> Stations(xmlNode* root) {
    std::vector<xmlNode*> stations;
    if (!root || ElementName(root) != "quantitative_messdaten") {
        return stations;
    }
    for (xmlNode* head : ChildElements(root, "kopf")) {
        for (xmlNode* station : ChildElements(head, "messstelle")) {
            stations.push_back(station);
        }
    }
    return stations;
}

// Only when memory runs out.
constexpr const char* kNotHeld = "Die Messstellen konnten nicht für den Druck bereitgelegt werden.";

xmlNode* Copied(xmlNode* element, xmlDoc* document, int extended) {
    xmlNode* const copy = xmlDocCopyNode(element, document, extended);
    if (!copy) {
        ThrowLastXmlError(kNotHeld);
    }
    return copy;
}

// Tests the whole path from the root's name down, since an element of the same name elsewhere must
// stay in place.
bool IsStation(const xmlNode* element) {
    const xmlNode* const head = element->parent;
    return ElementName(element) == "messstelle" && head && ElementName(head) == "kopf" &&
           head->parent && ElementName(head->parent) == "quantitative_messdaten";
}

} // namespace

void StationStore::Take(xmlNode* element) {
    // After one failure nothing more is taken, as a gap would shift the later texts to the wrong
    // stations.
    if (!IsStation(element) || failed_) {
        return;
    }
    // Called by the parser: nothing may be thrown through it, Hold tells of a failure.
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> text(xmlBufferCreate(),
                                                                    xmlBufferFree);
    // The element with its attributes, without its content (2).
    xmlNode* const shell = xmlDocCopyNode(element, element->doc, 2);
    if (!text || !shell || xmlNodeDump(text.get(), element->doc, element, 0, 0) < 0) {
        xmlFreeNode(shell);
        failed_ = true;
        return;
    }
    // Stored before the element is freed below; the buffer goes at the end of this method.
    texts_.emplace_back(reinterpret_cast<const char*>(xmlBufferContent(text.get())),
                        static_cast<std::size_t>(xmlBufferLength(text.get())));
    // Replacing only unlinks the element, so it has to be freed separately. The caller's pointer
    // is dead afterwards.
    xmlReplaceNode(element, shell);
    xmlFreeNode(element);
}

void StationStore::Hold(XmlDocument& data) {
    // Stations taken while the report was parsed left no station whole.
    if (texts_.empty()) {
        // The stations are gathered in a list first, so replacing them does not disturb the walk
        // through the tree.
        for (xmlNode* station : Stations(data.Root())) {
            Take(station);
        }
    }
    if (failed_) {
        ThrowLastXmlError(kNotHeld);
    }
    report_.Swap(data);
}

XmlDocPtr StationStore::Report(int from, int to) const {
    // Works on a deep copy: the held report keeps its empty stations and can serve any number of
    // parts.
    XmlDocPtr report(xmlCopyDoc(report_.get(), 1));
    if (!report) {
        ThrowLastXmlError(kNotHeld);
    }
    const std::vector<xmlNode*> stations = Stations(xmlDocGetRootElement(report.get()));
    // A range reaching past the last station is cut off there.
    for (int index = from; index < to && index < static_cast<int>(stations.size()); ++index) {
        XmlDocPtr station;
        if (ParseXmlBytes(texts_[static_cast<std::size_t>(index)], station) != ParseRefusal::None) {
            ThrowLastXmlError(kNotHeld);
        }
        // The parsed station belongs to its own document, which goes at the end of this round, so
        // a copy owned by the report is put in.
        xmlNode* const whole = Copied(xmlDocGetRootElement(station.get()), report.get(), 1);
        xmlNode* const shell = stations[static_cast<std::size_t>(index)];
        xmlReplaceNode(shell, whole);
        xmlFreeNode(shell);
    }
    return report;
}

} // namespace tavir
