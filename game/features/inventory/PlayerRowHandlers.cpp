/*
 * Applies the packets that change the player's item rows and a small byte table. Each handler
 * reads its fields in the order they lie in the packet, so the order of the reads is part of the
 * format. Row changes are written to PlayerDataMgr before listeners hear of them through Tell, so
 * a listener finds the new data in place; RowIndexMgr keeps the views of the rows in step.
 * Register connects the handlers to the network client, and the hooks and listeners are plain
 * function pointers shared by the whole process.
 */
#include "game/features/inventory/PlayerRowHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/inventory/RowIndexMgr.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Kinds of a one-row packet; any other kind changes no row.
constexpr uint8_t kPut = 1;
constexpr uint8_t kRemove = 2;
constexpr uint8_t kNotify = 1;
constexpr int32_t kNewRowState = 5;
constexpr int32_t kBonusState = 17;

// While null, the formation value is read from PlayerDataMgr.
int32_t (*s_FormationValueSource)() = nullptr;
// While null, a changed formation value goes unannounced.
void (*s_FormationValueAnnouncer)(int32_t, int32_t) = nullptr;
using RowListener = void (*)(PlayerRowHandlers::RowChange, uint16_t, uint16_t);
RowListener s_RowListener = nullptr;
// The features that follow the rows besides the bag (few: one slot each).
constexpr int32_t kMaxAddedListeners = 4;
RowListener s_AddedListeners[kMaxAddedListeners] = {};

// The game's announcement of a changed formation value: the value change floats over window 9.
void AnnounceFormationValue(int32_t before, int32_t after)
{
    FloatTextMgr::get_Instance()->ShowValueChange(before, after);
    FloatTextMgr::OpenWindow9();
}

// The single listener is called first, then the added ones in slot order. The last argument is the
// second key of an exchange or the field kind from OnRowField; otherwise it is 0.
void Tell(PlayerRowHandlers::RowChange change, uint16_t key, uint16_t other = 0)
{
    if (s_RowListener != nullptr)
        s_RowListener(change, key, other);
    for (RowListener listener : s_AddedListeners)
        if (listener != nullptr)
            listener(change, key, other);
}

// With 200 rows, keys 0 to 199 pass, while 200 is logged and refused.
bool KeyInRows(uint16_t key)
{
    const int32_t rows = PlayerDataMgr::get_Instance()->GetItemRowCount();
    if (key < rows)
        return true;
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("Player rows: key " + std::to_string(key) + " lies outside the " + std::to_string(rows) + " rows; skipped.")
            .c_str()));
    return false;
}

void StoreRow(uint16_t key, const PlayerRowRecord& row)
{
    if (KeyInRows(key))
        PlayerDataMgr::get_Instance()->SetItemRow(key, row);
}

int32_t FormationValueSum()
{
    return s_FormationValueSource == nullptr ? PlayerDataMgr::get_Instance()->GetFormationPower()
                                             : s_FormationValueSource();
}
} // namespace

void PlayerRowHandlers::SetFormationValueSource(int32_t (*source)())
{
    s_FormationValueSource = source;
}

void PlayerRowHandlers::SetFormationValueAnnouncer(void (*announce)(int32_t, int32_t))
{
    s_FormationValueAnnouncer = announce;
}

void PlayerRowHandlers::SetRowListener(void (*listener)(RowChange, uint16_t, uint16_t))
{
    s_RowListener = listener;
}

void PlayerRowHandlers::AddRowListener(void (*listener)(RowChange, uint16_t, uint16_t))
{
    if (listener == nullptr)
        return;
    // Slots fill from the front and are never cleared, so no duplicate can lie behind the first
    // null one. Adding a listener twice keeps one entry; a fifth different one is logged and not
    // stored.
    for (RowListener& slot : s_AddedListeners)
    {
        if (slot == listener)
            return;
        if (slot == nullptr)
        {
            slot = listener;
            return;
        }
    }
    NuvraEngine::Debug::LogError(System::String::NewUtf8("Player rows: no room for another row listener."));
}

void PlayerRowHandlers::OnAllRows(Packet& packet)
{
    PacketReader& body = packet.body;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(PacketCodec::ReadUInt16(body));
    const uint16_t count = PacketCodec::ReadUInt16(body);
    PlayerRowRecord row{};
    for (int32_t i = 0; i < count; ++i)
    {
        const uint16_t key = PacketCodec::ReadUInt16(body);
        // The row's bytes are read before its key is checked, so a key out of range is skipped
        // without shifting the rows after it.
        if (row.Read(body))
            StoreRow(key, row);
    }
    RowIndexMgr* views = RowIndexMgr::get_Instance();
    // Runs after the loop so that the rows are stored before the views are built; the flag keeps
    // later packets from rebuilding them here.
    if (!views->IsBuilt())
    {
        views->Rebuild(0);
        views->SetBuilt(true);
    }
    Tell(RowChange::AllRows, 0);
}

