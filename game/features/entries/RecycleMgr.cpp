/*
 * Keeps the selection and item list of window 18, works out refunds from them and sends the
 * recycle requests. The selection holds plain integers whose meaning depends on the caller: the
 * item methods use them as indices into the item list, the unit methods as positions in
 * EntryListMgr's entry list. SubmitItems either sends at once or passes through a dialog whose
 * callback comes back to SendItemRecycle. The sending methods leave the selection as it is, so
 * clearing it is up to the caller.
 */
#include "game/features/entries/RecycleMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Both lists exist from the start, and SetItems swaps a null for an empty list, so the methods
// here use them without a null test.
RecycleMgr::RecycleMgr()
    : selection(Runtime::New<System::Collections::Generic::List<int32_t>>()),
      items(Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>())
{
}

int32_t RecycleMgr::GetSelectionCount() const
{
    return selection->GetCount();
}

int32_t RecycleMgr::GetSelectionAt(int32_t position) const
{
    // The past-the-end value is not a usable index; callers either check the position first or
    // look the key up with Contains.
    return position >= 0 && position < GetSelectionCount() ? selection->Get(position) : kPastEnd;
}

bool RecycleMgr::Contains(int32_t key) const
{
    return selection->Contains(key);
}

void RecycleMgr::Toggle(int32_t key)
{
    // Remove reports whether the key was there, so one call both tests and removes. This keeps
    // keys unique, and a key taken out and picked again moves to the end of the order.
    if (!selection->Remove(key))
        selection->Add(key);
}

void RecycleMgr::Remove(int32_t key)
{
    // A key is held once.
    selection->Remove(key);
}

void RecycleMgr::ClearSelection()
{
    selection->Clear();
}

int32_t RecycleMgr::GetItemCount() const
{
    return items->GetCount();
}

bool RecycleMgr::TryGetItem(int32_t index, TableEntryRecord*& item) const
{
    item = nullptr;
    if (index < 0 || index >= items->GetCount())
        return false;
    // The list may hold a null element; that also counts as no item, so true guarantees a usable
    // record.
    item = items->Get(index);
    return item != nullptr;
}

void RecycleMgr::SetItems(System::Collections::Generic::List<TableEntryRecord*>* list)
{
    items = list != nullptr ? list : Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>();
}

void RecycleMgr::ReloadItems()
{
    BagMgr* bag = BagMgr::get_Instance();
    // The tab is chosen before the current list is taken. The selection is not touched, so keys
    // still in it index the newly taken list from here on.
    bag->GetPickTabList(PickTab::AllEquipment);
    SetItems(bag->GetCurrentList());
}

int32_t RecycleMgr::ItemKindFactor(int32_t kind)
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

int32_t RecycleMgr::ItemGradeRefund(int32_t kind, int32_t grade, int32_t star) const
{
    // Grades count from 1 while the table counts from 0. Kind 101 at grade 3 and star 2 gives (2 x
    // 10 + 10) x 4 x 5 = 600; grade 1 gives 0 because its table value is 0, and so does a kind
    // without a factor.
    if (grade < 1 || grade > static_cast<int32_t>(std::size(gradeRefunds)))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(star * 10 + 10) * static_cast<uint32_t>(ItemKindFactor(kind)) *
                                gradeRefunds[grade - 1]);
}

int32_t RecycleMgr::ItemLevelRefund(uint16_t level, int32_t grade)
{
    return EnhanceTable::GetFactor(level, grade);
}

bool RecycleMgr::AnySelectedItemAbove9() const
{
    for (int32_t i = 0; i < GetSelectionCount(); ++i)
    {
        TableEntryRecord* item = nullptr;
        if (TryGetItem(selection->Get(i), item) && item->get_EnhanceLevel() > 9)
            return true;
    }
    return false;
}

void RecycleMgr::SendItemRecycle() const
{
    // An empty selection sends nothing, and more than 255 items would not fit the one-byte count.
    const int32_t count = GetSelectionCount();
    if (count == 0 || count > 255)
        return;
    // Every key is checked before the first byte is written, so a bad key drops the whole request
    // instead of leaving a half-written body in the codec. The second loop relies on this when it
    // reads the items directly.
    for (int32_t i = 0; i < count; ++i)
    {
        TableEntryRecord* item = nullptr;
        if (!TryGetItem(selection->Get(i), item))
            return;
    }
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        TableEntryRecord* item = items->Get(selection->Get(i));
        PacketCodec::WriteUInt16(item->get_SlotId());
        PacketCodec::WriteUInt16(item->get_Id());
    }
    NetClient::Send(kItemGroup, kItemRecycleSubtype, true);
}

