/*
 * Builds a place in the station list from a value's station and kennzahl.
 */
#include "app/UnplacedPlace.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"

namespace tavir {

FundortTeile OrtOf(const UnplacedValue& value) {
    FundortTeile ort{.liste = Liste::Messstellen,
                     .bereich = std::string(MessageText(message::kMessstellenBereich)),
                     .messstelle = value.station,
                     .kennzahl = value.kennzahl};
    // Formats in place, on the copy held by ort; the caller's value stays as it was.
    FormatKennzahl(ort.kennzahl);
    return ort;
}

} // namespace tavir
