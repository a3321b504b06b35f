// What the pages of the bag window share: the choice of the entry a Select fills the card with,
// the card's entry part, the buttons and labels the bag's item flags give, the new mark cleared
// on a selected entry, the merge flag, the card's buttons bound to a page, and the drawing of a
// line of entry cells. Main thread.
#pragma once

#include "game/features/bag/views/BagCell.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
}
class BagWindow;
class EntryDetailCard;
class ItemCellView;
class TableEntryRecord;
struct ItemRefEntry;
struct ItemRow;

namespace BagPageCommon
{
constexpr int32_t kRefusedFlag = 12;
constexpr uint32_t kNotUsableHereText = 20541;
// Window 72 shown over the current window.
constexpr int32_t kItemSetOverlay = 1;

// The entry's item row; false without an entry, an item table or a row.
bool ItemRowOf(const TableEntryRecord* entry, ItemRow& row);

// Flag n (from 1) of the entry's item row; false without a row.
bool EntryHasFlag(const TableEntryRecord* entry, int32_t n);

// Items of flag 12 are used nowhere: their tip is shown and the answer is true.
bool RefuseFlagged(const TableEntryRecord* entry);

// The entry a page's Select(index) fills the card with, now selected (selectedIndex index,
// hasSelection true), or null: an index outside the window's list clears the selection
// (hasSelection false, selectedIndex -1); the index already selected, or one without an entry,
// changes nothing.
TableEntryRecord* SelectEntry(int32_t index, int32_t& selectedIndex, bool& hasSelection);

// The card's entry part: icon, description, name, stats, state, required level, flag text and
// the details.
void FillCardEntry(EntryDetailCard* card, TableEntryRecord* entry);

// The buttons the bag's item flags show (A: flag 5 or 8, else 9; B: 7, else 6; C: 4) with the
// second button's label (20337 with flag 7, else 20134) and the first's (21565 for kind 154
// when its special use is open, 20133 with flag 5, 20336 with flag 8, 20127 else).
struct CardButtons
{
    bool a = false;
    bool b = false;
    bool c = false;
    uint32_t labelA = 0;
    uint32_t labelB = 0;
};
CardButtons BagButtonsOf(const TableEntryRecord* entry);
void ShowBagButtons(EntryDetailCard* card, const CardButtons& buttons);

// Equipment (kinds 101 to 115): its item set shown in window 72 over the bag window; other
// kinds have none.
void ShowItemSet(TableEntryRecord* entry);

// The uses of an item's first effect (the first of its row's references): kind 194 lists the
// reward row the effect names in window 89 (title 28042, the entry's usage text); kind 116 opens
// the figure of an effect of type 1 in window 17 (through the navigation stack).
constexpr uint8_t kRewardListKind = 194;
constexpr uint32_t kRewardListTitle = 28042;
// The first effect; false without an entry, an item row or a reference.
bool FirstUseOf(const TableEntryRecord* entry, ItemRefEntry& first);
void ShowRewardList(const TableEntryRecord* entry, const ItemRefEntry& first);
// False (nothing opened) for an effect of another type.
bool OpenFigureOf(const ItemRefEntry& first);

// The entry's new mark cleared (the bag told, the list's element replaced, the grid redrawn);
// nothing for an entry without it.
void ClearNewMark(BagWindow* window, TableEntryRecord* entry, int32_t index);
// Whether a spare copy of the entry can be merged into it (never at the highest level); the
// window's merge button and marker shown by it.
bool ShowMergeFlag(BagWindow* window, const TableEntryRecord* entry);

// The card's three buttons, each with its runtime listeners replaced by the page's action for
// the entry (IBagCardButtons::OnCardButton with 1, 2 or 3).
void BindCardButtons(EntryDetailCard* card, System::Object* page, TableEntryRecord* entry);

// A line of cells of the window's list: the entry at each index drawn by draw (selected: it is
// the bag's selected index), a cell past the list cleared; every cell's click is the given one.
using DrawEntry = void (*)(ItemCellView* view, TableEntryRecord* entry, bool selected);
void FillEntryLine(int32_t line, System::ArrayOf<BagCell*>* cells, DrawEntry draw, BagCell::Click click);
} // namespace BagPageCommon
