/*
 * Holds the table of character slots, fills it from the server's list message and answers queries
 * about it. RequestSlots asks for the list; when a list message arrives, OnSlotList hands it to
 * ReadSlots, which rewrites the whole table. The queries reflect the last list read, or empty
 * slots before the first one and after Reset. RegisterHandlers has to run before a list can reach
 * the manager.
 */
#include "game/windows/characterslots/CharacterSlotMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
constexpr int32_t kFirstCosts[] = {10, 50, 150, 300, 1000};
constexpr int32_t kSecondCosts[] = {1000, 5000, 15000, 30000, 100000};
// The value of each tier position, rising with the position.
constexpr uint8_t kTierValues[] = {1, 2, 3, 4, 5, 6};

void OnSlotList(Packet& packet)
{
    CharacterSlotMgr::get_Instance()->ReadSlots(packet);
}
} // namespace

void CharacterSlotMgr::Reset()
{
    for (CharacterSlot& slot : Slots)
        slot = CharacterSlot{};
    // The selection is static, so it outlives the slot records and needs its own reset.
    s_SelectedIndex = -1;
    FilledCount = 0;
    RequestMode = 0;
    StatusA = 0;
    StatusB = 0;
}

int32_t CharacterSlotMgr::GetFirstCost(int32_t tier)
{
    // The range test keeps the lookup inside the five entries: tier 4 gives 1000, tier 5 gives 0.
    return tier >= 0 && tier < 5 ? kFirstCosts[tier] : 0;
}

int32_t CharacterSlotMgr::GetSecondCost(int32_t tier)
{
    return tier >= 0 && tier < 5 ? kSecondCosts[tier] : 0;
}

uint8_t CharacterSlotMgr::GetTierValue(int32_t position)
{
    // Clamped at both ends: position -3 gives 1, position 9 gives 6.
    return kTierValues[position < 0 ? 0 : position > 5 ? 5 : position];
}

CharacterSlot CharacterSlotMgr::GetSlot(int32_t index) const
{
    if (index < 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Character slots: a negative slot index was asked for."));
        return CharacterSlot{};
    }
    if (index >= kSlotCount)
        Runtime::ThrowIndexOutOfRange();
    // Returned by value, so a caller's changes do not reach the table.
    return Slots[index];
}

bool CharacterSlotMgr::AnyWaiting() const
{
    for (const CharacterSlot& slot : Slots)
        if (slot.State == 2 && slot.CharacterId != 0 && slot.Claimed == 0)
            return true;
    return false;
}

int32_t CharacterSlotMgr::FirstFilledIndex() const
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (Slots[i].CharacterId != 0)
            return i;
    // 0 means either that slot 0 is filled or that no slot is.
    return 0;
}

void CharacterSlotMgr::RequestSlots()
{
    NetClient::Send(kGroup, kListSubtype, true);
}

void CharacterSlotMgr::RequestClaim(uint8_t index)
{
    RequestMode = kClaimMode;
    // The body byte is written before Send, which takes only the message's group and subtype.
    PacketCodec::WriteByte(index);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void CharacterSlotMgr::RequestExchange(uint8_t index)
{
    RequestMode = kExchangeMode;
    PacketCodec::WriteByte(index);
    NetClient::Send(kGroup, kExchangeSubtype, true);
}

void CharacterSlotMgr::ReadSlots(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t open = PacketCodec::ReadByte(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        Slots[i] = CharacterSlot{};
        // With open = 3, slots 0 to 2 get state 2, slot 3 gets 1 and the rest 0; with 10 or more
        // all ten get 2.
        Slots[i].State = i < open ? 2 : i == open ? 1 : 0;
    }
    uint8_t read = 0;
    // Each info is 5 bytes with its index; a count past the bytes stops at the last whole one.
    for (; read < count && body.Remaining() >= 5; ++read)
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        const uint16_t id = PacketCodec::ReadUInt16(body);
        const uint8_t claimed = PacketCodec::ReadByte(body);
        const uint8_t last = PacketCodec::ReadByte(body);
        // Tested only after all five bytes are read, so the next info starts at the right place. A
        // skipped info still counts in FilledCount.
        if (index >= kSlotCount)
            continue;
        Slots[index].CharacterId = id;
        Slots[index].Claimed = claimed;
        Slots[index].InfoByte = last;
    }
    FilledCount = read;
    ReopenFlag = PacketCodec::ReadByte(body);
}

void CharacterSlotMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kListSubtype, &OnSlotList);
}
