#pragma once

#include <QDialog>

namespace tavir {

// "Info über TAVIR quantitativ": program title with version and the maker's notice.
class C_AboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit C_AboutDlg(QWidget* parent = nullptr);
};

} // namespace tavir
