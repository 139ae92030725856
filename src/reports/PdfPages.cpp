/*
 * Reads, changes and writes PDF documents with qpdf: counting pages, laying one document over
 * another, listing link targets, cutting off pages and joining files. The functions working on
 * bytes parse them afresh on each call, and those that change a document serialize it through
 * Written. Exceptions from qpdf end here and become an empty result or 0, so callers have to check
 * for that.
 */
#include "reports/PdfPages.h"

#include <QFile>

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>

namespace tavir {
namespace {

// qpdf reads from the caller's bytes without copying them, so pdf must stay alive and unchanged as
// long as the returned document is used.
std::unique_ptr<QPDF> Read(const QByteArray& pdf, const char* description) {
    auto document = std::make_unique<QPDF>();
    document->setSuppressWarnings(true);
    document->processMemoryFile(description, pdf.constData(), static_cast<size_t>(pdf.size()));
    return document;
}

// Written straight into the bytes, not into a buffer first: a long report's document is large.
QByteArray Written(QPDF& document) {
    QByteArray bytes;
    // The pipeline has no next stage: each block qpdf writes is appended to bytes as it comes.
    Pl_Function into("memory", nullptr, [&bytes](const unsigned char* data, size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    });
    QPDFWriter writer(document);
    writer.setOutputPipeline(&into);
    writer.write();
    return bytes;
}

// Draws the form over the page's content, the content kept in its own graphics state so that
// nothing it leaves set changes the form.
void PlaceOver(QPDF& document, QPDFPageObjectHelper& page, QPDFObjectHandle form) {
    // The true asks for a copy of the resources if they are shared or inherited, so that adding
    // the form here leaves other pages' resources alone.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.hasKey("/XObject")) {
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    }
    // Names are tried from /Fx1 upwards until one is free: a page that already uses /Fx1 gets
    // /Fx2.
    int suffix = 1;
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    const std::string placing =
        page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle());
    // True puts the stream before the page's content, false in the line below puts it after. The
    // line breaks keep the operators apart from whatever the content ends with.
    page.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
    page.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\nq\n" + placing + "\nQ\n"),
                         false);
}

} // namespace

// An unreadable document counts as 0 pages, the same as an empty one.
int PdfPageCount(const QByteArray& pdf) {
    try {
        return static_cast<int>(Read(pdf, "document")->getAllPages().size());
    } catch (const std::exception&) {
        return 0;
    }
}

QByteArray OverlaidPdf(const QByteArray& document, const QByteArray& overlay) {
    try {
        const std::unique_ptr<QPDF> target = Read(document, "document");
        const std::unique_ptr<QPDF> source = Read(overlay, "overlay");
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*target).getAllPages();
        std::vector<QPDFPageObjectHelper> over = QPDFPageDocumentHelper(*source).getAllPages();
        // Pages are paired by index. If one document is longer, its further pages have no partner:
        // those of the target stay as they are, those of the overlay are ignored.
        for (std::size_t i = 0; i < std::min(pages.size(), over.size()); ++i) {
            // An object belongs to one document, so the form is copied into the target before it
            // is used. Its stream data may still be read from source while writing, which is why
            // source lives until Written returns.
            PlaceOver(*target, pages[i],
                      target->copyForeignObject(over[i].getFormXObjectForPage()));
        }
        return Written(*target);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> PdfLinkTargets(const QByteArray& pdf, int index) {
    std::vector<std::string> targets;
    try {
        const std::unique_ptr<QPDF> document = Read(pdf, "document");
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*document).getAllPages();
        if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) {
            return targets;
        }
        for (QPDFAnnotationObjectHelper& link : pages[index].getAnnotations("/Link")) {
            // A missing key gives a null object rather than an error, so links without an action,
            // or with one that has no URI, are passed over.
            QPDFObjectHandle action = link.getObjectHandle().getKey("/A");
            if (action.isDictionary() && action.getKey("/URI").isString()) {
                targets.push_back(action.getKey("/URI").getStringValue());
            }
        }
    } catch (const std::exception&) {
        // Targets gathered before the failure are dropped, so that a partial list is not taken for
        // the whole page's.
        targets.clear();
    }
    return targets;
}

QByteArray PdfFirstPagesWithoutLinks(const QByteArray& pdf, int pages) {
    try {
        const std::unique_ptr<QPDF> document = Read(pdf, "document");
        QPDFPageDocumentHelper helper(*document);
        // This list is a copy made before any removal, so its indices keep meaning the original
        // page numbers while pages are taken out.
        std::vector<QPDFPageObjectHelper> all = helper.getAllPages();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (static_cast<int>(i) >= pages) {
                helper.removePage(all[i]);
            } else {
                // This removes every annotation of the page, not only its links.
                all[i].getObjectHandle().removeKey("/Annots");
            }
        }
        return Written(*document);
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray JoinedPdf(const std::vector<QString>& files) {
    try {
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper pages(joined);
        // qpdf copies a page's streams only when it writes: the sources live until then, each
        // reading from its file what it needs.
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const QString& file : files) {
            sources.push_back(std::make_unique<QPDF>());
            sources.back()->setSuppressWarnings(true);
            sources.back()->processFile(QFile::encodeName(file).constData());
            for (QPDFPageObjectHelper& page :
                 QPDFPageDocumentHelper(*sources.back()).getAllPages()) {
                // False appends the page at the end, which keeps the order of the files and of the
                // pages within each.
                pages.addPage(page, false);
            }
        }
        // Writing has to happen inside this block, while sources still holds the open documents.
        return Written(joined);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace tavir
