// RewardListMgr: the reward window's data, a plain singleton: the items it lists (SetItems
// replaces them and builds their display entries in input order; the merge and mark flags are
// kept), its title text, effect id, overlay flag, custom-subtitle flag and subtitle text, stored
// by ShowRewards and ShowRewardsWithSubtitle, which then open window 6 (overlay clear) or show it
// over the current screen without the navigation stack (overlay set); nothing is opened without a
// UI manager. Window 6 reads the entries (GetEntryCount, GetEntry), sets and clears the reveal
// flag while its cells pop in one after another, and takes the first of the pending views (the
// cell objects still waiting for their pop) after each pop. The entry builder turns item amounts into display
// entries: ids 0, 29, 30 and 65535 and zero amounts are dropped, id 14 too unless its kind is an
// equipment kind; id 15 grants the character whose id is the amount (dropped when the character
// table has no such row). BuildEntries keeps the input order; BuildGroupedEntries lists the
// characters, then the ordinary items, then the equipment (kinds 101 to 115), each group by kind
// ascending, then quality descending, else in input order. Every build clears the
// has-character-entries flag and sets it for a character grant. Main thread. With the entries'
// types (ItemAmount, ItemEntry), the face of the reward lists to other features.
// With the level rewards below: their rows (LevelRewardRecord), the rows held (LevelRewardMgr)
// and a level's claim (LevelClaimMgr).
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"
#include "game/features/rewards/ItemEntry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
class WindowBase;

// One item of a reward list: a kind or id, a second value, an amount.
struct RewardItem
{
    uint16_t first;
    uint16_t second;
    uint32_t amount;

    static void RegisterClass(Runtime::ClassBuilder<RewardItem>& builder);
};

// One step of a reward list (window 107): the count it is reached at, its second value and the
// item it gives (the reward row entry's item id).
struct RewardStep
{
    uint32_t threshold;
    uint8_t second;
    uint16_t itemId;

    static void RegisterClass(Runtime::ClassBuilder<RewardStep>& builder);
};

class RewardListMgr final : public Singleton<RewardListMgr>
{
public:
    static constexpr int32_t kWindowId = 6;
    static constexpr int32_t kStepWindowId = 107;
    static constexpr uint32_t kCountText = 99258;
    static constexpr uint32_t kNoCountText = 21132;

    RewardListMgr();

    void SetItems(System::ArrayOf<RewardItem>* list, int32_t mergeFlag, int32_t markFlag);
    System::ArrayOf<RewardItem>* GetItems() const { return items; }
    // Stores the title, the effect id and the overlay flag (non-zero: set), clears the custom
    // subtitle, then shows window 6: over the current screen with the overlay flag, else opened on
    // the navigation stack (nothing is shown without a UI manager).
    void ShowRewards(System::String* titleText, int32_t overlay, int32_t effect);
    // As ShowRewards with the custom subtitle set to the text (the effect id left as it was).
    void ShowRewardsWithSubtitle(System::String* subtitle, System::String* titleText, int32_t overlay);
    System::String* GetTitle() const { return title; }
    // The scene effect window 6 plays behind the list; 0 for none.
    int32_t GetEffectId() const { return value; }
    void SetEffectId(int32_t id) { value = id; }
    bool IsOverlay() const { return showValue != 0; }
    bool HasCustomSubtitle() const { return mode == 1; }
    System::String* GetSubtitle() const { return extraText; }
    bool IsRevealing() const { return revealing; }
    void SetRevealing(bool value) { revealing = value; }
    // Window 6 as registered with the UI manager (its class comes with the window); null
    // without one.
    static WindowBase* GetWindow6();
    // The cell objects (game objects) of window 6 that wait for their pop, first to pop first.
    System::Collections::Generic::List<System::Object*>* get_PendingViews() const { return cellObjects; }

    // Replaces the entries with the grouped (grouped false) or plain build of the amounts and
    // returns them; setCharacter true then sets the has-character-entries flag.
    System::ArrayOf<ItemEntry>* SetItems(System::ArrayOf<ItemAmount>* amounts, bool grouped, bool setCharacter);
    System::ArrayOf<ItemEntry>* BuildEntries(System::ArrayOf<ItemAmount>* amounts);
    System::ArrayOf<ItemEntry>* BuildGroupedEntries(System::ArrayOf<ItemAmount>* amounts);
    // The item amounts of the data manager's reward row (each entry's item id and amount, in row
    // order, zero ids included); null when the row does not exist or has no entry array.
    static System::ArrayOf<ItemAmount>* GetRewardRowItems(uint16_t rowId);
    // The entry at index; a zeroed entry (and a debug line) outside the list.
    ItemEntry GetEntry(int32_t index) const;
    int32_t GetEntryCount() const;
    bool get_HasCharacterEntries() const { return hasCharacterEntries; }
    void set_HasCharacterEntries(bool value) { hasCharacterEntries = value; }

