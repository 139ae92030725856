#include "ui/PdfVorschau.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace tavir {

C_PdfVorschau::C_PdfVorschau(const QByteArray& pdf, std::function<void()> print, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    // Children go in the order they came: the view before its document, the document before the
    // bytes it reads.
    auto* view = new QPdfView(this);
    m_document = new QPdfDocument(this);
    auto* bytes = new QBuffer(this);
    bytes->setData(pdf);
    view->setAccessibleName(QStringLiteral("Seite"));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setDocument(m_document);
    auto* printButton = new QPushButton(QStringLiteral("&Drucken"), this);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setDefault(true);
    printButton->setAutoDefault(false);
    for (QPushButton* button : {printButton, close}) {
        button->setAccessibleName(button->text().remove(u'&'));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view, 1);
    connect(printButton, &QPushButton::clicked, this, std::move(print));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The view scrolls by the arrows and pages by itself; to the first and the last page the
    // keys of every document window take it, wherever the focus stands in this window.
    QScrollBar* pages = view->verticalScrollBar();
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}) {
        new QShortcut(key, this, pages, [pages] { pages->setValue(pages->minimum()); });
    }
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}) {
        new QShortcut(key, this, pages, [pages] { pages->setValue(pages->maximum()); });
    }
    view->setFocus();
    bytes->open(QIODevice::ReadOnly);
    m_document->load(bytes);
}

} // namespace tavir
