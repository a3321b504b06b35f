/*
 * Holds which build the game runs as and answers the texts that depend on it. BuildConfig keeps
 * the kind, environment, flags and platform as shared static state; Select turns the kind into one
 * of three long-lived config objects, which callers get from GetCurrent. The getters read that
 * static state at each call, so a changed platform or flag shows in the next answer without a new
 * object. ChannelConfig supplies the defaults, and the variants replace the texts that differ.
 */
#include "game/framework/BuildConfig.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/ContentSettings.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// One handle per variant, in the order A, B, C; 0 means not made yet. The handles keep the objects
// alive.
uint32_t s_VariantHandles[3] = {0, 0, 0};
// A plain pointer to one of the objects held by the handles above, so it needs no handle of its
// own. Null until a kind has been selected.
ChannelConfigBase* s_Current = nullptr;

// A fixed text of the build, made once and kept alive for the process.
System::String* BuildText(System::String*& slot, const char* text)
{
    // The handle is not stored, so the text is never released; the slot makes sure this happens
    // once per text.
    if (slot == nullptr)
    {
        slot = System::String::NewUtf8(text);
        Runtime::GCHandle::New(slot);
    }
    return slot;
}

// Each use expands to its own lambda with its own static slot. One slot shared by several texts
// would return whichever text was made first. The same literal used in two places makes two string
// objects, so compare these texts by content and not by pointer.
#define NUVRA_BUILD_TEXT(text)                                                                                         \
    [] {                                                                                                               \
        static System::String* s_Text;                                                                                 \
        return BuildText(s_Text, text);                                                                                \
    }()

bool IsKnownPlatform(int32_t platform)
{
    return platform == BuildConfig::kPlatformDesktop || platform == BuildConfig::kPlatformIos ||
           platform == BuildConfig::kPlatformAndroid;
}

// Only reports: the callers go on and return their usual text for an unknown platform.
void LogUnknownPlatform(const char* text)
{
    NuvraEngine::Debug::LogError(System::String::NewUtf8(text));
}

bool InEditor()
{
    return NuvraEngine::Application::get_isEditor();
}

// Makes a variant on first use and returns the same object afterwards. Slot and type must stay
// paired as in Select: a slot shared by two types would return the object of whichever was made
// first.
template <class T>
ChannelConfigBase* Variant(int slot)
{
    auto* variant = static_cast<ChannelConfigBase*>(Runtime::GCHandle::GetTarget(s_VariantHandles[slot]));
    if (variant == nullptr)
    {
        variant = Runtime::New<T>();
        s_VariantHandles[slot] = Runtime::GCHandle::New(variant);
    }
    return variant;
}

// The texts of the variants' Text1: S on desktop and Android, on iOS S' with flag 4 (A and B)
// or S'' (C and A/B without flag 4).
System::String* VariantServiceText(bool followsFlag4, const char* unknownPlatformLog)
{
    const int32_t platform = BuildConfig::GetPlatform();
    // On iOS, A and B get "service/ios-store" with flag 4 and "service/ios" without it; C passes
    // false and gets "service/ios" either way.
    if (platform == BuildConfig::kPlatformIos)
        return followsFlag4 && BuildConfig::HasFlag(4) ? NUVRA_BUILD_TEXT("service/ios-store")
                                                       : NUVRA_BUILD_TEXT("service/ios");
    if (!IsKnownPlatform(platform))
        LogUnknownPlatform(unknownPlatformLog);
    return NUVRA_BUILD_TEXT("service/main");
}

System::String* EmptyText()
{
    return NUVRA_BUILD_TEXT("");
}

// On iOS, one store text with flag 4 and another without; elsewhere empty.
System::String* StoreTextByFlag4()
{
    if (BuildConfig::GetPlatform() != BuildConfig::kPlatformIos)
        return EmptyText();
    return BuildConfig::HasFlag(4) ? NUVRA_BUILD_TEXT("store-b") : NUVRA_BUILD_TEXT("store-a");
}
} // namespace

// ---- BuildConfig

void BuildConfig::ApplyDefaults()
{
    // Cleared first, so flags from an earlier setup do not mix with the two added below.
    ClearFlags();
    // Kind 2 makes Select choose ChannelConfigB, and environment 3 gives the server list key
    // "1001".
    s_Kind = 2;
    s_Environment = 3;
    AddFlag2();
    AddFlag4();
    s_Platform = kPlatformIos;
}

