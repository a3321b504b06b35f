/*
 * Lets the player pick bag entries on behalf of another window. Two pages share a base that
 * selects the first candidate on entry, stores the selected entry's slot id in BagMgr through
 * KeepPick, and on button 1 hides window 71 and passes the stored id on through HandOver. The
 * third page builds its own candidate list and leaves the marking to BagWindow::OnCellPick. The
 * pages read the candidates from BagMgr, so the list has to be set before the grid is counted or
 * filled.
 */
#include "game/features/bag/views/BagPickPages.h"

#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagPageCommon.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

// The card pointer is taken once and kept, so the owner must exist, and have its card, before the
// page is made.
BagListPickPage::BagListPickPage(BagWindow* owner) : window(owner)
{
    if (window == nullptr)
        Runtime::ThrowNullReference();
    card = window->GetCard();
}

void BagListPickPage::Enter()
{
    // The list is the one the manager prepared for this show.
    selectedIndex = -1;
    // The mask comes first because ApplyPanelMask also sets the detail's visibility, which
    // SelectIndex then corrects to the real selection.
    window->ApplyPanelMask(panelMask);
    window->ApplyCellCount();
    window->ScrollToCell(0);
    // This calls back into Select, so the first candidate is already stored as the pick before the
    // player clicks anything.
    window->SelectIndex(0);
    BagMgr::get_Instance()->SetSelectedIndex(0);
    window->RefreshList();
}

// Closing this way hands nothing over; the id that KeepPick stored stays in BagMgr.
void BagListPickPage::Close()
{
    UIMgr::get_Instance()->HideWindow(BagWindow::kWindowId, true);
    BagMgr::get_Instance()->SetSelectedIndex(-1);
    selectedIndex = -1;
}

int32_t BagListPickPage::GetCellCount()
{
    return BagMgr::get_Instance()->GetCandidateCount();
}

void BagListPickPage::FillLine(int32_t line, System::ArrayOf<BagCell*>* cells)
{
    BagPageCommon::FillEntryLine(line, cells, &ItemCellUtil::FillEntryWithLevel, BagCell::Click::Select);
}

void BagListPickPage::Select(int32_t index)
{
    // Null means there is nothing new to show, so the stored pick and the card stay as they are.
    TableEntryRecord* entry = BagPageCommon::SelectEntry(index, selectedIndex, hasSelection);
    if (entry == nullptr)
        return;
    // The slot id is narrowed to 16 bits, so it has to fit in an int16_t to come back unchanged.
    KeepPick(static_cast<int16_t>(entry->get_SlotId()));
    BagPageCommon::FillCardEntry(card, entry);
    card->ShowButtons(true, false, false);
    card->SetButton1Label(kPickLabel);
    card->ShowCountText(entry);
    // The buttons are bound to one entry, so they are bound again whenever another one is
    // selected.
    BagPageCommon::BindCardButtons(card, this, entry);
    BagPageCommon::ClearNewMark(window, entry, index);
}

void BagListPickPage::OnCardButton(int32_t button, TableEntryRecord*)
{
    if (button != 1)
        return;
    UIMgr::get_Instance()->HideWindow(BagWindow::kWindowId, true);
    HandOver();
    BagMgr::get_Instance()->SetSelectedIndex(-1);
    selectedIndex = -1;
}

void BagWindow133PickPage::HandOver()
{
    // If the window is not found, the pick is not delivered and just stays in BagMgr.
    if (ItemAdvanceWindow* advance = ItemAdvanceWindow::Find())
        advance->SetMaterial(BagMgr::get_Instance()->GetListSourceB());
}

void BagWindow91PickPage::HandOver()
{
    if (ComposeWindow* compose = ComposeWindow::GetLoaded())
        compose->SetChoice(BagMgr::get_Instance()->GetListSourceA());
}

void BagWindow91PickPage::KeepPick(int16_t index)
{
    BagMgr::get_Instance()->SetListSourceA(index);
}

void BagWindow133PickPage::KeepPick(int16_t index)
{
    BagMgr::get_Instance()->SetListSourceB(index);
}

namespace
{
// Adapts FillEntryMarked to the drawer signature FillEntryLine takes; the flag is not needed here.
void DrawTradeInCandidate(ItemCellView* view, TableEntryRecord* entry, bool)
{
    ItemCellUtil::FillEntryMarked(view, entry);
}
} // namespace

BagWindow80PickPage::BagWindow80PickPage(BagWindow* owner) : window(owner)
{
    if (window == nullptr)
        Runtime::ThrowNullReference();
}

void BagWindow80PickPage::Enter()
{
    window->ApplyPanelMask(panelMask);
    // The new candidates are in place before the grid is counted and scrolled.
    Reload();
    window->ApplyCellCount();
    window->ScrollToCell(0);
}

void BagWindow80PickPage::Reload()
{
    // A new list: the entry at the selected index may be another one.
    selectedIndex = -1;
    BagMgr* bag = BagMgr::get_Instance();
    bag->SetCandidates(bag->ListWithAuxValue());
}

void BagWindow80PickPage::Close()
{
    UIMgr::get_Instance()->HideWindow(BagWindow::kWindowId, true);
    selectedIndex = -1;
}

int32_t BagWindow80PickPage::GetCellCount()
{
    // Counts owned entries, not candidates: with 30 owned and 4 candidates the grid has 30 cells,
    // 26 of them empty.
    return BagMgr::get_Instance()->GetItemCount();
}

void BagWindow80PickPage::FillLine(int32_t line, System::ArrayOf<BagCell*>* cells)
{
    BagPageCommon::FillEntryLine(line, cells, &DrawTradeInCandidate, BagCell::Click::Pick);
}

// Picking is not done here. BagWindow::OnCellPick calls this first through SelectIndex and then
// toggles the entry.
void BagWindow80PickPage::Select(int32_t index)
{
    if (TableEntryRecord* entry = BagPageCommon::SelectEntry(index, selectedIndex, hasSelection))
        BagPageCommon::ClearNewMark(window, entry, index);
}

void BagWindow80PickPage::RegisterClass(Runtime::ClassBuilder<BagWindow80PickPage>& builder)
{
    builder.Field("hasSelection", &BagWindow80PickPage::hasSelection);
    builder.Field("selectedIndex", &BagWindow80PickPage::selectedIndex);
    builder.Field("panelMask", &BagWindow80PickPage::panelMask);
    builder.Field("window", &BagWindow80PickPage::window);
}
