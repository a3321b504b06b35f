/*
 * Draws the unit page of window 18: a grid of units from EntryListMgr and a tray of those selected
 * in PickMgr. The selection holds positions in the current list, not units, so a tray slot leads
 * to a list position and only from there to an entry. Those positions fit only the list they were
 * made on, which is why OnServerDone clears the selection before it rebuilds. Clicks travel
 * through small action objects that carry an index or tray position. Submit sends the selection at
 * once or after a confirm dialog.
 */
#include "game/features/entries/views/UnitRecyclePage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/RecycleBind.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/ItemRecyclePage.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
bool UnitPageLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Switches the game object that holds the component, so the other components on that object go on
// and off with it.
void UnitPageShow(NuvraEngine::Component* part, bool active)
{
    if (UnitPageLive(part))
        part->get_gameObject()->SetActive(active);
}

// Without a character table the grade counts as 0, so a tray slot can still be drawn, with frame
// sprite 1.
uint8_t GradeOf(const PlayerRow& unit)
{
    DataMgr* data = DataMgr::get_Instance();
    return data->GetCharacterTable() != nullptr ? data->GetCharacter(unit.dataId).grade : 0;
}
} // namespace

// The hint is set after the rebuild because it depends on the size of the new list. If window 18
// is absent, only the hint is skipped.
void UnitRecyclePage::Show()
{
    ShowCommon(0, kCurrencyA, kCurrencyB);
    ShowHeldAmounts(kCurrencyA, kCurrencyB);
    RebuildAndRefresh();
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetHint(EntryListMgr::get_Instance()->GetEntryCount() == 0, kHintText);
}

// Clearing comes first: after a rebuild, the old positions could name other units. With nothing
// selected, the totals fall to 0 and 0, and the lists are then drawn without marks.
void UnitRecyclePage::OnServerDone()
{
    PickMgr::get_Instance()->ClearSelection();
    ShowHeldAmounts(kCurrencyA, kCurrencyB);
    UpdateTotals();
    RebuildAndRefresh();
}

// Filter 0 takes all grades. The manager's list is shared with other views, so it is built anew
// here instead of relying on what was left in it.
void UnitRecyclePage::RebuildAndRefresh()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->RebuildEntryList(0, 1, 1, 1);
    RefreshLists(entries->GetEntryCount());
}

// Acts on a list position, not on a fixed unit. Without a page the click does nothing.
void UnitToggleAction::Run()
{
    if (page != nullptr)
        page->ToggleAt(index);
}

void UnitInfoAction::Run()
{
    UnitRecyclePage::OpenUnitInfo(index);
}

// Entry 255 stands both for an index outside the list and for an empty place in it. The root is
// then hidden and the other widgets keep their old content unseen.
void UnitRecyclePage::FillCell(int32_t index, RecycleCellWidgets& cell)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    uint8_t entry = 255;
    PlayerRow unit{};
    if (index >= 0 && index < entries->GetEntryCount())
    {
        entry = entries->GetEntryAt(static_cast<uint8_t>(index));
        if (entry != 255)
            unit = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
    }
    if (UnitPageLive(cell.cellRoot))
        cell.cellRoot->SetActive(entry != 255);
    if (entry != 255)
    {
        DataMgr* data = DataMgr::get_Instance();
        // Without a character table a default row is used, so the cell is still drawn instead of
        // failing.
        const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(unit.dataId) : CharacterRow{};
        UnitPageShow(cell.starImage, true);
        if (UnitPageLive(cell.unitIcon))
            cell.unitIcon->set_sprite(GameUtil::GetUnitIcon(unit.dataId));
        if (UnitPageLive(cell.nameText))
            cell.nameText->set_color(GameUtil::GetGradeColorFromZero(type.grade));
        if (UnitPageLive(cell.starImage))
            cell.starImage->set_overrideSprite(GameUtil::GetNumberedSprite(unit.StarRank()));
        const int64_t cost = UnitLevelCost::At(unit.Level()).a;
        // Integer division drops the remainder: 455 experience over a cost of 10 shows 45. A cost
        // of 0 would divide by zero, so it shows 0.
        const uint32_t share = cost != 0 ? static_cast<uint32_t>(unit.Exp() / static_cast<uint32_t>(cost)) : 0;
        if (UnitPageLive(cell.levelText))
            cell.levelText->set_text(System::StringFormatter::Format(
                TextUtil::GetText(kCellLevelText), {Runtime::Box<int32_t>(unit.Level()), Runtime::Box<uint32_t>(share)}));
        if (UnitPageLive(cell.frameImage))
            cell.frameImage->set_overrideSprite(GameUtil::GetSpriteByGrade(type.grade + 1));
        // Selected cells are white, the others a darker brown of about 0.61, 0.55, 0.43. The
        // question is asked by list index, the same key the toggle action carries.
        if (UnitPageLive(cell.tint))
            cell.tint->set_color(PickMgr::get_Instance()->IsSelected(index)
                                     ? NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                     : NuvraEngine::Color{155 / 255.0f, 140 / 255.0f, 109 / 255.0f, 1.0f});
        // The test is negated: the marker shows when the unit does have such a slot.
        if (UnitPageLive(cell.abilityMarker))
            cell.abilityMarker->SetActive(!PickMgr::HasNoState2Slot(entry));
        if (UnitPageLive(cell.nameText))
            cell.nameText->set_text(entry == 0 ? PlayerDataMgr::get_Instance()->GetName() : TextUtil::GetText(type.nameText));
    }
    // New actions are made on each fill, so a reused cell acts on its present index and not on the
    // one it had before.
    auto* toggle = Runtime::New<UnitToggleAction>();
    toggle->index = index;
    toggle->page = this;
    BindRecycleButton(cell.toggleButton, toggle);
    auto* info = Runtime::New<UnitInfoAction>();
    info->index = index;
    BindRecycleButton(cell.detailButton, info);
}

