/*
 * Unpacks the bodies of five group-15 messages and hands what they carry to a tip, a window or a
 * manager, keeping no state of its own. Register ties each handler to its message number in
 * NetClient.
 */
#include "game/windows/activities/Group15Handlers.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/windows/boards/BoardListMgrB.h"
#include "game/windows/guild/GuildMgr.h"
#include "game/windows/players/Window138.h"

#include <cstdint>

namespace
{
constexpr uint8_t kGroup15 = 15;

// The code byte, or false (nothing read) for an empty body.
bool ReadCode(Packet& packet, uint8_t& code)
{
    if (packet.body.Remaining() < 1)
        return false;
    code = PacketCodec::ReadByte(packet.body);
    return true;
}

void ShowGroup15Tip(uint32_t text)
{
    TextUtil::ShowTip(Group15Handlers::kTipStyle, TextUtil::GetText(text));
}
} // namespace

void Group15Handlers::OnCodeOnly(Packet&)
{
    // The body is left unread, since clearing the flag does not depend on its code.
    NetClient::SetStateFlag(0);
}

void Group15Handlers::OnBoardResultB(Packet& packet)
{
    NetClient::SetStateFlag(0);
    uint8_t code = 0;
    // The sum covers the byte, UInt16 and two UInt32 that follow the code, 11 bytes. Testing them
    // together up front means OnResult never gets a partly read result.
    if (!ReadCode(packet, code) || code != 1 || packet.body.Remaining() < 1 + 2 + 4 + 4)
        return;
    // Each value goes into its own local to keep the wire order; reads placed inside the call's
    // argument list would run in an unspecified order.
    const uint8_t a = PacketCodec::ReadByte(packet.body);
    const uint16_t b = PacketCodec::ReadUInt16(packet.body);
    const uint32_t c = PacketCodec::ReadUInt32(packet.body);
    const uint32_t d = PacketCodec::ReadUInt32(packet.body);
    BoardListMgrB::get_Instance()->OnResult(a, b, c, d);
    ShowGroup15Tip(kBoardResultText);
}

void Group15Handlers::OnRequestCode(Packet& packet)
{
    static constexpr uint32_t kTexts[] = {980032, 980033, 980034};
    NetClient::SetStateFlag(0);
    uint8_t code = 0;
    // The range test keeps the index inside the three texts: code 2 gives index 0 (980032), code 4
    // gives index 2 (980034).
    if (ReadCode(packet, code) && code >= 2 && code <= 4)
        ShowGroup15Tip(kTexts[code - 2]);
}

void Group15Handlers::OnWindow138Switch(Packet& packet)
{
    uint8_t flag = 0;
    if (!ReadCode(packet, flag) || flag > 1 || !UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    Window138* window = nullptr;
    if (ui->IsWindowVisible(Window138::kWindowId) && ui->TryGetWindow<Window138>(Window138::kWindowId, window))
        window->SetSwitch(flag == 1);
}

void Group15Handlers::OnGuildOption(Packet& packet)
{
    uint8_t value = 0;
    // Any value but 1 passes false, so 2 counts as off here, while the window 138 switch ignores
    // it. An empty body changes nothing.
    if (ReadCode(packet, value))
        GuildMgr::get_Instance()->SetServerFlag(value == 1);
}

void Group15Handlers::Register()
{
    NetClient::RegisterHandler(kGroup15, 13, &OnCodeOnly);
    NetClient::RegisterHandler(kGroup15, 22, &OnBoardResultB);
    NetClient::RegisterHandler(kGroup15, 23, &OnRequestCode);
    NetClient::RegisterHandler(kGroup15, 27, &OnWindow138Switch);
    NetClient::RegisterHandler(kGroup15, 28, &OnGuildOption);
}
