// PaidActionMgr: the client's price list of the server's priced actions, a plain singleton. An
// action id (one byte on the wire) names an entry: the resource kind it costs, the amount, and two
// values its feature reads. The server owns the prices:
// - RequestMany asks (3/30, show-wait) for the ids the table lacks (with force: for every id);
//   when nothing is missing the callback runs before RequestMany returns with (true, every id in
//   the caller's order) and nothing is sent. Replies complete the requests by order only: each
//   3/30 reply completes the oldest pending request; a reply without entries fails it
//   (false, null).
// - PerformWithData sends 3/31 (id, parameter, payload bytes) only when the player owns at least
//   the cost (compared as unsigned 32-bit) and keeps its callback in the one perform slot; too
//   little shows the resource's not-enough message and sends nothing; an unknown id does nothing.
// - The 3/31 reply shows the message of its result code and calls the perform callback with
//   (code is 1, the performed id or 0); code 1 also carries the next price. 3/32 pushes a price.
// - PreparePaidAction keeps a payload for an action the player confirms once its price is
//   known (PendingPaidAction below).
// Replies read zeros past a short body. Reset drops the table and the pending requests without
// calling them. Block 5 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/lib/generic/PendingIdRequest.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

struct Packet;
struct PacketReader;

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

// An action id: a 32-bit value, sent as its low byte.
using ActionId = int32_t;

// One priced action as the server lists it: the cost resource kind (below 256), the cost amount,
// and the two values its feature reads (value32, value16).
struct PaidActionEntry
{
    uint8_t id;
    uint8_t kind;
    uint32_t amount;
    uint32_t value32;
    uint16_t value16;

    bool operator==(const PaidActionEntry&) const = default;
    bool Equals(const PaidActionEntry& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<PaidActionEntry>& builder);
};

// (bool ok, ActionId[] ids): ids null with ok false.
class IdsCallback final : public System::MulticastDelegate
{
};
// (bool ok, ActionId id): ok only for result 1, id 0 for every other result.
class ActionCallback final : public System::MulticastDelegate
{
};

using PaidActionRequest = PendingIdRequest<ActionId, IdsCallback>;

class PendingPaidAction;
class PendingPaidActionCallback;

class PaidActionMgr final : public Singleton<PaidActionMgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kEntriesSubtype = 30;
    static constexpr uint8_t kPerformSubtype = 31;
    static constexpr uint8_t kPriceSubtype = 32;
    static constexpr int32_t kMessageStyle = 7;
    // The text of the result codes without a text of their own, formatted with the code.
    static constexpr uint32_t kOtherResultText = 980073;
    // The action whose success also refreshes window 87.
    static constexpr ActionId kWindow87Action = 9;
    // Called with the id of every action performed successfully (after its price is updated);
    // the progress feature installs the refresh of window 87 at its registration. nullptr: none.
    using PerformedHook = void (*)(ActionId performed);
    static void SetPerformedHook(PerformedHook hook) { s_PerformedHook = hook; }

    PaidActionMgr();

    // The entry of the id, replacing a cached one's four values.
    void SetEntry(uint8_t id, uint8_t kind, uint32_t amount, uint32_t value32, uint16_t value16);
    bool TryGetEntry(uint8_t id, PaidActionEntry& entry) const;
    int32_t GetEntryCount() const;
    // 0 when the id has no entry yet.
    int32_t GetCostAmount(ActionId id) const;
    int32_t GetValueA(ActionId id) const;
    int32_t GetValueB(ActionId id) const;
    // Forgets every entry and pending request (their callbacks are not called) and the perform
    // callback.
    void Reset();
    void ResetCache() { Reset(); }
    int32_t GetPendingCount() const;
    bool HasPerformCallback() const { return performCallback != nullptr; }
    bool IsPerformCallback(const ActionCallback* callback) const { return callback != nullptr && performCallback == callback; }

    void RequestOne(ActionId id, IdsCallback* callback, bool force, uint16_t parameter);
    // parameters: empty, or at least as many as ids are sent (the i-th sent id takes the i-th).
    void RequestMany(System::ArrayOf<ActionId>* ids, IdsCallback* callback, bool force,
                     System::ArrayOf<uint16_t>* parameters);
    void Perform(ActionId id, ActionCallback* callback, uint16_t parameter);
    // payload: its bytes from position to length follow the parameter (none when length is 0).
    void PerformWithData(ActionId id, PacketReader payload, ActionCallback* callback, uint16_t parameter);
    // A pending action of the id holding a copy of the payload's bytes (none for null), handed to
    // priced once the id's price is known (PendingPaidAction below).
    void PreparePaidAction(ActionId id, System::ArrayOf<uint8_t>* payload, PendingPaidActionCallback* priced);
    // Calls the request's callback with (true, its ids in request order) when set, then clears it.
    static void CompleteRequest(PaidActionRequest* request);

    // 3/30 entries; 3/31 perform result; 3/32 price push.
    void OnEntries(PacketReader& body);
    void OnPerformResult(PacketReader& body);
    void OnEntryUpdate(PacketReader& body);

    static void OnEntriesMessage(Packet& packet);
    static void OnPerformMessage(Packet& packet);
    static void OnPriceMessage(Packet& packet);
    // Stores the three handlers in the network client's table.
    static void RegisterHandlers();
    // The text id a perform result code shows (0: none; kOtherResultText: formatted with the
    // code); reason is the second byte of code 7.
    static uint32_t ResultText(uint8_t code, uint8_t reason);

    static void RegisterClass(Runtime::ClassBuilder<PaidActionMgr>& builder);

private:
    bool UpdatePrice(PacketReader& body, ActionId& id);

    ActionId scratchId = 0;
    System::Collections::Generic::List<PaidActionRequest*>* pending = nullptr;
    System::Collections::Generic::Dictionary<int32_t, PaidActionEntry>* entries = nullptr;
    ActionCallback* performCallback = nullptr;
    static inline PerformedHook s_PerformedHook = nullptr;
};

// PendingPaidAction: a priced action prepared for the player's word. PaidActionMgr's
// PreparePaidAction asks the price of the action (one id, not forced, parameter 1) and, once the
// price is there, hands the prepared action to the caller's callback with its cost set to that
// price; a failed ask hands nothing. Run performs the action with the payload it was prepared
// with (PerformWithData, no callback, parameter 0: too little of the cost resource shows the
// shortage and sends nothing); a second Run does nothing, so a confirmation pressed twice pays
// once. The payload is the prepared action's own copy. Main thread.

// (PendingPaidAction* action): the prepared action, once its price is known.
class PendingPaidActionCallback final : public System::MulticastDelegate
{
};

class PendingPaidAction final : public System::Object
{
public:
    PendingPaidAction() {}

    // The price of the action when it was prepared (the confirmation's amount).
    int32_t cost = 0;
    ActionId id = 0;
    System::ArrayOf<uint8_t>* payload = nullptr;

    void Run();
    bool HasRun() const { return ran; }
    // The price arrived (ok) or could not be had.
    void OnPrice(bool ok, System::ArrayOf<ActionId>* ids);

    static void RegisterClass(Runtime::ClassBuilder<PendingPaidAction>& builder);

private:
    PendingPaidActionCallback* priced = nullptr;
    bool ran = false;

    friend class PaidActionMgr;
};

// Registers the priced-action classes in the game's assembly; later calls do nothing.
void RegisterPaidActionClasses();
