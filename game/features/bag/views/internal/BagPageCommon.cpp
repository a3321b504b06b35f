/*
 * Gives the bag's pages one shared way to select an entry, fill the detail card from it and act on
 * it. SelectEntry picks the entry, FillCardEntry and BagButtonsOf with ShowBagButtons draw it, and
 * BindCardButtons ties the three buttons to the page through BagEntryAction, which calls back
 * IBagCardButtons::OnCardButton. Decisions about buttons, refusal and uses come from the item row
 * that ItemRowOf looks up. The functions keep no state of their own: the selection belongs to the
 * calling page, and the list belongs to BagMgr.
 */
#include "game/features/bag/views/internal/BagPageCommon.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/IBagPage.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

bool BagPageCommon::ItemRowOf(const TableEntryRecord* entry, ItemRow& row)
{
    DataMgr* data = DataMgr::get_Instance();
    // The tests run in this order so that the entry is read only when there is one and the lookup
    // runs only with a table. The callers here pass a zeroed row, so a failed early test leaves no
    // flags set.
    return entry != nullptr && data->GetItemTable() != nullptr && data->TryGetItem(entry->get_Id(), row);
}

namespace
{
bool RowHasFlag(const ItemRow& row, int32_t n)
{
    // Flags count from 1 and bits from 0: flag 1 is bit 0 and flag 12 is bit 11, mask 2048. n must
    // be at least 1, or the shift count turns negative.
    return ((row.flags >> (n - 1)) & 1) != 0;
}
} // namespace

// One card button's action, bound to the page and the entry it was wired for.
class BagEntryAction final : public System::Object
{
public:
    // Page, entry and button number are fixed when the button is wired, so a press acts on the
    // entry the card was bound for, even if the selection has moved since.
    BagEntryAction(System::Object* page, TableEntryRecord* entry, int32_t button) : page(page), entry(entry), button(button) {}
    void Run()
    {
        // A page that does not implement IBagCardButtons, or a null one, makes the press do
        // nothing.
        if (auto* buttons = dynamic_cast<IBagCardButtons*>(page))
            buttons->OnCardButton(button, entry);
    }
    static void RegisterClass(Runtime::ClassBuilder<BagEntryAction>& builder)
    {
        builder.Field("page", &BagEntryAction::page);
        builder.Field("entry", &BagEntryAction::entry);
        builder.Field("button", &BagEntryAction::button);
        builder.Method<&BagEntryAction::Run>("Run");
    }

private:
    System::Object* page;
    TableEntryRecord* entry;
    int32_t button;
};

bool BagPageCommon::EntryHasFlag(const TableEntryRecord* entry, int32_t n)
{
    ItemRow row{};
    return ItemRowOf(entry, row) && RowHasFlag(row, n);
}

bool BagPageCommon::RefuseFlagged(const TableEntryRecord* entry)
{
    if (!EntryHasFlag(entry, kRefusedFlag))
        return false;
    BagWidgets::Tip(kNotUsableHereText);
    return true;
}

TableEntryRecord* BagPageCommon::SelectEntry(int32_t index, int32_t& selectedIndex, bool& hasSelection)
{
    BagMgr* bag = BagMgr::get_Instance();
    // Tested before the same-index check, so that index -1 clears hasSelection even when
    // selectedIndex is already -1.
    if (index < 0 || index >= bag->GetCandidateCount())
    {
        hasSelection = false;
        selectedIndex = -1;
        return nullptr;
    }
    // Null here means there is nothing new to draw, and the selection stands. A caller that must
    // tell this from a cleared selection has to look at hasSelection.
    if (index == selectedIndex)
        return nullptr;
    TableEntryRecord* entry = nullptr;
    if (!bag->TryGetCandidate(index, entry) || entry == nullptr)
        return nullptr;
    // Written only once the entry is in hand, so a failed lookup leaves the previous selection
    // intact.
    selectedIndex = index;
    hasSelection = true;
    return entry;
}

void BagPageCommon::FillCardEntry(EntryDetailCard* card, TableEntryRecord* entry)
{
    // The entry is read without a check here, so callers pass one that exists, such as a non-null
    // result of SelectEntry.
    card->SetIcon(entry->get_Id(), entry->get_Grade());
    card->SetDescription(entry->get_Description());
    card->SetName(entry->get_Name(), entry->get_Grade());
    card->SetStatText(entry->get_AttributeText());
    card->SetStateText(entry->get_GlowMode());
    card->SetRequiredLevel(entry->get_RequiredLevel());
    card->SetFlagText(entry->get_RowFlag1());
    card->ShowDetails(entry);
}

BagPageCommon::CardButtons BagPageCommon::BagButtonsOf(const TableEntryRecord* entry)
{
    ItemRow row{};
    // Without a row all flags must read as clear: the three buttons are hidden and the labels fall
    // back to their defaults.
    if (!ItemRowOf(entry, row))
        row = ItemRow{};
    const bool f5 = RowHasFlag(row, 5);
    const bool f7 = RowHasFlag(row, 7);
    const bool f8 = RowHasFlag(row, 8);
    CardButtons buttons;
    // Flag 9 alone shows the first button but matches no label case below, so it keeps
    // kNoUseLabel.
    buttons.a = f5 || f8 || RowHasFlag(row, 9);
    buttons.b = f7 || RowHasFlag(row, 6);
    buttons.c = RowHasFlag(row, 4);
    buttons.labelB = f7 ? BagMainPage::kSecondAltLabel : BagMainPage::kSecondLabel;
    buttons.labelA = BagMainPage::kNoUseLabel;
    // The order sets the priority: an item with flags 5 and 8 gets a use label, not the open
    // label. Testing f5 first also guards the entry, since f5 can be true only when a row was
    // found, which needs a non-null entry.
    if (f5 && entry->get_Kind() == BagMainPage::kSpecialUseKind && BagMainPage::CanUseSpecially(row))
        buttons.labelA = BagMainPage::kSpecialUseLabel;
    else if (f5)
        buttons.labelA = BagMainPage::kUseLabel;
    else if (f8)
        buttons.labelA = BagMainPage::kOpenLabel;
    return buttons;
}

