// CraftMgr: the manager behind the crafting window (window 91), a plain singleton. It lists the
// recipes of category 91 of the recipe table (CraftTables), each with the item it makes as a
// TableEntryRecord carrying the player's held count, sorts and filters them into the window's
// main tabs (0-4) and kind tabs (0-5), sends the make request (3/26) and rebuilds the list when
// the reply comes while the window is visible; it also answers the stock queries other features
// ask (the exchange activity of window 88, window 133, and window 71's list of a material's units,
// HeldEntriesOf installed as the bag's window-91 list at start).
//
// The stock queries: HeldEntriesOf is the player's held items of an id (BagMgr) that are free to
// use (not marked, level 0, extra value 0), highest MainValue first, without the kind-151 items
// that a lineup holds as its item; CountHeld over those counts an item of kinds 101-115 or 151
// once (none when marked) and any other its count; HasAtLeast is false for item id 0 and ids
// without an item row (and while no item table is loaded), compares CountHeld for items of a
// kind above 100 and the player's resource amount of the id otherwise (ids above 255 name no
// resource and hold none).
//
// The base order of every tab: product kind ascending, then grade descending, then the recipe's
// sort key ascending; ties keep table order. Window 91 (ComposeWindow) installs its hooks
// (CraftWindowView) and the manager reads "visible", the current tab and asks the redraws through
// them. Main thread only.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/CraftRows.h"
#include "game/framework/Singleton.h"

#include <cstdint>
#include <map>
#include <vector>

class TableEntryRecord;

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// One listed recipe: its id, its row and the item it makes (with the player's held count).
class CraftEntry final : public System::Object
{
public:
    CraftEntry() {}

    uint16_t id = 0;
    RecipeRow recipe{};
    TableEntryRecord* product = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CraftEntry>& builder);
};

// One chosen material of a make request; all 0 when made.
struct CraftMaterial
{
    uint8_t slot = 0;
    uint16_t position = 0;
    uint16_t amount = 0;
};

// A material of the recipe being composed as the batches need it: its slot, item, the item's
// kind and quality (exists: the item has a row), and the player's units of the item.
struct ComposeMaterialInfo
{
    uint8_t slot = 0;
    uint16_t itemId = 0;
    uint16_t kind = 0;
    uint8_t quality = 0;
    bool exists = false;
    std::vector<uint16_t> units;
};

// What window 91 lets the manager ask of it; an unset hook reads as "not visible", tab 0, and
// does nothing.
struct CraftWindowView
{
    bool (*isVisible)() = nullptr;
    int32_t (*currentTab)() = nullptr;
    void (*redrawList)() = nullptr;
    void (*reselectEntry)() = nullptr;
    void (*refresh)() = nullptr;
};

using CraftEntryList = System::Collections::Generic::List<CraftEntry*>;

class CraftMgr final : public Singleton<CraftMgr>
{
public:
    static constexpr int32_t kWindowId = 91;
    static constexpr uint8_t kCraftCategory = 91;
    static constexpr uint8_t kExtraCostCategory = 88;
    static constexpr uint8_t kHeldKindAbove = 100;
    static constexpr uint8_t kLineupItemKind = 151;
    static constexpr uint8_t kMakeGroup = 3;
    static constexpr uint8_t kMakeSubtype = 26;
    static constexpr int32_t kMainTabCount = 5;
    static constexpr int32_t kKindTabCount = 6;

    CraftMgr();
    void OnInit();

    // Runs the tab's builder (its result is the last list) and answers the last list; a tab
    // outside 0-4 (0-5) builds nothing and answers the last list as it was.
    CraftEntryList* SelectMainTab(int32_t tab);
    CraftEntryList* SelectKindTab(int32_t tab);
    CraftEntryList* GetLastList() const { return lastList; }

    int32_t GetShownCount() const;
    void SetShownList(CraftEntryList* list);
    CraftEntryList* GetShownList() const { return shownList; }
    // The entry at the index of the shown list; false (and null) outside it.
    bool TryGetShown(int32_t index, CraftEntry*& entry) const;
    // The index of the first shown entry of the recipe; -1 for none.
    int32_t IndexOfShown(uint16_t recipeId) const;
    // The first entry (in table order) that makes the item; false (and null) for none.
    bool TryGetByProduct(uint16_t itemId, CraftEntry*& entry) const;
    int32_t GetEntryCount() const;

