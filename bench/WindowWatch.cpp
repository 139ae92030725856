#include "WindowWatch.h"

#include "AgainstParse.h"

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <vector>

namespace tavir {
namespace {

// The items of a window property of that type and item size in bits, as Xlib hands them out
// (32-bit items as longs); empty when the window has no such property.
std::string PropertyBytes(Display* display, Window window, Atom property, Atom type, int itemBits) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string bytes;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == itemBits) {
            const std::size_t itemBytes = itemBits == 32 ? sizeof(unsigned long) : 1;
            bytes.assign(reinterpret_cast<const char*>(data), count * itemBytes);
        }
        XFree(data);
    }
    return bytes;
}

std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type) {
    const std::string bytes = PropertyBytes(display, window, property, type, 32);
    std::vector<unsigned long> items(bytes.size() / sizeof(unsigned long));
    std::memcpy(items.data(), bytes.data(), items.size() * sizeof(unsigned long));
    return items;
}

// A window that goes while it is looked at is no error here.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

WindowWatch::WindowWatch() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) {
        return;
    }
    XSetErrorHandler(IgnoreErrors);
    m_clientList = XInternAtom(m_display, "_NET_CLIENT_LIST", True);
    m_pid = XInternAtom(m_display, "_NET_WM_PID", False);
    m_name = XInternAtom(m_display, "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
}

WindowWatch::~WindowWatch() {
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

bool WindowWatch::IsShown(pid_t pid, const std::string& title) {
    for (const unsigned long client :
         LongProperty(m_display, DefaultRootWindow(m_display), m_clientList, XA_WINDOW)) {
        const auto window = static_cast<Window>(client);
        const std::vector<unsigned long> owner =
            LongProperty(m_display, window, m_pid, XA_CARDINAL);
        if (owner.empty() || static_cast<pid_t>(owner.front()) != pid) {
            continue;
        }
        // Title changes and the mapping of this window from now on wake the wait.
        XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, window, &attributes) &&
            attributes.map_state == IsViewable &&
            PropertyBytes(m_display, window, m_name, m_utf8, 8).find(title) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool WindowWatch::WaitForWindow(pid_t pid, const std::string& title, double timeoutSeconds) {
    const auto start = BenchClock::now();
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    while (!IsShown(pid, title)) {
        XFlush(m_display);
        while (XPending(m_display) == 0) {
            const double left = timeoutSeconds - SecondsSince(start);
            if (left <= 0.0) {
                return false;
            }
            poll(&connection, 1, static_cast<int>(left * 1000.0) + 1);
        }
        // Whatever happened, the windows are looked at again.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }
    return true;
}

} // namespace tavir
