#include "game/features/shop/PickMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/net/Packet.h"
#include "game/ui/WindowBase.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/ShopText.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr uint32_t kCharacterRewardText = 21388;
constexpr uint32_t kItemRewardText = 21389;
constexpr uint32_t kItemRewardText3 = 21390;
constexpr uint32_t kItemRewardTitle = 21385;

constexpr int32_t kPickMessageStyle = 7;
void (*s_SubmitSucceeded)() = nullptr;
void (*s_SuccessEffect)(uint16_t effect, NuvraEngine::Transform* parent) = nullptr;

void OnSubmitTaken()
{
    if (s_SubmitSucceeded != nullptr)
        s_SubmitSucceeded();
    PickMgr::PlaySuccessEffect();
}

System::Object* Amount(const RewardPair& pair)
{
    return Runtime::Box<uint32_t>(pair.amount);
}
} // namespace

PickMgr::PickMgr() : characters(Runtime::New<System::Collections::Generic::List<uint8_t>>()) {}

namespace
{
RecycleMgr* PickState()
{
    return RecycleMgr::get_Instance();
}
} // namespace

bool PickMgr::IsOpenedByRequest() const
{
    return PickState()->started;
}

void PickMgr::ClearOpenedByRequest()
{
    PickState()->started = false;
}

int32_t PickMgr::GetOpenMode() const
{
    return PickState()->viewKind;
}

int32_t PickMgr::GetCurrentTab() const
{
    return PickState()->pageMode;
}

void PickMgr::SetCurrentTab(int32_t tab)
{
    PickState()->pageMode = tab;
}

bool PickMgr::GetKeepListOnOpen() const
{
    return PickState()->loaded;
}

void PickMgr::SetKeepListOnOpen(bool keep)
{
    PickState()->loaded = keep;
}

void PickMgr::RebuildCharacters()
{
    characters->Clear();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t capacity = player->GetUnitCapacity() < 255 ? player->GetUnitCapacity() : 255;
    for (int32_t slot = 0; slot < capacity; ++slot)
        if (player->HasUnit(slot))
            characters->Add(static_cast<uint8_t>(slot));
}

uint8_t PickMgr::GetCharacterAt(int32_t position) const
{
    return position >= 0 && position < characters->GetCount() ? characters->Get(position) : 255;
}

void PickMgr::Refresh()
{
    RecycleMgr* state = PickState();
    state->ReloadItems();
    RebuildCharacters();
    const bool noItems = state->GetItemCount() == 0;
    const bool noCharacters = characters->GetCount() == 0;
    if (noItems && noCharacters)
    {
        state->pageMode = 0;
        return;
    }
    if (state->pageMode == 0 && noCharacters)
        state->pageMode = 1;
    else if (state->pageMode == 1 && noItems)
        state->pageMode = 0;
}

void PickMgr::ShowWindow18WithValue(int32_t tab)
{
    RecycleMgr* state = PickState();
    state->started = true;
    state->pageMode = tab;
    if (!state->loaded)
        Refresh();
    UIMgr* ui = UIMgr::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(ui) || ui->IsWindowVisible(kWindowId))
        return;
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->Data()[0] = kOpenMode;
    ui->OpenWindow(kWindowId, args);
}

int32_t PickMgr::GetItemCount() const
{
    return PickState()->GetItemCount();
}

void PickMgr::SetItems(System::Collections::Generic::List<TableEntryRecord*>* items)
{
    PickState()->SetItems(items);
}

bool PickMgr::TryGetItem(int32_t index, TableEntryRecord*& item) const
{
    return PickState()->TryGetItem(index, item);
}

void PickMgr::ToggleSelected(int32_t index)
{
    PickState()->Toggle(index);
}

void PickMgr::Deselect(int32_t index)
{
    PickState()->Remove(index);
}

void PickMgr::ClearSelection()
{
    PickState()->ClearSelection();
}

bool PickMgr::IsSelected(int32_t index) const
{
    return PickState()->Contains(index);
}

int32_t PickMgr::GetSelectedCount() const
{
    return PickState()->GetSelectionCount();
}

int32_t PickMgr::GetSelectedAt(int32_t i) const
{
    return PickState()->GetSelectionAt(i);
}

bool PickMgr::HasSelectedItemAbove9() const
{
    return PickState()->AnySelectedItemAbove9();
}