// The empty list is tested first, because it would otherwise get the message about nothing being
// selected. A selection that passes AreSelectedCharactersSubmittable goes out directly; any other
// has to be confirmed in the dialog.
void UnitRecyclePage::Submit()
{
    PickMgr* recycle = PickMgr::get_Instance();
    if (EntryListMgr::get_Instance()->GetEntryCount() == 0)
    {
        ShowMessage(kNoUnitsText);
        return;
    }
    if (recycle->GetSelectedCount() == 0)
    {
        ShowMessage(kNothingSelectedText);
        return;
    }
    if (recycle->AreSelectedCharactersSubmittable())
    {
        recycle->SubmitCharacters();
        return;
    }
    // The delegate is bound to a null target, so its handler must not rely on a page object.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&UnitRecyclePage::OnRecycleConfirmed>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kAskTitleText), TextUtil::GetText(kAskBodyText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetText(kCloseText), confirm, 0,
                                                     TextUtil::GetText(kConfirmText), kDialogStyle);
}

// The dialog hands over no units and both arguments are ignored. What gets submitted is the
// selection PickMgr holds when this runs.
void UnitRecyclePage::OnRecycleConfirmed(System::Object*, int32_t)
{
    PickMgr::get_Instance()->SubmitCharacters();
}

// Adds to the present selection instead of replacing it. The totals and lists are refreshed once
// at the end, not for each unit.
void UnitRecyclePage::SelectAll()
{
    if (EntryListMgr::get_Instance()->GetEntryCount() == 0)
    {
        ShowMessage(kNoUnitsText);
        return;
    }
    SelectFirstUnits();
    UpdateTotals();
    RefreshBoth();
}

void UnitRecyclePage::SelectFirstUnits()
{
    PickMgr* recycle = PickMgr::get_Instance();
    const int32_t count = EntryListMgr::get_Instance()->GetEntryCount();
    // The last pass starts with kMaxSelection - 1 selected and may add one more, so the loop stops
    // at the limit. Units selected earlier count towards it and are skipped, since toggling them
    // would take them out.
    for (int32_t i = 0; i < count && recycle->GetSelectedCount() <= kMaxSelection - 1; ++i)
        if (!recycle->IsSelected(i))
            recycle->ToggleSelected(i);
}

// The info view receives the row, the stats and the items as data, not the entry number. An empty
// list place opens nothing.
void UnitRecyclePage::OpenUnitInfo(int32_t index)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    const uint8_t entry = entries->GetEntryAt(static_cast<uint8_t>(index));
    if (entry == 255)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const UnitStats stats = player->GetUnitStats(entry);
    // GetItemsOfSlots takes a runtime array, so the native one is copied over. std::copy does not
    // check the target's length, so kEquipSlotCount has to cover the whole of equipSlots.
    auto* slots = System::ArrayOf<int16_t>::New(UnitStats::kEquipSlotCount);
    std::copy(std::begin(stats.equipSlots), std::end(stats.equipSlots), slots->Data());
    entries->ShowForeignEntry(player->GetUnitRow(entry), stats, player->GetItemsOfSlots(slots), 0);
}

// The position is the place in the tray, not the index in the unit list.
void UnitTrayAction::Run()
{
    if (page != nullptr)
        page->RemoveAtTray(position);
}

