#include "game/features/upgrade/CharacterNodeMgr.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <cstring>

namespace
{
void HandleLevels(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnLevelsReply(packet);
}

void HandleUpgrade(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnUpgradeReply(packet);
}

void HandleSwitch(Packet& packet)
{
    CharacterNodeMgr::get_Instance()->OnSwitchReply(packet);
}

void ShowNodeMessage(System::String* text)
{
    TextUtil::ShowTip(TextUtil::kTipStyle, text);
}
} // namespace

void CharacterNodeMgr::Reset()
{
    levelsLoaded = false;
    levelsRequested = false;
    loadedRowIndex = 0;
    selectedIndex = 0;
    std::memset(slotLevels, 0, sizeof(slotLevels));
}

uint8_t CharacterNodeMgr::GetSlotLevel(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 1;
    return slotLevels[slot] > 1 ? slotLevels[slot] : 1;
}

void CharacterNodeMgr::RequestLevels()
{
    if (levelsLoaded)
        return;
    levelsRequested = true;
    NetClient::Send(kGroup, kLevelsSubtype, false);
}

void CharacterNodeMgr::OnLevelsReply(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const uint8_t count = PacketCodec::ReadByte(body);
    int32_t read = 0;
    for (; read < count && body.Remaining() >= 2; ++read)
    {
        const uint8_t slot = PacketCodec::ReadByte(body);
        const uint8_t level = PacketCodec::ReadByte(body);
        if (slot < kSlotCount)
            slotLevels[slot] = level;
    }
    // A reply cut inside its pairs is not the whole table: a later request asks again.
    if (read == count && levelsRequested)
    {
        levelsLoaded = true;
        levelsRequested = false;
    }
}

void CharacterNodeMgr::OnUpgradeReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result != kSucceeded)
        ShowUpgradeError(result);
}

void CharacterNodeMgr::OnSwitchReply(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result != kSucceeded)
        ShowResultMessage(result);
}

void CharacterNodeMgr::ShowUpgradeError(uint8_t code)
{
    if (code == 14)
        ShowNodeMessage(TextUtil::GetText(kLevelTooLowText));
    else
        ShowNodeMessage(System::String::NewUtf8(CodeText(code).c_str()));
}

void CharacterNodeMgr::ShowResultMessage(uint8_t code)
{
    if (code == 2)
        ShowNodeMessage(System::String::NewUtf8(NoSuchNodeText()));
    else if (code == 4)
        ShowNodeMessage(System::String::NewUtf8(NoSuchSlotText()));
    else
        ShowNodeMessage(System::String::NewUtf8(CodeText(code).c_str()));
}

void CharacterNodeMgr::RegisterHandlers()
{
    RegisterCharacterNodeClasses();
    NetClient::RegisterHandler(kGroup, kUpgradeSubtype, &HandleUpgrade);
    NetClient::RegisterHandler(kGroup, kSwitchSubtype, &HandleSwitch);
    NetClient::RegisterHandler(kGroup, kLevelsSubtype, &HandleLevels);
}

void CharacterNodeMgr::RegisterClass(Runtime::ClassBuilder<CharacterNodeMgr>& builder)
{
    builder.Field("levelsLoaded", &CharacterNodeMgr::levelsLoaded);
    builder.Field("levelsRequested", &CharacterNodeMgr::levelsRequested);
    builder.Field("loadedRowIndex", &CharacterNodeMgr::loadedRowIndex);
    builder.Field("selectedIndex", &CharacterNodeMgr::selectedIndex);
}

void RegisterCharacterNodeClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CharacterNodeMgr, System::Object>(game, "", "CharacterNodeMgr");
}
