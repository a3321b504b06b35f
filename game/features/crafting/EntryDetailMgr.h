// EntryDetailMgr: the manager behind window 133, a plain singleton, which shows one held item
// (a TableEntryRecord) in one of two modes: mode 0 turns it into another item through the one
// recipe whose first material it is (the make request 3/26), mode 1 refines it. Built so far: the
// entry and the recipe it remembers, opening the window in either mode (mode 0 needs exactly one
// recipe with the entry as its first material, else text 320589; mode 1 refuses the kinds of the
// excluded-kind list, text 320590, the list refilled from the excluded-kind table first: every
// nonzero kind of its rows in table order; without the table the list stays as it was), the
// recipe checks, the count of free held items, the refinement's
// action ids, the make request, the entry's attribute texts and the refinement request.
//
// The attribute texts walk the entry's attributes: each base attribute of the item row whose
// kind and held value (the player's item row) are not 0, then each extra attribute of the item
// row with a kind; the values are scaled (AttributeCalc::ScaledValue with the item's level byte,
// the item row's grade and the refinement level) when the level or the refinement level is not
// 0; the gains are the scaled value at the next refinement level less the current one, "+<n>";
// at refinement level 7 (the highest) five empty gains. Window 133's class is not built: the
// window installs its hooks (EntryDetailView). Main thread only.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/CraftRows.h"
#include "game/framework/Singleton.h"

#include <cstdint>
#include <vector>

class TableEntryRecord;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// What window 133 lets the manager ask of it; unset hooks read "not available", amount 0, and do
// nothing.
struct EntryDetailView
{
    bool (*isAvailable)() = nullptr;
    bool (*isVisible)() = nullptr;
    uint16_t (*amount)() = nullptr;
    void (*refresh)() = nullptr;
};

using TextList = System::Collections::Generic::List<System::String*>;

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
    static constexpr uint8_t kTopRefineLevel = 7;
    static constexpr int32_t kTopLevelGainCount = 5;

    EntryDetailMgr();

    TableEntryRecord* GetEntry() const { return entry; }
    RecipeRow GetRecipe() const { return recipe; }

    // Entry := the player's held item at the bag slot.
    void SelectSlot(uint16_t slot);
    // Mode 0 or 1 as above; true when window 133 was asked to open (other modes: nothing).
    bool Open(int32_t mode, uint16_t slot);
    // The held item at the slot, then its recipe; false (and the zeroed recipe) without one.
    bool SelectSlotForRecipe(uint16_t slot);
    void RefreshExcludedKinds();
    bool IsKindAllowed(uint8_t kind) const;
    // RefreshExcludedKinds, then whether the entry's kind is allowed.
    bool IsEntryAllowed();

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

    // The entry's attribute names, values and gains at the next refinement level (see above);
    // empty lists without an entry.
    TextList* GetAttributeNames() const;
    TextList* GetAttributeValues() const;
    TextList* GetAttributeGains() const;
    static System::String* FormatGain(int32_t value);
    // Nothing while window 133 is not available or without an entry: the window's amount as the
    // payload of the paid action of the entry's grade, with the entry's slot as its parameter.
    void Refine();
    // A successful refinement refreshes window 133.
    void OnRefined(bool ok, int32_t actionId);
    // Every 3/26 result refreshes window 133 while it is visible.
    static void OnMakeResult();

    static void InstallView(const EntryDetailView& view);
    static void ClearView();

    static void RegisterClass(Runtime::ClassBuilder<EntryDetailMgr>& builder);

private:
    // The base values of the entry's attributes in the order the texts list them, with each
    // one's attribute kind.
    struct Attribute
    {
        uint8_t kind;
        int32_t base;
    };
    std::vector<Attribute> Attributes(uint8_t& level, uint8_t& grade, uint8_t& refine) const;

    TableEntryRecord* entry = nullptr;
    RecipeRow recipe{};
    System::Collections::Generic::List<uint8_t>* excludedKinds = nullptr;
};
