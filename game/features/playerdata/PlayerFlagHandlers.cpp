/*
 * Decodes the bodies of the progress messages, stores what they carry through the player data
 * singleton, and only then tells the windows or listeners, so those see the new values. Register
 * ties the subtypes to static handlers, and the two notices share one handler that drops its byte.
 * Outside code is reached through function pointers kept in file-level statics; while they are
 * null the data still changes and the step is skipped.
 */
#include "game/features/playerdata/PlayerFlagHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"

namespace
{
constexpr int32_t kFlagState = 14;
void (*s_FlagListener)(uint8_t, uint16_t) = nullptr;
PlayerFlagHandlers::StageWindowSteps s_StageSteps{};

void RunStageStep(void (*step)())
{
    if (step != nullptr)
        step();
}
} // namespace

void PlayerFlagHandlers::SetStageWindowSteps(const StageWindowSteps& steps)
{
    // Replaces all steps at once: a step left null in the new set switches off the one installed
    // before.
    s_StageSteps = steps;
}

void PlayerFlagHandlers::SetFlagChangeListener(void (*listener)(uint8_t, uint16_t))
{
    s_FlagListener = listener;
}

void PlayerFlagHandlers::OnFlagBit(Packet& packet)
{
    PacketReader& body = packet.body;
    // Read only to move the position on to the op byte.
    PacketCodec::ReadUInt32(body);
    const uint8_t op = PacketCodec::ReadByte(body);
    const uint16_t bit = PacketCodec::ReadUInt16(body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetProgressBit(op, bit);
    // Runs for every op, so the bit has to be stored before it.
    player->RefreshStageStars();
    if (op == 1)
        FeatureStateMgr::get_Instance()->SetFeatureState(kFlagState, bit);
    if (s_FlagListener != nullptr)
        s_FlagListener(op, bit);
}

void PlayerFlagHandlers::OnFlagBlocks(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    PacketReader block{};
    // Raw pointer reads follow, so 1024 bytes must both remain in the reader and fit in the array:
    // position 10 in an array of 1030 bytes needs 1034 and is refused.
    if (!PacketCodec::ReadCompressed(packet.body, block) || block.data == nullptr || block.position < 0 ||
        block.Remaining() < 2 * kBlockBytes || block.position + 2 * kBlockBytes > block.data->GetLength())
        return;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t* bytes = block.data->Data() + block.position;
    player->LoadNibbleBytes(bytes, kBlockBytes);
    // The second half starts at offset 512: j = 0 takes bytes[512], j = 511 takes bytes[1023].
    for (int32_t j = 0; j < kBlockBytes; ++j)
        player->SetProgressByte(j, bytes[kBlockBytes + j]);
    player->ComputeStageStars();
}

void PlayerFlagHandlers::OnProgressByte(Packet& packet)
{
    // Read into locals because C++ leaves the evaluation order of call arguments open, and the
    // index comes first in the body.
    const uint16_t index = PacketCodec::ReadUInt16(packet.body);
    const uint8_t value = PacketCodec::ReadByte(packet.body);
    PlayerDataMgr::get_Instance()->SetNibbleByte(index, value);
    RunStageStep(s_StageSteps.afterProgressByte);
}

void PlayerFlagHandlers::OnRefreshNotice(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void PlayerFlagHandlers::OnChestReply(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        RunStageStep(s_StageSteps.chestClaimed);
}

void PlayerFlagHandlers::OnStageDetailReply(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) == 1)
        RunStageStep(s_StageSteps.detailRefresh);
}

void PlayerFlagHandlers::OnBoards(Packet& packet)
{
    // The op byte must be consumed first, as the row reader goes on from the same body.
    if (PacketCodec::ReadByte(packet.body) == 1)
        BoardListHandlers::ReadRowsA(packet);
}

void PlayerFlagHandlers::OnPurchaseOffer(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    // Returns before SetOffer, so the offer kept earlier stays.
    if (kind == 0)
        return;
    const uint32_t price = PacketCodec::ReadUInt32(body);
    const uint8_t used = PacketCodec::ReadByte(body);
    const uint8_t limit = PacketCodec::ReadByte(body);
    PurchaseOfferMgr* offers = PurchaseOfferMgr::get_Instance();
    offers->SetOffer(kind, price, used, limit);
    // With limit 3, price 50: used 3 shows the limit offer; used 2 with 40 owned shows the
    // shortage, with exactly 50 the confirmation.
    if (used == limit)
        offers->ShowLimitOffer();
    else if (PlayerDataMgr::get_Instance()->GetResourceAmount(kind) < price)
        ShowNotEnough(0, kind);
    else
        offers->ShowConfirm();
}

void PlayerFlagHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnFlagBit);
    NetClient::RegisterHandler(kGroup, 2, &OnFlagBlocks);
    NetClient::RegisterHandler(kGroup, 3, &OnProgressByte);
    NetClient::RegisterHandler(kGroup, 4, &OnChestReply);
    NetClient::RegisterHandler(kGroup, 5, &OnRefreshNotice);
    NetClient::RegisterHandler(kGroup, 6, &OnBoards);
    NetClient::RegisterHandler(kGroup, 7, &OnPurchaseOffer);
    NetClient::RegisterHandler(kGroup, 8, &OnStageDetailReply);
    NetClient::RegisterHandler(kGroup, 9, &OnRefreshNotice);
}
