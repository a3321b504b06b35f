/*
 * Takes the network messages about the player's own data and turns them into changes of the shared
 * player record. Register binds a static handler to each message id; a handler reads the packet
 * body front to back, so its reads must keep the order of the message's fields. The values mostly
 * go into PlayerDataMgr, and some changes are also passed to the feature states, the achievements
 * or the window 86 queue. The listeners are plain function pointers held in file statics, set
 * through the Set...Listener methods and skipped while null. They mostly run after the store, so
 * that a screen reading the record sees the new value; the unit value listener is the exception.
 */
#include "game/features/playerdata/PlayerDataHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/PlayerInfo.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
constexpr uint8_t kPut = 1;
constexpr uint8_t kRemove = 2;

void SetFeatureState(int32_t kind, int32_t value)
{
    FeatureStateMgr::get_Instance()->SetFeatureState(kind, value);
}

// Checks a slot read from a message before it is used as a row index, and logs the refused ones.
// With the 100 rows the message text names, slot 99 passes and slot 100 is skipped. Callers read
// the slot's data first where more entries follow, so the reader stays in step.
bool SlotInRows(int32_t slot)
{
    if (slot >= 0 && slot < PlayerRowTable::kMaxRows)
        return true;
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("Player units: slot " + std::to_string(slot) + " lies outside the 100 rows; skipped.").c_str()));
    return false;
}

// A level block: two 32-bit values (the level word, then the experience), read only when all 8
// bytes are there; the block holds the level word in its low half.
bool ReadLevelBlock(PacketReader& body, uint64_t& block)
{
    // Returns before anything is read, so a short body leaves both the reader and the caller's
    // block as they were.
    if (body.Remaining() < 8)
        return false;
    const uint32_t level = static_cast<uint32_t>(PacketCodec::ReadInt32(body));
    const uint32_t exp = static_cast<uint32_t>(PacketCodec::ReadInt32(body));
    // Level 5 with experience 300 gives 0x0000012C00000005. Both halves are made unsigned before
    // widening; a negative level would otherwise sign-extend over the experience bits.
    block = static_cast<uint64_t>(level) | static_cast<uint64_t>(exp) << 32;
    return true;
}

// The parameter is a reference to an array of fixed length, so a block of another size does not
// compile and the loop reads exactly kValueCount 16-bit values.
void ReadValues(PacketReader& body, uint16_t (&values)[PlayerRow::kValueCount])
{
    for (uint16_t& value : values)
        value = PacketCodec::ReadUInt16(body);
}
void (*s_UnitTableListener)(uint8_t subtype, uint8_t kind) = nullptr;
void (*s_TreePointsListener)() = nullptr;

// Tells the listener what changed in the unit table: subtype 1 after the whole roster, 2 after a
// single put or remove, 3 after a partial change. Only subtype 3 carries a kind, the one from the
// message; the others pass 0.
void NotifyUnitTable(uint8_t subtype, uint8_t kind)
{
    if (s_UnitTableListener != nullptr)
        s_UnitTableListener(subtype, kind);
}
} // namespace

// There is one slot per listener: a second call replaces the first, and null switches the
// notification off. The other setters work the same way.
void PlayerDataHandlers::SetUnitTableListener(void (*listener)(uint8_t subtype, uint8_t kind))
{
    s_UnitTableListener = listener;
}

void PlayerDataHandlers::SetTreePointsListener(void (*listener)())
{
    s_TreePointsListener = listener;
}

void PlayerDataHandlers::OnUnitRows(Packet& packet)
{
    PacketReader& body = packet.body;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    // The unit count is a field of its own, separate from the number of rows that follow;
    // OnCounter kind 12 updates it later without touching the rows.
    player->SetUnitCount(PacketCodec::ReadUInt16(body));
    const uint16_t count = PacketCodec::ReadUInt16(body);
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t slot = PacketCodec::ReadUInt16(body);
        PlayerRow row{};
        // A row that cannot be read ends the loop, because the start of the next row is then
        // unknown. The rows stored so far stay, and the steps after the loop still run.
        if (!row.Read(body))
            break;
        // Checked after the row has been read, so a refused slot costs only its own row and the
        // next one is read from the right place.
        if (SlotInRows(slot))
            player->StoreUnit(slot, row);
    }
    // The roster is the player's data the units' values are computed from: once it is in, the
    // bulk recomputations run (they do nothing before).
    player->SetReady(true);
    player->RebuildAllEquipSlots();
    player->RecomputeAllUnits();
    NotifyUnitTable(1, 0);
}