void BuildConfig::Init()
{
    // The defaults come before Select, which needs the kind they set. They replace whatever kind,
    // environment, flags and platform were there.
    ApplyDefaults();
    Select(s_Kind);
    s_Initialised = true;
}

void BuildConfig::Reset()
{
    s_Kind = 0;
    s_Environment = 0;
    s_Flags = 1;
    s_Platform = kPlatformAndroid;
    s_Initialised = false;
    // The variants stay in their handles, so selecting a kind again after a reset returns the same
    // object as before.
    s_Current = nullptr;
}

void BuildConfig::AddFlags(System::ArrayOf<int32_t>* flagList)
{
    if (flagList == nullptr)
        return;
    // The numbers are bit masks, not bit positions, and are added to what is set: flags 1 with a
    // list of 2 and 4 become 7, and an entry of 3 would set both 1 and 2.
    for (int32_t flag : *flagList)
        s_Flags |= flag;
}

void BuildConfig::Configure(int32_t kind, int32_t environment, System::ArrayOf<int32_t>* flagList, int32_t platform)
{
    s_Kind = kind;
    s_Environment = environment;
    s_Platform = platform;
    // AddFlags only adds, so the clearing is what makes the given list replace the old flags. A
    // null list leaves them as ClearFlags set them.
    ClearFlags();
    AddFlags(flagList);
    Select(kind);
}

void BuildConfig::Select(int32_t kind)
{
    // Kinds 1, 2 and 4 choose A, B and C. Kind 3 and unknown kinds keep the object chosen before,
    // which is null if there was none.
    switch (kind)
    {
    case 1: s_Current = Variant<ChannelConfigA>(0); break;
    case 2: s_Current = Variant<ChannelConfigB>(1); break;
    case 4: s_Current = Variant<ChannelConfigC>(2); break;
    case 3: break;
    default:
        // The game's log writes nothing in this build; the line is only made.
        (void)(std::string("Unknown build kind: ") + std::to_string(kind));
        break;
    }
}

ChannelConfigBase* BuildConfig::GetCurrent()
{
    // Sets up the defaults on first use, and again after Reset, so callers need no start-up call
    // of their own.
    if (!s_Initialised)
        Init();
    return s_Current;
}

ChannelConfigBase* BuildConfig::PeekCurrent()
{
    // Unlike GetCurrent this never starts the set-up, so callers must expect null before a
    // selection and after Reset.
    return s_Current;
}

// ---- ChannelConfigBase

int32_t ChannelConfigBase::get_PlatformNumber()
{
    // An unknown platform gives 0 and, unlike in get_Text1, logs nothing.
    switch (BuildConfig::GetPlatform())
    {
    case BuildConfig::kPlatformDesktop: return 3;
    case BuildConfig::kPlatformIos: return 2;
    case BuildConfig::kPlatformAndroid: return 1;
    default: return 0;
    }
}

System::String* ChannelConfigBase::get_StoreText()
{
    return EmptyText();
}

System::String* ChannelConfigBase::get_ExtraText()
{
    return EmptyText();
}

System::String* ChannelConfigBase::ToString()
{
    // The getters run on the actual variant and read the current state: B on Android in
    // environment 2 reads "platform 1 key 1002" and ends in "b".
    const std::string text = "channel " + std::to_string(get_ChannelNumber()) + " platform " +
                             std::to_string(get_PlatformNumber()) + " key " + System::String::ToUtf8(get_ServerListKey()) +
                             " review " + std::to_string(get_ReviewNumber()) + " " +
                             System::String::ToUtf8(get_Text13());
    return System::String::NewUtf8(text.c_str());
}

void ChannelConfigBase::RegisterClass(Runtime::ClassBuilder<ChannelConfigBase>&) {}

// ---- ChannelConfig: the defaults

System::String* ChannelConfig::get_Text1()
{
    // The platform decides only whether an error is logged; the text is the same for all of them.
    if (!IsKnownPlatform(BuildConfig::GetPlatform()))
        LogUnknownPlatform("No service page for this platform.");
    return NUVRA_BUILD_TEXT("service/default");
}

