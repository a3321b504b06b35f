// BagMainPage: the page of kind 0 of the bag window (window 71), the player's bag. It shows the
// owned entries of the chosen filter tab four to a line, keeps cells for the whole bag capacity
// plus one line of locked cells that offer the capacity expansion (priced action 11), marks the
// cells past the capacity when the bag holds more than it, and fills the detail card of the
// selected entry with its buttons. The list it shows is BagMgr's window list (a fresh copy of the
// tab's query, so later queries leave it alone) and the selection BagMgr's selected index; the
// page keeps its tab and its own selected index (which only spares refilling the card for the
// same entry) across hides, Close resets both. Filter tabs are objects named "Tab0" to "Tab7"
// (the bag-tab values; any other name reads as 0). Main thread. Block 8 of the game's windows.
#pragma once

#include "game/features/bag/views/IBagPage.h"

#include <cstdint>

class BagWindow;
class EntryDetailCard;
class TableEntryRecord;
struct ItemRow;

class BagMainPage final : public IBagPage,
                          public IBagSelection,
                          public IBagFilterPage,
                          public IBagGridSource,
                          public IBagCardButtons
{
public:
    static constexpr int32_t kPanelMask = 1439;
    static constexpr int32_t kExpandAction = 11;
    static constexpr uint8_t kMaxEntryLevel = 7;
    static constexpr uint8_t kSpecialUseKind = 154;
    static constexpr uint32_t kUseLabel = 20133;
    static constexpr uint32_t kSpecialUseLabel = 21565;
    static constexpr uint32_t kOpenLabel = 20336;
    static constexpr uint32_t kNoUseLabel = 20127;
    static constexpr uint32_t kSecondLabel = 20134;
    static constexpr uint32_t kSecondAltLabel = 20337;
    static constexpr char kOverCapacityIcon[] = "bag_cell_over";
    static constexpr char kLockedIcon[] = "bag_cell_locked";

    explicit BagMainPage(BagWindow* window);

    void Enter() override;
    void Close() override;
    void SetSelectedIndex(int32_t index) override { selectedIndex = index; }
    bool HasSelection() const override { return hasSelection; }
    void Select(int32_t index) override;
    void Reload() override;
    void OnFilterTabClick(NuvraEngine::GameObject* tab) override;
    void InitFilterTabs() override;
    int32_t GetCellCount() override;
    void FillLine(int32_t line, System::ArrayOf<BagCell*>* cells) override;
    void OnCardButton(int32_t button, TableEntryRecord* entry) override;

    // The card's buttons (the entry actions): 1 and 2 refuse items of flag 12 and, from kind 151
    // on, items above the player's level; 1 opens window 15 for equipment, else the kind's
    // feature (UseByKind) or the use of the item; 2 the action popup of equipment; 3 (no checks)
    // the reward row a kind-194 item's first effect names in window 89, or the figure a kind-116
    // item's first effect of type 1 names in window 17.
    void UseFromButton1(TableEntryRecord* entry);
    void UseFromButton2(TableEntryRecord* entry);
    void UseFromButton3(TableEntryRecord* entry);
    // The feature of the kind: true when the kind was handled (a window opened or a tip shown).
    bool UseByKind(TableEntryRecord* entry);
    // Kinds 162, 164 and 180 close the page and walk the player's character to a target of the
    // current scene (903, 603, 50). The walk belongs to the world, which installs it at start;
    // without it the page only closes.
    using WalkToTarget = void (*)(uint16_t targetId);
    static void SetWalkToTarget(WalkToTarget walk) { s_WalkToTarget = walk; }
    static constexpr uint16_t kWalkTargets[][2] = {{162, 903}, {164, 603}, {180, 50}};
    // Kind 168 (button 1 or 2) opens the option menu, window 126, with its flag set unless the
    // item is the refine window's first material.
    static constexpr uint8_t kOptionMenuKind = 168;
    void OpenOptionMenu(TableEntryRecord* entry);
    // Kind 156 opens window 22 on the first entry of the whole entry list, in its mode 1.
    static constexpr int32_t kUpgradeWindow = 22;
    static constexpr int32_t kUpgradeMode = 1;
    // The special use of kind-154 items by their row: the second effect names a set player mark,
    // or the first effect's id has a zero low byte.
    static bool CanUseSpecially(const ItemRow& row);

    int32_t GetTab() const { return tab; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    bool CanMerge() const { return mergeFlag; }

    static void RegisterClass(Runtime::ClassBuilder<BagMainPage>& builder);

private:
    static inline WalkToTarget s_WalkToTarget = nullptr;
    void HighlightFilterTab(int32_t value);
    void ShowPanelEForTab();
    bool PassesUseChecks(TableEntryRecord* entry);

    int32_t tab = 0;
    TableEntryRecord* cellEntry = nullptr;
    bool hasSelection = false;
    bool mergeFlag = false;
    int32_t selectedIndex = -1;
    int32_t cellIndex = 0;
    System::ArrayOf<uint32_t>* tabTextIds = nullptr;
    EntryDetailCard* card = nullptr;
    int32_t panelMask = kPanelMask;
    BagWindow* window = nullptr;
};

void RegisterBagMainPageClasses();
// The card buttons' actions (called by RegisterBagMainPageClasses).
void RegisterBagEntryActionClasses();
