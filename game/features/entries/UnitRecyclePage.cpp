/*
 * Runs the unit page of window 18, turning taps on the list and tray into changes of RecycleMgr's
 * selection and submitting it. The selection holds entry-list positions, which GetEntryAt turns
 * into unit indices when they are needed. ToggleAt, RemoveAtTray and SelectAll change the
 * selection and then call UpdateTotals, which recomputes both refunds and passes them to the
 * window. FillTrayRow draws the tray and gives each slot button a UnitTrayAction that leads back
 * to RemoveAtTray. Submit sends at once when every selected unit passes the manager's tests and
 * asks first otherwise.
 */
#include "game/features/entries/UnitRecyclePage.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/RecycleMgr.h"
#include "game/features/entries/RecycleWindow.h"
#include "game/features/entries/UnitInfoWindow.h"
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
void ShowRecycleMessage(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(UnitRecyclePage::kMessageStyle, TextUtil::GetText(id));
}
} // namespace

RecycleWindow* UnitRecyclePage::GetWindow18()
{
    RecycleWindow* window = nullptr;
    // A missing UI manager and a window it cannot find both end in null, so callers must test the
    // result.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(RecycleWindow::kWindowId, window))
        return nullptr;
    return window;
}

void UnitRecyclePage::Back()
{
    // The selection lives in the shared manager and would outlast the page, so it is emptied
    // before leaving, even when there is no UI manager to go back with.
    RecycleMgr::get_Instance()->ClearSelection();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void UnitRecyclePage::Submit()
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    // Having no units at all is tested before having none selected, so the player gets the message
    // that fits.
    if (EntryListMgr::get_Instance()->GetEntryCount() == 0)
    {
        ShowRecycleMessage(kNoUnitsText);
        return;
    }
    if (recycle->GetSelectionCount() == 0)
    {
        ShowRecycleMessage(kNothingSelectedText);
        return;
    }
    // An empty selection would pass this test, which is why it was turned away above.
    if (recycle->AllSelectedUnitsPass())
    {
        recycle->SendUnitRecycle();
        return;
    }
    // The target is null because the callback is static; it sends the selection as it stands when
    // the button is pressed.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&UnitRecyclePage::OnRecycleConfirmed>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kAskTitleText), TextUtil::GetText(kAskBodyText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetText(kCloseText), confirm, 0,
                                                     TextUtil::GetText(kConfirmText), kDialogStyle);
}

void UnitRecyclePage::OnRecycleConfirmed(System::Object*, int32_t)
{
    RecycleMgr::get_Instance()->SendUnitRecycle();
}

void UnitRecyclePage::SelectAll()
{
    if (EntryListMgr::get_Instance()->GetEntryCount() == 0)
    {
        ShowRecycleMessage(kNoUnitsText);
        return;
    }
    SelectFirstUnits();
    UpdateTotals();
}

void UnitRecyclePage::SelectFirstUnits()
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    const int32_t count = EntryListMgr::get_Instance()->GetEntryCount();
    // Adds keys from the front of the list until the selection is full, keeping what was already
    // picked. With a limit of 10 and keys 0 and 4 selected, it adds 1, 2, 3 and 5 to 9. The
    // Contains test is needed because Toggle would remove a key that is present.
    for (int32_t i = 0; i < count && recycle->GetSelectionCount() <= kMaxSelection - 1; ++i)
        if (!recycle->Contains(i))
            recycle->Toggle(i);
}

void UnitRecyclePage::ToggleAt(int32_t index)
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    // A full selection refuses only new keys; one already selected can still be taken out.
    if (recycle->GetSelectionCount() >= kMaxSelection && !recycle->Contains(index))
    {
        ShowRecycleMessage(kFullText);
        return;
    }
    recycle->lastToggledKey = index;
    recycle->Toggle(index);
    UpdateTotals();
}

