// EntryDetailMgr: the manager behind window 133, a plain singleton, which shows one held item
// (a TableEntryRecord) in one of two modes: mode 0 turns it into another item through the one
// recipe whose first material it is (the make request 3/26), mode 1 refines it. Built so far: the
// entry and the recipe it remembers, opening the window in either mode (mode 0 needs exactly one
// recipe with the entry as its first material, else text 320589; mode 1 refuses the kinds of the
// excluded-kind list, text 320590: no excluded-kind table is loaded yet, so the list stays empty
// and every kind is allowed), the recipe checks, the count of free held items, the refinement's
// action ids and the make request. The attribute texts and the refinement request are not built.
// Main thread only.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/CraftRows.h"
#include "game/framework/Singleton.h"

#include <cstdint>

class TableEntryRecord;

namespace System::Collections::Generic
{
template <class T>
class List;
}

class EntryDetailMgr final : public Singleton<EntryDetailMgr>
{
public:
    static constexpr int32_t kWindowId = 133;
    static constexpr uint32_t kNoRecipeText = 320589;
    static constexpr uint32_t kKindRefusedText = 320590;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint8_t kMakeGroup = 3;
    static constexpr uint8_t kMakeSubtype = 26;
    static constexpr int32_t kFirstRefineAction = 106;

    EntryDetailMgr();

    TableEntryRecord* GetEntry() const { return entry; }
    RecipeRow GetRecipe() const { return recipe; }

    // Entry := the player's held item at the bag slot.
    void SelectSlot(uint16_t slot);
    // Mode 0 or 1 as above; true when window 133 was asked to open (other modes: nothing).
    bool Open(int32_t mode, uint16_t slot);
    // The held item at the slot, then its recipe; false (and the zeroed recipe) without one.
    bool SelectSlotForRecipe(uint16_t slot);
    bool IsKindAllowed(uint8_t kind) const;
    bool IsEntryAllowed() const;

    // The one recipe whose first material is the item; false (and the zeroed row) for none or
    // several.
    static bool FindRecipeByFirstMaterial(uint16_t itemId, RecipeRow& found);
    // Every material of the recipe held in its count (true for a recipe without materials or an
    // id without a row).
    static bool CanMakeRecipe(uint16_t recipeId);
    // The held items of the id that are free (level 0, no extra value): items of kinds 101-115
    // count 1 unless marked, others their count.
    static uint16_t CountFreeHeld(uint16_t itemId);
    // 106 + grade for grades 1 to 5, else 0.
    static int32_t GetRefineActionId(int32_t grade);
    // 3/26 {133, recipe id, 1 batch, 1 material: slot 0, the first material's item, the entry's
    // slot}; nothing without an entry.
    void SendMake();

    static void RegisterClass(Runtime::ClassBuilder<EntryDetailMgr>& builder);

private:
    TableEntryRecord* entry = nullptr;
    RecipeRow recipe{};
    System::Collections::Generic::List<uint8_t>* excludedKinds = nullptr;
};