void PlayerDataHandlers::OnUnitRow(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t op = PacketCodec::ReadByte(body);
    const uint16_t slot = PacketCodec::ReadUInt16(body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Removing overwrites the slot with a default row. The operation is tested first, so the slot
    // check, which logs, runs once at most for a message.
    if (op == kRemove && SlotInRows(slot))
        player->SetUnit(slot, PlayerRow{});
    PlayerRow row{};
    // The order of the conditions matters: the row is read only for a put, and the slot is checked
    // only once the row is complete.
    if (op == kPut && row.Read(body) && SlotInRows(slot))
    {
        player->StoreUnit(slot, row);
        player->RefreshUnit(slot);
        SetFeatureState(4, row.dataId);
        // A new unit above grade 1 (beside the main one) waits for its turn in window 86.
        const DataMgr* data = DataMgr::get_Instance();
        // The table is tested before the lookup because the character data may not be loaded. A
        // grade 2 unit in slot 3 is queued; the same unit in slot 0, or a grade 1 unit in slot 3,
        // is not.
        if (slot != 0 && data->GetCharacterTable() != nullptr && data->GetCharacter(row.dataId).grade > 1)
            Window86QueueMgr::get_Instance()->Enqueue(row.dataId, row.status);
    }
    NotifyUnitTable(2, 0);
}

namespace
{
void (*s_PortraitListener)() = nullptr;
void (*s_LevelChangeListener)(uint16_t before) = nullptr;
PlayerDataHandlers::ValueChangeListener s_ValueChangeListener = nullptr;
} // namespace

void PlayerDataHandlers::SetValueChangeListener(ValueChangeListener listener)
{
    s_ValueChangeListener = listener;
}

// Changes part of one unit: the row is copied out, the field group chosen by the kind is replaced
// in the copy, and the copy is stored and refreshed. The slot is one byte here, against two in the
// whole-row messages. An unknown kind stores the row back unchanged and still notifies.
void PlayerDataHandlers::OnUnitRowChange(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint8_t slot = PacketCodec::ReadByte(body);
    if (!SlotInRows(slot))
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow row = player->GetUnitRow(slot);
    switch (kind)
    {
    case 1:
    {
        const uint8_t status = PacketCodec::ReadByte(body);
        if (status == 4)
            SetFeatureState(16, 56);
        else if (status == 2)
            SetFeatureState(16, 55);
        row.status = status;
        break;
    }
    case 2:
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        const uint16_t x = PacketCodec::ReadUInt16(body);
        const uint16_t y = PacketCodec::ReadUInt16(body);
        // Both values are read before the index is checked; an index past the pairs leaves the row
        // as it was.
        if (index < PlayerRow::kPairCount)
            row.pairs[index] = PlayerRowPair{x, y};
        break;
    }
    case 3:
    {
        static_assert(PlayerRow::kValueCount == 5, "the listener's value blocks");
        uint16_t before[PlayerRow::kValueCount];
        // The old values are saved before the read overwrites them, since the listener compares
        // the two blocks. It runs before the row is stored, so at that moment the manager still
        // holds the old values and the listener must use its arguments.
        std::copy(std::begin(row.valuesA), std::end(row.valuesA), before);
        ReadValues(body, row.valuesA);
        if (s_ValueChangeListener != nullptr)
            s_ValueChangeListener(before, row.valuesA);
        break;
    }
    case 4:
        ReadValues(body, row.valuesB);
        break;
    case 5:
        // The byte is consumed and dropped; no field of the row changes for this kind.
        PacketCodec::ReadByte(body);
        break;
    case 6:
    case 7:
        // Kind 7 is kind 6 with a new data id in front, so both share the two 32-bit reads that
        // follow. Kind 7 also runs the portrait listener, after the row is stored.
        if (kind == 7)
            row.dataId = PacketCodec::ReadUInt16(body);
        row.valueA = PacketCodec::ReadInt32(body);
        row.valueB = PacketCodec::ReadInt32(body);
        break;
    default:
        break;
    }
    player->StoreUnit(slot, row);
    player->RefreshUnit(slot);
    NotifyUnitTable(3, kind);
    if (kind == 7 && s_PortraitListener != nullptr)
        s_PortraitListener();
}