System::String* ChannelConfig::get_Text2()
{
    return NUVRA_BUILD_TEXT("channel-default");
}

System::String* ChannelConfig::get_Text3()
{
    return NUVRA_BUILD_TEXT("https://www.nuvra-game.com/");
}

System::String* ChannelConfig::get_PlatformFolder()
{
    // Tested before the platform, so the editor gets no platform folder whatever platform the
    // build is set to.
    if (InEditor())
        return EmptyText();
    switch (BuildConfig::GetPlatform())
    {
    case BuildConfig::kPlatformDesktop: return NUVRA_BUILD_TEXT("Desktop");
    case BuildConfig::kPlatformIos: return NUVRA_BUILD_TEXT("iOS");
    case BuildConfig::kPlatformAndroid: return NUVRA_BUILD_TEXT("Android");
    default: return EmptyText();
    }
}

System::String* ChannelConfig::get_Text5()
{
    return NUVRA_BUILD_TEXT("zh-CN");
}

System::String* ChannelConfig::get_Text6()
{
    return NUVRA_BUILD_TEXT("CNY");
}

System::String* ChannelConfig::get_ServerHost()
{
    // Made anew at each call, so a change of serverHost takes effect; a cached build text would
    // keep the first host.
    return System::String::NewUtf8(ContentSettings::serverHost.c_str());
}

System::String* ChannelConfig::get_EnvironmentPath()
{
    // Any environment but 3 and 2 falls to "1003", including the 0 that Reset leaves.
    switch (BuildConfig::GetEnvironment())
    {
    case 3: return NUVRA_BUILD_TEXT("release");
    case 2: return NUVRA_BUILD_TEXT("1002");
    default: return NUVRA_BUILD_TEXT("1003");
    }
}

System::String* ChannelConfig::get_ServerListKey()
{
    // The numbers match get_EnvironmentPath for all environments except 3, which has the path
    // "release" but the key "1001"; the two are not interchangeable.
    switch (BuildConfig::GetEnvironment())
    {
    case 3: return NUVRA_BUILD_TEXT("1001");
    case 2: return NUVRA_BUILD_TEXT("1002");
    default: return NUVRA_BUILD_TEXT("1003");
    }
}

System::String* ChannelConfig::get_DownloadPageUrl()
{
    return NUVRA_BUILD_TEXT("https://www.nuvra-game.com/download");
}

System::String* ChannelConfig::get_Text11()
{
    // Goes through the getter, so a class that replaces only get_Text3 changes this text as well.
    return get_Text3();
}

System::String* ChannelConfig::get_Text12()
{
    return NUVRA_BUILD_TEXT("common-t");
}

System::String* ChannelConfig::get_Text13()
{
    return NUVRA_BUILD_TEXT("default");
}

void ChannelConfig::RegisterClass(Runtime::ClassBuilder<ChannelConfig>&) {}

// ---- ChannelVariant: what the variants share

System::String* ChannelVariant::get_Text2()
{
    return NUVRA_BUILD_TEXT("channel-store");
}

System::String* ChannelVariant::get_EnvironmentPath()
{
    // Differs from ChannelConfig only in environment 3: "store" instead of "release".
    switch (BuildConfig::GetEnvironment())
    {
    case 3: return NUVRA_BUILD_TEXT("store");
    case 2: return NUVRA_BUILD_TEXT("1002");
    default: return NUVRA_BUILD_TEXT("1003");
    }
}

System::String* ChannelVariant::get_Text11()
{
    // A fixed text, so a variant's own get_Text3 does not carry over to this one as it does in
    // ChannelConfig.
    return NUVRA_BUILD_TEXT("https://service.nuvra-game.com/");
}

void ChannelVariant::RegisterClass(Runtime::ClassBuilder<ChannelVariant>&) {}

// ---- ChannelConfigA

System::String* ChannelConfigA::get_Text1()
{
    return VariantServiceText(true, "No service page for this platform (A).");
}

System::String* ChannelConfigA::get_Text3()
{
    return NUVRA_BUILD_TEXT("https://a.nuvra-game.com/download");
}

