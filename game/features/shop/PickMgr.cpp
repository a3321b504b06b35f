/*
 * Keeps the picked positions over two lists, the bag's items and the entry list's characters, and
 * turns them into submit packets. The picks are bare positions, so they mean something only
 * against the list they were made on; Refresh replaces the item list and leaves the picks alone.
 * An item submit checks its picks before it writes a byte, and the reply handlers run the
 * installed callback and then the effect. Shop goods take a path of their own: their arrival
 * updates the shop window if it is visible and opens it if not, provided OpenedByRequest is set.
 */
#include "game/features/shop/PickMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/framework/DialogCallback.h"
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
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr uint32_t kCharacterRewardText = 21388;
constexpr uint32_t kItemRewardText = 21389;
constexpr uint32_t kItemRewardText3 = 21390;
constexpr uint32_t kItemRewardTitle = 21385;

constexpr int32_t kPickMessageStyle = 7;
// These two pointers belong to the program, not to an instance, so they stay installed when
// ResetShopManagers renews the manager.
void (*s_SubmitSucceeded)() = nullptr;
void (*s_SuccessEffect)(uint16_t effect, NuvraEngine::Transform* parent) = nullptr;

void OnSubmitTaken()
{
    if (s_SubmitSucceeded != nullptr)
        s_SubmitSucceeded();
    PickMgr::PlaySuccessEffect();
}

// The text arguments are an array of managed objects, so the plain amount has to be boxed first.
System::Object* Amount(const RewardPair& pair)
{
    return Runtime::Box<uint32_t>(pair.amount);
}
} // namespace

PickMgr::PickMgr()
    : SelectedIndices(Runtime::New<System::Collections::Generic::List<int32_t>>()),
      PickItems(Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>())
{
}

void PickMgr::ClearOpenedByRequest()
{
    OpenedByRequest = false;
}

void PickMgr::Refresh()
{
    BagMgr* bag = BagMgr::get_Instance();
    // The result of this call is not used; the list is taken from GetCurrentList right after it,
    // so the two calls stay together in this order.
    bag->GetPickTabList(PickTab::AllEquipment);
    SetItems(bag->GetCurrentList());
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->RebuildEntryList(0, 1, 1, 1);
    const bool noItems = GetItemCount() == 0;
    const bool noCharacters = entries->GetEntryCount() == 0;
    // With both lists empty the tab goes back to 0. Otherwise a tab whose list is empty gives way
    // to the other: tab 1 with no items and two characters becomes 0. A tab of 2 is left as it is
    // unless both lists are empty.
    if (noItems && noCharacters)
    {
        CurrentTab = 0;
        return;
    }
    if (CurrentTab == 0 && noCharacters)
        CurrentTab = 1;
    else if (CurrentTab == 1 && noItems)
        CurrentTab = 0;
}

void PickMgr::ShowWindow18WithValue(int32_t tab)
{
    // Flag and tab are stored before the window is looked at, so they count even when window 18 is
    // already visible and nothing is opened. The tab also has to be set before Refresh, which may
    // correct it.
    OpenedByRequest = true;
    CurrentTab = tab;
    if (!KeepListOnOpen)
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
    return PickItems->GetCount();
}

void PickMgr::SetItems(System::Collections::Generic::List<TableEntryRecord*>* items)
{
    // The pointer itself is kept, so later changes to the caller's list show here too. The fresh
    // list for null lets the other methods use PickItems without a null test.
    PickItems = items != nullptr ? items : Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>();
}

bool PickMgr::TryGetItem(int32_t index, TableEntryRecord*& item) const
{
    item = nullptr;
    if (index < 0 || index >= PickItems->GetCount())
        return false;
    item = PickItems->Get(index);
    // A position in range can still hold a null record, which counts as no item; after true the
    // record can be used without another test.
    return item != nullptr;
}

void PickMgr::ToggleSelected(int32_t index)
{
    // Remove tells whether the index was there, so one call is both the test and the removal. An
    // index is added only when it was absent, which keeps the picks free of duplicates: toggling
    // 4, 7, 4 leaves just 7.
    if (!SelectedIndices->Remove(index))
        SelectedIndices->Add(index);
}

void PickMgr::Deselect(int32_t index)
{
    // An index is held once.
    SelectedIndices->Remove(index);
}

void PickMgr::ClearSelection()
{
    SelectedIndices->Clear();
}

