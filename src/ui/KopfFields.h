#pragma once

#include "check/Befund.h"

#include <QWidget>

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;

namespace tavir {

class XmlDocument;

// The report header at the top of the main window: observation year, client, reason,
// recipient, the facility and the subject, and their transfer to and from the kopf element.
class C_KopfFields : public QWidget {
    Q_OBJECT
public:
    explicit C_KopfFields(const XmlDocument& reference, QWidget* parent = nullptr);

    // Fills the drop-down lists from the reference data and numbers their rows (NR).
    void FillHeaderLists(const XmlDocument& reference);
    void KopfToControls(const XmlDocument& data);
    void ControlsToKopf(XmlDocument& data) const;
    // The kopf attributes the fields show, in the order ControlsToKopf writes them.
    std::vector<std::pair<std::string_view, std::string>> KopfAttributes() const;
    // True when the fields show what the kopf element does not hold yet.
    bool DiffersFrom(const XmlDocument& data) const;
    void FocusFirstField();
    // The header field a finding names; nullptr for the fields outside the header.
    QWidget* FieldOf(Feld field) const;

    QLineEdit* beobachtungsjahr() const { return m_beobachtungsjahr; }
    QComboBox* auftraggeber() const { return m_auftraggeber; }
    QComboBox* anlass() const { return m_anlass; }
    QComboBox* empfaenger() const { return m_empfaenger; }
    QLineEdit* betreff() const { return m_betreff; }
    QLineEdit* objektname() const { return m_objektname; }
    QLineEdit* betreiber() const { return m_betreiber; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_beobachtungsjahr;
    QComboBox* m_auftraggeber;
    QComboBox* m_anlass;
    QComboBox* m_empfaenger;
    QLineEdit* m_objektname;
    QLineEdit* m_betreiber;
    QLineEdit* m_betreff;
    // The reference lists behind the two drop-down lists; their rows' positions are the items'.
    xmlNode* m_auftraggeberList = nullptr;
    xmlNode* m_anlassList = nullptr;
};

} // namespace tavir