System::String* ChannelConfigA::get_PlatformFolder()
{
    if (InEditor())
        return EmptyText();
    switch (BuildConfig::GetPlatform())
    {
    case BuildConfig::kPlatformDesktop: return NUVRA_BUILD_TEXT("Desktop");
    // Flag 1 chooses between two folders per mobile platform: on iOS, "iOS_A" with it and "iOS_B"
    // without. Desktop ignores the flag.
    case BuildConfig::kPlatformIos: return BuildConfig::HasFlag(1) ? NUVRA_BUILD_TEXT("iOS_A") : NUVRA_BUILD_TEXT("iOS_B");
    case BuildConfig::kPlatformAndroid:
        return BuildConfig::HasFlag(1) ? NUVRA_BUILD_TEXT("Android_A") : NUVRA_BUILD_TEXT("Android_B");
    default: return EmptyText();
    }
}

System::String* ChannelConfigA::get_Text12()
{
    return NUVRA_BUILD_TEXT("a-twelve");
}

System::String* ChannelConfigA::get_Text13()
{
    return NUVRA_BUILD_TEXT("a");
}

System::String* ChannelConfigA::get_StoreText()
{
    // Depends on the platform alone; flag 4 changes B's store text but not this one.
    return BuildConfig::GetPlatform() == BuildConfig::kPlatformIos ? NUVRA_BUILD_TEXT("store-a") : EmptyText();
}

void ChannelConfigA::RegisterClass(Runtime::ClassBuilder<ChannelConfigA>&) {}

// ---- ChannelConfigB

System::String* ChannelConfigB::get_Text1()
{
    return VariantServiceText(true, "No service page for this platform (A).");
}

System::String* ChannelConfigB::get_Text3()
{
    return NUVRA_BUILD_TEXT("https://b.nuvra-game.com/download");
}

System::String* ChannelConfigB::get_PlatformFolder()
{
    if (InEditor())
        return EmptyText();
    switch (BuildConfig::GetPlatform())
    {
    case BuildConfig::kPlatformDesktop: return NUVRA_BUILD_TEXT("Desktop");
    // With flag 1 the names are the plain ones of ChannelConfig; without it they are "iOS_B" and
    // "Android_B", the same folders that A uses without the flag.
    case BuildConfig::kPlatformIos: return BuildConfig::HasFlag(1) ? NUVRA_BUILD_TEXT("iOS") : NUVRA_BUILD_TEXT("iOS_B");
    case BuildConfig::kPlatformAndroid:
        return BuildConfig::HasFlag(1) ? NUVRA_BUILD_TEXT("Android") : NUVRA_BUILD_TEXT("Android_B");
    default: return EmptyText();
    }
}

System::String* ChannelConfigB::get_Text12()
{
    return NUVRA_BUILD_TEXT("common-u");
}

System::String* ChannelConfigB::get_Text13()
{
    return NUVRA_BUILD_TEXT("b");
}

System::String* ChannelConfigB::get_StoreText()
{
    return StoreTextByFlag4();
}

void ChannelConfigB::RegisterClass(Runtime::ClassBuilder<ChannelConfigB>&) {}

// ---- ChannelConfigC

System::String* ChannelConfigC::get_Text1()
{
    // False keeps flag 4 out of the choice, so C's iOS text is the same with and without it.
    return VariantServiceText(false, "No service page for this platform (C).");
}

System::String* ChannelConfigC::get_Text3()
{
    return NUVRA_BUILD_TEXT("https://a.nuvra-game.com/download");
}

System::String* ChannelConfigC::get_Text12()
{
    // The class name is needed: it calls the default's version directly, while a plain
    // get_Text12() would call this method again without end.
    return ChannelConfig::get_Text12();
}

System::String* ChannelConfigC::get_Text13()
{
    return NUVRA_BUILD_TEXT("c");
}

System::String* ChannelConfigC::get_StoreText()
{
    return EmptyText();
}

System::String* ChannelConfigC::get_ExtraText()
{
    // C gives the text chosen by flag 4 here, where B gives it as its store text; a caller reading
    // only get_StoreText does not see it for C.
    return StoreTextByFlag4();
}

void ChannelConfigC::RegisterClass(Runtime::ClassBuilder<ChannelConfigC>&) {}

#undef NUVRA_BUILD_TEXT
