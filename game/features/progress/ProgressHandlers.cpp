/*
 * Handles the two progress replies, passing each complete 15/101 to the listener, then the feature
 * state, then the progress list. Register must run before either reply can be handled.
 */
#include "game/features/progress/ProgressHandlers.h"

#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/progress/ProgressListMgr.h"

namespace
{
constexpr uint8_t kProgressGroup = 15;
constexpr int32_t kProgressBodySize = 1 + 2 + 2 + 4;
constexpr int32_t kProgressReportKind = 10;
} // namespace

void ProgressHandlers::OnProgress(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    // The size is checked once for all four fields, 9 bytes, so no read below runs past the body.
    if (body.Remaining() < kProgressBodySize)
        return;
    const uint8_t a = PacketCodec::ReadByte(body);
    const uint16_t b = PacketCodec::ReadUInt16(body);
    const uint16_t c = PacketCodec::ReadUInt16(body);
    const uint32_t d = PacketCodec::ReadUInt32(body);
    if (s_ValueListener != nullptr)
        s_ValueListener(a, b, c, d);
    // The watcher of window 34 comes with that window.
    if (a == 2 && b == 18)
        FeatureStateMgr::get_Instance()->SetFeatureState(kProgressReportKind, c);
    // c serves as the id here, even after the branch above used it as a report value: a 2, b 18, c
    // 300, d 5 reports 300 and then sets value 300 to 5.
    ProgressListMgr::get_Instance()->SetValue(c, d);
}

void ProgressHandlers::OnProgressAck(Packet&)
{
    NetClient::SetStateFlag(0);
}

void ProgressHandlers::Register()
{
    NetClient::RegisterHandler(kProgressGroup, 101, &OnProgress);
    NetClient::RegisterHandler(kProgressGroup, 103, &OnProgressAck);
}
