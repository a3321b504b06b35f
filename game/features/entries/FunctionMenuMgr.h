// FunctionMenuMgr: the catalogue of the seven entry functions that the function menu (window 21)
// lists, a plain singleton created on first use. Each function (FunctionMenuRow) has its name
// text id (also its key in every operation), a picture name, a list mode for the owned-entry
// list, the player level from which it has notices and its last computed notice. The player
// level here is the level of row 0 of the player's entry table.
//
// OpenFunction prepares the owned-entry list by the function's mode (0 and 2: every row; 1:
// row 0 left out, and an empty list refuses with text 980075), selects the list's first row when
// asked to (or when none is selected), and opens the function's window (22 with [mode, reselect]
// for level-up, advance and grade; 33, 25, 27 or 131). CheckNotice answers whether a function
// has something to do now from the owned-entry checks of the current lineup. RefreshHudBadge
// recomputes every notice once the prices of actions 132 and 112 to 117 are known (at once when
// cached, else on the 3/30 reply, whether it succeeded or not) and shows the main screen's badge
// when one function has a notice; it also asks for the talent points (4/60) and the free count
// of action 29.
// The skill-tree rule (key 20714) walks the talent entries of the head entry's tree class.
// Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace System
{
class String;
}

struct FunctionMenuRow
{
    int32_t NameTextId = 0;
    System::String* SpriteName = nullptr;
    int32_t ListMode = 0;
    uint8_t RequiredLevel = 0;
    bool NoticeFlag = false;

    static void RegisterClass(Runtime::ClassBuilder<FunctionMenuRow>& builder);
};

class FunctionMenuMgr final : public Singleton<FunctionMenuMgr>
{
public:
    static constexpr int32_t kRowCount = 7;
    static constexpr int32_t kLevelUpKey = 20826;
    static constexpr int32_t kAdvanceKey = 20244;
    static constexpr int32_t kWorkshopKey = 21452;
    static constexpr int32_t kSkillTreeKey = 20714;
    static constexpr int32_t kFreeActionKey = 21033;
    static constexpr int32_t kGradeKey = 21578;
    static constexpr int32_t kTrainingKey = 20766;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kEmptyListText = 980075;
    static constexpr uint32_t kNoTreeText = 980074;
    static constexpr uint8_t kNoTreeClass = 9;
    // The advance function selects the list's second row while the player holds this id.
    static constexpr uint16_t kSecondRowId = 10009;
    // Rules B and C need an amount A above this.
    static constexpr uint32_t kLineupAmountFloor = 1000;
    static constexpr int32_t kUpgradeWindowId = 22;
    static constexpr int32_t kTreeWindowId = 33;
    static constexpr int32_t kFreeActionWindowId = 25;
    static constexpr int32_t kTrainingWindowId = 27;
    static constexpr int32_t kWorkshopWindowId = 131;
    static constexpr int32_t kPerLevelPriceAction = 132;

    FunctionMenuMgr() {}

    // Built on the first call (notices false) and kept.
    System::ArrayOf<FunctionMenuRow>* GetRows();
    // 0 for a key no row has.
    uint8_t GetRequiredLevel(int32_t key);
    void ClearNotices();
    void SetNotice(int32_t key, bool flag);
    // The public form of CheckNotice.
    bool HasNotice(int32_t key) { return CheckNotice(key); }
    bool CheckNotice(int32_t key);
    void OpenFunction(int32_t key, bool reselect);
    void RefreshHudBadge(NuvraEngine::GameObject* badge);

    static void RegisterClass(Runtime::ClassBuilder<FunctionMenuMgr>& builder);

private:
    int32_t IndexOf(int32_t key);

    System::ArrayOf<FunctionMenuRow>* rows = nullptr;
};

// The closure of RefreshHudBadge: the rows, whether one has a notice, the badge and the manager.
class HudBadgeRefresh final : public System::Object
{
public:
    System::ArrayOf<FunctionMenuRow>* rows = nullptr;
    bool anyNotice = false;
    NuvraEngine::GameObject* badge = nullptr;
    FunctionMenuMgr* manager = nullptr;

    // The prices' callback: the same whether the request succeeded or not.
    void OnPrices(bool ok, System::ArrayOf<int32_t>* ids);

    static void RegisterClass(Runtime::ClassBuilder<HudBadgeRefresh>& builder);
};
