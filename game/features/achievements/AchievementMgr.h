// AchievementMgr: the player's progress against the achievement rows, a plain singleton. At
// creation it loads the rows of the configured id blocks (each block ends at its first missing
// id) and the titles, and sorts the rows into one list per condition kind (1 to 26 and 28; kind
// 27, 0 and above 28 are dropped; rows not shown on this client platform are left out). A
// progress report (SetFeatureState: kind, unsigned value) makes that kind's list current and
// checks its rows by the kind's rule; every row whose condition holds and whose reached flag is
// not set is reported to the server (4/14 with the row id). The server answers with the rows
// reached (4/14) and claimed (4/15); the manager keeps the reward and title dots, the category
// marks of window 36, the titles achievement flags unlock and the title worn (4/118).
//
// Counts of kinds 17 to 23 and 28 come from the installed count source (the bag and the role
// list install theirs; without one a count is 0). Kind 16 asks the server's player variables
// (4/106, 4/114, 4/119) and checks when the answer arrives. A row reached plays sound 1031
// through the installed sound player. Reports go out through NetClient, or
// to the installed report sink instead (benchmarks, tools). Main thread only.
// Block 1 of the game's features (window 36's manager).
#pragma once

#include "game/data/records/AchievementRow.h"
#include "game/data/records/TitleRow.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>
#include <vector>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class PlayerDataMgr;

// The change events of the achievements that window 36 follows while it is shown: a milestone
// reached (its id), the reached counts rebuilt, a claim accepted (its id and its row's kind), a
// title worn.
struct AchievementChange
{
    static constexpr uint8_t kReached = 1;
    static constexpr uint8_t kCounted = 2;
    static constexpr uint8_t kClaimed = 3;
    static constexpr uint8_t kTitleWorn = 4;

    uint8_t kind = 0;
    uint16_t id = 0;
    uint8_t rowKind = 0;
};

class AchievementMgr final : public Singleton<AchievementMgr>
{
public:
    static constexpr int32_t kKindCount = 28;
    static constexpr int32_t kStartIdCount = 9;
    // The first row id of each block of consecutive ids; the last adds no rows.
    static constexpr uint16_t kStartIds[kStartIdCount] = {1, 1001, 2001, 3001, 4001, 5001, 6001, 7001, 0};
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kReachedSubtype = 14;
    static constexpr uint8_t kClaimSubtype = 15;
    static constexpr uint8_t kTitleSubtype = 118;
    static constexpr int32_t kSlotCount = 5;
    static constexpr uint32_t kReachedText = 21562;
    static constexpr uint32_t kTitleLockedText = 21561;
    static constexpr uint32_t kTitleUnlockedText = 21563;
    static constexpr int32_t kReachedSound = 1031;

    using RowList = System::Collections::Generic::List<AchievementRow>;

    AchievementMgr();
    void OnInit();

    // Loads the rows and titles again from the tables (the creation step).
    void LoadRows();
    void BuildKindLists();

    void SetFeatureState(int32_t kind, uint32_t value);
    // 4/104: progress id a reached value b (kind 2's rows).
    void OnCounter(uint16_t a, uint16_t b);
    // 4/14 result 0: window 36 first (in mode 1 the reward of the milestone reached is claimed
    // with 4/15; in mode 0 on the achievement tab its count and lists are redrawn), then the
    // row's tip and recount.
    void OnReached(uint16_t id);
    // 4/15 result 0.
    void OnClaimed(uint16_t id);
    // The end of 4/103 (type 1 flag set, 2 cleared).
    void OnFlagChange(uint8_t type, uint16_t flag);
    // 2/2: the queries of targets 63 and 64, once until ResetState.
    void OnFirstEnter();
    static void SendClaim(uint16_t id);
    // The equip button of window 36: wears the title at the index of the window's title list
    // (the last GetTitles built), or takes it off when it is worn (4/118); a title not owned
    // shows a tip; an index outside the list (or no list yet) does nothing.
    void EquipTitleAt(int32_t index);
    void SetEquippedTitle(uint16_t textKey) { equippedTitle = textKey; }
    // 4/118 for the player's own actor: the title worn, and window 36's title page redrawn when
    // it shows.
    void OnTitleWorn(uint16_t id);
    // A new array of the titles (all, or those whose unlock flag is set); counts the unlocked ones.
    // It becomes window 36's title list (EquipTitleAt's).
    System::ArrayOf<TitleRow>* GetTitles(bool unlockedOnly);

    uint16_t RebuildCategories();
    // The reached achievements that are not milestones; rebuilds the category marks and, while
    // window 36 is visible, redraws its category and milestone lists.
    uint16_t CountReached();
    void ClearTitleDot() { titleDot = false; }
    int32_t GetTitleCount() const;
    void UpdateMaxCategory();
    uint8_t FindFirstOpenIndex();
    void RefreshDots();
    void ResetState();

