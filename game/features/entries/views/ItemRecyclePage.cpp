/*
 * Fills the item page of window 18 and turns its clicks into selection changes and a submit.
 * PickMgr holds the shared state, the item list and the selected keys, and the page reads it again
 * for every cell, tray slot and total. Show and OnServerDone reload the list from the bag; after a
 * selection change the totals and both lists have to be refreshed. Cell and tray buttons get small
 * action objects that carry an index or a position back to the page. A selected key is an index
 * into the item list, so a selection has meaning only for the list it was made on.
 */
#include "game/features/entries/views/ItemRecyclePage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/entries/views/RecycleBind.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/shop/PickMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
bool ItemPageLive(NuvraEngine::Object* object)
{
    // Asks the engine's object-to-bool operator rather than comparing with null; every widget
    // below is tested this way before use.
    return NuvraEngine::Object::op_Implicit(object);
}

void ItemPageShow(NuvraEngine::Component* part, bool active)
{
    if (ItemPageLive(part))
        part->get_gameObject()->SetActive(active);
}

// The star badge: shown with the star sprite for a non-zero star, else hidden.
void ItemPageBadge(NuvraEngine::UI::Image* badge, uint8_t star)
{
    ItemPageShow(badge, star != 0);
    if (star != 0 && ItemPageLive(badge))
        badge->set_overrideSprite(GameUtil::GetNumberedSprite(star));
}
} // namespace

void ItemToggleAction::Run()
{
    if (page != nullptr)
        page->ToggleAt(index);
}

void ItemTipAction::Run()
{
    ItemRecyclePage::ShowTip(index);
}

void ItemTrayAction::Run()
{
    if (page != nullptr)
        page->RemoveAtTray(position);
}

void ItemRecyclePage::Show()
{
    ShowCommon(1, kCurrencyA, kCurrencyB);
    ShowHeldAmounts(kCurrencyA, kCurrencyB);
    ReloadAndRefresh();
    // The hint depends on the item count, so it is set only after ReloadAndRefresh has put the
    // bag's current list into PickMgr.
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetHint(PickMgr::get_Instance()->GetItemCount() == 0, kHintText);
}

void ItemRecyclePage::OnServerDone()
{
    // Cleared first: the totals then come out as 0 and 0, and no old key is left to point at a
    // different item once the list is replaced.
    PickMgr::get_Instance()->ClearSelection();
    ShowHeldAmounts(kCurrencyA, kCurrencyB);
    UpdateTotals();
    ReloadAndRefresh();
}

void ItemRecyclePage::ReloadAndRefresh()
{
    PickMgr* recycle = PickMgr::get_Instance();
    BagMgr* bag = BagMgr::get_Instance();
    // Called for its effect on the bag's current list, which the next line copies into PickMgr;
    // the two calls must stay in this order.
    bag->GetPickTabList(PickTab::AllEquipment);
    recycle->SetItems(bag->GetCurrentList());
    RefreshLists(recycle->GetItemCount());
}

void ItemRecyclePage::Submit()
{
    PickMgr* recycle = PickMgr::get_Instance();
    // An empty list is reported before an empty selection, so a player without items is not told
    // to select some.
    if (recycle->GetItemCount() == 0)
    {
        ShowMessage(kNoItemsText);
        return;
    }
    if (recycle->GetSelectedCount() == 0)
    {
        ShowMessage(kNothingSelectedText);
        return;
    }
    // One selected item above level 9 is enough to send the whole selection through the
    // confirmation; with levels 3, 9 and 10 the 10 decides.
    if (recycle->HasSelectedItemAbove9())
        recycle->ConfirmSubmitItems();
    else
        recycle->SubmitItems();
}

void ItemRecyclePage::SelectAll()
{
    if (PickMgr::get_Instance()->GetItemCount() == 0)
    {
        ShowMessage(kNoItemsText);
        return;
    }
    SelectFirstItems();
    UpdateTotals();
    RefreshBoth();
}

