/*
 * Holds the wording of the program's messages as one table of number and text, built at compile
 * time, and hands it out as a read-only view through MessageTexts. A check beside the table stops
 * the build when a number is out of order or given twice, because the lookup halves the range and
 * relies on the order. Longer texts are split into neighbouring literals that the compiler joins,
 * so a blank between two words has to stand inside one of the pieces. The placeholders in printf
 * notation are an agreement with the code that fills them: their order and type cannot change on
 * one side alone.
 */
#include "document/Messages.h"

#include <algorithm>
#include <iterator>

namespace tavir {
namespace {

// The program's string table. The texts are the program's own wording, odd spellings and blanks
// before line breaks included; MessageText looks them up by binary search, so keep the numbers
// ascending.
// A plain array: deducing a std::array of this many entries exceeds a compiler's template limits.
constexpr MessageEntry messageTexts[] = {
    // Program title and window captions
    MessageEntry{101, "Info über TAVIR quantitativ"},
    MessageEntry{102, "TAVIR quantitativ (V %s)"},
    MessageEntry{103, "TAVIR quantitativ"},
    MessageEntry{104, "Ansicht / Drucken"},
    MessageEntry{105, "Speichern unter"},

    // Start-up, files and the main window
    MessageEntry{202, "Das Dateiformat ist ungültig."},
    MessageEntry{203, "Das Programm kann nur eine Datei laden."},
    MessageEntry{209, "Die Datei darf nicht im Verzeichnis \"%s\" gespeichert werden."},
    MessageEntry{210, "Die Datei aus dem Verzeichnis \"%s\" darf nicht geladen werden."},
    MessageEntry{213, "Die Datei \"%s\" ist bereits in anderer Instanz des Programms geladen und "
                      "darf nicht nochmals geladen werden."},
    MessageEntry{214, "Die Datei \"%s\" ist bereits in anderer Instanz des Programms geladen und "
                      "darf nicht überschrieben werden."},
    MessageEntry{215, "Die Datei wurde vom Programm mit der Version %s erstellt und \nkann nicht "
                      "von ihrem Programm mit der Version %s geladen werden. \nVerwenden Sie die "
                      "Version ab %s des Programms, um diese Datei zu laden."},
    MessageEntry{216, "Die Dateiendung \"%s\" ist ungültig."},
    MessageEntry{217, "Fehler beim Laden von XML-Resource (%d)."},
    MessageEntry{221, "Durch Änderung der Objektart müssen alle Messdaten dieser Messstelle "
                      "angepasst werden.\nMöchten Sie die Objektart wirklich ändern ?"},
    MessageEntry{223, "Fehler bei der Registrieung der Programminformation. \nÜberprüfen Sie, ob "
                      "Sie die Berechtigung für die Systemregistrierung haben."},
    MessageEntry{224, "Fehler beim Laden der Datei \"%s\"."},
    MessageEntry{225, "Möchten Sie das Programm beenden?"},

    // Value lists and annual totals
    MessageEntry{324, "Möchten Sie die Messwerte für %s in %s umrechnen lassen und anzeigen?"},
    MessageEntry{325, "%s kann nicht in %s umgerechnet werden. \nDie Angabe der Messpunkthöhe "
                      "fehlt."},
    MessageEntry{327, "Die Messpunkthöhe darf nicht gelöscht werden, da sie für die Umrechnung "
                      "von %s in %s benötigt werden."},
    MessageEntry{332, "Es wurde eine %s von <%s> ermittelt.\nMöchten Sie diesen Wert übernehmen?"},
    MessageEntry{333, "Es wurde eine %s von <%s> gemessen am %s ermittelt.\nMöchten Sie diesen "
                      "Wert übernehmen?"},
    MessageEntry{334, "Es sind keine Tageswerte erfasst!"},
    MessageEntry{335, "Es sind keine Messwerte erfasst!"},

    // Plausibility check: header fields
    MessageEntry{1000, "Feld <Beobachtungsjahr> muss angegeben werden."},
    MessageEntry{1001, "Das Beobachtungjahr <%s> ist ungültig."},
    MessageEntry{1002, "Feld <Auftraggeber> muss angegeben werden."},
    MessageEntry{1003, "Feld <Art d. Untersuchung> muss angegeben werden."},
    MessageEntry{1004, "Feld <Empfänger> muss angegeben werden."},
    MessageEntry{1005, "Feld <Name> der Anlage muss angegeben werden."},
    MessageEntry{1006, "Feld <Unternehmen> der Anlage muss angegeben werden."},

    // Station code and header attributes of a data file
    MessageEntry{1010, "Die Objektart ist ungültig."},
    MessageEntry{1011, "TK25-Nummer ist ungültig."},
    MessageEntry{1012, "Die lfd. Nummer ist ungültig."},
    MessageEntry{1013, "Die Objektkennzahl muss eine 13-stellige Nummer mit oder ohne \"/\" "
                       "Zeichen sein."},
    MessageEntry{1014, "Das Attribut <schnittstellenversion> fehlt."},
    MessageEntry{1015, "Der Wert <%s> für das Attribut <schnittstellenversion> ist ungültig."},
    MessageEntry{1016, "Das Attribut <objektart> fehlt."},
    MessageEntry{1017, "Der Wert <%s> für das Attribut <objektart> ist ungültig."},

    // Plausibility check: stations, measuring points, measured values
    MessageEntry{1100, "Die Anlage hat keine Messstelle."},
    MessageEntry{1101, "Die Kennzahl der Messstelle <%s> ist ungültig."},
    MessageEntry{1102, "Die Messstelle darf nicht mehrfach definiert werden."},
    MessageEntry{1200, "Die Art des Messpunktes muss angegeben werden."},
    MessageEntry{1201, "Die Art des Messpunktes <%s> ist ungültig."},
    MessageEntry{1202, "Feld <Sonstiges> darf nur bei Wahl eines Messpunktes der Art <Sonstiges> "
                       "belegt werden."},
    MessageEntry{1203, "Der Messpunkt muss angegeben werden."},
    MessageEntry{1204, "Der Messpunkt <%s> ist ungültig.\nDer Wert muss zwischen %.*f und %.*f "
                       "liegen."},
    MessageEntry{1205, "Der Tag der Einmessung muss angegeben werden."},
    MessageEntry{1206, "Der Tag der Einmessung <%s> ist ungültig."},
    MessageEntry{1207, "Der Tag der Einmessung darf nicht nach dem Beobachtungsjahr liegen."},
    MessageEntry{1208, "Der Tag der Einmessung darf nicht mehrfach definiert werden."},
    MessageEntry{1300, "Der Messpunkt <%s> ist ungültig."},
    MessageEntry{1301, "Der Messwert <%s> für die Messgöße <%s> ist ungültig.\nDer Wert muss "
                       "zwischen %.*f und %.*f liegen."},
    MessageEntry{1302, "Das Datum <%s> des Messwertes ist ungültig."},
    MessageEntry{1303, "Das Datum <%s> des Messwertes ist mehrfach definiert."},
    MessageEntry{1304, "Das Datum <%s> des Messwertes liegt vor dem Tag der Einmessung <%s> für "
                       "den Messpunkt <%s>."},
    MessageEntry{1305, "Messwert für das Datum <%s> fehlt."},
    MessageEntry{1306, "Messwert für den Monat %s fehlt."},
    MessageEntry{1307, "Der Monat <%s> des Messwertes ist ungültig."},
    MessageEntry{1308, "Der Monat <%s> des Messwertes ist mehrfach definiert."},
    MessageEntry{1309, "Die Messstelle <%s> steht nicht im Kopf des Jahresberichts, sondern an "
                       "der Stelle <%s>; sie würde nicht exportiert."},

    // Plausibility check: outcome, and the stations an export leaves out
    MessageEntry{1400, "Die Plausibilitätsprüfung wurde erfolgreich durchgeführt."},
    MessageEntry{1401, "Messstellen ohne Messwerte werden nicht exportiert.\n\nFolgende "
                       "Messstellen haben Messwerte:\n%s\nFolgende Messstellen sind ohne "
                       "Messwerte:\n%s\nMöchten Sie die Daten exportieren."},
    MessageEntry{1402, "Für keine der Messstellen sind Messdaten erfasst. Ein Export von Daten "
                       "ist daher nicht möglich."},

    // Tooltips of the main window's bitmap buttons
    MessageEntry{2000, "Zeile nach oben verschieben"},
    MessageEntry{2001, "Zeile nach unten verschieben"},
    MessageEntry{2002, "Zeile löschen"},
    MessageEntry{2003, "Zeilen nach Datum sortieren"},
    MessageEntry{2004, "Jahresentnahme berechnen"},
    MessageEntry{2005, "Max. Tagesentnahme und Datum ermitteln"},
    MessageEntry{2006, "Messdaten aus Zwischenablage importieren"},

    // Texts of this program beyond the inherited table
    MessageEntry{5000, "Der Jahresbericht wurde geändert. Möchten Sie die Änderungen speichern?"},
    MessageEntry{5001, "Die Datei \"%s\" konnte nicht gespeichert werden."},
    MessageEntry{5002, "Keine Fehlermeldung verfügbar."},
    MessageEntry{5004, "Aufruf:\n"
                       "  tavir-quantitativ [DATEI]       Jahresbericht im Editor öffnen\n"
                       "  tavir-quantitativ /p DATEI      Ansicht/Drucken einer Datei\n"
                       "  tavir-quantitativ --pruefen [--alle] [--hinweise] [--json] DATEI...\n"
                       "                                  Plausibilitätsprüfung ohne Fenster; "
                       "--alle: alle\n"
                       "                                  Befunde statt des ersten, --hinweise: "
                       "danach die\n"
                       "                                  Hinweise auf auffällige Werte, --json: "
                       "Ausgabe als JSON\n"
                       "  tavir-quantitativ --exportieren DATEI --ziel ZIEL.wve [--tageswerte]\n"
                       "                                  prüfen und als Schnittstellendatei "
                       "exportieren\n"
                       "  tavir-quantitativ --nach-quant DATEI.wve --ziel ZIEL.quant\n"
                       "                                  Schnittstellendatei in einen "
                       "Jahresbericht umwandeln\n"
                       "  tavir-quantitativ --vorlage DATEI --ziel ZIEL.quantv\n"
                       "                                  Vorlage für das Folgejahr schreiben\n"
                       "  tavir-quantitativ --uebersicht DATEI... --ziel ZIEL.csv|ZIEL.xlsx\n"
                       "                                  eine Zeile je Messstelle der Berichte "
                       "für die Behörde\n"
                       "  tavir-quantitativ --report NAME DATEI --ziel ZIEL.html|ZIEL.pdf\n"
                       "                    [--messstelle KENNZAHL] [--seitenumbruch]\n"
                       "                                  Report oder Diagramm als Seite oder "
                       "PDF\n"
                       "                                  (NAME wie in Ansicht/Drucken, z. B. "
                       "\"Report - Monatswerte\")\n"
                       "  tavir-quantitativ --version     Programmversion ausgeben\n"
                       "  tavir-quantitativ --hilfe       diese Hilfe ausgeben\n"
                       "\n"
                       "Rückgabewert: 0 erfolgreich, 1 Befunde oder Fehler, 2 falscher Aufruf "
                       "oder\n"
                       "(bei --pruefen, --report und --uebersicht) eine Datei, die nicht gelesen "
                       "oder\nangenommen wird.\n"},
    MessageEntry{5005, "Die Datei \"%s\" ist größer als %d MB und damit kein Jahresbericht dieses "
                       "Programms. Sie wird nicht geöffnet."},
    MessageEntry{5006, "Unbekannte Option \"%s\"."},
    MessageEntry{5007, "Für diesen Befehl reicht der Arbeitsspeicher nicht aus. Der Befehl wurde "
                       "abgebrochen."},
    MessageEntry{5008, "Der Befehl konnte nicht ausgeführt werden:\n%s"},
    MessageEntry{5009, "Die Datei \"%s\" ist bereits vorhanden.\nMöchten Sie sie ersetzen?"},
    MessageEntry{5010, "Möchten Sie auch die Tageswerte exportieren?"},
    MessageEntry{5011, "Exportieren"},
    MessageEntry{5012, "Die Datei \"%s\" ist größer als %d MB und damit keine Schnittstellendatei "
                       "dieses Programms. Sie wird nicht geöffnet."},
    MessageEntry{5013, "Die Datei \"%s\" enthält eine Dokumenttypdeklaration, die Entitäten oder "
                       "Attribute deklariert. Jahresberichte und Schnittstellendateien haben "
                       "keine; die Datei wird nicht geöffnet."},
    MessageEntry{5014, "Die Datei \"%s\" enthält ein Element mit mehr als %d Attributen und "
                       "damit keinen Jahresbericht und keine Schnittstellendatei dieses Programms. "
                       "Sie wird nicht geöffnet."},
    MessageEntry{5015, "Unter diesem Namen steht keine gewöhnliche Datei, sondern zum Beispiel "
                       "ein Gerät, eine Pipe oder ein Ordner. Sie wird nicht ersetzt."},

    // Stylesheets, the interface file and the batch commands
    MessageEntry{5100, "Das Stylesheet ist fehlerhaft."},
    MessageEntry{5101, "Die Transformation mit dem Stylesheet ist fehlgeschlagen."},
    MessageEntry{5102, "Kopf"},
    MessageEntry{5103, "Messstelle %d (%s)"},
    MessageEntry{5104, "Messstelle %d"},
    MessageEntry{5105, "Messpunkte"},
    MessageEntry{5106, "Monatswerte"},
    MessageEntry{5107, "Tageswerte"},
    MessageEntry{5108, "%s, Tag.Monat."},
    MessageEntry{5110, "Beim Befehl \"%s\" fehlt die Datei."},
    MessageEntry{5111, "Beim Befehl \"%s\" fehlt die Zieldatei (--ziel ZIEL)."},
    MessageEntry{5112, "Der Befehl \"%s\" nimmt nur eine Datei."},
    MessageEntry{5113, "Die Option \"%s\" passt nicht zu diesem Aufruf."},
    MessageEntry{5114, "Die Zieldatei \"%s\" ist die Ausgangsdatei; sie wird nicht überschrieben."},
    MessageEntry{5115, "Die Datei \"%s\" wird nicht exportiert, weil die Plausibilitätsprüfung "
                       "Befunde ergeben hat."},
    MessageEntry{5116, "Messstellen ohne Messwerte werden nicht exportiert:\n%s"},
    MessageEntry{5117, "Die Schnittstellendatei \"%s\" wurde geschrieben."},
    MessageEntry{5118, "Die Datei \"%s\" wurde geschrieben."},
    MessageEntry{5120, "Zeile %s"},
    MessageEntry{5121, "Feld %s"},
    MessageEntry{5122, "Spalte %s"},
    MessageEntry{5123, "Messstellen"},
    MessageEntry{5124, "Jahreswerte"},
    MessageEntry{5125, "Der Messwert mit dem Code <%s> vom %s gehört zu keiner Messgröße dieser "
                       "Messstelle; im Jahresbericht fehlt er."},
    MessageEntry{5126, "Die Schnittstellendatei würde größer als %d MB und ließe sich nicht wieder "
                       "einlesen. Es wurde nichts exportiert."},
    MessageEntry{5127, "Der Kopf der Schnittstellendatei trüge mehr als %d Attribute; sie ließe "
                       "sich nicht wieder einlesen. Es wurde nichts exportiert."},
    MessageEntry{5128, "Die Attribute des Wurzelelements ergäben in der Schnittstellendatei einen "
                       "Kommentar von mehr als %d Zeichen; sie ließe sich nicht wieder einlesen. "
                       "Es wurde nichts exportiert."},

    // Clipboard import: refusals and the texts of the column assignment
    MessageEntry{5200, "Die Spalte für Datum ist nicht definiert."},
    MessageEntry{5201, "Der Monat <%s> ist ungültig."},
    MessageEntry{5202, "Das Datum <%s> ist ungültig."},
    MessageEntry{5203, "Wasserstand ... mit der Einheit NN+m kann ohne Messpunkthöhe nicht "
                       "importiert werden."},
    MessageEntry{5204, "In Zeile %s fehlt die Messpunkthöhe oder sie ist keine Zahl. Ohne sie "
                       "lassen sich Wasserstände in NN+m nicht umrechnen; diese Werte wurden nicht "
                       "übernommen."},
    MessageEntry{5205, "Es gibt keine Zeile mit Messdaten zum Importieren."},
    MessageEntry{5206, "Es ist keine Messstelle mit gültiger Objektart gewählt, in die importiert "
                       "werden kann."},
    MessageEntry{5210, "nicht übernehmen"},
    MessageEntry{5211, "Datum (Monat)"},
    MessageEntry{5212, "Datum (Tag.Monat)"},
    MessageEntry{5213, "Datum (Tag.Monat.Jahr)"},
    MessageEntry{5220, "Die Daten reichen vom %s bis %s; %d Tageswerte anderer Tage sind erfasst."},
    MessageEntry{5221, "Die Daten reichen vom %s bis %s; ein Tageswert eines anderen Tages ist "
                       "erfasst."},
    MessageEntry{5222,
                 "Die Daten reichen von %s bis %s; %d Monatswerte anderer Monate sind erfasst."},
    MessageEntry{5223, "Die Daten reichen von %s bis %s; ein Monatswert eines anderen Monats ist "
                       "erfasst."},
    MessageEntry{5224, "Welche Werte sollen ersetzt werden?"},
    MessageEntry{5225, "Nur diese Tage ersetzen"},
    MessageEntry{5226, "Nur diese Monate ersetzen"},
    MessageEntry{5227, "Alle Werte ersetzen"},
    MessageEntry{5228, "Abbrechen"},
    MessageEntry{5229, "%d Zeilen aus einem anderen Jahr als dem Beobachtungsjahr %d werden nicht "
                       "übernommen (%s)."},
    MessageEntry{5230, "Eine Zeile aus einem anderen Jahr als dem Beobachtungsjahr %d wird nicht "
                       "übernommen (%s)."},
    MessageEntry{5231, "Mehrfach vorkommende Tage werden nicht übernommen (%d): %s."},
    MessageEntry{5232, "Mehrfach vorkommende Monate werden nicht übernommen (%d): %s."},
    MessageEntry{5233, "%s (Zeilen %s)"},
    MessageEntry{5234, "Ausgeblendete Zeilen und Spalten (grau) werden nicht übernommen."},
    MessageEntry{5235, "Ausgeblendete &Zeilen und Spalten übernehmen"},
    MessageEntry{5236, "In Zeile %d steht in der Spalte \"%s\" <%s>. Mit den gewählten "
                       "Trennzeichen wird daraus %s.\n\nTrotzdem importieren?"},
    MessageEntry{5237, "%d Zeilen werden übernommen."},
    MessageEntry{5238, "Eine Zeile wird übernommen."},
    MessageEntry{5240, "Strg+Umschalt+V"},
    MessageEntry{5241, "Strg+Umschalt+O"},
    MessageEntry{5242, "Überprüfen Sie bitte vor Übernahme der Daten die Zuordnung der Spalten. "
                       "Ein Klick auf die Spaltenüberschrift, Umschalt+F10 in einer Zelle der "
                       "Spalte oder die Eingabetaste auf der Überschrift ändert die Zuordnung."},
    MessageEntry{5243, "Die Messungen eines Tages werden zu einem Tageswert zusammengefasst (%d "
                       "Zeilen): Entnahme und Ableitung als Tagessumme, die übrigen Messgrößen als "
                       "Tagesmittel."},
    MessageEntry{5244,
                 "Die Tageswerte eines Monats werden zu einem Monatswert zusammengefasst (%d "
                 "Zeilen): Entnahme und Ableitung als Monatssumme, die übrigen Messgrößen als "
                 "Monatsmittel."},
    MessageEntry{5245, "Nicht alle Tage liegen vor: %s."},
    MessageEntry{5246, "%s (%d von %d Tagen)"},
    MessageEntry{5247, "Nicht alle Tage liegen vor: %s.\n\nSollen diese Monate aus den "
                       "vorhandenen Tagen übernommen werden?"},
    MessageEntry{5248, "Nur vollständige Monate übernehmen"},
    MessageEntry{5249, "Auch unvollständige Monate übernehmen"},
    MessageEntry{5250, "%d Zeilen ohne Datum werden nicht übernommen."},
    MessageEntry{5251, "Eine Zeile ohne Datum wird nicht übernommen."},
    MessageEntry{5252, "&Daten ab Zeile:"},
    MessageEntry{5253, "Aus den Tageswerten berechnet: %s."},
    MessageEntry{5254, "Es gibt keinen Monat ohne Monatswert, für den Tageswerte erfasst sind."},
    MessageEntry{5255, "Nicht alle Tage liegen vor: %s.\n\nSollen diese Monate trotzdem aus den "
                       "vorhandenen Tagen berechnet werden?"},
    MessageEntry{5256, "Monatswerte aus Tageswerten berechnen"},
    MessageEntry{5257, "Strg+Umschalt+M"},
    MessageEntry{5258, "%s als Zählerstand"},
    MessageEntry{5259, "Aus dem Zählerstand wird die Entnahme eines Tages als Differenz zum "
                       "letzten Stand des Vortags berechnet; der erste Tag bleibt leer."},
    MessageEntry{5260, "Der Zählerstand fällt am %s (Zähler getauscht?); für diese Tage wird "
                       "keine Entnahme berechnet."},

    // Value lists
    MessageEntry{5300, "Die Messpunkthöhe muss eine Zahl sein, da sie für die Umrechnung von %s "
                       "in %s benötigt wird."},

    // Annual totals: values that cannot be added up or compared
    MessageEntry{5400, "Der Monatswert <%s> für %s ist keine Zahl. Die Jahresentnahme kann erst "
                       "berechnet werden, wenn er korrigiert ist."},
    MessageEntry{5401, "Der Tageswert <%s> vom %s ist keine Zahl. Die Jahresentnahme kann erst "
                       "berechnet werden, wenn er korrigiert ist."},
    MessageEntry{5402, "Der Tageswert <%s> vom %s ist keine Zahl. Die maximale Tagesentnahme kann "
                       "erst ermittelt werden, wenn er korrigiert ist."},

    // Diagrams
    MessageEntry{5520, "Die Datei \"%s\" für die Diagramme fehlt oder kann nicht gelesen werden."},

    // View and print
    MessageEntry{5600, "Das PDF-Dokument konnte nicht erzeugt werden."},
    MessageEntry{5601, "Den Report \"%s\" gibt es nicht. Möglich sind:%s"},
    MessageEntry{5602, "Die Zieldatei \"%s\" muss auf .html, .htm oder .pdf enden."},
    MessageEntry{5603, "Die Messstelle \"%s\" ist in der Datei nicht enthalten."},
    MessageEntry{5604, "Beim Befehl \"--report\" fehlt der Name des Reports."},
    MessageEntry{5605, "Das PDF-Dokument wird erzeugt..."},
    MessageEntry{5606, "Das Erzeugen des PDF-Dokuments wurde abgebrochen."},

    // Recovery copies of unsaved work
    MessageEntry{5720, "Nach einem unerwarteten Programmende ist ungesicherte Arbeit erhalten "
                       "geblieben:\n%s\nStand: %s\n\nMöchten Sie sie wiederherstellen?"},
    MessageEntry{5721, "ein neuer, noch nicht gespeicherter Jahresbericht"},
    MessageEntry{5722, "&Wiederherstellen"},
    MessageEntry{5723, "&Verwerfen"},
    MessageEntry{5724, "S&päter"},
    MessageEntry{5725, "Die ungesicherte Arbeit lässt sich nicht wiederherstellen:\n%s\n\n"
                       "Möchten Sie sie entfernen?"},
    MessageEntry{5726, "Im Ordner \"%s\" kann keine Wiederherstellungskopie angelegt werden:\n%s"
                       "\n\nSie können weiterarbeiten; bei einem Absturz gehen ungesicherte "
                       "Änderungen aber verloren."},
    MessageEntry{5727, "Der Ordner ist ein symbolischer Link oder gehört einem anderen Benutzer."},
    MessageEntry{5728, "Die Sperrdatei der Kopie kann nicht angelegt werden."},
    MessageEntry{5729, "Die Datei \"%s\" wurde seit der Wiederherstellungskopie verändert oder "
                       "ist kein Jahresbericht.\nMöchten Sie sie trotzdem mit dem "
                       "wiederhergestellten Jahresbericht überschreiben?"},

    // Hints: values that pass the check but look wrong
    MessageEntry{5800, "Der Tageswert <%s> der Messgröße <%s> bleibt vom %s bis zum %s unverändert "
                       "(%d Tage). Steht der Zähler still?"},
    MessageEntry{5801, "Der Tageswert <%s> der Messgröße <%s> vom %s weicht stark von den übrigen "
                       "Tageswerten seines Monats ab (Median %s)."},
    MessageEntry{5802,
                 "Der Monatswert <%s> der Messgröße <%s> für %s ist etwa das Tausendfache der "
                 "Summe der Tageswerte dieses Monats (%s). Ist die Einheit verwechselt?"},
    MessageEntry{5803, "Der Monatswert <%s> der Messgröße <%s> für %s ist etwa ein Tausendstel der "
                       "Summe der Tageswerte dieses Monats (%s). Ist die Einheit verwechselt?"},
    MessageEntry{5804, "Der Wert <%s> der Messgröße <%s> ist sehr klein gegenüber den übrigen "
                       "Werten der Liste (Median %s). Wurde ein Tausenderpunkt als Komma gelesen, "
                       "etwa 1.100 als 1,1?"},
    MessageEntry{5805, "Der Wert <%s> für %s weicht um mehr als 1 Prozent von der Summe der "
                       "Monatswerte (%s) ab."},
    MessageEntry{5806, "Der Wert <%s> für %s ist kleiner als der größte Tageswert <%s> vom %s."},
    MessageEntry{5807, "Der Wasserstand in Ruhe <%s> liegt tiefer als der abgesenkte Wasserstand "
                       "<%s> derselben Zeile (beide in m unter Messpunkt). Sind die Werte "
                       "vertauscht?"},
    MessageEntry{5808, "Der Wert <%s> der Messgröße <%s> liegt über dem Messpunkt: %s NN+m bei "
                       "einer Messpunkthöhe von %s NN+m."},
    MessageEntry{5809, "Der Wert <%s> der Messgröße <%s> ist negativ und liegt damit über dem "
                       "Messpunkt."},
    MessageEntry{5810, "Der Wert <%s> der Messgröße <%s> gehört nicht zu Messstellen der Objektart "
                       "%d. Er wird exportiert, geht aber beim Zurücklesen der Schnittstellendatei "
                       "verloren."},
    MessageEntry{5811, "Hinweis"},
    MessageEntry{5812, "Es gibt einen Hinweis auf einen auffälligen Wert. Umschalt+F9 führt zu "
                       "ihm."},
    MessageEntry{5813, "Es gibt %d Hinweise auf auffällige Werte. Umschalt+F9 führt zum nächsten "
                       "Hinweis."},
    MessageEntry{5814, "Hinweis %d von %d:\n\n%s"},
    MessageEntry{5815, "Es gibt keine Hinweise auf auffällige Werte."},

    // The template for the next year and the overview of many reports
    MessageEntry{5900, "Ohne Beobachtungsjahr lässt sich keine Vorlage für das Folgejahr "
                       "erstellen."},
    MessageEntry{5901, "Das Beobachtungsjahr <%s> ist kein vierstelliges Jahr; eine Vorlage für "
                       "das Folgejahr lässt sich daraus nicht erstellen."},
    MessageEntry{5902, "Die Zieldatei \"%s\" muss auf .quantv enden."},
    MessageEntry{5903, "Die Zieldatei \"%s\" ist bereits vorhanden; sie wird nicht ersetzt."},
    MessageEntry{5904, "Vorlage für das Folgejahr"},
    MessageEntry{5905, "Die Zieldatei \"%s\" muss auf .csv oder .xlsx enden."},
    MessageEntry{5906, "Die Arbeitsmappe konnte nicht erstellt werden: %s"},
    MessageEntry{5910, "Datei"},
    MessageEntry{5911, "Beobachtungsjahr"},
    MessageEntry{5912, "Betreiber"},
    MessageEntry{5913, "Kennzahl"},
    MessageEntry{5914, "Name der Messstelle"},
    MessageEntry{5915, "Objektart"},
    MessageEntry{5916, "Jahresentnahme (m³/a)"},
    MessageEntry{5917, "Summe der Monatswerte (m³)"},
    MessageEntry{5918, "Befunde"},
    MessageEntry{5919, "Meldung"},
    MessageEntry{5920, "Übersicht"},
    MessageEntry{5921, "Hinweise"},

    // Importing values from a file
    MessageEntry{6000, "Die Datei kann nicht gelesen werden."},
    MessageEntry{6001, "Messdaten aus Datei importieren"},
    MessageEntry{6002, "Aus der Datei \"%s\" lassen sich keine Messdaten importieren:\n%s"},
    MessageEntry{6003, "Die Datei ist kein lesbares ZIP-Archiv, wie es eine Arbeitsmappe (.xlsx, "
                       ".ods) ist, oder sie ist beschädigt."},
    MessageEntry{6004, "Der Teil \"%s\" der Arbeitsmappe fehlt."},
    MessageEntry{6005, "Der Teil \"%s\" der Arbeitsmappe ist entpackt größer als %d MB."},
    MessageEntry{6006, "Der Teil \"%s\" der Arbeitsmappe ist kein gültiges XML oder enthält eine "
                       "Dokumenttyp-Deklaration (DTD)."},
    MessageEntry{6007, "Die Tabelle hat mehr als %d Zellen."},
    MessageEntry{6008, "Das gewählte Tabellenblatt gibt es in der Arbeitsmappe nicht."},
    MessageEntry{6009, "Das ZIP-Archiv ist keine Arbeitsmappe im Format .xlsx oder .ods."},
    MessageEntry{6010, "Die Datei ist größer als %d MB."},
    MessageEntry{6011, "Die Datei enthält Nullbytes und ist daher keine Textdatei."},
    MessageEntry{6012, "&Messdaten aus Datei \"%s\""},
    MessageEntry{6013, "&Tabellenblatt:"},
    MessageEntry{6014, "Aus Datei importieren..."},
    MessageEntry{6015,
                 "Tabellen und Textdateien (*.csv *.txt *.tsv *.xlsx *.ods);;Alle Dateien (*)"},
    MessageEntry{6016, "Die Arbeitsmappe enthält kein Tabellenblatt."},
    MessageEntry{6030, "Die Datei ist keine gewöhnliche Datei, sondern ein Ordner, eine benannte "
                       "Pipe oder ein Gerät."},
    MessageEntry{6031, "Die Datei ist eine Arbeitsmappe im alten Format .xls (oder ein anderes "
                       "Dokument im alten Binärformat). Öffnen Sie sie bitte im Tabellenprogramm "
                       "und speichern Sie sie als .xlsx oder .ods."},
    MessageEntry{6032, "Die Arbeitsmappe ist mit einem Kennwort geschützt. Öffnen Sie sie bitte im "
                       "Tabellenprogramm und speichern Sie sie ohne Kennwort als .xlsx oder .ods."},
    MessageEntry{6033, "Die Datei ist eine Tabelle im flachen XML-Format (.fods). Öffnen Sie sie "
                       "bitte im Tabellenprogramm und speichern Sie sie als .xlsx oder .ods."},
    MessageEntry{6034, "In Zeile %d ist die Zelle der Spalte \"%s\" länger als %d Zeichen; so "
                       "lang ist kein Messwert. Wählen Sie für diese Spalte \"nicht übernehmen\", "
                       "wenn sie keine Messwerte enthält."},
    MessageEntry{6035, "In Zeile %d beginnt ein Feld mit einem Anführungszeichen, das bis zum Ende "
                       "der Datei nicht geschlossen wird."},

    // Interface files: what the way back does not keep as the file gives it; what a writer would
    // write that the reader refuses
    MessageEntry{6130, "Der Messwert mit dem Code <%s> vom %s hat die Zeiteinheit <%s> mit der "
                       "Wertart <%s>, die der Jahresbericht nicht kennt; im Jahresbericht fehlt "
                       "er."},
    MessageEntry{6131, "Der Messwert mit dem Code <%s> vom %s hat die Wertart <%s>; der "
                       "Jahresbericht führt ihn als Wert der Wertart <%s>."},
    MessageEntry{6132, "Der Messwert mit dem Code <%s> vom %s liegt nicht im Beobachtungsjahr %s "
                       "der Datei; der Jahresbericht führt ihn in diesem Jahr."},
    MessageEntry{6133, "Der Messwert mit dem Code <%s> vom %s hat die Einheit <%s>; der "
                       "Jahresbericht führt ihn in der Einheit <%s>."},
    MessageEntry{6134, "Der Messwert mit dem Code <%s> vom %s steht für diese Messgröße und "
                       "diesen Zeitpunkt schon einmal in der Datei; im Jahresbericht bleibt nur "
                       "einer davon."},
    MessageEntry{6135, "Die Schnittstellendatei enthält Messwerte, die der Jahresbericht nicht so "
                       "zeigt, wie sie in der Datei stehen:\n\n%s"},
    MessageEntry{6136, "... und %d weitere."},
    MessageEntry{6137, "Die Datei \"%s\" besteht aus so vielen kleinen Elementen und Attributen, "
                       "dass sie mehr als das %d-Fache ihrer Größe an Arbeitsspeicher bräuchte. "
                       "Sie wird nicht geöffnet."},
    MessageEntry{6138, "Die Datei würde größer als %d MB (ohne ihre IDs und Einrückungen) und "
                       "ließe sich nicht wieder öffnen. Es wurde nichts geschrieben."},
    MessageEntry{6139, "Ein Element der Datei trüge mehr als %d Attribute (außer seiner ID); sie "
                       "ließe sich nicht wieder öffnen. Es wurde nichts geschrieben."},
    MessageEntry{6140, "Die Datei bestünde aus so vielen kleinen Elementen und Attributen, dass "
                       "sie mehr als das %d-Fache ihrer Größe an Arbeitsspeicher bräuchte und sich "
                       "nicht wieder öffnen ließe. Es wurde nichts geschrieben."},
    MessageEntry{6141, "Die Datei würde größer als %d MB und ließe sich nicht wieder öffnen. Es "
                       "wurde nichts geschrieben."},

    // Why a file cannot be read, and saves that write a file in place
    MessageEntry{6200, "Zeile %d, Spalte %d: %s"},
    MessageEntry{6201, "Die Datei enthält kein XML-Element: sie ist leer oder keine XML-Datei."},
    MessageEntry{6202, "Das Element <%s> wird nicht geschlossen, bevor ein anderes endet."},
    MessageEntry{6203, "Die Datei endet mitten im Element <%s>."},
    MessageEntry{6204, "Nach dem Ende des Wurzelelements folgt weiterer Inhalt."},
    MessageEntry{6205, "Die Datei enthält ein Zeichen, das in XML nicht erlaubt ist oder nicht zur "
                       "Zeichenkodierung der Datei passt."},
    MessageEntry{6206, "Die Zeichenkodierung \"%s\" der Datei ist unbekannt."},
    MessageEntry{6207,
                 "Ein Attributwert oder Text ist länger als die %d Millionen Zeichen, die das "
                 "Programm lesen kann."},
    MessageEntry{6208, "Die Datei ist kein wohlgeformtes XML."},
    MessageEntry{6209, "Das Tag <%s> wird nicht mit \">\" beendet."},
    MessageEntry{6210, "Die Datei kann nur an ihrem Platz überschrieben werden (sie hat weitere "
                       "harte Links, oder in ihrem Ordner dürfen Sie keine Dateien anlegen). Ihr "
                       "bisheriger Inhalt ließ sich vorher nicht sichern, darum wurde nichts "
                       "geschrieben:\n%s"},
    MessageEntry{6211, "Die Datei enthält wieder ihren bisherigen Inhalt."},
    MessageEntry{6212, "Die Datei konnte nicht auf ihren bisherigen Inhalt zurückgesetzt werden "
                       "und ist womöglich unvollständig. Der bisherige Inhalt liegt in \"%s\"."},

    // Files that someone else changed or that a batch command may not write
    MessageEntry{6250, "Die Datei \"%s\" wurde verändert, seit sie in diesem Fenster geöffnet oder "
                       "gespeichert wurde: von einem anderen Programm, einem anderen Benutzer oder "
                       "in einem anderen Fenster.\nMöchten Sie sie trotzdem mit diesem "
                       "Jahresbericht überschreiben?\n\nMit \"Nein\" bleiben die Datei und der "
                       "Jahresbericht unverändert; mit \"Speichern unter... (F5)\" können Sie ihn "
                       "unter einem anderen Namen speichern."},
    MessageEntry{6251, "Die Zieldatei \"%s\" muss auf %s enden."},

    // Editor: hints, files and confirmations
    MessageEntry{6320, "Der Wert <%s> für %s weicht um mehr als 1 Prozent von der Summe der "
                       "Tageswerte (%s) ab."},
    MessageEntry{6321, "Die Vorlage für das Folgejahr wurde in \"%s\" geschrieben.\nMöchten Sie "
                       "sie jetzt öffnen?"},
    MessageEntry{6322, "Die Schnittstellendatei wurde in \"%s\" geschrieben."},

    // Editor: the keys of the buttons beside the lists and the totals
    MessageEntry{6323, "Strg+Umschalt+K"},
    MessageEntry{6324, "Strg+Umschalt+↑"},
    MessageEntry{6325, "Strg+Umschalt+↓"},
    MessageEntry{6326, "Strg+Umschalt+S"},
    MessageEntry{6327, "Strg+Umschalt+F"},
    MessageEntry{6328, "F6"},
    MessageEntry{6329, "Strg+Entf"},

    // A part of the program that is loaded when it is first needed
    MessageEntry{6370, "Ein Teil des Programms (%s) fehlt oder kann nicht geladen werden: %s\n"
                       "Bitte installieren Sie TAVIR quantitativ neu."},
};

// adjacent_find returns the first pair of neighbours for which the condition holds, or the end
// when there is none, so reaching the end means the order is right. Looking at neighbours is
// enough: if each number is smaller than the next, it is smaller than all that follow. An entry
// put in the wrong place thus fails the build, where otherwise the binary search could miss it, or
// miss others near it, while the program runs. The check covers the numbers alone; it compares
// neither texts nor placeholders, nor the named constants for these numbers.
static_assert(std::ranges::adjacent_find(messageTexts,
                                         [](const auto& a, const auto& b) {
                                             // With ">=" an equal pair counts as a fault too. 5221
                                             // followed by 5220 is caught as a step back, and 5221
                                             // followed by 5221 as a duplicate, which ">" would
                                             // let through and which would leave open which of the
                                             // two texts a search finds. Gaps are fine: 5206
                                             // followed by 5210 passes, so numbers can stay free
                                             // between groups.
                                             return a.number >= b.number;
                                         }) == std::end(messageTexts),
              "message numbers must be strictly ascending");

} // namespace

// Lends out the table without copying it. The array lives as long as the program, so the span and
// references to its entries may be kept, and there is nothing to free. The entries are const and
// come in strictly ascending order, which a caller may rely on for a binary search. The table is a
// compile-time constant, so the function needs no set-up before it and can be called from several
// threads, or while other global objects are still being built.
std::span<const MessageEntry> MessageTexts() {
    // The span takes its length from the array's type, so an added or removed entry changes it by
    // itself and there is no count to keep in step.
    return messageTexts;
}

} // namespace tavir
