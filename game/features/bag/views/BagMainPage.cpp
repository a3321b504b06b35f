/*
 * Shows the items of one filter tab in the bag window and handles tab changes, selection and
 * closing. Enter and OnFilterTabClick give BagMgr a copy of the tab's list as its candidates and
 * then size the grid, which asks back through GetCellCount and FillLine. Tab 0 sizes the grid by
 * the bag's capacity, the other tabs by their entries, and each leaves a last line for locked
 * cells. The selection is held twice: BagMgr's index decides which cell is drawn as selected,
 * while the page's selectedIndex goes back to -1 when the list changes.
 */
#include "game/features/bag/views/BagMainPage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagPageCommon.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

using NuvraEngine::GameObject;

namespace
{
// One more than the seven labelled filter tabs: TabOf accepts the names Tab0 to Tab7.
constexpr int32_t kTabCount = 8;
// The label text ids of the seven filter tabs (0 would hide a tab), each a text of its own.
constexpr uint32_t kTabTextIds[BagWindow::kFilterTabCount] = {21580, 21581, 21571, 21583, 21584, 21572, 21573};

int32_t RoundUpToLine(int32_t n)
{
    // Integer division after adding one less than a line rounds up: with four cells to a line, 0
    // stays 0, 4 stays 4 and 5 becomes 8.
    return (n + BagWindow::kCellsPerLine - 1) / BagWindow::kCellsPerLine * BagWindow::kCellsPerLine;
}

// The bag-tab value of a tab object's name "Tab<n>"; 0 for any other name.
int32_t TabOf(GameObject* tab)
{
    // A null tab or a null name skips the loop and ends in 0, the same value as Tab0.
    System::String* name = tab == nullptr ? nullptr : tab->get_name();
    for (int32_t i = 0; name != nullptr && i < kTabCount; ++i)
        if (name->Equals(System::String::NewUtf8(("Tab" + std::to_string(i)).c_str())))
            return i;
    return 0;
}

// A list of its own: BagMgr's query result is replaced by the next query.
EntryList* EntriesOfTab(int32_t tab)
{
    EntryList* found = BagMgr::get_Instance()->GetBagTabList(static_cast<BagTab>(tab));
    auto* list = Runtime::New<EntryList>();
    for (int32_t i = 0; i < found->GetCount(); ++i)
        list->Add((*found)[i]);
    return list;
}

} // namespace

// True in two cases: the low byte of the first reference's item id is 0, or the player has the
// flag whose number is the second reference's kind. An id of 0x0200 passes at once; 0x0201 needs
// the second reference, and without one the answer is false.
bool BagMainPage::CanUseSpecially(const ItemRow& row)
{
    if (row.refs == nullptr || row.refs->GetLength() == 0)
        return false;
    if ((row.refs->At(0).itemId & 0xFF) == 0)
        return true;
    return row.refs->GetLength() > 1 && PlayerDataMgr::get_Instance()->IsFlagSet2(row.refs->At(1).kind);
}

namespace
{
void Paint(NuvraEngine::UI::Graphic* graphic, uint8_t r, uint8_t g, uint8_t b)
{
    BagWidgets::Need(graphic)->set_color(ColorTable::FromBytes(r, g, b, 255));
}
} // namespace

BagMainPage::BagMainPage(BagWindow* owner)
    : tabTextIds(System::ArrayOf<uint32_t>::New(BagWindow::kFilterTabCount)), window(owner)
{
    if (window == nullptr)
        Runtime::ThrowNullReference();
    card = window->GetCard();
    for (int32_t i = 0; i < BagWindow::kFilterTabCount; ++i)
        tabTextIds->At(i) = kTabTextIds[i];
}

void BagMainPage::InitFilterTabs()
{
    window->SetFilterTabLabels(tabTextIds);
}

