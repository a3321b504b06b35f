/*
 * Keeps the tier table and the flag mask the server sends, and reports the player's place in the
 * table to a callback. RequestTiers either delivers at once from the stored table or sends the
 * request and leaves the callback for OnTiers. Both message handlers are static and pass the
 * packet body on to the singleton.
 */
#include "game/features/progress/TierTableMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

namespace
{
// One key byte and four value bytes, as OnTiers reads them; a change to either read must change
// this size.
constexpr int32_t kTierEntryBytes = 5;
}

void TierTableMgr::RequestTiers(TierCallback* callback)
{
    if (tiers != nullptr)
    {
        // Answered from the table without being stored, so this callback does not hear later
        // replies.
        Deliver(callback);
        return;
    }
    if (!requested)
    {
        requested = true;
        NetClient::Send(kTierGroup, kTierSubtype, true);
    }
    // Stored even when it is null, which then silences the reply.
    tierCallback = callback;
}

int32_t TierTableMgr::ValueAt(int32_t index) const
{
    // Entries the reply did not carry read as no value, as a tier past the last one does.
    if (tiers == nullptr || index < 0 || index >= tiers->GetLength())
        return -1;
    return static_cast<int32_t>(tiers->At(index).value);
}

void TierTableMgr::Deliver(TierCallback* callback) const
{
    if (callback == nullptr)
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t tier = player->GetTier();
    const int32_t points = player->GetTierPoints();
    // A tier of 20 or more gives -1 even if the reply carried more entries.
    const int32_t current = tier < kTierCount ? ValueAt(tier) : -1;
    callback->Invoke(tier, points, current, ValueAt(kLastTier));
}

void TierTableMgr::OnTiers(PacketReader& body)
{
    // A count of 20 with 52 bytes behind it gives 10 entries, so the loop stays inside the body.
    const int32_t count = std::min<int32_t>(PacketCodec::ReadByte(body), body.Remaining() / kTierEntryBytes);
    auto* entries = System::ArrayOf<TierTableEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        entries->At(i).key = PacketCodec::ReadByte(body);
        entries->At(i).value = PacketCodec::ReadUInt32(body);
    }
    // Set before Deliver, because ValueAt reads the values from this member.
    tiers = entries;
    Deliver(tierCallback);
}

void TierTableMgr::OnFlagMask(PacketReader& body)
{
    flagMask = PacketCodec::ReadUInt16(body);
}

bool TierTableMgr::IsFlagNumberSet(int32_t number) const
{
    // Number 5 tests bit 4. The range test comes first, as a shift by a negative amount is
    // undefined.
    return number >= 1 && number <= 16 && (flagMask >> (number - 1) & 1u) != 0;
}

void TierTableMgr::OnTierMessage(Packet& packet)
{
    get_Instance()->OnTiers(packet.body);
}

void TierTableMgr::OnFlagMaskMessage(Packet& packet)
{
    get_Instance()->OnFlagMask(packet.body);
}

void TierTableMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kTierGroup, kTierSubtype, &OnTierMessage);
    NetClient::RegisterHandler(kMaskGroup, kMaskSubtype, &OnFlagMaskMessage);
}

TierTableMgr::Table26* TierTableMgr::GetTable26()
{
    if (table26 == nullptr)
        table26 = Runtime::New<Table26>();
    return table26;
}

TierTableMgr::Table26* TierTableMgr::LoadTable26()
{
    Table26* records = Window80Mgr::get_Instance()->GetEntries(kTable26, 0);
    // The list is replaced, so a pointer taken earlier from GetTable26 keeps showing the old
    // records.
    table26 = records != nullptr ? records : Runtime::New<Table26>();
    return table26;
}

FeatureListRow TierTableMgr::GetTable26At(int32_t position)
{
    Table26* records = GetTable26();
    return position >= 0 && position < records->GetCount() ? (*records)[position] : FeatureListRow{};
}

void TierTableMgr::RegisterClass(Runtime::ClassBuilder<TierTableMgr>& builder)
{
    builder.Field("tiers", &TierTableMgr::tiers);
    builder.Field("requested", &TierTableMgr::requested);
    builder.Field("tierCallback", &TierTableMgr::tierCallback);
    builder.Field("flagMask", &TierTableMgr::flagMask);
    builder.Field("table26", &TierTableMgr::table26);
}
