/*
 * Replaces getaddrinfo for the whole program so that a lookup of one name can be stopped midway.
 * The replacement and the HeldResolver functions share the globals below, guarded by gLock, and
 * gChanged signals changes to them in both directions. A test calls Hold first, because that also
 * clears what an earlier lookup recorded.
 */
#include "tests/support/HeldResolver.h"

#include <dlfcn.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace
{
std::mutex gLock;
std::condition_variable gChanged;
bool gHeld = false;
pid_t gLookupThread = 0;
bool gLookupReturned = false;

using LookupFunction = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

LookupFunction SystemLookup()
{
    // RTLD_NEXT finds the definition after this one in the search order; calling getaddrinfo by
    // name would come back here and recurse.
    static const LookupFunction next = reinterpret_cast<LookupFunction>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next;
}
} // namespace

// The program's own definition comes first for every library that looks a name up.
extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char* node, const char* service,
                                                                   const addrinfo* hints, addrinfo** result)
{
    if (node == nullptr || std::strcmp(node, HeldResolver::kName) != 0)
        return SystemLookup()(node, service, hints, result);
    {
        std::unique_lock<std::mutex> lock(gLock);
        // Only the first lookup since Hold is recorded; later ones wait as well but leave the id
        // alone.
        if (gLookupThread == 0)
            gLookupThread = static_cast<pid_t>(gettid());
        // Wakes WaitForLookup. Waiters with different predicates share gChanged, hence notify_all.
        gChanged.notify_all();
        // The wait gives up gLock, so Release can take it; with nothing held it ends at once.
        gChanged.wait_for(lock, std::chrono::seconds(10), [] { return !gHeld; });
    }
    addrinfo numeric{};
    if (hints != nullptr)
        numeric = *hints;
    // The caller's family and socket type are kept; the added flag makes the system parse the
    // address without querying a name server.
    numeric.ai_flags |= AI_NUMERICHOST;
    const int answer = SystemLookup()("127.0.0.1", service, &numeric, result);
    {
        std::lock_guard<std::mutex> lock(gLock);
        // A later lookup on another thread must not pass for the recorded one.
        if (gLookupThread == static_cast<pid_t>(gettid()))
            gLookupReturned = true;
    }
    return answer;
}

namespace HeldResolver
{
void Hold()
{
    std::lock_guard<std::mutex> lock(gLock);
    gHeld = true;
    gLookupThread = 0;
    gLookupReturned = false;
}

void Release()
{
    std::lock_guard<std::mutex> lock(gLock);
    gHeld = false;
    gChanged.notify_all();
}

pid_t WaitForLookup(int milliseconds)
{
    std::unique_lock<std::mutex> lock(gLock);
    // The predicate is tested before sleeping, so a lookup that entered earlier is not missed.
    gChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return gLookupThread != 0; });
    return gLookupThread;
}

bool LookupReturned()
{
    std::lock_guard<std::mutex> lock(gLock);
    return gLookupReturned;
}

bool ThreadEnds(pid_t tid, int milliseconds)
{
    // The kernel lists each live thread here, for example /proc/self/task/4321, and the entry goes
    // when the thread has ended.
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    struct stat info;
    while (stat(path.c_str(), &info) == 0)
    {
        // Tested after the stat, so even a limit of 0 checks once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace HeldResolver
