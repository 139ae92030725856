#pragma once

// The main window on the offscreen platform, shown and active, with a scripted user and a folder
// of its own; and the helpers that drive it like a keyboard, a mouse and a file manager would.

#include "ScriptedDialogs.h"

#include "app/Program.h"
#include "document/Report.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "ui/JahresberichtDlg.h"
#include "ui/KopfFields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtWidgets/qtestsupport_widgets.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

// QtGui's entry for synthetic keyboard input, the one QTest uses: the key takes the whole way of
// a real key press, through the shortcut map and on to the focused widget and its parents.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autoRepeat, ushort count);

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tavir {

using Answer = UserDialogs::Answer;
using Attributes = std::map<std::string, std::string>;

// What the header shows; the two drop-down lists by the text of their selected row.
struct Header {
    QString beobachtungsjahr;
    QString auftraggeber;
    QString anlass;
    QString empfaenger;
    QString objektname;
    QString betreiber;
    QString betreff;
    bool operator==(const Header&) const = default;
};

inline void PrintTo(const Header& header, std::ostream* out) {
    *out << "{" << header.beobachtungsjahr.toStdString() << " | "
         << header.auftraggeber.toStdString() << " | " << header.anlass.toStdString() << " | "
         << header.empfaenger.toStdString() << " | " << header.objektname.toStdString() << " | "
         << header.betreiber.toStdString() << " | " << header.betreff.toStdString() << "}";
}

inline const Header kEmptyHeader{
    {}, QStringLiteral("Behörde"), QStringLiteral("Allgemein"), {}, {}, {}, {}};

// A header as another run of the program saves it, and how the window shows it.
inline constexpr const char* kFilledKopf =
    R"(schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E" )"
    R"(anlass="1m100" empfaenger="Wasserbehörde Nord" betreff="Jahresbericht 2004" )"
    R"(objektname="Nord" betreiber="Stadtwerke Nord")";
inline const Header kFilledHeader{QStringLiteral("2004"),
                                  QStringLiteral("Betreiber/WV-Unternehmen"),
                                  QStringLiteral("Eigenüberwachung (EÜ)"),
                                  QStringLiteral("Wasserbehörde Nord"),
                                  QStringLiteral("Nord"),
                                  QStringLiteral("Stadtwerke Nord"),
                                  QStringLiteral("Jahresbericht 2004")};

inline std::string ReportText(const std::string& kopfAttributes,
                              const std::string& appVersion = "1.0.0") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\" AppVersion=\"" +
           appVersion + "\">\n  <kopf " + kopfAttributes + "/>\n</quantitative_messdaten>\n";
}

inline QString NoSuchFileText() {
    return ToQt(std::make_error_code(std::errc::no_such_file_or_directory).message());
}

inline Header ShownHeader(const C_JahresberichtDlg& window) {
    const C_KopfFields& kopf = *window.kopfFields();
    return {kopf.beobachtungsjahr()->text(), kopf.auftraggeber()->currentText(),
            kopf.anlass()->currentText(),    kopf.empfaenger()->currentText(),
            kopf.objektname()->text(),       kopf.betreiber()->text(),
            kopf.betreff()->text()};
}

inline void SelectText(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    box->setCurrentIndex(row);
}

inline void FillHeader(C_JahresberichtDlg& window, const Header& header) {
    C_KopfFields& kopf = *window.kopfFields();
    kopf.beobachtungsjahr()->setText(header.beobachtungsjahr);
    SelectText(kopf.auftraggeber(), header.auftraggeber);
    SelectText(kopf.anlass(), header.anlass);
    kopf.empfaenger()->setEditText(header.empfaenger);
    kopf.objektname()->setText(header.objektname);
    kopf.betreiber()->setText(header.betreiber);
    kopf.betreff()->setText(header.betreff);
}

// The kopf attributes of a saved file, without its ID.
inline Attributes SavedKopf(const QString& path) {
    XmlDocument saved;
    std::string message;
    if (!LoadXmlFile(saved, ToStd(path), message)) {
        ADD_FAILURE() << message;
        return {};
    }
    Attributes attributes;
    const xmlNode* kopf = FirstChildElement(saved.Root(), "kopf");
    for (const xmlAttr* a = kopf ? kopf->properties : nullptr; a; a = a->next) {
        const std::string name(reinterpret_cast<const char*>(a->name));
        if (name != "ID") {
            attributes[name] = GetAttrText(kopf, name);
        }
    }
    return attributes;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void LoadReference(XmlDocument& reference) {
    QFile resource(QStringLiteral(":/InitDaten.xml"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray text = resource.readAll();
    std::string message;
    ASSERT_TRUE(LoadXmlResource(
        reference, std::string_view(text.constData(), static_cast<std::size_t>(text.size())), 143,
        message))
        << message;
}

// The key takes the whole way of a real one: the window's shortcuts, then the focused widget.
inline void PressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr) << "the window must be shown to take keys";
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, text, false, 1);
    QApplication::processEvents();
}

// Types text character by character into the focused widget, as the keyboard would.
inline void TypeText(QWidget& window, const QString& text) {
    for (const QChar c : text) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
        PressKey(window, key, Qt::NoModifier, QString(c));
    }
}

// Drags the addresses over the window and, when it takes them, drops them at the position (the
// window's middle unless given); false when the window refused the drag.
inline bool DragAndDrop(QWidget& window, const QList<QUrl>& urls,
                        std::optional<QPoint> at = std::nullopt) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint position = at.value_or(window.rect().center());
    QDragEnterEvent enter(position, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(position), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return true;
}

// A shown, active main window on a new report, with its files in a folder of its own.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_NO_FATAL_FAILURE(LoadReference(reference_));
        window_ = MakeWindow(report_, dialogs_);
        window_->Start(QString());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    std::unique_ptr<C_JahresberichtDlg> MakeWindow(Report& report, ScriptedDialogs& dialogs) {
        auto window = std::make_unique<C_JahresberichtDlg>(report, reference_, dialogs);
        // The test files lie below the folder for temporary files, which reports may not use.
        window->SetForbiddenFolders({{"/usr"}, "/nonexistent-temp", {}});
        window->SetHelpFile(
            QStringLiteral(TAVIR_SOURCE_DIR "/resources/help/tavir-quantitativ.htm"));
        return window;
    }

    QString PathOf(const QString& name) const { return folder_.filePath(name); }
    QString Write(const QString& name, const std::string& content) const {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path;
    }
    QStringList FolderEntries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    C_KopfFields& kopf() const { return *window_->kopfFields(); }
    Header Shown() const { return ShownHeader(*window_); }
    QString Title() const { return window_->windowTitle(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        PressKey(*window_, key, modifiers);
    }
    void OpenWithF3(const QString& path) {
        dialogs_.AnswerOpen(path);
        Press(Qt::Key_F3);
    }

    QTemporaryDir folder_;
    XmlDocument reference_;
    Report report_;
    XmlDocument& data_ = report_.Document();
    ScriptedDialogs dialogs_;
    std::unique_ptr<C_JahresberichtDlg> window_;
};

} // namespace tavir
