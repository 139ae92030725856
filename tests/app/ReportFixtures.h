#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tavir {

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

inline QStringList Args(std::initializer_list<const char*> texts) {
    QStringList arguments;
    for (const char* text : texts) {
        arguments << Utf8(text);
    }
    return arguments;
}

// A saved report of the year whose kopf holds the required fields up to the facility, plus kopf's
// further attributes and the stations given (ISO-8859-1 bytes).
inline QByteArray Report(const char* kopf, const char* stationen, const char* jahr = "2004") {
    return QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"
                      R"(<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">)"
                      R"(<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr=")") +
           jahr + R"(" auftraggeber="B" anlass="1m101" empfaenger="Wasserbehoerde" )" + kopf + ">" +
           stationen + "</kopf></quantitative_messdaten>\n";
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace tavir
