// ChannelConfig: the configuration object of this build (distribution channel, server
// environment and platform): fixed texts and numbers that the game constants copy once. This
// build is the iOS build of the shipped variant; every value is a text of the program, nothing
// is read from files. Created once by BuildConfig::GetCurrent; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ChannelConfig final : public System::Object
{
public:
    System::String* get_Text1() const;
    System::String* get_PlatformFolder() const;
    System::String* get_ServerHost() const;
    System::String* get_EnvironmentPath() const;
    System::String* get_ServerListKey() const;
    // 3 desktop, 2 iOS, 1 Android; this build is the iOS one.
    int32_t get_PlatformNumber() const;
    System::String* get_DownloadPageUrl() const;

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfig>& builder);
};