    // The kind-16 query answers (ok, x: the value the target's check compares).
    void OnQueryAnswer(int32_t type, bool ok, bool found, uint16_t x);
    // A short or int player variable the server updated: the kind-16 rows of that target (the
    // variable id) are checked against its value as a query answer is (nothing when no row names
    // it). A short or int query of that target waiting for this reply is not checked again when
    // the reply answers it: the same rows would be reported twice.
    void CheckVarGoals(uint8_t id, uint32_t value);

    int32_t GetCurrentKind() const { return currentKind; }
    // The current rows: the list of the last kind checked (null after ResetState).
    RowList* GetCurrentRows() const { return currentRows; }
    RowList* GetKindRows(int32_t kind) const;
    RowList* GetAllRows() const { return allRows; }
    bool HasRewardDot() const { return rewardDot; }
    bool HasTitleDot() const { return titleDot; }
    uint8_t GetMaxCategory() const { return maxCategory; }
    bool IsCategoryOpen(int32_t category) const;
    uint16_t GetEquippedTitle() const { return equippedTitle; }
    uint8_t GetUnlockedTitleCount() const { return unlockedTitleCount; }
    int32_t GetPendingTarget(int32_t type) const;
    bool GetSlot(int32_t index) const { return index >= 0 && index < kSlotCount && slots[index]; }

    // Kind 21 counts the player's units by their level (PlayerDataMgr::CountUnitsByLevel); kinds
    // 18, 20 and 22 by their character grade, character class and star rank, at least value1.
    static constexpr uint8_t kRoleValueKind = 21;
    // The count of the other counted kinds (17, 19, 23, 28) for a row's value1.
    using CountSource = uint32_t (*)(uint8_t kind, uint32_t value1);
    static void SetCountSource(CountSource source) { s_CountSource = source; }
    // Reports go here instead of the network when installed (null: NetClient).
    static void SetReportSink(void (*sink)(uint16_t id)) { s_ReportSink = sink; }
    // The kind-16 queries go here instead of the player variables when installed (type 1-3,
    // target).
    static void SetQuerySink(void (*sink)(int32_t type, uint8_t target)) { s_QuerySink = sink; }
    // Plays a sound once at volume 1 (the game's audio installs it; null: silent).
    static void SetSoundPlayer(void (*player)(int32_t id)) { s_SoundPlayer = player; }

    static void RegisterClass(Runtime::ClassBuilder<AchievementMgr>& builder);

    HubChannel<AchievementChange>& Changes() { return changes; }

private:
    HubChannel<AchievementChange> changes;
    void Report(const AchievementRow& row);
    void CheckAtLeast(uint32_t value);
    void CheckEqual(uint32_t value);
    void CheckAtMost(uint32_t value);
    void CheckCount(uint8_t kind);
    void CheckFlagCount();
    void CheckAllValues();
    // The rows of CheckAllValues, each nonzero value by `test`.
    template <class Test>
    void CheckValuesBy(const PlayerDataMgr* player, Test test);
    void CheckCompare(uint16_t a, uint16_t b);
    bool QueryByTarget(uint8_t target);
    void CheckTarget(uint16_t target, uint32_t x);
    void SelectKind(int32_t kind);

    uint8_t currentKind = 0;
    System::Collections::Generic::List<AchievementRow>* allRows = nullptr;
    System::ArrayOf<RowList*>* kindRows = nullptr;
    RowList* currentRows = nullptr;
    RowList* claimedBatch = nullptr;
    // Titles 1 to n of the title table.
    System::ArrayOf<TitleRow>* titles = nullptr;
    // Window 36's title list: the last GetTitles built.
    System::ArrayOf<TitleRow>* shownTitles = nullptr;
    uint8_t unlockedTitleCount = 0;
    uint16_t equippedTitle = 0;
    bool slots[kSlotCount] = {};
    System::ArrayOf<bool>* categoryOpen = nullptr;
    uint8_t maxCategory = 0;
    bool initDone = false;
    int32_t pendingTarget2 = 0;
    int32_t pendingTarget3 = 0;
    int32_t pendingTarget1 = 0;
    bool rewardDot = false;
    bool titleDot = false;
    uint8_t firstOpenIndex = 0;
    // The targets whose goals an update reply checked since their last query was sent.
    bool goalChecked[256] = {};

    static inline CountSource s_CountSource = nullptr;
    static inline void (*s_ReportSink)(uint16_t) = nullptr;
    static inline void (*s_QuerySink)(int32_t, uint8_t) = nullptr;
    static inline void (*s_SoundPlayer)(int32_t) = nullptr;
};

// Registers the achievement manager's class in the game's assembly; later calls do nothing.
void RegisterAchievementClasses();