void UnitRecyclePage::RemoveAtTray(int32_t position)
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    // The tray position is turned into a list key first. A position past the end yields a key that
    // is not in the selection, so a click on an empty slot ends here. After a removal the later
    // keys each move up one place.
    const int32_t key = recycle->GetSelectionAt(position);
    if (!recycle->Contains(key))
        return;
    recycle->lastToggledKey = key;
    recycle->Remove(key);
    UpdateTotals();
}

void UnitRecyclePage::OpenUnitInfo(int32_t index)
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    const uint8_t entry = entries->GetEntryAt(static_cast<uint8_t>(index));
    // 255 stands for no unit at this position.
    if (entry == 255)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const UnitStats stats = player->GetUnitStats(entry);
    // The item query takes a managed array, so the slots are copied into one. Its size comes from
    // kEquipSlotCount and must match the length of equipSlots, because the whole of it is copied.
    auto* slots = System::ArrayOf<int16_t>::New(UnitStats::kEquipSlotCount);
    std::copy(std::begin(stats.equipSlots), std::end(stats.equipSlots), slots->Data());
    entries->ShowForeignEntry(player->GetUnitRow(entry), stats, player->GetItemsOfSlots(slots), 0);
}

void UnitTrayAction::Run()
{
    // The position was fixed when the slot was filled, but the key is looked up at the click, so
    // the button removes whatever stands at that place by then.
    if (page != nullptr)
        page->RemoveAtTray(position);
}

void UnitRecyclePage::FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots)
{
    if (slots == nullptr)
        return;
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    // Each part of a slot is tested before use, so a slot that lacks some of its parts still shows
    // the rest.
    auto live = [](NuvraEngine::Object* object) { return NuvraEngine::Object::op_Implicit(object); };
    auto show = [&live](NuvraEngine::Component* part, bool active) {
        if (live(part))
            part->get_gameObject()->SetActive(active);
    };
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        RecycleTraySlot& slot = slots->At(i);
        // Rows continue one another: with five slots to a row, slot 2 of row 1 shows selection
        // position 7.
        const int32_t position = row * kTrayPerRow + i;
        // Stays 255 when the selection ends before this slot, which draws it as empty just like a
        // position without a unit.
        uint8_t entry = 255;
        if (position < recycle->GetSelectionCount())
            entry = entries->GetEntryAt(static_cast<uint8_t>(recycle->GetSelectionAt(position)));
        if (live(slot.slotBase))
            slot.slotBase->SetActive(true);
        if (live(slot.highlight))
            slot.highlight->set_enabled(false);
        show(slot.firstText, false);
        // Slots are redrawn in place, so the empty case has to switch off what an earlier unit may
        // have switched on.
        if (entry == 255)
        {
            show(slot.unitIcon, false);
            if (live(slot.abilityMarker))
                slot.abilityMarker->SetActive(false);
            show(slot.levelText, false);
            if (live(slot.starImage))
                slot.starImage->set_enabled(false);
            if (live(slot.frameImage))
                slot.frameImage->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(RecycleWindow::kEmptySlotFrame)));
        }
        else
        {
            const PlayerRow unit = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
            const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(unit.dataId).grade : 0;
            show(slot.unitIcon, true);
            if (live(slot.unitIcon))
                slot.unitIcon->set_sprite(GameUtil::GetUnitIcon(unit.dataId));
            // The frame sprite is asked for by grade + 1, so grade 0, also used when there is no
            // character table, takes number 1.
            if (live(slot.frameImage))
                slot.frameImage->set_sprite(GameUtil::GetSpriteByGrade(grade + 1));
            show(slot.levelText, true);
            if (live(slot.levelText))
                slot.levelText->set_text(System::StringFormatter::Format(TextUtil::GetText(kTrayLevelText),
                                                                         {Runtime::Box<int32_t>(unit.Level())}));
            // The test answers true when there is no marked ability, hence the negation.
            if (live(slot.abilityMarker))
                slot.abilityMarker->SetActive(!RecycleMgr::HasNoMarkedAbility(entry));
            if (live(slot.starImage))
            {
                slot.starImage->set_enabled(true);
                slot.starImage->set_sprite(GameUtil::GetNumberedSprite(unit.StarRank()));
            }
            if (live(slot.slotButton))
                slot.slotButton->set_enabled(true);
        }
        if (live(slot.slotButton))
        {
            // Each slot gets an action object of its own, because the delegate keeps it as target
            // and the position must differ from button to button.
            auto* action = Runtime::New<UnitTrayAction>();
            action->position = position;
            action->page = this;
            // Without this a refill would add a second listener, and one click would then remove
            // two units, the second being the one that had just moved up into this position.
            slot.slotButton->get_onClick()->RemoveAllListeners();
            slot.slotButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&UnitTrayAction::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), action)));
        }
    }
}

