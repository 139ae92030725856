#pragma once

#include <QByteArray>
#include <QDialog>

#include <functional>

class QPdfDocument;

namespace tavir {

// "Druckvorschau": the pages of a printed document one below the other, each drawn only while it
// is in view (QPdfView keeps a few pictures, not one per page), so that a report of a thousand
// pages needs no more memory than one of ten. "Drucken" hands over to the print dialog; Home and
// End (also with Ctrl) go to the first and the last page.
class C_PdfVorschau : public QDialog {
    Q_OBJECT
public:
    C_PdfVorschau(const QByteArray& pdf, std::function<void()> print, QWidget* parent);

    QPdfDocument* document() const { return m_document; }

private:
    QPdfDocument* m_document;
};

} // namespace tavir