bool PickMgr::IsSelected(int32_t index) const
{
    return SelectedIndices->Contains(index);
}

int32_t PickMgr::GetSelectedCount() const
{
    return SelectedIndices->GetCount();
}

int32_t PickMgr::GetSelectedAt(int32_t i) const
{
    // The value for no index is the largest int32, which TryGetItem turns down as past the end.
    return i >= 0 && i < GetSelectedCount() ? SelectedIndices->Get(i) : kNoIndex;
}

bool PickMgr::HasNoState2Slot(int32_t rowIndex)
{
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(rowIndex);
    DataMgr* data = DataMgr::get_Instance();
    // The test starts at the third pair. A key of 0 is an empty pair and is passed over before the
    // skill lookup.
    for (size_t i = 2; i < std::size(row.pairs); ++i)
        if (row.pairs[i].key != 0 && EntryListMgr::IsSkillExcluded(data->GetSkill(row.pairs[i].key)))
            return false;
    return true;
}

bool PickMgr::IsLowQualityCharacter(int32_t rowIndex)
{
    const uint16_t id = PlayerDataMgr::get_Instance()->GetUnitRow(rowIndex).dataId;
    const DataMgr* data = DataMgr::get_Instance();
    // Without the character table every record reads as the zeroed one.
    return data->GetCharacterTable() == nullptr || data->GetCharacter(id).grade < kTopQuality;
}

bool PickMgr::AreSelectedCharactersSubmittable() const
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The picks are list positions while both tests take a player row, so each pick is translated
    // first. With nothing picked the answer is true.
    for (int32_t i = 0; i < GetSelectedCount(); ++i)
    {
        const uint8_t row = entries->GetEntryAt(SelectedIndices->Get(i));
        if (!HasNoState2Slot(row) || !IsLowQualityCharacter(row))
            return false;
    }
    return true;
}

bool PickMgr::HasSelectedItemAbove9() const
{
    for (int32_t i = 0; i < GetSelectedCount(); ++i)
    {
        TableEntryRecord* item = nullptr;
        // Level 9 does not count and level 10 does. TryGetItem comes first because it fills the
        // record that the level is read from.
        if (TryGetItem(SelectedIndices->Get(i), item) && item->get_EnhanceLevel() > 9)
            return true;
    }
    return false;
}

void PickMgr::ConfirmSubmitItems()
{
    // The handler is static, so the delegate is built with a null target and finds the manager
    // itself when the dialog calls back.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&PickMgr::OnSubmitItemsConfirmed>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kItemAskTitle), TextUtil::GetText(kItemAskText),
                                                   nullptr, 0, confirm, 0, TextUtil::GetText(kConfirmText), kDialogStyle);
}

void PickMgr::OnSubmitItemsConfirmed(System::Object*, int32_t)
{
    // The dialog is answered later, so what gets submitted is the selection at that moment, not
    // the one at the time the dialog was shown.
    get_Instance()->SubmitItems();
}

void PickMgr::SubmitItems()
{
    const int32_t count = GetSelectedCount();
    // The count is one byte: a longer selection is an overflow and sends nothing.
    if (count == 0 || count > 255)
        return;
    // All picks are checked before the first write. Leaving halfway through the writing would
    // strand a count without its entries in the packet, and the second loop relies on each record
    // being there.
    for (int32_t i = 0; i < count; ++i)
    {
        TableEntryRecord* item = nullptr;
        if (!TryGetItem(SelectedIndices->Get(i), item))
            return;
    }
    // Two picks make nine bytes: one for the count, then two 16-bit ids for each pick.
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        TableEntryRecord* item = PickItems->Get(SelectedIndices->Get(i));
        PacketCodec::WriteUInt16(item->get_SlotId());
        PacketCodec::WriteUInt16(item->get_Id());
    }
    NetClient::Send(kItemGroup, kItemSubmitSubtype, true);
}

void PickMgr::SubmitCharacters()
{
    const int32_t count = GetSelectedCount();
    // The count is one byte: a longer selection is an overflow and sends nothing.
    if (count > 255)
        return;
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // Three picks make four bytes: the count, then one row index for each pick in the order they
    // were picked.
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
        PacketCodec::WriteByte(entries->GetEntryAt(GetSelectedAt(i)));
    NetClient::Send(kCharacterGroup, kCharacterSubmitSubtype, true);
}