int32_t UnitRecyclePage::ModeOfTabName(NuvraEngine::GameObject* tab)
{
    // A dead tab object and a name that matches no page both give 0, the same answer as the first
    // page's name.
    if (!NuvraEngine::Object::op_Implicit(tab))
        return 0;
    const std::string name = System::String::ToUtf8(tab->get_name());
    for (int32_t mode = 0; mode < UnitInfoWindow::kPageCount; ++mode)
        if (name == UnitInfoWindow::kPageNames[mode])
            return mode;
    return 0;
}

void UnitRecyclePage::ShowModeTabTexts()
{
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    auto* ids = System::ArrayOf<int32_t>::New(3);
    ids->At(0) = 20488;
    ids->At(1) = 20127;
    ids->At(2) = 21068;
    window->SetModeTabTexts(ids);
}

void UnitRecyclePage::ComputeTotals(int32_t& first, int32_t& second) const
{
    // The totals start from 0 here, so the caller's earlier values do not count in.
    first = 0;
    second = 0;
    RecycleMgr* recycle = RecycleMgr::get_Instance();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t position = 0; position < recycle->GetSelectionCount(); ++position)
    {
        const uint8_t entry = entries->GetEntryAt(static_cast<uint8_t>(recycle->GetSelectionAt(position)));
        const PlayerRow unit = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
        const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(unit.dataId).grade : 0;
        // Rounding happens for each unit before adding: two units with a level amount of 105 add
        // 73 + 73 = 146, not 147. A unit of grade 1 at star 3 adds (3 - 1) x 5 x 10 = 100 to the
        // second sum.
        first += RecycleMgr::UnitLevelRefund(unit.Level());
        second += recycle->UnitStarRefund(grade, unit.StarRank());
    }
}

void UnitRecyclePage::UpdateTotals()
{
    int32_t first = 0;
    int32_t second = 0;
    // Both sums are worked out again from the whole selection, so they cannot drift from it
    // through single additions and removals. Without the window the result is dropped.
    ComputeTotals(first, second);
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetTotals(first, second);
}

void UnitRecyclePage::RegisterClass(Runtime::ClassBuilder<UnitRecyclePage>& builder)
{
    builder.Method<&UnitRecyclePage::OnRecycleConfirmed>("OnRecycleConfirmed");
}

void UnitTrayAction::RegisterClass(Runtime::ClassBuilder<UnitTrayAction>& builder)
{
    builder.Field("position", &UnitTrayAction::position);
    builder.Method<&UnitTrayAction::Run>("Run");
}

// Registers the shared manager together with the page and its tray action, so this one call covers
// all three classes.
void RegisterRecyclePageClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<RecycleMgr, System::Object>(game, "", "RecycleMgr");
    Runtime::RegisterClass<UnitRecyclePage, System::Object>(game, "", "UnitRecyclePage");
    Runtime::RegisterClass<UnitTrayAction, System::Object>(game, "", "UnitTrayAction");
}
