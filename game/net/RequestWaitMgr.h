// RequestWaitMgr: the requests sent to the game server that wait for their reply, a plain
// singleton. A request of kind 2 (a network request) waits at most 10 seconds: from 3 seconds
// after sending its callback runs with true every frame (without a callback the wait window,
// window 3, shows through the installed host), and at 0 every pending request is dropped, the connection-lost dialog shows
// text 28068 and the callback runs with false. Requests (1, 9) and (1, 51) are never tracked.
// A request of another kind sets the busy flag until it is removed. The list is matched by
// (kind, group, subtype) only: the first entry of the id is the one removed. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class RequestWaitCallback;
class PendingRequest;

class RequestWaitMgr final : public Singleton<RequestWaitMgr>
{
public:
    static constexpr int32_t kNetworkKind = 2;
    static constexpr int32_t kWaitWindowId = 3;
    static constexpr float kTimeout = 10.0f;
    // Remaining time at and below which a wait counts as long (3 s after sending).
    static constexpr float kLongWait = 7.0f;
    static constexpr uint32_t kTimeoutText = 28068;

    RequestWaitMgr() {}

    void Add(int32_t kind, uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback);
    void Remove(int32_t kind, uint8_t group, uint8_t subtype);
    // The per-frame step with the engine's frame time.
    void Tick();
    void TickBy(float deltaTime);
    // Drops every pending request and hides the wait window.
    void Clear();

    int32_t GetPendingCount() const;
    bool HasPending(int32_t kind, uint8_t group, uint8_t subtype) const;
    bool IsBusy() const { return busy; }

    // How the wait window (window 3) shows and hides: the UI installs it at start; without it
    // nothing shows.
    struct WaitWindowHost
    {
        void (*show)(bool withArgument) = nullptr;
        void (*hide)() = nullptr;
    };
    static void SetWaitWindowHost(const WaitWindowHost& host);

    static void RegisterClass(Runtime::ClassBuilder<RequestWaitMgr>& builder);

private:
    int32_t FindIndex(int32_t kind, uint8_t group, uint8_t subtype) const;

    System::Collections::Generic::List<PendingRequest*>* pending = nullptr;
    bool busy = false;
};

// Registers the pending-request classes in the game's assembly and installs the pending-request
// clearing of the connection-lost dialog; later calls do nothing.
void RegisterRequestWaitMgrClasses();
