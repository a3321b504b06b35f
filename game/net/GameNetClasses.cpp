#include "game/net/GameNetClasses.h"

#include "game/net/ConnectCallback.h"
#include "game/net/FieldLengthAttribute.h"
#include "game/net/Packet.h"
#include "game/net/PacketReader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameNetClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FieldLengthAttribute, System::Attribute>(game, "", "FieldLengthAttribute");
    Runtime::RegisterValueType<PacketReader>(game, "", "PacketReader");
    Runtime::RegisterValueType<Packet>(game, "", "Packet");
    Runtime::RegisterClass<ConnectCallback, System::MulticastDelegate>(game, "", "ConnectCallback");
}
