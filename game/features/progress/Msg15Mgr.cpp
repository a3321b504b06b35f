/*
 * Writes the kind byte, then the id, and sends both as 15/101.
 */
#include "game/features/progress/Msg15Mgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"

void Msg15Mgr::RequestInfo(uint8_t kind, uint16_t id)
{
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteUInt16(id);
    NetClient::Send(kGroup, kInfoSubtype, false);
}
