// RequestWaitMgr: the requests sent to the game server that wait for their reply, a plain
// singleton. A request of kind 2 (a network request) waits at most 10 seconds: from 3 seconds
// after sending its callback runs with true every frame (without a callback the wait window,
// window 3, shows through the installed host), and at 0 every pending request is dropped, the loss is reported
// (NetClient::ReportLoss: "no reply to <group>/<subtype> in 10 s"), the connection-lost dialog shows
// text 28068 (that reason when the texts lack it) and the callback runs with false. Requests (1, 9) and (1, 51) are never tracked.
// A request of another kind (0 a local task, 1 a window load) sets the busy flag (the wait
// window's local-wait mark) and shows the visible wait window until it is removed; it never times
// out. The list is matched by (kind, group, subtype) only: the first entry of the id is the one
// removed, found through an index by id (a removed entry leaves a gap that the list closes
// once gaps outnumber entries, never during a tick). ClearAll (the time-out, the connection-lost dialog, the logout reset) drops every
// entry, clears the busy flag and hides the wait window. The loading screen (window 4) shows and
// hides through the same host. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>
#include <string>

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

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

    static constexpr int32_t kLocalTaskKind = 0;
    static constexpr int32_t kWindowLoadKind = 1;

    void Add(int32_t kind, uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback);
    void Remove(int32_t kind, uint8_t group, uint8_t subtype);
    // The per-frame step with the engine's frame time.
    void Tick();
    void TickBy(float deltaTime);
    // Drops every pending request, clears the busy flag and hides the wait window.
    void ClearAll();

    // True exactly for the two requests never tracked: (2, 1, 9) and (2, 1, 51).
    static bool IsUntracked(int32_t kind, int32_t group, int32_t subtype);
    // The index of the first entry of the id, or -1.
    int32_t IndexOf(int32_t kind, uint8_t group, uint8_t subtype) const;
    int32_t GetPendingCount() const;
    bool HasPending(int32_t kind, uint8_t group, uint8_t subtype) const;
    bool IsBusy() const { return busy; }
    // The frame time of the last Tick.
    float GetFrameDeltaTime() const { return frameDeltaTime; }
    // One line per entry, "<kind name> <group>/<subtype>" (the debug dump; the game's debug log
    // writes nothing, so callers print it where they want it).
    std::string DescribePending() const;

    // The loading screen (window 4): with the argument 1, without one, and hidden (fading when
    // asked and the window can).
    static void ShowLoadingScreenFlagged();
    static void ShowLoadingScreen();
    static void HideLoadingScreen(bool fade);

    // How the wait window (window 3) shows and hides: the UI installs it at start; without it
    // nothing shows.
    struct WaitWindowHost
    {
        void (*show)(bool withArgument) = nullptr;
        void (*hide)() = nullptr;
        void (*showLoading)(bool flagged) = nullptr;
        void (*hideLoading)(bool fade) = nullptr;
    };
    static void SetWaitWindowHost(const WaitWindowHost& host);

    static void RegisterClass(Runtime::ClassBuilder<RequestWaitMgr>& builder);

private:
    static constexpr int32_t kIdFilterWords = 16;

    static int64_t KeyOf(int32_t kind, uint8_t group, uint8_t subtype);
    void EnsureStorage();
    void ResetStorage();
    void Link(PendingRequest* entry, int32_t position);
    void Compact();
    static int32_t FilterBitOf(int64_t key);
    void MarkInFilter(int64_t key);
    bool MayBeListed(int64_t key) const;
    void RemoveFirstOf(int64_t key);

    // Entries in insertion order; a removed one leaves null until the list is compacted.
    System::Collections::Generic::List<PendingRequest*>* pending = nullptr;
    // The position of the first entry of each id.
    System::Collections::Generic::Dictionary<int64_t, int32_t>* firstById = nullptr;
    int32_t liveCount = 0;
    // A bit per hashed id, set when an entry of the id is listed and cleared only when the index
    // is emptied or rebuilt: a clear bit means the id has no entry, so the removal of a reply
    // nobody waits for skips the index lookup.
    uint64_t idFilter[kIdFilterWords] = {};
    // No entry before this position.
    int32_t head = 0;
    bool ticking = false;
    bool busy = false;
    float frameDeltaTime = 0.0f;
};

// Registers the pending-request classes in the game's assembly and installs the pending-request
// clearing of the connection-lost dialog; later calls do nothing.
void RegisterRequestWaitMgrClasses();