namespace
{
void (*s_FormationsListener)() = nullptr;
void (*s_PanelListener)() = nullptr;
void (*s_NameListener)() = nullptr;
void (*s_Counter84Listener)() = nullptr;
void (*s_CounterListener)() = nullptr;

void NotifyPanel()
{
    if (s_PanelListener != nullptr)
        s_PanelListener();
}

// Every placed cell within the grid (0..8; 255 = none) and no cell named twice.
bool FormationCellsValid(const FormationRow& row)
{
    // One bit per cell already taken. Cells 0, 4, 4 give 1, then 17, and the third entry finds bit
    // 4 set and is refused.
    uint32_t named = 0;
    for (const PlacementEntry& entry : row.entries)
    {
        if (entry.cell == 255)
            continue;
        // The range test comes first, which keeps the shift below 9 bits. Entries with 255 were
        // skipped above, so several members may be unplaced at once.
        if (entry.cell > 8 || (named & (1u << entry.cell)) != 0)
            return false;
        named |= 1u << entry.cell;
    }
    return true;
}
} // namespace

void PlayerDataHandlers::SetPanelListener(void (*listener)())
{
    s_PanelListener = listener;
}

void PlayerDataHandlers::SetNameListener(void (*listener)())
{
    s_NameListener = listener;
}

void PlayerDataHandlers::SetLevelChangeListener(void (*listener)(uint16_t before))
{
    s_LevelChangeListener = listener;
}

void PlayerDataHandlers::SetPortraitListener(void (*listener)())
{
    s_PortraitListener = listener;
}

void PlayerDataHandlers::SetCounterListeners(void (*counter84)(), void (*counter)())
{
    s_Counter84Listener = counter84;
    s_CounterListener = counter;
}

void PlayerDataHandlers::SetFormationsListener(void (*listener)())
{
    s_FormationsListener = listener;
}

// Replaces the formations and the current index from one message. Each formation is read
// completely before it is judged, so a refused one does not shift the reading of those after it.
void PlayerDataHandlers::OnFormations(Packet& packet)
{
    PacketReader& body = packet.body;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t current = PacketCodec::ReadByte(body);
    for (int32_t f = 0; f < PlayerDataMgr::kFormationCount; ++f)
    {
        FormationRow row;
        row.value = PacketCodec::ReadInt32(body);
        for (PlacementEntry& entry : row.entries)
        {
            entry.rowIndex = PacketCodec::ReadByte(body);
            entry.cell = PacketCodec::ReadByte(body);
        }
        // A formation naming a cell outside the grid, or one cell twice, stays as it was.
        if (!FormationCellsValid(row))
        {
            NuvraEngine::Debug::LogWarning(
                System::String::NewUtf8(("4/12: formation " + std::to_string(f) + " refused (bad cells)").c_str()));
            continue;
        }
        player->SetFormationValue(f, row.value);
        // An entry is packed into 16 bits, the row index in the low byte and the cell in the high
        // byte: row 3 on cell 4 becomes 3 | 0x400 = 1027.
        for (int32_t e = 0; e < PlayerDataMgr::kFormationSize; ++e)
            player->SetFormationEntry(f, e, static_cast<uint16_t>(row.entries[e].rowIndex | (row.entries[e].cell << 8)));
    }
    player->MarkCurrentFormationMembers();
    player->SetCurrentFormation(current);
    if (s_FormationsListener != nullptr)
        s_FormationsListener();
}

