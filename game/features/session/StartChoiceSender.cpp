/*
 * Writes the choice as one signed byte into the outgoing packet and then sends it; the write has
 * to come before Send.
 */
#include "game/features/session/StartChoiceSender.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"

namespace
{
void SendStartChoice(int32_t choice)
{
    PacketCodec::WriteSByte(choice);
    NetClient::Send(StartChoiceSender::kGroup, StartChoiceSender::kSubtype, true);
}
} // namespace

void StartChoiceSender::SendChoice2()
{
    SendStartChoice(2);
}

void StartChoiceSender::SendChoice1()
{
    SendStartChoice(1);
}

void StartChoiceSender::SendChoice0()
{
    SendStartChoice(0);
}