void PlayerRowHandlers::OnOneRow(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint16_t key = PacketCodec::ReadUInt16(body);
    const uint8_t notify = PacketCodec::ReadByte(body);
    PlayerRowRecord row{};
    RowIndexMgr* views = RowIndexMgr::get_Instance();
    // Only a put carries a row, so the kind is tested before anything more is read. A removal
    // needs just the key.
    if (kind == kPut && row.Read(body) && KeyInRows(key))
    {
        PlayerDataMgr::get_Instance()->SetItemRow(key, row);
        views->MarkNew(key);
        views->UpdateRow(row, key);
        Tell(RowChange::Put, key);
    }
    else if (kind == kRemove && KeyInRows(key))
    {
        PlayerDataMgr::get_Instance()->ResetItemRow(key);
        views->RemoveRow(key);
        Tell(RowChange::Removed, key);
    }
    // The notice is decided apart from the kind, after the row change, so listeners hear of Put or
    // Removed before Notified.
    if (notify != kNotify)
        return;
    Tell(RowChange::Notified, key);
    FeatureStateMgr::get_Instance()->SetFeatureState(kNewRowState, row.id);
    views->Refresh(0);
}

void PlayerRowHandlers::OnRowsExchanged(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint16_t keyA = PacketCodec::ReadUInt16(body);
    const uint16_t keyB = PacketCodec::ReadUInt16(body);
    // Both keys are checked before anything is written, so an exchange happens whole or not at
    // all.
    if (!KeyInRows(keyA) || !KeyInRows(keyB))
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Both rows are copied first, because the first write replaces the row at keyA. With keys 3
    // and 7, row 3 ends up with the old row 7 and row 7 with the old row 3.
    const PlayerRowRecord rowA = player->GetItemRowAt(keyA);
    const PlayerRowRecord rowB = player->GetItemRowAt(keyB);
    player->SetItemRow(keyA, rowB);
    player->SetItemRow(keyB, rowA);
    RowIndexMgr* views = RowIndexMgr::get_Instance();
    views->UpdateRow(rowB, keyA);
    views->UpdateRow(rowA, keyB);
    Tell(RowChange::Exchanged, keyA, keyB);
}

void PlayerRowHandlers::OnRowField(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint16_t key = PacketCodec::ReadUInt16(body);
    const uint8_t notify = PacketCodec::ReadByte(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    RowIndexMgr* views = RowIndexMgr::get_Instance();
    if (kind >= 1 && kind <= 5 && KeyInRows(key))
    {
        // Works on a copy of the whole row: the kind picks which part is read from the packet, and
        // the other parts go back unchanged.
        PlayerRowRecord row = player->GetItemRowAt(key);
        // Has to be taken before the row is stored, or the comparison below would see the new
        // value twice. Only kind 5 is compared.
        const int32_t before = kind == 5 ? FormationValueSum() : 0;
        switch (kind)
        {
        case 1:
            row.byteA = PacketCodec::ReadByte(body);
            break;
        case 2:
            row.byteD = PacketCodec::ReadByte(body);
            break;
        // The one kind with two fields: the byte comes first, then the 16-bit number.
        case 3:
            row.byteD = PacketCodec::ReadByte(body);
            row.pair[1] = PacketCodec::ReadUInt16(body);
            break;
        case 4:
            row.pair[0] = PacketCodec::ReadUInt16(body);
            break;
        default:
            row.byteE = PacketCodec::ReadByte(body);
            break;
        }
        player->SetItemRow(key, row);
        if (kind != 4)
            views->UpdateRow(row, key);
        if (kind == 2)
            FeatureStateMgr::get_Instance()->SetFeatureState(kBonusState, row.byteD);
        if (kind >= 2)
            player->RefreshRowEffects();
        Tell(RowChange::Field, key, kind);
        if (kind == 5)
        {
            // Read after the row is stored and its effects are refreshed. A change from 1200 to
            // 1250 is announced with both numbers; an equal value stays silent.
            const int32_t after = FormationValueSum();
            if (after != before && s_FormationValueAnnouncer != nullptr)
                s_FormationValueAnnouncer(before, after);
        }
    }
    // Stands outside the block above, so a packet whose kind or key was refused can still refresh
    // the views and notify the listeners.
    if (notify == kNotify)
    {
        views->Refresh(0);
        Tell(RowChange::Notified, key, kind);
    }
}

void PlayerRowHandlers::OnByteBlock(Packet& packet)
{
    PacketReader& body = packet.body;
    // A block shorter than the table is ignored whole, so the table is not loaded from part of
    // one.
    if (body.Remaining() < PlayerDataMgr::kSmallTableSize || body.data == nullptr)
        return;
    PlayerDataMgr::get_Instance()->LoadSmallTable(body.data->Data(), body.length, body.position);
    // The load gets the raw buffer and a start position, so the reader is moved past the block
    // here.
    body.position += PlayerDataMgr::kSmallTableSize;
}

void PlayerRowHandlers::OnBlockByte(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t index = PacketCodec::ReadByte(body);
    const uint8_t value = PacketCodec::ReadByte(body);
    // The packet counts entries from 1: index 1 stores entry 0, and index 0 stores nothing.
    if (index != 0)
        PlayerDataMgr::get_Instance()->StoreSmallTableByte(index - 1, value);
}

void PlayerRowHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnAllRows);
    NetClient::RegisterHandler(kGroup, 2, &OnOneRow);
    NetClient::RegisterHandler(kGroup, 8, &OnRowsExchanged);
    NetClient::RegisterHandler(kGroup, 9, &OnRowField);
    NetClient::RegisterHandler(kGroup, 61, &OnByteBlock);
    NetClient::RegisterHandler(kGroup, 62, &OnBlockByte);
    // Replaces any announcer set earlier, so a different one has to be set after Register.
    SetFormationValueAnnouncer(&AnnounceFormationValue);
}
