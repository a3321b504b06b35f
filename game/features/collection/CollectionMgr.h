// CollectionMgr: the role collection behind window 127, a plain singleton
// (Singleton<CollectionMgr>). Up to 255 entries, each a role the player owns once the entry's
// player flag is set; entries belong to sets, a set is complete when every member is owned, and
// complete sets go into three slots. Each owned entry has an experience that rises through four
// steps (stages 0 to 4) when fed items of kind 154. The manager keeps the owned list, the
// missing members of every set, the slots, the stored experience, the window's lists and the
// feeding materials, and speaks 3/70 both ways: feed (mode 2) and place set (mode 3) requests;
// replies 1 entry obtained, 2 feed results, 3 slots, 4 and 255 (an error code, logged nowhere).
// Experience arithmetic is 16-bit, as the game keeps it. Opening asks for the slot costs (paid
// actions 140 and 141); FormatSetBonuses writes a set's bonuses as window 127's panels show them.
// The window's drawing comes with window 127. Main thread.
#pragma once

#include "game/data/tables/CollectionTables.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System
struct Packet;
struct PacketReader;

// A feeding material: the bag item, the entry it favours, how many are chosen and held, the
// experience per unit, its quality and the percentage for its favoured entry (at least 100).
struct FeedMaterial
{
    uint16_t instanceId;
    uint16_t itemId;
    uint8_t entryId;
    uint16_t param1;
    uint8_t selected;
    uint8_t owned;
    uint16_t expPerUnit;
    uint8_t quality;
    uint16_t samePercent;

    bool operator==(const FeedMaterial&) const = default;
    bool Equals(const FeedMaterial& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<FeedMaterial>& builder);
};

// A line of window 127's reward list: the table entry it stands for, whether it shows an item
// (flag, then the item), the count held and the count aimed at, and its grade.
struct CollectionRewardRecord
{
    uint16_t entryId;
    uint8_t flag;
    uint16_t itemId;
    uint8_t count;
    uint8_t targetCount;
    uint8_t grade;

    static void RegisterClass(Runtime::ClassBuilder<CollectionRewardRecord>& builder);
};

// The stage an experience value reaches: ok false for an absent entry.
struct CollectionStage
{
    bool ok;
    uint16_t stage;
    uint16_t remainder;
    uint16_t need;
};

// The change events of the collection: members fed (mode 2; stageRose when a member's stage rose)
// and the slots changed (modes 3 and 4).
struct CollectionFeedResult
{
    bool stageRose = false;
};
struct CollectionSlotsChange
{
};