void RecycleMgr::SubmitItems()
{
    // The dialog appears only for a selected item at level 10 or higher.
    if (!AnySelectedItemAbove9())
    {
        SendItemRecycle();
        return;
    }
    // The callback is static, so the delegate has no target. It fetches the manager when the
    // button is pressed and sends the selection as it stands then, with the checks of
    // SendItemRecycle run again.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&RecycleMgr::OnItemRecycleConfirmed>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kItemAskTitle), TextUtil::GetText(kItemAskText),
                                                   nullptr, 0, confirm, 0, TextUtil::GetText(kConfirmText), kDialogStyle);
}

void RecycleMgr::OnItemRecycleConfirmed(System::Object*, int32_t)
{
    get_Instance()->SendItemRecycle();
}

void RecycleMgr::RequestPageMode2()
{
    PacketCodec::WriteSByte(0);
    NetClient::Send(kItemGroup, kPageMode2Subtype, true);
}

int32_t RecycleMgr::UnitLevelRefund(uint16_t level)
{
    // Rounds down for each unit: an amount of 105 gives 73.5 and so 73.
    return static_cast<int32_t>(std::floor(static_cast<double>(UnitLevelCost::At(level).a) * 0.7));
}

int32_t RecycleMgr::UnitStarRefund(int32_t grade, int32_t star) const
{
    if (grade < 0 || grade >= static_cast<int32_t>(std::size(starRefunds)))
        return 0;
    // Only stars above the grade count. Grade 2 at star 5 gives (5 - 2) x 15 x 10 = 450; a star at
    // or below the grade gives 0, as does grade 0, whose table value is 0.
    return std::max(0, (star - grade) * starRefunds[grade] * 10);
}

bool RecycleMgr::HasNoMarkedAbility(uint8_t unit)
{
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unit);
    DataMgr* data = DataMgr::get_Instance();
    // The first two pairs are left out of the test, and a key of 0 is an unused pair with no skill
    // to look up.
    for (size_t i = 2; i < std::size(row.pairs); ++i)
        if (row.pairs[i].key != 0 && EntryListMgr::IsSkillExcluded(data->GetSkill(row.pairs[i].key)))
            return false;
    return true;
}

bool RecycleMgr::PassesGradeTest(uint8_t unit)
{
    DataMgr* data = DataMgr::get_Instance();
    // Without a character table no grade can be read, and the unit passes.
    if (data->GetCharacterTable() == nullptr)
        return true;
    return data->GetCharacter(PlayerDataMgr::get_Instance()->GetUnitRow(unit).dataId).grade < kTopGrade;
}

bool RecycleMgr::AllSelectedUnitsPass() const
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // Stops at the first unit that fails. An empty selection passes, so the caller has to test for
    // it separately.
    for (int32_t i = 0; i < GetSelectionCount(); ++i)
    {
        const uint8_t unit = entries->GetEntryAt(static_cast<uint8_t>(selection->Get(i)));
        if (!HasNoMarkedAbility(unit) || !PassesGradeTest(unit))
            return false;
    }
    return true;
}

void RecycleMgr::SendUnitRecycle() const
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The count goes first and must match the number of unit bytes after it. An empty selection
    // would be sent as a bare 0; UnitRecyclePage::Submit turns that case away beforehand.
    PacketCodec::WriteByte(static_cast<uint8_t>(GetSelectionCount()));
    for (int32_t i = 0; i < GetSelectionCount(); ++i)
        PacketCodec::WriteByte(entries->GetEntryAt(static_cast<uint8_t>(selection->Get(i))));
    NetClient::Send(kGroup, kUnitRecycleSubtype, true);
}

void RecycleMgr::RegisterClass(Runtime::ClassBuilder<RecycleMgr>& builder)
{
    builder.Field("started", &RecycleMgr::started);
    builder.Field("viewKind", &RecycleMgr::viewKind);
    builder.Field("pageMode", &RecycleMgr::pageMode);
    builder.Field("lastToggledKey", &RecycleMgr::lastToggledKey);
    builder.Field("loaded", &RecycleMgr::loaded);
    builder.Field("selection", &RecycleMgr::selection);
    builder.Field("items", &RecycleMgr::items);
    builder.Method<&RecycleMgr::OnItemRecycleConfirmed>("OnItemRecycleConfirmed");
}