void PlayerDataHandlers::OnCounter84(Packet& packet)
{
    const uint32_t value = PacketCodec::ReadUInt32(packet.body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The old amount must be taken before SetCounter replaces it, as the feature state depends on
    // the direction. Going from 10 to 25 reports 3; going to 5, or staying at 10, reports 32.
    const uint32_t old = static_cast<uint32_t>(player->GetCounter(84));
    SetFeatureState(16, old < value ? 3 : 32);
    player->SetCounter(84, static_cast<int32_t>(value));
    player->SetResourceAmount(kCurrencyResource, value);
    if (s_Counter84Listener != nullptr)
        s_Counter84Listener();
}

// Sets one counter chosen by the kind. The value is always sent as 32 bits and narrowed where the
// counter is smaller: kind 11 keeps the low 16 bits, kinds 15 and 101 the low 8. A kind outside
// the list changes nothing, but both listeners still run.
void PlayerDataHandlers::OnCounter(Packet& packet)
{
    const uint8_t kind = PacketCodec::ReadByte(packet.body);
    const uint32_t value = PacketCodec::ReadUInt32(packet.body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    switch (kind)
    {
    case 1:
        // The value is not used for this kind; it starts the same call as OnWatchRequest.
        ActivityWatchMgr::get_Instance()->OnLogin();
        break;
    case 11:
        player->SetCounter(11, static_cast<uint16_t>(value));
        break;
    case 12:
        player->SetUnitCount(static_cast<uint16_t>(value));
        break;
    case 13:
        // The player's money: the counter the main screen shows and resource 3 the shops,
        // costs and menus read.
        player->SetCounter(13, static_cast<int32_t>(value));
        player->SetResourceAmount(kMoneyResource, value);
        SetFeatureState(11, static_cast<int32_t>(value));
        SetFeatureState(16, 31);
        break;
    case 14:
        // The second currency: the counter, and resource 4 the kind-1 shop header shows beside
        // item 4.
        player->SetCounter(14, static_cast<int32_t>(value));
        player->SetResourceAmount(kSecondCurrencyResource, value);
        break;
    case 15:
        player->SetCounter(15, static_cast<uint8_t>(value));
        break;
    // These kinds need no narrowing and have no second copy to keep in step, so the message's kind
    // serves directly as the counter's number.
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 30:
    case 35:
    case 100:
        player->SetCounter(kind, static_cast<int32_t>(value));
        break;
    case 101:
        player->SetTier(static_cast<uint8_t>(value));
        break;
    default:
        break;
    }
    if (s_CounterListener != nullptr)
        s_CounterListener();
    NotifyPanel();
}

void PlayerDataHandlers::OnFlagByte(Packet& packet)
{
    const uint16_t index = PacketCodec::ReadUInt16(packet.body);
    const uint8_t value = PacketCodec::ReadByte(packet.body);
    PlayerDataMgr::get_Instance()->SetFlagByte(index, value);
}

void PlayerDataHandlers::OnFlag(Packet& packet)
{
    const uint8_t op = PacketCodec::ReadByte(packet.body);
    const uint16_t id = PacketCodec::ReadUInt16(packet.body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (op == 2)
        player->SetFlag(id, false);
    else if (op == 1)
    {
        player->SetFlag(id, true);
        // Feature states are raised only when a flag is set, not when it is cleared, while the
        // achievements hear of both through the call below.
        SetFeatureState(1, id);
        SetFeatureState(24, id);
    }
    AchievementMgr::get_Instance()->OnFlagChange(op, id);
}

void PlayerDataHandlers::OnEntry(Packet& packet)
{
    const uint8_t index = PacketCodec::ReadByte(packet.body);
    // The two 16-bit halves need 4 bytes; a shorter message leaves the stored entry alone instead
    // of writing half of it.
    if (packet.body.Remaining() < 4)
        return;
    SlotEntry entry{};
    entry.first = PacketCodec::ReadUInt16(packet.body);
    entry.second = PacketCodec::ReadUInt16(packet.body);
    PlayerDataMgr::get_Instance()->SetEntry(index, entry);
    AchievementMgr::get_Instance()->OnCounter(entry.first, entry.second);
}

void PlayerDataHandlers::OnEntryCleared(Packet& packet)
{
    PlayerDataMgr::get_Instance()->SetEntry(PacketCodec::ReadByte(packet.body), SlotEntry{});
}

void PlayerDataHandlers::OnWatchRequest(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
    ActivityWatchMgr::get_Instance()->OnLogin();
}

void PlayerDataHandlers::OnTexts(Packet& packet)
{
    // The strings are read in separate statements because C++ does not fix the order in which call
    // arguments are evaluated, and the two could otherwise be swapped.
    System::String* a = PacketCodec::ReadString(packet.body);
    System::String* b = PacketCodec::ReadString(packet.body);
    PlayerDataMgr::get_Instance()->SetTexts(a, b);
}

void PlayerDataHandlers::OnName(Packet& packet)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(PacketCodec::ReadString(packet.body));
    // The window texts' player-name markup reads the name from the player's record of the UI.
    PlayerInfo::get_Instance()->set_Name(player->GetName());
    if (s_NameListener != nullptr)
        s_NameListener();
    NotifyPanel();
}

void PlayerDataHandlers::OnMainLevel(Packet& packet)
{
    uint64_t block = 0;
    if (!ReadLevelBlock(packet.body, block))
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Read before the new block is stored; afterwards the former level, which the listener is
    // given, would be gone.
    const uint16_t old = static_cast<uint16_t>(player->GetFirstRowValue());
    // Stored even when the level is the same, because the experience in the upper half may have
    // moved. The level itself is the low 16 bits of the block.
    player->SetMainLevelBlock(block);
    const uint16_t level = static_cast<uint16_t>(block);
    // Only a level change refreshes unit 0 and calls the level listener; a gain of experience
    // alone goes straight to the panel's update.
    if (level != old)
    {
        SetFeatureState(6, level);
        player->RefreshUnit(0);
        if (s_LevelChangeListener != nullptr)
            s_LevelChangeListener(old);
    }
    NotifyPanel();
}

void PlayerDataHandlers::OnLevelBlocks(Packet& packet)
{
    PacketReader& body = packet.body;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t count = PacketCodec::ReadUInt16(body);
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t slot = PacketCodec::ReadUInt16(body);
        uint64_t block = 0;
        // A cut-off block ends the loop, as nothing complete can follow, while a slot outside the
        // rows skips just its own entry, whose bytes are already consumed.
        if (!ReadLevelBlock(body, block))
            break;
        if (!SlotInRows(slot))
            continue;
        player->SetUnitLevelBlock(slot, block);
        SetFeatureState(21, 0);
    }
}

// Code 1 sends whole tables, code 2 a single level within a table already held. Other codes do
// nothing.
void PlayerDataHandlers::OnTalentTables(Packet& packet)
{
    PacketReader& body = packet.body;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t code = PacketCodec::ReadByte(body);
    if (code == 1)
    {
        const uint8_t count = PacketCodec::ReadByte(body);
        for (int32_t table = 0; table < count; ++table)
        {
            if (body.Remaining() < kTalentTableBytes)
                break;
            System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(kTalentTableBytes);
            for (int32_t i = 0; i < kTalentTableBytes; ++i)
                bytes->At(i) = PacketCodec::ReadByte(body);
            // Tables beyond the kept number are still read but dropped, and only the first of them
            // logs. With 5 kept and 7 sent, tables 0 to 4 are stored, table 5 warns and table 6
            // passes silently.
            if (table < PlayerDataMgr::kTalentTableCount)
                player->SetTalentTable(table, bytes);
            else if (table == PlayerDataMgr::kTalentTableCount)
                NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                    ("Player talents: " + std::to_string(count) + " tables sent, 5 kept.").c_str()));
        }
    }
    else if (code == 2)
    {
        const uint8_t table = PacketCodec::ReadByte(body);
        const uint8_t position = PacketCodec::ReadByte(body);
        const uint8_t value = PacketCodec::ReadByte(body);
        System::ArrayOf<uint8_t>* levels = player->GetTalentTable(table);
        // A null table is tested before its length is asked for.
        if (levels == nullptr || position >= levels->GetLength())
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("Player talents: table " + std::to_string(table) + " position " + std::to_string(position) +
                 " lies outside the tables; skipped.")
                    .c_str()));
            return;
        }
        // The position in the message counts from 0, while SetTalentLevel is given a number from
        // 1: position 0 becomes 1. The bounds check above therefore uses the position before the
        // addition.
        player->SetTalentLevel(table, position + 1, value);
        player->RefreshUnit(0);
    }
}

