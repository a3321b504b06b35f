/*
 * Runs the bag window while an item is being chosen for one equipment slot. Enter rebuilds the
 * candidates, sizes the grid and selects the first cell; the grid asks back through GetCellCount
 * and FillLine. Select fills the detail card and binds its buttons to this page, and a press
 * arrives in OnCardButton, which leads to equipping, the popup or the set. The card belongs to the
 * window, so what this page changes on it has to be put back in Close.
 */
#include "game/features/bag/views/BagEquipPage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagPageCommon.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace
{
// Strictly below: for an item of level 30 a role of 29 is refused and a role of 30 passes.
bool RoleBelow(const TableEntryRecord* entry)
{
    return BagMgr::get_Instance()->GetRoleLevel() < entry->get_RequiredLevel();
}
} // namespace

BagEquipPage::BagEquipPage(BagWindow* owner) : window(owner)
{
    if (window == nullptr)
        Runtime::ThrowNullReference();
    // Read once and kept, so the window must already have its card when the page is made.
    card = window->GetCard();
}

void BagEquipPage::Enter()
{
    window->ApplyPanelMask(panelMask);
    // The list first, so that the grid counts the cells of the list it shows.
    Reload();
    window->ApplyCellCount();
    window->ScrollToCell(0);
    window->SelectIndex(0);
    // BagMgr keeps a selected index of its own beside the page's, so it is set as well, before the
    // list is refreshed.
    BagMgr::get_Instance()->SetSelectedIndex(0);
    window->RefreshList();
}

void BagEquipPage::Reload()
{
    // A new list: the entry at the selected index may be another one.
    selectedIndex = -1;
    BagMgr::get_Instance()->RebuildSlotCandidates();
}

void BagEquipPage::Close()
{
    UIMgr::get_Instance()->HideWindow(BagWindow::kWindowId, true);
    BagMgr* bag = BagMgr::get_Instance();
    bag->SetSelectedIndex(-1);
    bag->ClearSlotItem();
    selectedIndex = -1;
    // The main page uses the same card, so a button left grey and locked here could carry over to
    // it.
    ApplyLevelGate(true);
}

// One cell per candidate, with no padding and no locked line, unlike the main page.
int32_t BagEquipPage::GetCellCount()
{
    return BagMgr::get_Instance()->GetCandidateCount();
}

void BagEquipPage::FillLine(int32_t line, System::ArrayOf<BagCell*>* cells)
{
    BagPageCommon::FillEntryLine(line, cells, &ItemCellUtil::FillEntryCompared, BagCell::Click::Select);
}

void BagEquipPage::Select(int32_t index)
{
    // On null nothing below runs, so the card's buttons stay bound to the entry they had.
    TableEntryRecord* entry = BagPageCommon::SelectEntry(index, selectedIndex, hasSelection);
    if (entry == nullptr)
        return;
    BagPageCommon::FillCardEntry(card, entry);
    BagPageCommon::CardButtons buttons = BagPageCommon::BagButtonsOf(entry);
    // The common button set is changed before ShowBagButtons receives it. The comparison is with
    // the item BagMgr holds for the slot being edited.
    buttons.labelA = entry->get_SlotId() == BagMgr::get_Instance()->GetSlotItem() ? kEquippedLabel : kEquipLabel;
    BagPageCommon::ShowBagButtons(card, buttons);
    card->ShowCountText(entry);
    BagPageCommon::BindCardButtons(card, this, entry);
    // Called for entries that pass as well, since the grey state set by the entry selected before
    // would otherwise stay.
    ApplyLevelGate(!RoleBelow(entry));
    BagPageCommon::ClearNewMark(window, entry, index);
    mergeFlag = BagPageCommon::ShowMergeFlag(window, entry);
}

// Colours and interactability change together, so the look matches what a press can do. The closed
// shade is 153 of 255, a 60 percent grey, on both the button's image and its label, while the
// required level turns red.
void BagEquipPage::ApplyLevelGate(bool open)
{
    NuvraEngine::UI::Button* button = BagWidgets::Need(card->button1);
    const NuvraEngine::Color shade = open ? ColorTable::FromBytes(255, 255, 255, 255) : ColorTable::FromBytes(153, 153, 153, 255);
    BagWidgets::Need(button->get_image())->set_color(shade);
    BagWidgets::Need(card->button1Label)->set_color(shade);
    BagWidgets::Need(card->requiredLevel)
        ->set_color(open ? ColorTable::FromBytes(64, 32, 10, 255) : ColorTable::FromBytes(187, 0, 0, 255));
    button->set_interactable(open);
}

void BagEquipPage::OnCardButton(int32_t button, TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    // Any number other than 1 and 2 shows the set.
    if (button == 1)
        EquipSelected(entry);
    else if (button == 2)
        OpenPopup(entry);
    else
        ShowItemSet(entry);
}

void BagEquipPage::EquipSelected(TableEntryRecord* entry)
{
    if (BagPageCommon::RefuseFlagged(entry))
        return;
    // Tested here too and not only through the locked button, so the rule holds for any caller of
    // this public method.
    if (RoleBelow(entry))
        return;
    // Placing comes before Close, while BagMgr still holds the slot's item and the selection that
    // Close clears.
    BagMgr::get_Instance()->PlaceItemInSelectedSlot(entry);
    Close();
    if (s_EquipChosen != nullptr)
        s_EquipChosen();
}

void BagEquipPage::ShowItemSet(TableEntryRecord* entry)
{
    BagPageCommon::ShowItemSet(entry);
}

void BagEquipPage::OpenPopup(TableEntryRecord* entry)
{
    if (BagPageCommon::RefuseFlagged(entry))
        return;
    // The kind is tested before the flush, so that nothing is sent for an entry that gets no
    // popup.
    if (!BagMgr::IsEquipKind(entry->get_Kind()))
        return;
    BagMgr::get_Instance()->FlushPendingRequest();
    window->ShowEntryPopup(entry);
}

void BagEquipPage::RegisterClass(Runtime::ClassBuilder<BagEquipPage>& builder)
{
    builder.Field("mergeFlag", &BagEquipPage::mergeFlag);
    builder.Field("hasSelection", &BagEquipPage::hasSelection);
    builder.Field("selectedIndex", &BagEquipPage::selectedIndex);
    builder.Field("card", &BagEquipPage::card);
    builder.Field("panelMask", &BagEquipPage::panelMask);
    builder.Field("window", &BagEquipPage::window);
}