void PickMgr::RequestShopGoods()
{
    PacketCodec::WriteSByte(0);
    NetClient::Send(kItemGroup, kShopGoodsSubtype, true);
}

void PickMgr::OnShopGoodsArrived()
{
    // Goods that arrive while the flag is clear change nothing here. The flag is not cleared in
    // this method; it stays set until ClearOpenedByRequest or a new instance.
    if (!OpenedByRequest)
        return;
    UIMgr* ui = UIMgr::get_Instance();
    // A visible shop window is updated in place and the picks are kept. Otherwise the picks are
    // dropped, and the step back comes before the opening, since in the reverse order it would act
    // on the shop just opened.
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
    // Boxes the amounts in the order of the given positions. It reads pairs without a null test,
    // so it is called only after the count has matched; a null array counts as 0 and matches no
    // case.
    auto args = [&](std::initializer_list<int32_t> order) {
        auto* array = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(order.size()));
        int32_t i = 0;
        for (int32_t at : order)
            array->Data()[i++] = Amount(pairs->At(at));
        return array;
    };
    const int32_t tab = CurrentTab;
    // The character text takes its amounts in reverse: pairs with the amounts 50 and 3 are passed
    // as 3, 50. A combination of tab and count not listed here shows nothing.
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
    if (kind == 110 || kind == 111 || kind == 113)
        return 3;
    if (kind >= 101 && kind <= 109)
        return 4;
    if (kind == 112 || kind == 115)
        return 5;
    if (kind == 114)
        return 6;
    return 0;
}

int32_t PickMgr::GetLevelStepValue(int32_t a, int32_t b) const
{
    if (a < 0 || a >= static_cast<int32_t>(std::size(LevelFactors)))
        return 0;
    // From 1 to 3 gives (3 - 1) x 5 x 10 = 100. A b below a makes the product negative, which is
    // raised to 0, and a = 0 gives 0 for each b because its factor is 0.
    return std::max(0, (b - a) * LevelFactors[a] * 10);
}

uint32_t PickMgr::GetValueShare(uint16_t id)
{
    // A required amount of 15 gives 10.5 and so a share of 10.
    const float share = static_cast<float>(EntryRuleTables::get_Instance()->GetLevelRecord(id).requiredAmount) * 0.7f;
    return static_cast<uint32_t>(std::floor(share));
}

int32_t PickMgr::GetGradeValue(int32_t kind, int32_t grade, int32_t level) const
{
    if (grade < 1 || grade > static_cast<int32_t>(std::size(GradeFactors)))
        return 0;
    // Grades count from 1 and the array from 0. Kind 112 at grade 3 and level 4 gives (4 x 10 +
    // 10) x 5 x 5 = 1250. The factors are multiplied as unsigned numbers, where an overflow wraps
    // in a defined way.
    return static_cast<int32_t>(static_cast<uint32_t>(level * 10 + 10) * static_cast<uint32_t>(GetPartCategory(kind)) *
                                GradeFactors[grade - 1]);
}

int32_t PickMgr::GetEnhanceFactor(uint16_t level, int32_t quality)
{
    return EnhanceTable::GetFactor(level, quality);
}

void PickMgr::RegisterClass(Runtime::ClassBuilder<PickMgr>& builder)
{
    builder.Field("SelectedIndices", &PickMgr::SelectedIndices);
    builder.Field("PickItems", &PickMgr::PickItems);
    builder.Field("OpenedByRequest", &PickMgr::OpenedByRequest);
    builder.Field("OpenMode", &PickMgr::OpenMode);
    builder.Field("CurrentTab", &PickMgr::CurrentTab);
    builder.Field("KeepListOnOpen", &PickMgr::KeepListOnOpen);
    builder.Field("LastToggledKey", &PickMgr::LastToggledKey);
    builder.Method<&PickMgr::OnSubmitItemsConfirmed>("OnSubmitItemsConfirmed");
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
    // The result is read once into a local because it is compared twice and a second read would
    // take the next byte of the body.
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
        OnSubmitTaken();
    else if (result == 2)
        TextUtil::ShowTip(kPickMessageStyle, System::String::NewUtf8("The characters could not be taken."));
}

void PickMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kItemGroup, kItemSubmitSubtype, &OnItemSubmitMessage);
    // Characters are answered under another subtype than the one they are sent with, while items
    // use one subtype both ways.
    NetClient::RegisterHandler(kCharacterGroup, kCharacterResultSubtype, &OnCharacterSubmitMessage);
}
