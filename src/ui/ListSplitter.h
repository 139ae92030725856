#pragma once

#include <QSplitter>

namespace tavir {

// The movable split between the station list and the lists below: by mouse, and by keys on its
// handle, which Tab reaches (arrow keys and Page keys move it). Where the user leaves it, it
// stays for the run; a larger window shares its height as the stretch factors say.
class C_ListSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit C_ListSplitter(QWidget* parent = nullptr);

    // The handle between the two parts, the one the keyboard moves.
    QSplitterHandle* Handle() const { return handle(1); }
    // Moves the split down (positive) or up by pixels, within what the parts allow.
    void MoveSplit(int pixels);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace tavir
