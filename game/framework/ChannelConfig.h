// The configuration objects of the build: the texts and numbers that depend on the distribution
// variant, the server environment, the option flags and the target platform held by BuildConfig.
// They keep no state of their own: every answer is a fixed text of the program chosen by
// BuildConfig's current values, read when asked. ChannelConfigBase declares the members;
// ChannelConfig gives the defaults; ChannelConfigA, ChannelConfigB and ChannelConfigC are the
// three variants (kinds 1, 2 and 4), through ChannelVariant, which holds what the three share.
// ServerHost comes from ContentSettings::serverHost. Texts
// are collected strings kept for the process. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ChannelConfigBase : public System::Object
{
public:
    // A service-page text; logs an error on a platform other than 5, 9 and 13.
    virtual System::String* get_Text1() = 0;
    virtual System::String* get_Text2() = 0;
    virtual System::String* get_Text3() = 0;
    // The content folder of the platform; empty in the editor.
    virtual System::String* get_PlatformFolder() = 0;
    virtual System::String* get_Text5() = 0;
    virtual System::String* get_Text6() = 0;
    virtual System::String* get_ServerHost() = 0;
    virtual System::String* get_EnvironmentPath() = 0;
    // A decimal number: the login sends it as a 32-bit integer; the server list is keyed by it.
    virtual System::String* get_ServerListKey() = 0;
    virtual System::String* get_DownloadPageUrl() = 0;
    virtual System::String* get_Text11() = 0;
    virtual System::String* get_Text12() = 0;
    virtual System::String* get_Text13() = 0;

    // 3 desktop (5), 2 iOS (9), 1 Android (13), 0 for any other platform.
    int32_t get_PlatformNumber();
    // The channel number the game constants copy (ChannelConfig 1; variants 1, 20, 16).
    virtual int32_t get_ChannelNumber() = 0;
    // The review stage the game constants copy (0 unless a variant says otherwise).
    virtual int32_t get_ReviewNumber() { return 0; }
    // The store text and the extra text the game constants copy (empty unless a variant says
    // otherwise).
    virtual System::String* get_StoreText();
    virtual System::String* get_ExtraText();
    // Whether the service entry shows (false unless a variant says otherwise).
    virtual bool get_ShowsServiceEntry() { return false; }

    // "channel <ChannelNumber> platform <PlatformNumber> key <ServerListKey> review
    // <ReviewNumber> <Text13>".
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfigBase>& builder);
};

class ChannelConfig : public ChannelConfigBase
{
public:
    System::String* get_Text1() override;
    System::String* get_Text2() override;
    System::String* get_Text3() override;
    System::String* get_PlatformFolder() override;
    System::String* get_Text5() override;
    System::String* get_Text6() override;
    System::String* get_ServerHost() override;
    System::String* get_EnvironmentPath() override;
    System::String* get_ServerListKey() override;
    System::String* get_DownloadPageUrl() override;
    System::String* get_Text11() override;
    System::String* get_Text12() override;
    System::String* get_Text13() override;
    int32_t get_ChannelNumber() override { return 1; }

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfig>& builder);
};

// What the three variants share: their channel text, environment paths, download page (their
// Text3) and service address.
class ChannelVariant : public ChannelConfig
{
public:
    System::String* get_Text2() override;
    System::String* get_EnvironmentPath() override;
    System::String* get_DownloadPageUrl() override { return get_Text3(); }
    System::String* get_Text11() override;

    static void RegisterClass(Runtime::ClassBuilder<ChannelVariant>& builder);
};

class ChannelConfigA : public ChannelVariant
{
public:
    System::String* get_Text1() override;
    System::String* get_Text3() override;
    System::String* get_PlatformFolder() override;
    System::String* get_Text12() override;
    System::String* get_Text13() override;
    int32_t get_ChannelNumber() override { return 1; }
    System::String* get_StoreText() override;

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfigA>& builder);
};

class ChannelConfigB : public ChannelVariant
{
public:
    System::String* get_Text1() override;
    System::String* get_Text3() override;
    System::String* get_PlatformFolder() override;
    System::String* get_Text12() override;
    System::String* get_Text13() override;
    int32_t get_ChannelNumber() override { return 20; }
    System::String* get_StoreText() override;

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfigB>& builder);
};

class ChannelConfigC : public ChannelVariant
{
public:
    System::String* get_Text1() override;
    System::String* get_Text3() override;
    System::String* get_Text12() override;
    System::String* get_Text13() override;
    int32_t get_ChannelNumber() override { return 16; }
    int32_t get_ReviewNumber() override { return 1; }
    bool get_ShowsServiceEntry() override { return true; }
    System::String* get_StoreText() override;
    System::String* get_ExtraText() override;

    static void RegisterClass(Runtime::ClassBuilder<ChannelConfigC>& builder);
};
