// ActivityPageMgr: the data of window 79, the page of a time-limited activity, a plain singleton
// (Singleton<ActivityPageMgr>): title, description with the date range, countdown and the tier
// lines (condition text, reward text, the player's progress and the state the server reports on
// 15/25). An activity kind names its feature-setting row (entry id, tier-table id and its values:
// element n the required count of tier line n, 7 the seen flag, 8 the title text, 9 the
// description format). Opening needs scene input (flag 1996), the finished guide and the unlock
// flag 1359, a kind other than 0 and the step chain out of its alternative mode; the entry comes
// from the activity entry cache (15/2) and the page opens while the entry is available (from the
// server: only while the player lacks the seen flag) and has tiers. The tier lines follow the
// tier table; a threshold is a catalogue key, the catalogue being the step table's rows of this
// edition marked 4, by order key. Each tier line starts from ActivityTier::Init, then takes its
// server state when one was reported. The first 15/25 state of a tier index stays until the
// page is opened again. A tier change redraws window 79 while it is visible (Window79: its lines,
// from the top, and the seen mark's indicator). Refusals are debug lines only (which write
// nothing). Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

class ActivityEntry;
class StepRow;

// The change event of the page: its tiers were built again while window 79 is visible.
struct ActivityPageTiersChange
{
};
struct Packet;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

namespace System
{
class String;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

// The server's state of one tier line (15/25): a 16-bit state and a 32-bit value.
struct TierStateRecord
{
    uint16_t state;
    uint32_t value;

    bool operator==(const TierStateRecord&) const = default;
    bool Equals(const TierStateRecord& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<TierStateRecord>& builder);
};

// One tier line of window 79. Rewards: bit 1, 2 and 4 for the reward row's three values.
struct ActivityTier
{
    static constexpr uint32_t kNoRequiredText = 38164;
    static constexpr uint32_t kLeftText = 38163;

    System::String* Text0;
    System::String* Text1;
    System::String* ConditionText;
    System::String* RewardText;
    uint16_t Id;
    uint16_t State;
    uint32_t Value;
    uint16_t Required;
    uint16_t Progress;
    int32_t Rewards;

    // Empty texts, Id, State, Required and Progress 0xFFFF, Value 0xFFFFFFFF, no rewards.
    void Init(int32_t ignored);
    // Required 0: text 38164; 1: empty; else text 38163 with Required - Progress.
    System::String* GetProgressText() const;
    bool IsIncomplete() const { return Required != Progress || Required == 0; }

    bool operator==(const ActivityTier&) const = default;
    bool Equals(const ActivityTier& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<ActivityTier>& builder);
};

class ActivityPageMgr final : public Singleton<ActivityPageMgr>
{
public:
    static constexpr int32_t kWindowId = 79;
    static constexpr int32_t kUnlockFlag = 1359;
    static constexpr int32_t kSceneInputFlag = 1996;
    static constexpr uint8_t kCatalogueMarker = 4;
    static constexpr uint16_t kNoCatalogueId = 0xFFFF;
    static constexpr uint32_t kLabelText = 38134;
    static constexpr uint32_t kConditionText = 38173;
    static constexpr int32_t kSeenFlagElement = 7;
    static constexpr int32_t kTitleElement = 8;
    static constexpr int32_t kDescriptionElement = 9;
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kTierStateSubtype = 25;
    static constexpr uint8_t kEntryStateSubtype = 3;

    using Tiers = System::Collections::Generic::List<ActivityTier>;
    using Catalogue = System::Collections::Generic::List<StepRow*>;
    using TierStates = System::Collections::Generic::Dictionary<uint8_t, TierStateRecord>;

    ActivityPageMgr();

    // Label = text 38134.
    void OnInit();
    void OpenActivity(int32_t kind);
    void OpenActivityFromServer(int32_t kind);
    void OnEntryLoaded(bool loaded, ActivityEntry* entry);
    void OnEntryLoadedFromServer(bool loaded, ActivityEntry* entry);
    void SetTierState(uint8_t index, const TierStateRecord& state);
    // The grants of kind 28: the tiers built again, and window 79 redrawn while it is visible.
    void OnTiersChanged();
    // 15/3 with the current kind's entry id (show-wait).
    void RequestEntryState();
    // Every frame: the object shown with the time left, hidden at exactly zero or while the page
    // cannot run.
    void UpdateCountdown(NuvraEngine::GameObject* object, NuvraEngine::UI::Text* text);
    void CloseWindow();

    // Heard by window 79 while it is shown.
    HubChannel<ActivityPageTiersChange>& Changes() { return changes; }
    System::String* GetTitle() const { return title; }
    System::String* GetDescription() const { return description; }
    System::String* GetLabel() const { return label; }
    int32_t GetTierCount() const;
    bool TryGetTier(int32_t index, ActivityTier& tier) const;
    int32_t GetCatalogueCount() const;
    uint32_t GetSeenFlagId() const;
    uint16_t GetEntryId() const;
    int32_t GetCurrentKind() const { return currentKind; }
    bool IsOpen() const { return isOpen; }
    System::TimeSpan GetRemaining() const { return remaining; }

    // Window 79's view of the page: its entries are the tier lines, its request 15/3 with the
    // entry id; it opens for a kind with tier lines.
    int32_t GetEntryCount() const { return GetTierCount(); }
    bool TryGetEntry(int32_t index, ActivityTier& entry) const { return TryGetTier(index, entry); }
    void SendRequest() { RequestEntryState(); }
    void OpenWindow79(int32_t kind) { OpenActivity(kind); }
    // The page's fixed values: the count byte (window 79's count-dependent part is enabled while
    // it is below the entry count) and the header's sprite name.
    static constexpr uint8_t kCountByte = 4;
    static constexpr const char* kHeaderSpriteName = "activity_page_header";
    uint8_t GetCountByte() const { return countByte; }
    void SetCountByte(uint8_t value) { countByte = value; }
    System::String* GetHeaderSpriteName() const;

    // 15/25: a count byte, then per tier a slot byte and the state record (one record read into
    // for all; the count bounded by the bytes left).
    static void OnTierStatePacket(Packet& packet);
    static void RegisterHandlers();
    static void RegisterClass(Runtime::ClassBuilder<ActivityPageMgr>& builder);

private:
    HubChannel<ActivityPageTiersChange> changes;
    bool Open(int32_t kind);
    void ShowWindow();
    void ClearLists();
    void BuildCatalogue();
    void BuildTiers(int32_t rowId);
    uint16_t FindCatalogueId(uint32_t threshold) const;
    void TakeEntry(bool loaded, ActivityEntry* entry);

    System::String* title = nullptr;
    System::String* description = nullptr;
    System::String* label = nullptr;
    Tiers* tiers = nullptr;
    Catalogue* catalogue = nullptr;
    TierStates* tierStates = nullptr;
    int32_t currentKind = 0;
    System::DateTime start{};
    System::DateTime end{};
    System::TimeSpan remaining{};
    bool isOpen = false;
    uint8_t countByte = kCountByte;
};

// Window 79's manager is the activity page's.
using Window79Mgr = ActivityPageMgr;

// Registers the activity page's classes in the game's assembly; later calls do nothing.
void RegisterActivityPageClasses();