void BagPageCommon::ShowBagButtons(EntryDetailCard* card, const CardButtons& buttons)
{
    card->ShowButtons(buttons.a, buttons.b, buttons.c);
    card->SetButton2Label(buttons.labelB);
    card->SetButton1Label(buttons.labelA);
}

void BagPageCommon::ShowItemSet(TableEntryRecord* entry)
{
    // The overlay mode is what later makes ItemSetWindow::Close hide window 72 alone and leave the
    // bag window in place.
    if (entry != nullptr && BagMgr::IsEquipKind(entry->get_Kind()))
        EntryInfoMgr::get_Instance()->ShowEntry(kItemSetOverlay, entry);
}

bool BagPageCommon::FirstUseOf(const TableEntryRecord* entry, ItemRefEntry& first)
{
    ItemRow row{};
    // first is written only on success; on false the caller's value is unchanged and should not be
    // used.
    if (!ItemRowOf(entry, row) || row.refs == nullptr || row.refs->GetLength() == 0)
        return false;
    first = row.refs->At(0);
    return true;
}

void BagPageCommon::ShowRewardList(const TableEntryRecord* entry, const ItemRefEntry& first)
{
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    // The effect's itemId serves here as the key of the reward row, and the list is set before the
    // window that shows it opens.
    dialog->SetItemsFromTable(first.itemId);
    dialog->ShowWindow89(TextUtil::GetText(kRewardListTitle), entry->get_UsageText(), TextUtil::GetEmptyText(), nullptr,
                         nullptr);
}

bool BagPageCommon::OpenFigureOf(const ItemRefEntry& first)
{
    if (first.kind != EntryDetailCard::kFigureEffect)
        return false;
    // For this effect type the amount field is passed as the id of the figure to open, not as a
    // quantity.
    EntryListMgr::get_Instance()->OpenDetailWindow(first.amount, 1, nullptr);
    return true;
}

void BagPageCommon::ClearNewMark(BagWindow* window, TableEntryRecord* entry, int32_t index)
{
    // Leaving early also spares the grid redraw below when an entry that is no longer new is
    // selected.
    if (!entry->get_IsNew())
        return;
    entry->set_IsNew(false);
    BagMgr* bag = BagMgr::get_Instance();
    bag->MarkSeen(entry);
    // index must be the entry's own place in the candidate list, or another element is
    // overwritten. The redraw comes last so that it finds the entry with its mark already cleared.
    bag->SetCandidateAt(index, entry);
    window->RefreshList();
}

bool BagPageCommon::ShowMergeFlag(BagWindow* window, const TableEntryRecord* entry)
{
    // The level test is strict: an entry at kMaxEntryLevel shows neither button nor marker, even
    // with a spare copy in the bag.
    const bool merge = BagMgr::get_Instance()->HasSpareCopy(entry->get_Id(), entry->get_Kind()) &&
                       entry->get_Level() < BagMainPage::kMaxEntryLevel;
    window->ShowMergeButton(merge);
    window->ShowMergeMarker(merge);
    return merge;
}

void BagPageCommon::BindCardButtons(EntryDetailCard* card, System::Object* page, TableEntryRecord* entry)
{
    NuvraEngine::UI::Button* buttons[] = {card->button1, card->button2, card->button3};
    for (int32_t i = 0; i < 3; ++i)
    {
        NuvraEngine::UI::Button* button = BagWidgets::Need(buttons[i]);
        // The card's buttons are reused from entry to entry; without the removal, a press would
        // also run the actions of entries shown before.
        button->get_onClick()->RemoveAllListeners();
        // The loop counts from 0 but pages expect 1 to 3: button1 at i = 0 reports 1.
        auto* action = Runtime::New<BagEntryAction>(page, entry, i + 1);
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BagEntryAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
    }
}

void BagPageCommon::FillEntryLine(int32_t line, System::ArrayOf<BagCell*>* cells, DrawEntry draw, BagCell::Click click)
{
    if (cells == nullptr)
        return;
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t i = 0; i < cells->GetLength(); ++i)
    {
        BagCell* cell = cells->At(i);
        const int32_t index = line * BagWindow::kCellsPerLine + i;
        cell->index = index;
        TableEntryRecord* entry = nullptr;
        if (bag->TryGetCandidate(index, entry) && entry != nullptr)
            draw(cell->view, entry, bag->GetSelectedIndex() == index);
        else
            ItemCellUtil::Clear(cell->view);
        // Cleared cells get the click too, and they keep an index past the list, which SelectEntry
        // answers by dropping the selection.
        cell->SetClick(click);
    }
}

void RegisterBagEntryActionClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BagEntryAction, System::Object>(game, "", "BagEntryAction");
}