void BagMainPage::Enter()
{
    PaidActionMgr::get_Instance()->RequestOne(kExpandAction, nullptr, false, 0);
    window->ApplyPanelMask(panelMask);
    BagMgr* bag = BagMgr::get_Instance();
    window->ShowReadyMarker(bag->AnyKind116Complete());
    // The list goes in before the cells are counted, because GetCellCount reads the candidate
    // count on every tab but 0.
    bag->SetCandidates(EntriesOfTab(tab));
    HighlightFilterTab(tab);
    window->ApplyCellCount();
    window->UpdateCountText();
    ShowPanelEForTab();
    // Only the page's index is forgotten. BagMgr's is kept and decides below whether the grid
    // returns to the cell chosen earlier or starts at the first one.
    selectedIndex = -1;
    const int32_t chosen = bag->GetSelectedIndex();
    if (chosen == -1)
    {
        // With no entries there is no first cell to select, so the selection is cleared and
        // BagMgr's index stays -1.
        if (bag->GetCandidateCount() == 0)
            window->ClearSelection();
        else
        {
            bag->SetSelectedIndex(0);
            window->SelectIndex(0);
        }
        window->ScrollToCell(0);
    }
    else
    {
        window->SelectIndex(chosen);
        window->ScrollToCell(chosen);
    }
    // A link followed from the card's attribute lines leaves the bag first.
    if (EntryDetailCard* card = window->GetCard())
        card->SetLinkAction(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BagMainPage::Close>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void BagMainPage::ShowPanelEForTab()
{
    // When Group19Mgr has no instance its state counts as not set, so tab 0 shows the panel.
    const bool flag = Group19Mgr::HasInstance() && Group19Mgr::get_Instance()->IsStateSet();
    window->ShowPanelE(tab == 0 && !flag);
}

// Repaints every tab rather than the old and the new one, so the tab lit before need not be known.
// A value past the end of the array leaves them all dimmed.
void BagMainPage::HighlightFilterTab(int32_t value)
{
    System::ArrayOf<BagTabButton*>* tabs = window->GetFilterTabs();
    if (tabs == nullptr)
        Runtime::ThrowNullReference();
    for (int32_t i = 0; i < tabs->GetLength(); ++i)
    {
        BagTabButton* entry = tabs->At(i);
        const bool chosen = i == value;
        Paint(entry->button->get_image(), chosen ? 245 : 153, chosen ? 245 : 153, chosen ? 245 : 153);
        if (chosen)
            Paint(entry->label, 255, 232, 193);
        else
            Paint(entry->label, 153, 153, 153);
    }
}

void BagMainPage::Close()
{
    UIMgr::get_Instance()->GoBack();
    BagMgr* bag = BagMgr::get_Instance();
    // Enter reads -1 as nothing chosen, so together with the tab going back to 0 the next visit
    // starts at the first cell of tab 0.
    bag->SetSelectedIndex(-1);
    bag->ClearNewFlags();
    tab = 0;
    selectedIndex = -1;
}

void BagMainPage::Reload()
{
    // The list is new: the entry at the selected index may be another one, so the next Select
    // fills the card again.
    selectedIndex = -1;
    // The tab and BagMgr's selected index stay as they are. Counting the cells again and selecting
    // one are left to the caller.
    BagMgr::get_Instance()->SetCandidates(EntriesOfTab(tab));
    HighlightFilterTab(tab);
}

void BagMainPage::OnFilterTabClick(GameObject* object)
{
    const int32_t value = TabOf(object);
    if (value == tab)
        return;
    // The new list is built and tested before the switch, so an empty tab leaves the current tab,
    // its candidates and its highlight in place and only shows a tip.
    EntryList* list = EntriesOfTab(value);
    if (list->GetCount() == 0)
    {
        // Forgotten although the list stays, so that choosing the same cell again fills the card
        // anew.
        selectedIndex = -1;
        BagWidgets::Tip(BagWindow::kEmptyListText);
        return;
    }
    // Set ahead of the calls below, since ShowPanelEForTab and GetCellCount both read it.
    tab = value;
    BagMgr* bag = BagMgr::get_Instance();
    bag->SetCandidates(list);
    window->ShowTabOneMarker(value == 1);
    ShowPanelEForTab();
    // Asked first because the call is a toggle: on a closed strip it would open it.
    if (window->IsStripExpanded())
        window->ToggleCategoryStrip();
    HighlightFilterTab(value);
    window->ClearSelection();
    bag->SetSelectedIndex(0);
    // Must come before SelectIndex: if cell 0 was also selected in the old tab, the new tab's cell
    // 0 would otherwise have the same index as the last selection, though it holds another entry.
    selectedIndex = -1;
    window->SelectIndex(0);
    window->ApplyCellCount();
    window->ScrollToCell(0);
    window->UpdateCountText();
}

// The result is a whole number of lines in every case, which FillLine relies on to find the last
// one. On tab 0 with 30 items and a capacity of 50, the larger number 50 rounds up to 52, and the
// locked line makes it 56.
int32_t BagMainPage::GetCellCount()
{
    BagMgr* bag = BagMgr::get_Instance();
    const int32_t capacity = PlayerDataMgr::get_Instance()->GetBagCapacity();
    const int32_t line = BagWindow::kCellsPerLine;
    // The capacity the server grants need not be a whole number of lines: its last line is made
    // whole, so that the locked line stays a line of its own.
    if (tab == 0)
        return RoundUpToLine(std::max(bag->GetItemCount(), capacity)) + line;
    const int32_t n = bag->GetCandidateCount();
    // Up to 16 entries fit in four lines, so the grid keeps at least four lines and the locked
    // one, 20 cells. From 17 on it grows: 17 rounds up to 20, plus 4 makes 24.
    if (n < 17)
        return 20;
    return RoundUpToLine(n) + line;
}

void BagMainPage::FillLine(int32_t line, System::ArrayOf<BagCell*>* cells)
{
    if (cells == nullptr)
        return;
    BagMgr* bag = BagMgr::get_Instance();
    const bool lastLine = line + 1 >= GetCellCount() / BagWindow::kCellsPerLine;
    // A bag filled exactly to its capacity is not over it. The flag changes only the look of cells
    // without an entry above the last line.
    const bool overCapacity = PlayerDataMgr::get_Instance()->GetBagCapacity() < bag->GetItemCount();
    for (int32_t i = 0; i < cells->GetLength(); ++i)
    {
        BagCell* cell = cells->At(i);
        cellIndex = line * BagWindow::kCellsPerLine + i;
        cell->index = cellIndex;
        TableEntryRecord* entry = nullptr;
        // An entry is looked for first, so a cell that has one is drawn normally whatever its line
        // or the capacity.
        if (bag->TryGetCandidate(cellIndex, entry) && entry != nullptr)
        {
            cellEntry = entry;
            // The selected look follows BagMgr's index and not the page's, which may be -1 at this
            // point.
            ItemCellUtil::FillFromEntry(cell->view, entry, bag->GetSelectedIndex() == cellIndex);
        }
        else if (lastLine)
        {
            ItemCellUtil::ShowIcon(cell->view, System::String::NewUtf8(kLockedIcon));
            cell->SetClick(BagCell::Click::Expand);
            // Skips the common SetClick below, which would turn Expand back into Select.
            continue;
        }
        else if (overCapacity)
            ItemCellUtil::ShowIcon(cell->view, System::String::NewUtf8(kOverCapacityIcon));
        else
            ItemCellUtil::Clear(cell->view);
        // Set for empty cells too: the cell is reused, and an Expand left from an earlier locked
        // line would otherwise still answer the click.
        cell->SetClick(BagCell::Click::Select);
    }
}

void BagMainPage::Select(int32_t index)
{
    // A null entry ends the call here, with the card's buttons and mergeFlag left from the entry
    // before.
    TableEntryRecord* entry = BagPageCommon::SelectEntry(index, selectedIndex, hasSelection);
    if (entry == nullptr)
        return;
    BagPageCommon::FillCardEntry(card, entry);
    // The button set is used as BagButtonsOf returns it; the equip page replaces a label and adds
    // a level gate, and this page does neither.
    BagPageCommon::ShowBagButtons(card, BagPageCommon::BagButtonsOf(entry));
    card->ShowCountText(entry);
    BagPageCommon::BindCardButtons(card, this, entry);
    BagPageCommon::ClearNewMark(window, entry, index);
    mergeFlag = BagPageCommon::ShowMergeFlag(window, entry);
}

void BagMainPage::RegisterClass(Runtime::ClassBuilder<BagMainPage>& builder)
{
    builder.Field("tab", &BagMainPage::tab);
    builder.Field("cellEntry", &BagMainPage::cellEntry);
    builder.Field("hasSelection", &BagMainPage::hasSelection);
    builder.Field("mergeFlag", &BagMainPage::mergeFlag);
    builder.Field("selectedIndex", &BagMainPage::selectedIndex);
    builder.Field("cellIndex", &BagMainPage::cellIndex);
    builder.Field("tabTextIds", &BagMainPage::tabTextIds);
    builder.Field("card", &BagMainPage::card);
    builder.Field("panelMask", &BagMainPage::panelMask);
    builder.Field("window", &BagMainPage::window);
}

void RegisterBagMainPageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BagMainPage, System::Object>(game, "", "BagMainPage");
    // Stands under the same guard, so repeated calls of this function do not reach it again.
    RegisterBagEntryActionClasses();
}
