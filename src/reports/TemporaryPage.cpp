#include "reports/TemporaryPage.h"

#include "document/LeftoverFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tavir {
namespace {

constexpr char kPrefix[] = "~DE";
constexpr char kSuffix[] = ".htm";

#ifndef _WIN32
// The pages a signal to end removes. Fixed room, since a signal handler may not allocate: a
// slot's path is written first and then published, and unpublished before it is used again.
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;
char slotPaths[kSlots][kPathBytes];
std::atomic<bool> slotPublished[kSlots];
bool slotTaken[kSlots];
std::mutex slotMutex;

extern "C" void RemovePagesAndEnd(int signal) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotPublished[slot].load()) {
            ::unlink(slotPaths[slot]);
        }
    }
    // Ends as the signal would have ended the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Only where nothing else of the program handles the signal (the batch print stops on it).
void RemovePagesOnEndSignals() {
    static const bool installed = [] {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) == 0 &&
                (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL) {
                struct sigaction removing {};
                removing.sa_handler = RemovePagesAndEnd;
                sigemptyset(&removing.sa_mask);
                ::sigaction(signal, &removing, nullptr);
            }
        }
        return true;
    }();
    (void)installed;
}

int Publish(const QByteArray& path) {
    if (path.size() >= static_cast<qsizetype>(kPathBytes)) {
        return -1;
    }
    const std::lock_guard lock(slotMutex);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!slotTaken[slot]) {
            slotTaken[slot] = true;
            std::memcpy(slotPaths[slot], path.constData(),
                        static_cast<std::size_t>(path.size()) + 1);
            slotPublished[slot].store(true);
            return slot;
        }
    }
    return -1;
}

void Unpublish(int slot) {
    if (slot < 0) {
        return;
    }
    const std::lock_guard lock(slotMutex);
    slotPublished[slot].store(false);
    slotTaken[slot] = false;
}
#endif

} // namespace

TemporaryPage::TemporaryPage()
    : QTemporaryFile(QDir::tempPath() + u'/' + QLatin1String(kPrefix) +
                     QString::number(QCoreApplication::applicationPid()) +
                     QStringLiteral("-XXXXXX") + QLatin1String(kSuffix)) {}

TemporaryPage::~TemporaryPage() {
#ifndef _WIN32
    Unpublish(m_slot);
#endif
}

bool TemporaryPage::open(OpenMode flags) {
    if (!QTemporaryFile::open(flags)) {
        return false;
    }
#ifndef _WIN32
    if (m_slot < 0) {
        LockAsOwner(static_cast<int>(handle()));
        RemovePagesOnEndSignals();
        m_slot = Publish(QFile::encodeName(fileName()));
    }
#endif
    return true;
}

void RemoveLeftoverPages() {
    RemoveLeftovers(std::filesystem::path(QFile::encodeName(QDir::tempPath()).toStdString()),
                    kPrefix, kSuffix);
}

} // namespace tavir
