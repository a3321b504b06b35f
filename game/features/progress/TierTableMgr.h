// TierTableMgr: the 20 tier entries {key, value} the server sends once (3/101), handed with the
// player's tier index and tier points to a callback, and the 16-bit flag mask of 4/131 with its
// bit test, a plain singleton. RequestTiers sends 3/101 (show-wait) at most once per process and
// keeps the last callback it was given: two requests before the reply send one message and only
// the second callback hears the reply; once the table is in, a request is answered at once. A
// later reply replaces the table and calls the kept callback again. Delivery: (tier index, tier
// points, the value of the player's tier (-1 from tier 20 on, or past the entries received), the
// value of entry 19 (-1 when fewer came)). The reply's count is bounded by the bytes left (five a
// entry). Beside them the records of data table 26 as window 80's manager lists them (its entries
// of sub-page 26, extra 0), taken when LoadTable26 is called and read by position. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/data/records/CategoryRow.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"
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
template <class T>
class List;
}
} // namespace System

struct TierTableEntry
{
    uint8_t key;
    uint32_t value;

    static void RegisterClass(Runtime::ClassBuilder<TierTableEntry>& builder)
    {
        builder.Field("key", &TierTableEntry::key, Runtime::kFieldPublic);
        builder.Field("value", &TierTableEntry::value, Runtime::kFieldPublic);
    }
};

// (int32 tier index, int32 tier points, int32 the tier's value, int32 the value of tier 19).
class TierCallback final : public System::MulticastDelegate
{
};

class TierTableMgr final : public Singleton<TierTableMgr>
{
public:
    static constexpr uint8_t kTierGroup = 3;
    static constexpr uint8_t kTierSubtype = 101;
    static constexpr uint8_t kMaskGroup = 4;
    static constexpr uint8_t kMaskSubtype = 131;
    static constexpr int32_t kTierCount = 20;
    static constexpr int32_t kLastTier = 19;

    TierTableMgr() {}

    void RequestTiers(TierCallback* callback);
    void OnTiers(PacketReader& body);
    void OnFlagMask(PacketReader& body);
    // Bit (number - 1) of the mask; numbers outside 1..16 are false.
    template <class TFlag>
    bool IsFlagSet(TFlag number) const
    {
        return IsFlagNumberSet(static_cast<int32_t>(number));
    }
    bool IsFlagNumberSet(int32_t number) const;
    uint16_t GetFlagMask() const { return flagMask; }
    bool IsRequested() const { return requested; }
    // Null until the first reply.
    System::ArrayOf<TierTableEntry>* GetTiers() const { return tiers; }

    using Table26 = System::Collections::Generic::List<FeatureListRow>;
    static constexpr int32_t kTable26 = 26;
    // Empty until LoadTable26; never null.
    Table26* GetTable26();
    // Window 80's records of table 26 become the list; returns it.
    Table26* LoadTable26();
    // A copy of the record at the position; a zeroed record outside the list.
    FeatureListRow GetTable26At(int32_t position);

    static void OnTierMessage(Packet& packet);
    static void OnFlagMaskMessage(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<TierTableMgr>& builder);

private:
    void Deliver(TierCallback* callback) const;
    int32_t ValueAt(int32_t index) const;

    System::ArrayOf<TierTableEntry>* tiers = nullptr;
    bool requested = false;
    TierCallback* tierCallback = nullptr;
    uint16_t flagMask = 0;
    Table26* table26 = nullptr;
};
