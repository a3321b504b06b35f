#include "apps/player/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <signal.h>

namespace
{
std::atomic<bool> gQuitSignalReceived{false};

sigset_t QuitSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

void* WatchQuitSignals(void*)
{
    const sigset_t set = QuitSignalSet();
    for (;;)
    {
        const int signalNumber = sigwaitinfo(&set, nullptr);
        if (signalNumber < 0)
            continue; // EINTR
        if (!gQuitSignalReceived.exchange(true))
            continue;
        // The second one: let its default action end the process.
        std::signal(signalNumber, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signalNumber);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(signalNumber);
    }
    return nullptr;
}
} // namespace

void StartQuitSignalWatch()
{
    const sigset_t set = QuitSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // One that was already pending when the process started counts at once.
    const timespec noWait = {0, 0};
    if (sigtimedwait(&set, nullptr, &noWait) > 0)
        gQuitSignalReceived.store(true);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &WatchQuitSignals, nullptr) != 0)
    {
        // Without the watch the signals keep their default action.
        std::fprintf(stderr, "nuvra-player: cannot watch quit signals; they end the process at once\n");
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    pthread_detach(thread);
}

bool QuitSignalReceived()
{
    return gQuitSignalReceived.load();
}