void ItemRecyclePage::SelectFirstItems()
{
    PickMgr* recycle = PickMgr::get_Instance();
    // The limit counts keys that were selected before: with 3 selected, at most 7 more join.
    // Selected entries are skipped because toggling them would take them out again.
    for (int32_t i = 0; i < recycle->GetItemCount() && recycle->GetSelectedCount() <= kMaxSelection - 1; ++i)
        if (!recycle->IsSelected(i))
            recycle->ToggleSelected(i);
}

void ItemRecyclePage::ComputeTotals(int32_t& first, int32_t& second) const
{
    first = 0;
    second = 0;
    PickMgr* recycle = PickMgr::get_Instance();
    for (int32_t position = 0; position < recycle->GetSelectedCount(); ++position)
    {
        TableEntryRecord* item = nullptr;
        if (!recycle->TryGetItem(recycle->GetSelectedAt(position), item))
        {
            // One key without an item drops the whole sum, not just its own share: if the third of
            // three keys fails, the refunds of the first two are discarded as well.
            first = 0;
            second = 0;
            return;
        }
        // The two sums depend on different properties: second on kind, grade and star, first on
        // enhancement level and grade.
        second += recycle->GetGradeValue(item->get_Kind(), item->get_Grade(), item->get_Stage());
        first += PickMgr::GetEnhanceFactor(item->get_EnhanceLevel(), item->get_Grade());
    }
}

void ItemRecyclePage::UpdateTotals()
{
    int32_t first = 0;
    int32_t second = 0;
    ComputeTotals(first, second);
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetTotals(first, second);
}

System::String* ItemRecyclePage::LevelText(uint8_t kind, uint8_t level)
{
    if (level == 0)
        return TextUtil::GetEmptyText();
    if (kind == kLevelTextKind)
        return System::StringFormatter::Format(TextUtil::GetText(kLevelText), {Runtime::Box<int32_t>(level)});
    // std::to_string widens the byte to an int, so level 7 gives the text 7 and not the character
    // with code 7.
    return System::String::NewUtf8(std::to_string(level).c_str());
}

void ItemRecyclePage::ShowTip(int32_t index)
{
    TableEntryRecord* item = nullptr;
    if (PickMgr::get_Instance()->TryGetItem(index, item))
        ItemTipUtil::ShowTipEntry(item);
}

void ItemRecyclePage::FillCell(int32_t index, RecycleCellWidgets& cell)
{
    TableEntryRecord* item = nullptr;
    const bool found = PickMgr::get_Instance()->TryGetItem(index, item);
    // An index past the list hides the line. The buttons are still bound further down, and ShowTip
    // does nothing for an index without an item.
    if (ItemPageLive(cell.cellRoot))
        cell.cellRoot->SetActive(found);
    if (found)
    {
        if (ItemPageLive(cell.abilityMarker))
            cell.abilityMarker->SetActive(false);
        if (ItemPageLive(cell.unitIcon))
            cell.unitIcon->set_sprite(GameUtil::GetItemIconSprite(item->get_Id()));
        if (ItemPageLive(cell.nameText))
        {
            // This colour lookup counts grades from zero, so grade 1 asks for 0; the frame sprite
            // below takes the grade unchanged.
            cell.nameText->set_color(GameUtil::GetGradeColorFromZero(item->get_Grade() - 1));
            cell.nameText->set_text(item->get_Name());
        }
        if (ItemPageLive(cell.frameImage))
            cell.frameImage->set_overrideSprite(GameUtil::GetSpriteByGrade(item->get_Grade()));
        if (ItemPageLive(cell.levelText))
            cell.levelText->set_text(TextUtil::GetEmptyText());
        // White leaves the graphic's own colours as they are, which marks a selected line; the
        // others are darkened by the brown tint.
        if (ItemPageLive(cell.tint))
            cell.tint->set_color(PickMgr::get_Instance()->IsSelected(index)
                                     ? NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                     : NuvraEngine::Color{155 / 255.0f, 140 / 255.0f, 109 / 255.0f, 1.0f});
        ItemPageBadge(cell.starImage, item->get_Stage());
    }
    // A line can be filled again for another index, so each fill binds new actions that carry the
    // current one.
    auto* toggle = Runtime::New<ItemToggleAction>();
    toggle->index = index;
    toggle->page = this;
    BindRecycleButton(cell.toggleButton, toggle);
    auto* tip = Runtime::New<ItemTipAction>();
    tip->index = index;
    BindRecycleButton(cell.detailButton, tip);
}

