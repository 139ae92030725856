/*
 * Finds a header field's entry in kKopfFeldLabels by attribute name or by Feld, and turns labels
 * into running text.
 */
#include "document/FieldLabels.h"

#include <algorithm>

namespace tavir {

const KopfFeldLabel* FindKopfFeldLabel(std::string_view attribute) {
    const auto found = std::find_if(
        kKopfFeldLabels.begin(), kKopfFeldLabels.end(),
        [attribute](const KopfFeldLabel& feld) { return feld.attribute == attribute; });
    return found == kKopfFeldLabels.end() ? nullptr : &*found;
}

const KopfFeldLabel* FindKopfFeldLabel(Feld feld) {
    const auto found =
        std::find_if(kKopfFeldLabels.begin(), kKopfFeldLabels.end(),
                     [feld](const KopfFeldLabel& label) { return label.feld == feld; });
    return found == kKopfFeldLabels.end() ? nullptr : &*found;
}

std::string PlainLabel(std::string_view label) {
    std::string plain;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // "&&" stands for one ampersand, a single "&" marks the mnemonic.
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
        }
        plain += label[i];
    }
    if (plain.ends_with(" *")) {
        plain.resize(plain.size() - 2);
    }
    return plain;
}

} // namespace tavir
