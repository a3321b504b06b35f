/*
 * Reads the small server notices of three message groups and passes on the two that matter: the
 * view mode goes to the step chain and the activity page, the short bytes to the player's data.
 * The other handlers only step through their fields and change nothing. No handler checks the
 * body's length.
 */
#include "game/features/servernotices/ServerNoticeHandlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
constexpr uint8_t kViewGroup = 11;
constexpr uint8_t kNoticeGroup = 99;
constexpr uint8_t kDetailGroup = 254;
// The activity page the server opens after the view mode.
constexpr int32_t kServerActivityKind = 50;
} // namespace

void ServerNoticeHandlers::OnViewMode(Packet& packet)
{
    // The step chain reads its mode (a body without the mode byte leaves the mode as it is).
    StepChainMgr::OnModeMessage(packet);
    // Comes after the mode message, so the step chain has handled its mode before the page opens.
    ActivityPageMgr::get_Instance()->OpenActivityFromServer(kServerActivityKind);
}

void ServerNoticeHandlers::OnShortBytes(Packet& packet)
{
    // A new array is filled completely and then handed over, so a short body gives zeros at the
    // end rather than a mix with earlier bytes.
    auto* bytes = System::ArrayOf<uint8_t>::New(PlayerDataMgr::kShortByteCount);
    for (int32_t i = 0; i < PlayerDataMgr::kShortByteCount; ++i)
        bytes->At(i) = PacketCodec::ReadByte(packet.body);
    PlayerDataMgr::get_Instance()->SetShortBytes(bytes);
}

void ServerNoticeHandlers::OnNotice99(Packet& packet)
{
    // Kinds other than 1 end here with the rest of the body unread.
    if (PacketCodec::ReadByte(packet.body) != 1)
        return;
    PacketCodec::ReadUInt32(packet.body);
    PacketCodec::ReadUInt32(packet.body);
    // The text's length varies, so the two values behind it can only be reached by reading it.
    PacketCodec::ReadString(packet.body);
    PacketCodec::ReadUInt32(packet.body);
    PacketCodec::ReadUInt32(packet.body);
}

void ServerNoticeHandlers::OnNotice99Byte(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void ServerNoticeHandlers::OnNotice254(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void ServerNoticeHandlers::OnDetail(Packet& packet)
{
    // Result 1 carries window 15's detail record; without that window nothing shows it.
    PacketCodec::ReadByte(packet.body);
}

void ServerNoticeHandlers::Register()
{
    NetClient::RegisterHandler(kViewGroup, 1, &OnViewMode);
    NetClient::RegisterHandler(kViewGroup, 2, &OnShortBytes);
    NetClient::RegisterHandler(kNoticeGroup, 1, &OnNotice99);
    NetClient::RegisterHandler(kNoticeGroup, 2, &OnNotice99Byte);
    NetClient::RegisterHandler(kDetailGroup, 1, &OnNotice254);
    NetClient::RegisterHandler(kDetailGroup, 10, &OnDetail);
}
