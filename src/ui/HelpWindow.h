#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTextBrowser;

namespace tavir {

// The program's own window for its manual: the table of contents (the manual's chapters, each
// a second-level heading with an id), a search field and the page. No browser is needed.
class C_HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit C_HelpWindow(QWidget* parent = nullptr);

    // Reads the manual; false when the file cannot be read.
    bool Load(const QString& path);
    // Scrolls to the chapter with the id anchor; an unknown or empty id shows the beginning.
    void ShowSection(const QString& anchor);
    // The id of the chapter at the top of the page.
    QString CurrentSection() const;

    QTextBrowser* page() const { return m_page; }
    QListWidget* contents() const { return m_contents; }
    QLineEdit* searchField() const { return m_search; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillContents();
    void FitPictures();
    void LetLinesWrap();
    void FitToContents();
    // Marks the next place of the search text after the cursor, from the beginning when there is
    // none after it.
    void FindNext();
    // Marks in the contents the chapter at the top of the page.
    void FollowScrolling();
    void MarkChapterOf(int blockNumber);

    QLineEdit* m_search;
    QLabel* m_searchResult;
    QListWidget* m_contents;
    QTextBrowser* m_page;
    QSplitter* m_splitter;
};

} // namespace tavir
