// PlayerVarMgr: the client's mirror of the server-held player variables, four tables of values
// by one-byte id, each with a known-flag per id (id n is bit (n - 1) mod 8 of byte (n - 1) / 8;
// id 0 can be stored but is never known):
//   pair   ids 1-200  two bytes        request and update 4/106, full table 4/107
//   short  ids 1-100  UInt16           4/114, 4/115
//   int    ids 1-50   UInt32           4/119, 4/120
//   double ids 1-24   64-bit float     4/130, no full table
// A request names ids; when all are known its callback gets (true, the entries by id) before the
// request returns and nothing is sent; otherwise the request waits in its table's queue and only
// the missing ids are asked for (count byte, then the ids). An empty id array answers
// (false, null) and sends nothing. An update reply (count byte, then id and value records) stores
// every record, then gives each waiting request, oldest first, one chance to complete: records
// for ids nobody asked for are stored and call nobody, an id repeated in one reply keeps its last
// value (logged once for the reply). A reply whose count promises more records than its body
// holds, or a full table shorter than its table, is refused whole (logged) and changes nothing.
// A full table marks every id known and completes nobody (the next update reply does). Reset
// forgets every value and drops the waiting requests without calling them. Plain singleton; main
// thread.
// Block 4 of the game's features.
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

struct PairVarEntry
{
    uint8_t id;
    uint8_t first;
    uint8_t second;
    static void RegisterClass(Runtime::ClassBuilder<PairVarEntry>& builder);
};

struct ShortVarEntry
{
    uint8_t id;
    uint16_t value;
    static void RegisterClass(Runtime::ClassBuilder<ShortVarEntry>& builder);
};

struct IntVarEntry
{
    uint8_t id;
    uint32_t value;
    static void RegisterClass(Runtime::ClassBuilder<IntVarEntry>& builder);
};

struct DoubleVarEntry
{
    uint8_t id;
    double value;
    static void RegisterClass(Runtime::ClassBuilder<DoubleVarEntry>& builder);
};

// (bool ok, Dictionary<byte, entry> entries): null entries with ok false.
class PairVarCallback final : public System::MulticastDelegate
{
};
class ShortVarCallback final : public System::MulticastDelegate
{
};
class IntVarCallback final : public System::MulticastDelegate
{
};
class DoubleVarCallback final : public System::MulticastDelegate
{
};

using PairVarEntries = System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>;
using ShortVarEntries = System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>;
using IntVarEntries = System::Collections::Generic::Dictionary<uint8_t, IntVarEntry>;
using DoubleVarEntries = System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>;

using PairVarBatch = PendingIdRequest<uint8_t, PairVarCallback>;
using ShortVarBatch = PendingIdRequest<uint8_t, ShortVarCallback>;
using IntVarBatch = PendingIdRequest<uint8_t, IntVarCallback>;
using DoubleVarBatch = PendingIdRequest<uint8_t, DoubleVarCallback>;