    // The steps of window 107: the entries of the reward row with an item (in row order; none
    // for an absent row) and the count they are measured against; open shows window 107 over the
    // current screen, off the navigation stack.
    void Show(uint16_t rewardId, int32_t count, bool open);
    int32_t GetItemCount() const;
    RewardStep GetStep(int32_t index) const;
    int32_t GetStepCount() const { return stepCount; }
    // The first step whose threshold is at least the count; -1 for a count of 0 or none.
    int32_t GetHighlightIndex() const;
    // Text 99258 with the count, text 21132 in its place when the count is not positive.
    System::String* GetCountText() const;

    static void RegisterClass(Runtime::ClassBuilder<RewardListMgr>& builder);

private:
    System::ArrayOf<ItemEntry>* Build(System::ArrayOf<ItemAmount>* amounts, bool grouped);

    bool hasCharacterEntries = false;
    System::ArrayOf<ItemEntry>* entries = nullptr;
    System::ArrayOf<RewardItem>* items = nullptr;
    int32_t merge = 0;
    int32_t mark = 0;
    System::String* title = nullptr;
    int32_t value = 0;
    System::Collections::Generic::List<System::Object*>* cellObjects = nullptr;
    int32_t showValue = 0;
    int32_t mode = 0;
    System::String* extraText = nullptr;
    bool revealing = false;
    System::ArrayOf<RewardStep>* steps = nullptr;
    int32_t stepCount = 0;

    void Show();
};

// Registers the reward list's classes in the game's assembly; later calls do nothing.
void RegisterRewardListClasses();

// LevelRewardRecord: one row of the level rewards: the reward list the level gives, the index of
// the player's flag that is set once the level's reward is claimed, and the level's two figures.
// A plain value; all zero for a level that has no row.
struct LevelRewardRecord
{
    uint16_t rewardId;
    uint16_t flagIndex;
    int32_t firstValue;
    int32_t secondValue;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardRecord>& builder)
    {
        builder.Field("rewardId", &LevelRewardRecord::rewardId, Runtime::kFieldPublic);
        builder.Field("flagIndex", &LevelRewardRecord::flagIndex, Runtime::kFieldPublic);
        builder.Field("firstValue", &LevelRewardRecord::firstValue, Runtime::kFieldPublic);
        builder.Field("secondValue", &LevelRewardRecord::secondValue, Runtime::kFieldPublic);
    }
};

// LevelRewardMgr: the level rewards' rows (LevelRewardRecord), a plain singleton: one row per
// level, index 0 the first level. Whoever reads the rows stores them with SetLevelRecords (a copy
// is kept; null or an empty array leaves none); GetLevelRecord answers the row of an index, all
// zero for an index outside them. Main thread.
class LevelRewardMgr final : public Singleton<LevelRewardMgr>
{
public:
    LevelRewardMgr() {}

    void SetLevelRecords(System::ArrayOf<LevelRewardRecord>* records);
    // The rows held (null when none are).
    System::ArrayOf<LevelRewardRecord>* GetLevelRecords() const { return levelRecords; }
    int32_t GetLevelCount() const { return levelRecords != nullptr ? levelRecords->GetLength() : 0; }
    LevelRewardRecord GetLevelRecord(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardMgr>& builder);

private:
    System::ArrayOf<LevelRewardRecord>* levelRecords = nullptr;
};

// Registers the level rewards' row and the level reward and level claim managers; later calls
// do nothing.
void RegisterLevelRewardClasses();

// LevelClaimMgr: the claim of a level's reward, a plain singleton. A level-reward row's claim
// button hands over the level rows it was filled from and its index among them (Claim); they are
// kept for the claim until the next one replaces them. The claim's conditions and its request to
// the server come with the level-reward feature; until then Claim only keeps what it is given.
// Main thread.
class LevelClaimMgr final : public Singleton<LevelClaimMgr>
{
public:
    LevelClaimMgr() {}

    void Claim(System::ArrayOf<LevelRewardRecord>* levels, int32_t index);
    System::ArrayOf<LevelRewardRecord>* GetLevels() const { return levels; }
    // The index handed over last; -1 before the first claim.
    int32_t GetIndex() const { return index; }

    static void RegisterClass(Runtime::ClassBuilder<LevelClaimMgr>& builder);

private:
    System::ArrayOf<LevelRewardRecord>* levels = nullptr;
    int32_t index = -1;
};
