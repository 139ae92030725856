#pragma once

#include <QTemporaryFile>

namespace tavir {

// A page file for the browser in the temporary folder, "~DE<process id>-XXXXXX.htm": its name
// says whose it is, and its process holds a lock on it while it is open. It goes when the object
// goes, when the process is ended by a signal to end (SIGTERM, SIGINT, SIGHUP) that nothing else
// of the program handles, and otherwise, after the process was killed outright, at the next
// start (RemoveLeftoverPages).
class TemporaryPage : public QTemporaryFile {
public:
    TemporaryPage();
    ~TemporaryPage() override;
    TemporaryPage(const TemporaryPage&) = delete;
    TemporaryPage& operator=(const TemporaryPage&) = delete;
    using QTemporaryFile::open;

protected:
    bool open(OpenMode flags) override;

private:
    int m_slot = -1;
};

// Removes the pages that processes now gone left in the temporary folder.
void RemoveLeftoverPages();

} // namespace tavir
