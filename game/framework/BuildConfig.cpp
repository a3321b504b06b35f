#include "game/framework/BuildConfig.h"

#include "game/framework/ChannelConfig.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
ChannelConfig* s_CurrentConfig = nullptr;

// A fixed text of the build, kept alive for the process.
System::String* BuildText(System::String*& slot, const char* text)
{
    if (slot == nullptr)
    {
        slot = System::String::NewUtf8(text);
        Runtime::GCHandle::New(slot);
    }
    return slot;
}
} // namespace

ChannelConfig* BuildConfig::GetCurrent()
{
    if (s_CurrentConfig == nullptr)
    {
        s_CurrentConfig = Runtime::New<ChannelConfig>();
        Runtime::GCHandle::New(s_CurrentConfig);
    }
    return s_CurrentConfig;
}

System::String* ChannelConfig::get_Text1() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "service/ios");
}

System::String* ChannelConfig::get_PlatformFolder() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "iOS");
}

System::String* ChannelConfig::get_ServerHost() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "127.0.0.1");
}

System::String* ChannelConfig::get_EnvironmentPath() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "release");
}

System::String* ChannelConfig::get_ServerListKey() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "1001");
}

int32_t ChannelConfig::get_PlatformNumber() const
{
    return 2;
}

System::String* ChannelConfig::get_DownloadPageUrl() const
{
    static System::String* s_Text;
    return BuildText(s_Text, "");
}

void ChannelConfig::RegisterClass(Runtime::ClassBuilder<ChannelConfig>& builder) {}