    // Every category-91 recipe of the recipe table afresh, in table order.
    void Rebuild();
    // The 3/26 reply: only while window 91 is visible, a rebuild, its current main tab selected,
    // the shown list := the last list, then the window redraws, re-selects and refreshes.
    void OnMakeReply();
    // Selected index 0; opens window 91 with [0].
    static void OpenWindow();
    // OpenWindow, the keep-state flag cleared first for false (a fresh window: category 0, the
    // first entry).
    static void OpenFresh(bool keep);
    // Window 91's open mode (its first argument; 0 normal: any other leaves the window as it
    // was) and its keep-state flag (set while the window is hidden, cleared by its back button and
    // a fresh open: while set a refresh keeps the category and only redraws the rows).
    int32_t GetOpenMode() const { return openMode; }
    void SetOpenMode(int32_t mode) { openMode = mode; }
    bool GetKeepState() const { return keepState; }
    void SetKeepState(bool keep) { keepState = keep; }
    uint8_t GetSelectedIndex() const { return selectedIndex; }

    static void InstallView(const CraftWindowView& view);
    static void ClearView();

    // 3/26 {mode, recipe id, batch count, [the batch-0 list's length], then for batches 0 to
    // count - 1 that have a list, each material's slot, position, amount}; nothing for mode 0 or
    // recipe 0. The length byte is written only when batch 0 has a non-empty list.
    static void SendMake(uint8_t mode, uint16_t recipeId, uint8_t batchCount,
                         const std::map<uint8_t, std::vector<CraftMaterial>>& materials);
    // Every material (and for category 88 the extra item) held in its count; true for an id
    // without a row.
    static bool CanMake(uint16_t recipeId);
    // The recipe table's row of the id; false (and a zeroed row) for none.
    static bool FindRecipeRow(uint16_t recipeId, RecipeRow& row);
    // The most batches the held materials make: the smallest held / required over the materials
    // with an item and a required count, at most 255 (255 when none counts).
    // The units each of `count` batches spends, for SendMake: per batch j, a material of kind 151
    // spends its j-th unit, one of any other kind outside 101-115 none; one of 101-115 below the
    // choice quality its j-th unit, one at or above it the unit chosen for its slot (choices[slot],
    // -1 none), else its first unit, which becomes the slot's choice. A material without an item
    // or a row, or without a j-th unit, adds no entry.
    static std::map<uint8_t, std::vector<CraftMaterial>> BuildBatches(const std::vector<ComposeMaterialInfo>& materials,
                                                                      int32_t count, uint8_t choiceQuality,
                                                                      int32_t (&choices)[RecipeRow::kMaterialCount]);
    static uint8_t MostComposable(const RecipeRow& row, uint32_t (*held)(uint16_t itemId) = &CountHeld);

    static System::Collections::Generic::List<TableEntryRecord*>* HeldEntriesOf(uint16_t itemId);
    static uint32_t CountHeld(uint16_t itemId);
    static bool HasAtLeast(uint16_t itemId, uint32_t count);

    static void RegisterClass(Runtime::ClassBuilder<CraftMgr>& builder);

private:
    // A tab's builder: the product kinds it keeps (BuildAll, BuildKinds101To115 …).
    using Builder = bool (*)(uint8_t kind);

    // The entries in the base order, filtered by the product's kind, into the last list.
    void BuildWhere(Builder keep);

    CraftEntryList* lastList = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, CraftEntry*>* entries = nullptr;
    CraftEntryList* shownList = nullptr;
    uint8_t selectedIndex = 0;
    int32_t openMode = 0;
    bool keepState = false;
    Builder mainTabs[kMainTabCount] = {};
    Builder kindTabs[kKindTabCount] = {};
};

// The compose manager of window 91 by its window's name.
using ComposeMgr = CraftMgr;

// Registers the folder's managers (and the recipe and price tables) in the game's assembly; later
// calls do nothing.
void RegisterCraftClasses();
