#include "ui/HelpWindow.h"

#include "ui/ScreenFit.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace tavir {
namespace {

constexpr int kAnchorRole = Qt::UserRole;
constexpr int kBlockRole = Qt::UserRole + 1;
// The width the manual gives its pictures (img width).
constexpr int kPictureWidth = 600;

// The anchor a heading block carries (its id), or empty.
QString AnchorOf(const QTextBlock& block) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QStringList names = fragment.fragment().charFormat().anchorNames();
        if (!names.isEmpty()) {
            return names.first();
        }
    }
    return {};
}

} // namespace

C_HelpWindow::C_HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_search(new QLineEdit(this)), m_searchResult(new QLabel(this)),
      m_contents(new QListWidget(this)), m_page(new QTextBrowser(this)),
      m_splitter(new QSplitter(this)) {
    setWindowTitle(QStringLiteral("TAVIR quantitativ – Handbuch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavir-quantitativ.svg")));

    auto* searchLabel = new QLabel(QStringLiteral("&Suchen:"), this);
    searchLabel->setBuddy(m_search);
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(QStringLiteral("Suchen"));
    m_contents->setAccessibleName(QStringLiteral("Inhalt"));
    m_page->setAccessibleName(QStringLiteral("Handbuch"));
    m_page->setOpenExternalLinks(false);

    m_splitter->addWidget(m_contents);
    m_splitter->addWidget(m_page);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(searchLabel, 0, 0);
    layout->addWidget(m_search, 0, 1);
    layout->addWidget(m_searchResult, 0, 2);
    layout->addWidget(m_splitter, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    // Escape closes the manual, as it closes every window that only shows something.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    KeepOnScreenWhenShown(this);
    // Pictures as wide as the manual gives them, narrower where the page is: no sideways
    // scrolling on a small screen.
    m_page->viewport()->installEventFilter(this);

    connect(m_search, &QLineEdit::returnPressed, this, &C_HelpWindow::FindNext);
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        // Typing searches again from the beginning of the page.
        m_page->moveCursor(QTextCursor::Start);
        FindNext();
    });
    // A click or Enter on a chapter shows it.
    const auto showChapter = [this](QListWidgetItem* item) {
        ShowSection(item->data(kAnchorRole).toString());
    };
    connect(m_contents, &QListWidget::itemActivated, this, showChapter);
    connect(m_contents, &QListWidget::itemClicked, this, showChapter);
    connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &C_HelpWindow::FollowScrolling);
}

bool C_HelpWindow::Load(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        return false;
    }
    // The source's folder resolves the pictures beside the manual.
    m_page->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    LetLinesWrap();
    FillContents();
    FitToContents();
    return true;
}

bool C_HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page->viewport() && event->type() == QEvent::Resize) {
        FitPictures();
    }
    return QWidget::eventFilter(watched, event);
}

void C_HelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The keyboard, and with it what a screen reader names, goes back to the window the manual
    // was opened from; a window manager may leave no window active otherwise.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
        owner->window()->activateWindow();
    }
}

void C_HelpWindow::FitPictures() {
    QTextDocument* document = m_page->document();
    const int room = m_page->viewport()->width() - 2 * static_cast<int>(document->documentMargin());
    const int width = std::clamp(room, 1, kPictureWidth);
    // Found first, changed after: a changed format may split or join the fragments.
    std::vector<QTextFragment> pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat picture = fragment.fragment().charFormat().toImageFormat();
            if (picture.isValid() && picture.width() != width) {
                pictures.push_back(fragment.fragment());
            }
        }
    }
    for (const QTextFragment& fragment : pictures) {
        QTextImageFormat picture = fragment.charFormat().toImageFormat();
        picture.setWidth(width);
        picture.clearProperty(QTextFormat::ImageHeight); // the picture's own proportions
        QTextCursor cursor(document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture);
    }
}

void C_HelpWindow::LetLinesWrap() {
    // The command lines of the manual too break where the page ends, rather than scroll sideways.
    QTextDocument* document = m_page->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.nonBreakableLines()) {
            format.setNonBreakableLines(false);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

void C_HelpWindow::FillContents() {
    m_contents->clear();
    for (QTextBlock block = m_page->document()->begin(); block.isValid(); block = block.next()) {
        const QString anchor = AnchorOf(block);
        if (block.blockFormat().headingLevel() == 2 && !anchor.isEmpty()) {
            auto* item = new QListWidgetItem(block.text(), m_contents);
            item->setData(kAnchorRole, anchor);
            item->setData(kBlockRole, block.blockNumber());
        }
    }
}

void C_HelpWindow::FitToContents() {
    // Every chapter title in full beside a page as wide as the manual's pictures, as far as the
    // screen has room.
    const int contentsWidth = m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth() +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int pageWidth = kPictureWidth + 2 * m_page->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * static_cast<int>(m_page->document()->documentMargin()) +
                          4 * fontMetrics().averageCharWidth();
    m_splitter->setSizes({contentsWidth, pageWidth});
    const QSize wanted(contentsWidth + pageWidth + 4 * fontMetrics().averageCharWidth(),
                       45 * fontMetrics().height());
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 9 / 10));
}

void C_HelpWindow::ShowSection(const QString& anchor) {
    if (anchor.isEmpty()) {
        m_page->verticalScrollBar()->setValue(0);
        return;
    }
    m_page->scrollToAnchor(anchor);
    // A chapter near the end cannot reach the top of the page; it is the one asked for all the
    // same.
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(kAnchorRole).toString() == anchor) {
            m_contents->setCurrentRow(row);
        }
    }
}

QString C_HelpWindow::CurrentSection() const {
    const QListWidgetItem* item = m_contents->currentItem();
    return item ? item->data(kAnchorRole).toString() : QString();
}

void C_HelpWindow::FollowScrolling() {
    // A line below the top edge: the heading's own margin lies above it.
    MarkChapterOf(
        m_page->cursorForPosition(QPoint(0, m_page->fontMetrics().height())).blockNumber());
}

void C_HelpWindow::MarkChapterOf(int blockNumber) {
    // The last chapter that begins at or before the block; before the first chapter none.
    int current = -1;
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(kBlockRole).toInt() > blockNumber) {
            break;
        }
        current = row;
    }
    m_contents->setCurrentRow(current);
}

void C_HelpWindow::FindNext() {
    const QString text = m_search->text();
    if (text.isEmpty()) {
        m_searchResult->clear();
        return;
    }
    bool found = m_page->find(text);
    if (!found) {
        m_page->moveCursor(QTextCursor::Start);
        found = m_page->find(text);
    }
    if (found) {
        MarkChapterOf(m_page->textCursor().blockNumber());
    }
    m_searchResult->setText(found ? QString() : QStringLiteral("nicht gefunden"));
}

} // namespace tavir