void ItemRecyclePage::FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots)
{
    if (slots == nullptr)
        return;
    PickMgr* recycle = PickMgr::get_Instance();
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        RecycleTraySlot& slot = slots->At(i);
        // Positions run on across the rows: with five slots a row, slot 2 of row 1 is position 1 x
        // 5 + 2 = 7.
        const int32_t position = row * kTrayPerRow + i;
        TableEntryRecord* item = nullptr;
        // Past the end of the selection no item is found, and found then chooses the empty look
        // for the rest of the slot.
        const bool found = recycle->TryGetItem(recycle->GetSelectedAt(position), item);
        if (ItemPageLive(slot.highlight))
            slot.highlight->set_enabled(false);
        if (ItemPageLive(slot.slotBase))
            slot.slotBase->SetActive(true);
        // The unit page fills the same slot type and can show this marker, so the item page has to
        // switch it off.
        if (ItemPageLive(slot.abilityMarker))
            slot.abilityMarker->SetActive(false);
        ItemPageShow(slot.unitIcon, found);
        ItemPageShow(slot.firstText, found);
        ItemPageShow(slot.levelText, found);
        if (found)
        {
            if (ItemPageLive(slot.slotButton))
                slot.slotButton->set_enabled(true);
            if (ItemPageLive(slot.unitIcon))
                slot.unitIcon->set_sprite(GameUtil::GetItemIconSprite(item->get_Id()));
            if (ItemPageLive(slot.frameImage))
                slot.frameImage->set_sprite(GameUtil::GetSpriteByGrade(item->get_Grade()));
            if (ItemPageLive(slot.levelText))
                slot.levelText->set_text(LevelText(item->get_Kind(), item->get_EnhanceLevel()));
            if (ItemPageLive(slot.firstText))
                slot.firstText->set_text(TextUtil::GetEmptyText());
        }
        else if (ItemPageLive(slot.frameImage))
            slot.frameImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(RecycleWindow::kEmptySlotFrame)));
        // An empty slot passes star 0, which hides a badge left from the item shown there before.
        ItemPageBadge(slot.starImage, found ? item->get_Stage() : 0);
        auto* action = Runtime::New<ItemTrayAction>();
        // The action keeps the position and not the key, so the click removes whatever the
        // selection holds at that place when it runs.
        action->position = position;
        action->page = this;
        BindRecycleButton(slot.slotButton, action);
    }
}

// Nothing to register: the page declares no fields of its own, and its clicks arrive through the
// action objects.
void ItemRecyclePage::RegisterClass(Runtime::ClassBuilder<ItemRecyclePage>&) {}

void ItemToggleAction::RegisterClass(Runtime::ClassBuilder<ItemToggleAction>& builder)
{
    builder.Field("index", &ItemToggleAction::index);
    builder.Method<&ItemToggleAction::Run>("Run");
}

void ItemTipAction::RegisterClass(Runtime::ClassBuilder<ItemTipAction>& builder)
{
    builder.Field("index", &ItemTipAction::index);
    builder.Method<&ItemTipAction::Run>("Run");
}

void ItemTrayAction::RegisterClass(Runtime::ClassBuilder<ItemTrayAction>& builder)
{
    builder.Field("position", &ItemTrayAction::position);
    builder.Method<&ItemTrayAction::Run>("Run");
}

void RegisterItemRecyclePageClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<ItemRecyclePage, RecyclePageBase>(game, "", "ItemRecyclePage");
    Runtime::RegisterClass<ItemToggleAction, System::Object>(game, "", "ItemToggleAction");
    Runtime::RegisterClass<ItemTipAction, System::Object>(game, "", "ItemTipAction");
    Runtime::RegisterClass<ItemTrayAction, System::Object>(game, "", "ItemTrayAction");
}
