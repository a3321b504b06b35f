#include "game/features/entries/UnitRecyclePage.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/RecycleMgr.h"
#include "game/features/entries/RecycleWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <iterator>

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
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(RecycleWindow::kWindowId, window))
        return nullptr;
    return window;
}

void UnitRecyclePage::Submit()
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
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
    if (recycle->AllSelectedUnitsPass())
    {
        recycle->SendUnitRecycle();
        return;
    }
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
    for (int32_t i = 0; i < count && recycle->GetSelectionCount() <= kMaxSelection - 1; ++i)
        if (!recycle->Contains(i))
            recycle->Toggle(i);
}

void UnitRecyclePage::ToggleAt(int32_t index)
{
    RecycleMgr* recycle = RecycleMgr::get_Instance();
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
    if (entry == 255)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const UnitStats stats = player->GetUnitStats(entry);
    auto* slots = System::ArrayOf<int16_t>::New(UnitStats::kEquipSlotCount);
    std::copy(std::begin(stats.equipSlots), std::end(stats.equipSlots), slots->Data());
    entries->ShowForeignEntry(player->GetUnitRow(entry), stats, player->GetItemsOfSlots(slots), 0);
}

void UnitRecyclePage::ComputeTotals(int32_t& first, int32_t& second) const
{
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
        first += RecycleMgr::UnitLevelRefund(unit.Level());
        second += recycle->UnitStarRefund(grade, unit.StarRank());
    }
}

void UnitRecyclePage::UpdateTotals()
{
    int32_t first = 0;
    int32_t second = 0;
    ComputeTotals(first, second);
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->SetTotals(first, second);
}

void UnitRecyclePage::RegisterClass(Runtime::ClassBuilder<UnitRecyclePage>& builder)
{
    builder.Method<&UnitRecyclePage::OnRecycleConfirmed>("OnRecycleConfirmed");
}

void RegisterRecyclePageClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<RecycleMgr, System::Object>(game, "", "RecycleMgr");
    Runtime::RegisterClass<UnitRecyclePage, System::Object>(game, "", "UnitRecyclePage");
}