class PlayerVarMgr : public Singleton<PlayerVarMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kPairUpdate = 106;
    static constexpr uint8_t kPairTable = 107;
    static constexpr uint8_t kShortUpdate = 114;
    static constexpr uint8_t kShortTable = 115;
    static constexpr uint8_t kIntUpdate = 119;
    static constexpr uint8_t kIntTable = 120;
    static constexpr uint8_t kDoubleUpdate = 130;
    static constexpr int32_t kPairSlots = 201;
    static constexpr int32_t kShortSlots = 101;
    static constexpr int32_t kIntSlots = 51;
    static constexpr int32_t kDoubleSlots = 25;

    PlayerVarMgr();

    void RequestOneOf4_106(uint8_t id, PairVarCallback* callback);
    void RequestManyOf4_106(System::ArrayOf<uint8_t>* ids, PairVarCallback* callback);
    void RequestOneOf4_114(uint8_t id, ShortVarCallback* callback);
    void RequestManyOf4_114(System::ArrayOf<uint8_t>* ids, ShortVarCallback* callback);
    void RequestOneOf4_119(uint8_t id, IntVarCallback* callback);
    void RequestManyOf4_119(System::ArrayOf<uint8_t>* ids, IntVarCallback* callback);
    void RequestOneOf4_130(uint8_t id, DoubleVarCallback* callback);
    void RequestManyOf4_130(System::ArrayOf<uint8_t>* ids, DoubleVarCallback* callback);

    // Message input: the bodies of the messages named.
    void OnPairVarUpdate(PacketReader& body);  // 4/106
    void OnPairVarTable(PacketReader& body);   // 4/107
    void OnShortVarUpdate(PacketReader& body); // 4/114
    void OnShortVarTable(PacketReader& body);  // 4/115
    void OnIntVarUpdate(PacketReader& body);   // 4/119
    void OnIntVarTable(PacketReader& body);    // 4/120
    void OnDoubleVarUpdate(PacketReader& body); // 4/130

    // Store and mark known; an id outside the table's slots is ignored.
    void SetPairVar(int32_t id, uint8_t first, uint8_t second);
    void SetShortVar(int32_t id, uint16_t value);
    void SetIntVar(int32_t id, uint32_t value);
    void SetDoubleVar(int32_t id, double value);
    // Zero the value and forget it.
    void ClearPairVar(int32_t id);
    void ClearShortVar(int32_t id);
    void ClearIntVar(int32_t id);
    void ClearDoubleVar(int32_t id);

    // The stored values (0 outside the table), known or not.
    PairVarEntry GetPairVar(int32_t id) const;
    uint16_t GetShortVar(int32_t id) const;
    uint32_t GetIntVar(int32_t id) const;
    double GetDoubleVar(int32_t id) const;
    bool IsPairKnown(int32_t id) const;
    bool IsShortKnown(int32_t id) const;
    bool IsIntKnown(int32_t id) const;
    bool IsDoubleKnown(int32_t id) const;
    int32_t GetPendingPairCount() const;
    int32_t GetPendingShortCount() const;
    int32_t GetPendingIntCount() const;
    int32_t GetPendingDoubleCount() const;

    // When every requested id is known: the callback gets (true, entries), the batch is cleared,
    // true. Else false and the batch is untouched.
    bool TryCompletePairBatch(PairVarBatch* batch);
    bool TryCompleteShortBatch(ShortVarBatch* batch);
    bool TryCompleteIntBatch(IntVarBatch* batch);
    bool TryCompleteDoubleBatch(DoubleVarBatch* batch);

    void Reset();

    // A variable announced by an update reply: kind 0 pair, 1 short, 2 int, 3 double. Only short
    // variable 73 concerns anyone: it calls the installed opened-item handler (window 71's
    // feature shows its pending amount tip).
    static void OnVarChanged(int32_t kind, int32_t id);
    // Installed at start by the features above the store (null: nobody). The goal check runs for
    // every short and int record of an update reply, after the record is stored and before it is
    // announced; full tables and double records do not run it.
    static void SetGoalCheck(void (*check)(uint8_t id, uint32_t value)) { s_GoalCheck = check; }
    static void SetOpenedItemHandler(void (*handler)()) { s_OpenedItemHandler = handler; }

    // Debug listings, one line a slot (discarded).
    void LogPairVars() const;
    void LogShortVars() const;
    void LogIntVars() const;

    // The handlers of 4/106, 4/107, 4/114, 4/115, 4/119, 4/120 and 4/130.
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<PlayerVarMgr>& builder);

private:
    template <class Table>
    friend struct VarTableOps;

    System::Collections::Generic::List<PairVarBatch*>* pendingPair;
    System::ArrayOf<uint8_t>* pairFlags;
    System::ArrayOf<uint8_t>* pairFirst;
    System::ArrayOf<uint8_t>* pairSecond;
    System::Collections::Generic::List<ShortVarBatch*>* pendingShort;
    System::ArrayOf<uint8_t>* shortFlags;
    System::ArrayOf<uint16_t>* shortValues;
    System::Collections::Generic::List<IntVarBatch*>* pendingInt;
    System::ArrayOf<uint8_t>* intFlags;
    System::ArrayOf<uint32_t>* intValues;
    System::Collections::Generic::List<DoubleVarBatch*>* pendingDouble;
    System::ArrayOf<uint8_t>* doubleFlags;
    System::ArrayOf<double>* doubleValues;

    static inline void (*s_GoalCheck)(uint8_t id, uint32_t value) = nullptr;
    static inline void (*s_OpenedItemHandler)() = nullptr;
};

// Registers the store's classes; later calls do nothing.
void RegisterPlayerVarClasses();
