#include "game/framework/GameFrameworkClasses.h"

#include "game/framework/ChannelConfig.h"
#include "game/framework/Lz4ChunkStream.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameFrameworkClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<ChannelConfig, System::Object>(game, "", "ChannelConfig");
    Runtime::RegisterClass<Lz4ChunkStream, System::IO::Stream>(game, "", "Lz4ChunkStream");
}