class CollectionMgr final : public Singleton<CollectionMgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kSubtype = 70;
    static constexpr uint8_t kMaterialKind = 154;
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kStepCount = 4;
    static constexpr int32_t kMessageStyle = 7;

    using Bytes = System::Collections::Generic::List<uint8_t>;
    using Ids = System::Collections::Generic::List<uint16_t>;
    using Materials = System::Collections::Generic::List<FeedMaterial>;
    using Missing = System::Collections::Generic::Dictionary<uint8_t, Ids*>;

    CollectionMgr();

    // The owned list and the missing members from the tables and the player's flags (once).
    void Rebuild();
    void Reset();
    bool IsLoaded() const { return s_Loaded; }
    // requestCosts: the slot costs asked for, and the lists built once.
    void Open(bool requestCosts);
    void RequestSlotCosts();
    void OnSlotCostsFetched(bool ok, System::ArrayOf<int32_t>* ids);
    // "<attribute name>+<value>  " per bonus of a nonzero kind; after every bonus, shown or not, a
    // line break when perLine is not negative and the bonuses shown so far are a multiple of it
    // (perLine 0: while none is shown). The empty text for a zeroed record.
    static System::String* FormatSetBonuses(const CollectionSetRecord& set, int32_t perLine);
    // "<attribute name>+<value>" and a line break per bonus of a nonzero kind, in order (the empty
    // text for none): a step's or a threshold's bonuses.
    static System::String* FormatBonusLines(System::ArrayOf<CollectionBonus>* bonuses);

    int32_t GetOwnedCount() const;
    uint8_t GetOwnedAt(int32_t index) const;
    int32_t IndexOfOwned(uint8_t id) const;
    void AddOwned(uint8_t id);
    bool IsOwned(uint8_t id) const;
    bool EntryExists(uint8_t id) const;
    void MarkOwned(uint8_t id);

    // 255: every entry; else the entries of that kind; then the lists by entry order.
    void BuildEntryList(uint8_t kind);
    int32_t GetEntryCount() const;
    uint8_t GetEntryAt(int32_t index) const;
    // Rows of four.
    int32_t GetRowCount() const;
    // 0 every set, 1 the complete, 2 the incomplete; another value none.
    void BuildSetList(uint8_t filter);
    int32_t GetSetCount() const;
    uint8_t GetSetAt(int32_t index) const;
    // The page list of set ids, shown four to a line on window 127's set pages (null empties it).
    void SetPageSets(Bytes* ids);
    // The set id at the index, 0 past the end; the lines of four, the last one rounded up.
    uint8_t GetPageSetAt(int32_t index) const;
    int32_t GetPageLineCount() const;
    // The reward list (null empties it); a line's record, zeroed outside the list.
    void SetRewards(System::ArrayOf<CollectionRewardRecord>* rows) { rewards = rows; }
    CollectionRewardRecord GetRewardAt(int32_t index) const;
    int32_t GetRewardCount() const { return rewards != nullptr ? rewards->GetLength() : 0; }
    bool IsSetComplete(uint8_t setId) const;
    Ids* GetMissingMembers(uint8_t setId) const;
    System::String* GetSetKindText(uint8_t setId) const;

    int32_t GetSlotIndex(uint8_t setId) const;
    bool IsSlotUnlocked(int32_t slot) const;
    int32_t GetSlotCost(int32_t slot) const;
    uint8_t GetSlot(int32_t index) const { return index >= 0 && index < kSlotCount ? slots[index] : 0; }

    static uint16_t GetExperience(uint8_t id);
    static void SetExperience(uint8_t id, uint16_t value);
    static CollectionStage ComputeStage(uint8_t id, uint16_t exp);
    static uint16_t GetStage(uint8_t id);
    static uint16_t GetTotalNeed(uint8_t id);
    uint16_t GetTotalPoints() const;

    void BuildMaterials();
    void ClearMaterials();
    void ClearSelection();
    void AddMaterial(const FeedMaterial& material);
    void SetMaterialAt(int32_t index, const FeedMaterial& material);
    FeedMaterial GetMaterialAt(int32_t index) const;
    int32_t GetMaterialCount() const;
    void RemoveMaterialAt(int32_t index);
    uint16_t GetFeedExperience(uint8_t entryId) const;
    int32_t GetPendingFeeds() const { return pendingFeeds; }

    void SendFeed(uint8_t entryId);
    void SendPlaceSet(uint8_t setId, uint8_t slot);
    void OnReply(PacketReader& body);
    static void OnReplyPacket(Packet& packet);
    static void RegisterHandlers();
    // Stores a fed entry's new experience; stageRose when its stage went up (else a tip of the
    // gain); only while feeds are pending, for a known entry, and for a rise.
    void ApplyFeedResult(uint8_t entryId, uint16_t newExp, bool& stageRose);

    // What window 127 hears (while loaded; it acts when it is the registered window 127, and on
    // the slots only while active).
    HubChannel<CollectionFeedResult>& FeedResults() { return feedResults; }
    HubChannel<CollectionSlotsChange>& SlotsChanges() { return slotsChanges; }

    static void RegisterClass(Runtime::ClassBuilder<CollectionMgr>& builder);

private:
    void SortByEntryOrder(Bytes* list) const;

    static inline uint16_t s_Experience[256] = {};
    static inline bool s_Loaded = false;

    uint8_t slots[kSlotCount] = {};
    Bytes* ownedList = nullptr;
    Bytes* entryList = nullptr;
    Bytes* setList = nullptr;
    Bytes* pageSets = nullptr;
    System::ArrayOf<CollectionRewardRecord>* rewards = nullptr;
    Materials* materials = nullptr;
    int32_t pendingFeeds = 0;
    Missing* missingMembers = nullptr;
    HubChannel<CollectionFeedResult> feedResults;
    HubChannel<CollectionSlotsChange> slotsChanges;
};

// Registers the collection's classes (and its tables') in the game's assembly; later calls do
// nothing.
void RegisterCollectionClasses();
