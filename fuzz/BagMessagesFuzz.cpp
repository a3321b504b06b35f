// The bag's messages of arbitrary bytes: item bodies (3/1 all rows, 3/2 one row, 3/8 two rows
// exchanged, 3/9 one field), the 3/5 layout reply and the timed effects' 4/116 list and 4/117
// removal reply and the feature message 3/36 through the client's dispatch, over a small item
// table of every kind group, then every list of the bag (with the candidates of a slot and its
// automatic equipping) and an equip of window 71 driven by the input. The first input byte picks the message (mod the count); the second, when
// there, the equip's role, the third its slot, the fourth the item index. No connection: the
// 3/5 batch ends in the connection-lost dialog. A crash, a hang, a sanitizer report, a record
// held twice or a record whose slot holds another item is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};

constexpr MessageId kMessages[] = {{3, 1}, {3, 2}, {3, 8}, {3, 9}, {3, 5}, {4, 116}, {4, 117}, {3, 36}};
constexpr uint8_t kKinds[] = {101, 105, 110, 113, 114, 115, 116, 151, 160, 183, 194, 254};

bool InitializeBagFuzz()
{
    InitializeGameFuzzEngine("Bag Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(kKinds)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        ItemRow& row = rows->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(i + 1);
        row.type = kKinds[i];
        row.grade = static_cast<uint8_t>(i % 7);
        row.value7 = static_cast<uint8_t>(i % 3);
        row.value8 = static_cast<uint8_t>(i * 40);
        row.refs->At(0) = ItemRefEntry{static_cast<uint8_t>(i * 5), static_cast<uint16_t>(i * 100), 40000};
        row.refs->At(1) = ItemRefEntry{2, static_cast<uint16_t>(i % 3), 13};
        row.bonuses->At(1) = AttributeBonusEntry{static_cast<uint8_t>(20 + i * 3), 65535};
        row.bonus = ItemBonusEntry{1, static_cast<uint16_t>(i * 9)};
        row.flags = static_cast<uint16_t>(0x5555 >> i);
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    return true;
}

// Every list holds records of the bag, each slot id once, and a record's row is the row of its
// slot.
void CheckList(EntryList* list, BagMgr* bag)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        TableEntryRecord* record = (*list)[i];
        if (bag->GetItem(record->get_SlotId()) != record || player->GetItemRowAt(record->get_SlotId()).id != record->get_Id())
            std::abort();
        for (int32_t j = i + 1; j < list->GetCount(); ++j)
            if ((*list)[j] == record)
                std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeBagFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    const MessageId& id = kMessages[selector % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t tab = 0; tab < 8; ++tab)
        CheckList(bag->GetBagTabList(static_cast<BagTab>(tab)), bag);
    for (int32_t tab = 0; tab < 8; ++tab)
        CheckList(bag->GetPickTabList(static_cast<PickTab>(tab)), bag);
    for (int32_t tab = 0; tab < 4; ++tab)
        CheckList(bag->GetFlaggedTabList(static_cast<FlaggedTab>(tab)), bag);
    CheckList(bag->ListPick(0, true), bag);
    bag->GetFreeSlots();
    TimedEffectMgr* effects = TimedEffectMgr::get_Instance();
    effects->RebuildDisplayList();
    if (effects->GetDisplayList()->GetCount() > TimedEffectMgr::kSlotCount)
        std::abort();
    bag->HasCombinable();
    for (uint16_t id = 0; id <= std::size(kKinds) + 1; ++id)
        bag->RoomForId(id);
    CheckList(bag->ListWithAuxValue(), bag);
    if (size >= 4)
    {
        const uint16_t item = data[3];
        const uint8_t role = data[1] % 12;
        bag->EquipAt(data[1] % 2 ? BagMgr::kNoItem : item, role, data[2] % 10, bag->GetItem(item));
        // An absent slot's record at the front is the shared empty record, no record of the bag.
        const uint16_t front = bag->GetItem(item)->get_Id() != 0 ? item : BagMgr::kNoItem;
        CheckList(bag->ListCandidates(bag->GetWeaponKinds(), bag->GetSelectedSlotKind(), front, 50), bag);
        bag->AutoEquipAll(role);
        bag->FlushPendingRequest();
    }
    return 0;
}
