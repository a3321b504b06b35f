// CountedPurchaseMgr: the manager behind window 85, a plain singleton: two priced actions (5 and
// 61) whose uses are counted by pair variable 5 (used, maximum); pair variable 126's second byte
// is a further value. Opening loads the two actions' entries (forced) and the counts, then opens
// window 85; a successful action loads them again and redraws the window; with no use left the
// window offers window 83 unless the player's tier (the tier table's answer) is already 20. A redraw
// is a change event (Changes) that window 85 (ExtraAttemptWindow) hears while it is loaded. LastAction is the window's
// purchase mode (0 an attempt, 1 a purchase). Main thread.
// Block 4 of the game's features (window 85's manager).
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/framework/Singleton.h"
// With the shop's face, the draws of window 73 (their pools and priced draws), which other
// features read the pools of.
#include "game/features/shop/DrawPoolMgr.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

struct PairVarEntry;

// The counts or prices changed: a view draws them again.
struct CountedPurchaseChange
{
};

class CountedPurchaseMgr final : public Singleton<CountedPurchaseMgr>
{
public:
    static constexpr int32_t kWindowId = 85;
    static constexpr int32_t kOfferWindowId = 83;
    static constexpr int32_t kActionA = 5;
    static constexpr int32_t kActionB = 61;
    static constexpr uint8_t kCountVar = 5;
    static constexpr uint8_t kExtraVar = 126;
    static constexpr int32_t kTopTier = 20;
    static constexpr uint32_t kFailedBText = 36203;
    static constexpr uint32_t kTopLevelText = 210167;

    CountedPurchaseMgr();

    void RequestActionEntries();
    int32_t GetRemaining() const { return static_cast<int32_t>(MaxCount) - static_cast<int32_t>(UsedCount); }
    bool HasAttemptLeft() const { return UsedCount < MaxCount; }
    // The request body written before (with the PacketCodec writers) is the action's payload.
    void PerformAttempt();
    void PerformPurchase();
    void ConfirmPurchase();
    // The player's tier decides, from the tier table (which asks 3/101 first while it is not in).
    void ShowNoAttempt();
    void OnTierForNoAttempt(int32_t tier);
    void OnNoAttemptTier(int32_t tier, int32_t points, int32_t next, int32_t top);
    static void OpenWindow83(System::Object* dialog, int32_t value);

    void OnEntriesForOpen(bool ok, System::ArrayOf<int32_t>* ids);
    void OnVarsForOpen(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);
    void OnEntriesForRefresh(bool ok, System::ArrayOf<int32_t>* ids);
    void OnVarsForRefresh(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);
    void OnPerformedA(bool ok, int32_t id);
    void OnPerformedB(bool ok, int32_t id);
    void OnConfirmB(System::Object* dialog, int32_t value);
    // The redraws while window 85 is registered.
    int32_t GetRedrawCount() const { return redraws; }
    HubChannel<CountedPurchaseChange>& Changes() { return changes; }

    static void RegisterClass(Runtime::ClassBuilder<CountedPurchaseMgr>& builder);

    System::ArrayOf<int32_t>* ActionIds = nullptr;
    System::ArrayOf<uint8_t>* VarIds = nullptr;
    uint8_t ExtraValue = 0;
    uint8_t UsedCount = 0;
    uint8_t MaxCount = 0;
    int32_t CostA = 0;
    int32_t CostB = 0;
    int32_t ValueA = 0;
    int32_t ValueB = 0;
    int32_t LastAction = 0;

private:
    void LoadEntries(bool forOpen);
    void StoreCosts();
    bool StoreVars(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries);
    void Redraw();
    int32_t redraws = 0;
    HubChannel<CountedPurchaseChange> changes;
};

// The manager of window 85 under the name its window's code uses.
using ExtraAttemptMgr = CountedPurchaseMgr;
