/*
 * Start-up helpers that share no state: each probes or loads one thing the program relies on, and
 * two of the three report failure to the caller, as false or as a message text.
 */
#include "app/Startup.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <libxml/parser.h>

namespace tavir {
namespace {

constexpr int kReferenceData = 143;

} // namespace

bool CheckXmlComponent() {
    LIBXML_TEST_VERSION
    const XmlDocPtr probe(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    return probe != nullptr;
}

void InstallGermanFrameworkTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries qtbase names from the most specific locale to the more general, such as qtbase_de_DE
    // before qtbase_de.
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

QString LoadReferenceData(XmlDocument& reference) {
    QFile resource(QStringLiteral(":/InitDaten.xml"));
    const QByteArray text = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    std::string message;
    if (!text.isEmpty() &&
        LoadXmlResource(reference, std::string_view(text.constData(), text.size()), kReferenceData,
                        message)) {
        return {};
    }
    // A resource that does not open or is empty never reaches the parser and leaves message empty,
    // so the general text with number 143 is returned.
    return message.empty() ? Message(message::kXmlResourceFailed, {kReferenceData}) : ToQt(message);
}

} // namespace tavir