void UnitRecyclePage::FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots)
{
    if (slots == nullptr)
        return;
    PickMgr* recycle = PickMgr::get_Instance();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    auto live = [](NuvraEngine::Object* object) { return NuvraEngine::Object::op_Implicit(object); };
    auto show = [&live](NuvraEngine::Component* part, bool active) {
        if (live(part))
            part->get_gameObject()->SetActive(active);
    };
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        RecycleTraySlot& slot = slots->At(i);
        // Rows are numbered through: with 5 slots a row, slot 2 of row 1 is tray position 7. An
        // array longer than kTrayPerRow would repeat the first positions of the next row.
        const int32_t position = row * kTrayPerRow + i;
        uint8_t entry = 255;
        // Two lookups: tray position 7 may hold list index 12, and index 12 then names the entry.
        // Slots beyond the selected count keep 255 and are drawn empty.
        if (position < recycle->GetSelectedCount())
            entry = entries->GetEntryAt(static_cast<uint8_t>(recycle->GetSelectedAt(position)));
        if (live(slot.slotBase))
            slot.slotBase->SetActive(true);
        // Neither the highlight nor the first text is used on this page, so both are off for
        // filled and empty slots alike.
        if (live(slot.highlight))
            slot.highlight->set_enabled(false);
        show(slot.firstText, false);
        if (entry == 255)
        {
            show(slot.unitIcon, false);
            if (live(slot.abilityMarker))
                slot.abilityMarker->SetActive(false);
            show(slot.levelText, false);
            if (live(slot.starImage))
                slot.starImage->set_enabled(false);
            // An empty slot keeps its frame and only changes the picture, so the unused places
            // stay visible in the tray.
            if (live(slot.frameImage))
                slot.frameImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(RecycleWindow::kEmptySlotFrame)));
        }
        else
        {
            const PlayerRow unit = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
            const uint8_t grade = GradeOf(unit);
            // The same widgets serve filled and empty slots, so each part the empty branch turns
            // off has to be turned on or set again here.
            show(slot.unitIcon, true);
            if (live(slot.unitIcon))
                slot.unitIcon->set_sprite(GameUtil::GetUnitIcon(unit.dataId));
            if (live(slot.frameImage))
                slot.frameImage->set_sprite(GameUtil::GetSpriteByGrade(grade + 1));
            show(slot.levelText, true);
            if (live(slot.levelText))
                slot.levelText->set_text(System::StringFormatter::Format(TextUtil::GetText(kTrayLevelText),
                                                                         {Runtime::Box<int32_t>(unit.Level())}));
            if (live(slot.abilityMarker))
                slot.abilityMarker->SetActive(!PickMgr::HasNoState2Slot(entry));
            if (live(slot.starImage))
            {
                slot.starImage->set_enabled(true);
                slot.starImage->set_sprite(GameUtil::GetNumberedSprite(unit.StarRank()));
            }
            if (live(slot.slotButton))
                slot.slotButton->set_enabled(true);
        }
        auto* action = Runtime::New<UnitTrayAction>();
        action->position = position;
        action->page = this;
        BindRecycleButton(slot.slotButton, action);
    }
}

// Both results start from 0, so an empty selection gives 0 and 0 whatever the caller passed in.
// Two units with value shares 30 and 50 and step values 4 and 6 give 80 and 10. The selected
// positions must belong to the present list, or other units would be counted.
void UnitRecyclePage::ComputeTotals(int32_t& first, int32_t& second) const
{
    first = 0;
    second = 0;
    PickMgr* recycle = PickMgr::get_Instance();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    for (int32_t position = 0; position < recycle->GetSelectedCount(); ++position)
    {
        const uint8_t entry = entries->GetEntryAt(static_cast<uint8_t>(recycle->GetSelectedAt(position)));
        const PlayerRow unit = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
        const uint8_t grade = GradeOf(unit);
        first += static_cast<int32_t>(PickMgr::GetValueShare(unit.Level()));
        second += recycle->GetLevelStepValue(grade, unit.StarRank());
    }
}

// The totals are computed afresh from the whole selection, not adjusted, so this has to be called
// after the selection changes.
void UnitRecyclePage::UpdateTotals()
{
    int32_t first = 0;
    int32_t second = 0;
    ComputeTotals(first, second);
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetTotals(first, second);
}

// This is the one method of the page itself that is bound to a delegate here; the button clicks
// use the action classes.
void UnitRecyclePage::RegisterClass(Runtime::ClassBuilder<UnitRecyclePage>& builder)
{
    builder.Method<&UnitRecyclePage::OnRecycleConfirmed>("OnRecycleConfirmed");
}

void UnitTrayAction::RegisterClass(Runtime::ClassBuilder<UnitTrayAction>& builder)
{
    builder.Field("position", &UnitTrayAction::position);
    builder.Method<&UnitTrayAction::Run>("Run");
}

void UnitToggleAction::RegisterClass(Runtime::ClassBuilder<UnitToggleAction>& builder)
{
    builder.Field("index", &UnitToggleAction::index);
    builder.Method<&UnitToggleAction::Run>("Run");
}

void UnitInfoAction::RegisterClass(Runtime::ClassBuilder<UnitInfoAction>& builder)
{
    builder.Field("index", &UnitInfoAction::index);
    builder.Method<&UnitInfoAction::Run>("Run");
}

// The base is registered ahead of the page that names it as its parent. The item page's classes
// come in through the same call, so a caller needs only this function.
void RegisterRecyclePageClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<RecyclePageBase, System::Object>(game, "", "RecyclePageBase");
    Runtime::RegisterClass<UnitRecyclePage, RecyclePageBase>(game, "", "UnitRecyclePage");
    Runtime::RegisterClass<UnitTrayAction, System::Object>(game, "", "UnitTrayAction");
    Runtime::RegisterClass<UnitToggleAction, System::Object>(game, "", "UnitToggleAction");
    Runtime::RegisterClass<UnitInfoAction, System::Object>(game, "", "UnitInfoAction");
    RegisterItemRecyclePageClasses(game);
}
