/*
 * Sends the draw requests of the pools one at a time and keeps the draw counters. The busy flag is
 * what holds a second draw back: RequestDraw sets it, and it stays set until ClearBusy runs or a
 * priced draw is refused.
 */
#include "game/windows/shop/DrawPoolMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/paid/PaidActionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

int32_t DrawPoolMgr::DrawsToNextTen(int32_t n)
{
    if (n == 0)
        return 10;
    if (n < 0 || n > 100)
        return 0;
    // 1 gives 9 and 19 gives 1; a full ten starts the next one, so 10 and 100 give 10.
    return 10 - n % 10;
}

void DrawPoolMgr::RequestDraw(uint8_t pool, uint8_t mode)
{
    // Stored before the busy test, so it is the last mode asked for, whether or not it was sent.
    lastDrawMode = mode;
    if (busy)
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kBusyText));
        return;
    }
    busy = true;
    PacketCodec::WriteByte(pool);
    PacketCodec::WriteByte(mode);
    if (mode <= 1)
    {
        // No callback is passed on this path, so the code that handles the reply has to call
        // ClearBusy.
        NetClient::Send(kGroup, kDrawSubtype, true);
        return;
    }
    // Takes the two bytes just written out of the message being built, so that they travel as the
    // priced action's payload.
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(System::Delegate::Of<&DrawPoolMgr::OnDrawPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    paid->PerformWithData(PaidKindForMode(mode), PacketCodec::GetDetached(), done, 0);
    // Refused before sending (no entry, too little owned): the callback was not kept, nothing
    // waits.
    if (!paid->IsPerformCallback(done))
        busy = false;
}

void DrawPoolMgr::OnDrawPerformed(bool, int32_t)
{
    // Both arguments are ignored: a failed draw must free the next one too.
    ClearBusy();
}

void DrawPoolMgr::RequestCounterVars(uint8_t mode)
{
    auto* callback = static_cast<PairVarCallback*>(System::Delegate::Of<&DrawPoolMgr::OnCounterVars>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(mode == 2 || mode == 3 ? 117 : 2, callback);
}

void DrawPoolMgr::OnCounterVars(bool ok, PairVarEntries* entries)
{
    if (!ok || entries == nullptr)
        return;
    PairVarEntry entry{};
    // Each counter is written only when its entry is found, so a reply to a request for one
    // variable leaves the other counter alone.
    if (entries->TryGetValue(2, entry))
        counterA = entry;
    if (entries->TryGetValue(117, entry))
        counterB = entry;
}

void DrawPoolMgr::SendUsePoolTicket(int32_t pool, uint16_t count)
{
    PacketCodec::WriteUInt16(PoolTicketId(pool));
    PacketCodec::WriteUInt16(count);
    NetClient::Send(kGroup, kUseSubtype, true);
}

uint32_t DrawPoolMgr::GetButtonTextId()
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (!player->IsFlagSet(74))
        return 20091;
    return player->IsFlagSet(75) ? 38155 : 20092;
}

void DrawPoolMgr::RegisterClass(Runtime::ClassBuilder<DrawPoolMgr>& builder)
{
    builder.Field("busy", &DrawPoolMgr::busy);
    builder.Field("lastDrawMode", &DrawPoolMgr::lastDrawMode);
}
