#pragma once

// Watches the X display of DISPLAY for the moment a process's window is shown: managed by the
// window manager, mapped, with a text in its title.

#include <string>
#include <sys/types.h>

// Xlib's own names clash with Qt's; only its source file sees them.
struct _XDisplay;

namespace tavir {

class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // False without a display or without a window manager that lists its windows.
    bool Ready() const { return m_display && m_clientList != 0; }

    // Waits until a window of process pid is shown with title in its title; false after
    // timeoutSeconds.
    bool WaitForWindow(pid_t pid, const std::string& title, double timeoutSeconds);

private:
    bool IsShown(pid_t pid, const std::string& title);

    _XDisplay* m_display = nullptr;
    unsigned long m_clientList = 0; // atoms
    unsigned long m_pid = 0;
    unsigned long m_name = 0;
    unsigned long m_utf8 = 0;
};

} // namespace tavir
