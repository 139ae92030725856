#pragma once

#include <QString>

namespace tavir {

class XmlDocument;

// The XML library is linked into the program, so checking it means creating one document.
bool CheckXmlComponent();

// The framework's own texts (file dialogs, standard buttons) in German, like the program's; where
// the translations are not installed they stay in English.
void InstallGermanFrameworkTexts();

// Loads the reference data embedded in the program; the German message when that failed, an
// empty text otherwise.
QString LoadReferenceData(XmlDocument& reference);

} // namespace tavir