void PickMgr::SubmitItems()
{
    PickState()->SendItemRecycle();
}

void PickMgr::SubmitCharacters()
{
    const int32_t count = GetSelectedCount();
    // The count is one byte: a longer selection is an overflow and sends nothing.
    if (count > 255)
        return;
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
        PacketCodec::WriteByte(GetCharacterAt(GetSelectedAt(i)));
    NetClient::Send(4, 2, true);
}

void PickMgr::RequestShopGoods()
{
    RecycleMgr::RequestPageMode2();
}

void PickMgr::OnShopGoodsArrived()
{
    if (!IsOpenedByRequest())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui) && ui->IsWindowVisible(kShopWindowId))
    {
        ShopMgr::get_Instance()->NotifyGoodsChanged();
        ShopMgr::get_Instance()->UpdateRefreshButton();
        return;
    }
    ClearSelection();
    if (!NuvraEngine::Object::op_Implicit(ui))
        return;
    ui->GoBack();
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->Data()[0] = ShopMgr::kMysteryMode;
    args->Data()[1] = 253;
    args->Data()[2] = 0;
    ui->OpenWindow(kShopWindowId, args);
}

void PickMgr::ShowRewardResult(System::ArrayOf<RewardPair>* pairs)
{
    const int32_t count = pairs == nullptr ? 0 : pairs->GetLength();
    auto args = [&](std::initializer_list<int32_t> order) {
        auto* array = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(order.size()));
        int32_t i = 0;
        for (int32_t at : order)
            array->Data()[i++] = Amount(pairs->At(at));
        return array;
    };
    const int32_t tab = GetCurrentTab();
    if (tab == 0 && count == 2)
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kCharacterRewardText, args({1, 0})));
    else if (tab == 1 && count == 2)
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kItemRewardText, args({0, 1})));
    else if (tab == 1 && count == 3)
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kItemRewardTitle),
                                                       TextUtil::GetText(kItemRewardText3, args({0, 1, 2})), nullptr, 0,
                                                       nullptr, 0, TextUtil::GetEmptyText(), ShopText::kDialogStyle);
}

int32_t PickMgr::GetPartCategory(int32_t kind)
{
    return RecycleMgr::ItemKindFactor(kind);
}

int32_t PickMgr::GetLevelStepValue(int32_t a, int32_t b) const
{
    return PickState()->UnitStarRefund(a, b);
}

int32_t PickMgr::GetGradeValue(int32_t kind, int32_t grade, int32_t level) const
{
    return PickState()->ItemGradeRefund(kind, grade, level);
}

void PickMgr::RegisterClass(Runtime::ClassBuilder<PickMgr>& builder)
{
    builder.Field("characters", &PickMgr::characters);
}

bool PickMgr::IsLowQualityCharacter(int32_t rowIndex)
{
    const uint16_t id = PlayerDataMgr::get_Instance()->GetUnitRow(rowIndex).dataId;
    const DataMgr* data = DataMgr::get_Instance();
    // Without the character table every record reads as the zeroed one.
    return data->GetCharacterTable() == nullptr || data->GetCharacter(id).grade < 3;
}

void PickMgr::SetSubmitSucceeded(void (*succeeded)())
{
    s_SubmitSucceeded = succeeded;
}

void PickMgr::SetSuccessEffect(void (*play)(uint16_t effect, NuvraEngine::Transform* parent))
{
    s_SuccessEffect = play;
}

void PickMgr::PlaySuccessEffect()
{
    WindowBase* window = UIMgr::get_Instance()->GetWindow(kWindowId);
    if (window == nullptr || s_SuccessEffect == nullptr)
        return;
    s_SuccessEffect(kSuccessEffect, window->get_transform());
}

void PickMgr::OnItemSubmitMessage(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        OnSubmitTaken();
}

void PickMgr::OnCharacterSubmitMessage(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
        OnSubmitTaken();
    else if (result == 2)
        TextUtil::ShowTip(kPickMessageStyle, System::String::NewUtf8("The characters could not be taken."));
}

void PickMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(3, kItemSubmitSubtype, &OnItemSubmitMessage);
    NetClient::RegisterHandler(kCharacterSubmitGroup, kCharacterSubmitSubtype, &OnCharacterSubmitMessage);
}