// Counter 35 can also arrive through OnCounter, as a 32-bit value; this message carries 16 bits
// and is the one that runs the tree points listener.
void PlayerDataHandlers::OnCounter35(Packet& packet)
{
    PlayerDataMgr::get_Instance()->SetCounter(35, PacketCodec::ReadUInt16(packet.body));
    if (s_TreePointsListener != nullptr)
        s_TreePointsListener();
}

// Binds the handlers to their ids within one group. An id must be paired with the handler that
// reads its layout, since the body carries no field types to check against.
void PlayerDataHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 10, &OnMainLevel);
    NetClient::RegisterHandler(kGroup, 11, &OnLevelBlocks);
    NetClient::RegisterHandler(kGroup, 35, &OnTalentTables);
    NetClient::RegisterHandler(kGroup, 60, &OnCounter35);
    NetClient::RegisterHandler(kGroup, 1, &OnUnitRows);
    NetClient::RegisterHandler(kGroup, 2, &OnUnitRow);
    NetClient::RegisterHandler(kGroup, 3, &OnUnitRowChange);
    NetClient::RegisterHandler(kGroup, 12, &OnFormations);
    NetClient::RegisterHandler(kGroup, 100, &OnCounter84);
    NetClient::RegisterHandler(kGroup, 101, &OnCounter);
    NetClient::RegisterHandler(kGroup, 102, &OnFlagByte);
    NetClient::RegisterHandler(kGroup, 103, &OnFlag);
    NetClient::RegisterHandler(kGroup, 104, &OnEntry);
    NetClient::RegisterHandler(kGroup, 105, &OnEntryCleared);
    NetClient::RegisterHandler(kGroup, 110, &OnWatchRequest);
    NetClient::RegisterHandler(kGroup, 133, &OnTexts);
    NetClient::RegisterHandler(kGroup, 134, &OnName);
}
