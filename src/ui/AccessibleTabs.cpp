/*
 * Gives screen readers a tree of two levels for a QTabBar: the strip as a page tab list and its
 * tabs as children addressed by index. A factory hands Qt the strip's interface when it asks about
 * a QTabBar. The strip creates a tab's interface on first request, registers it with QAccessible
 * and remembers the id, so later requests get the same object. The tab holds no text or state of
 * its own but reads the live QTabBar at each question.
 */
#include "ui/AccessibleTabs.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>

#include <map>

namespace tavir {
namespace {

// One tab, which is no QObject and so is known by its strip and its index; the index stays the
// same when tabs move, so the object then describes whichever tab stands there.
class TabButton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabButton(QTabBar* tabs, int index) : m_tabs(tabs), m_index(index) {}

    // A screen reader may hold this object longer than the tab exists: the QPointer turns null
    // when the strip is destroyed, and the index falls out of range when tabs are removed.
    bool isValid() const override { return !m_tabs.isNull() && m_index < m_tabs->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return isValid() ? m_tabs->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_tabs.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) {
            return {};
        }
        // A name set for accessibility wins; otherwise the caption serves without its mnemonic
        // marker, "&Daten" becoming "Daten".
        return m_tabs->accessibleTabName(m_index).isEmpty()
                   ? QString(m_tabs->tabText(m_index)).remove(u'&')
                   : m_tabs->accessibleTabName(m_index);
    }
    QRect rect() const override {
        if (!isValid() || !m_tabs->isVisible()) {
            return {};
        }
        // tabRect counts from the strip's corner, while accessibility wants screen coordinates: a
        // tab at (60, 0) in a strip at (100, 200) is reported at (160, 200).
        const QRect tab = m_tabs->tabRect(m_index);
        return tab.translated(m_tabs->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = m_tabs->currentIndex() == m_index;
        state.selectable = true;
        state.selected = current;
        state.focusable = m_tabs->focusPolicy() != Qt::NoFocus;
        state.focused = current && m_tabs->hasFocus();
        state.disabled = !m_tabs->isTabEnabled(m_index);
        state.invisible = !m_tabs->isVisible() || !m_tabs->isTabVisible(m_index);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction()) {
            m_tabs->setCurrentIndex(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_tabs;
    int m_index;
};

class TabStrip : public QAccessibleWidget {
public:
    explicit TabStrip(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
    // The ids registered in child() belong to this strip, so it deletes their interfaces with
    // itself.
    ~TabStrip() override {
        for (const auto& [index, id] : m_tabs) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return tabs()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The id is looked up again rather than a pointer kept, since QAccessible yields null for
        // an interface it has dropped; then a new one is made and replaces the old id.
        if (const auto known = m_tabs.find(index); known != m_tabs.end()) {
            if (QAccessibleInterface* tab = QAccessible::accessibleInterface(known->second)) {
                return tab;
            }
        }
        auto* tab = new TabButton(tabs(), index);
        m_tabs[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : m_tabs) {
            if (QAccessible::accessibleInterface(id) == child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return tabs()->hasFocus() ? child(tabs()->currentIndex()) : nullptr;
    }

private:
    QTabBar* tabs() const { return static_cast<QTabBar*>(object()); }

    mutable std::map<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* TabFactory(const QString&, QObject* object) {
    // For objects of other kinds null lets Qt go on to its other factories.
    auto* tabs = qobject_cast<QTabBar*>(object);
    return tabs ? new TabStrip(tabs) : nullptr;
}

} // namespace

void InstallAccessibleTabs() {
    QAccessible::installFactory(TabFactory);
}

} // namespace tavir
