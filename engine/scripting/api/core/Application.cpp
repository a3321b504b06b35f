// Application's actions and facts, SystemInfo, iOS.Device and Profiler.
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace NuvraEngine
{
namespace
{
// Each object pairs a C++ signature with the managed signature in its text, and the two must be
// changed together. Boolean parameters and results are declared as int32_t and converted in the
// wrappers below.
InternalCall<void()> s_ApplicationQuit{"NuvraEngine.Application::Quit()"};
InternalCall<int32_t()> s_ApplicationIsPlaying{"NuvraEngine.Application::get_isPlaying()"};
InternalCall<int32_t()> s_ApplicationIsEditor{"NuvraEngine.Application::get_isEditor()"};
InternalCall<int32_t()> s_ApplicationPlatform{"NuvraEngine.Application::get_platform()"};
InternalCall<void(System::String*, int32_t)> s_ApplicationCaptureScreenshot{
    "NuvraEngine.Application::CaptureScreenshot(System.String,System.Int32)"};
InternalCall<System::String*()> s_ApplicationDataPath{"NuvraEngine.Application::get_dataPath()"};
InternalCall<System::String*()> s_ApplicationStreamingAssetsPath{"NuvraEngine.Application::get_streamingAssetsPath()"};
InternalCall<System::String*()> s_ApplicationPersistentDataPath{"NuvraEngine.Application::get_persistentDataPath()"};
InternalCall<System::String*()> s_ApplicationAbsoluteURL{"NuvraEngine.Application::get_absoluteURL()"};
InternalCall<void(System::String*)> s_ApplicationOpenURL{"NuvraEngine.Application::OpenURL(System.String)"};
InternalCall<void(int32_t)> s_ApplicationSetTargetFrameRate{"NuvraEngine.Application::set_targetFrameRate(System.Int32)"};
InternalCall<void(System::String*)> s_ApplicationExternalCall{
    "NuvraEngine.Application::Internal_ExternalCall(System.String)"};

// The device, profiler and system queries follow the same pattern; those without parameters are
// plain reads that are not cached here.
InternalCall<void(System::String*)> s_DeviceSetNoBackupFlag{"NuvraEngine.iOS.Device::SetNoBackupFlag(System.String)"};
InternalCall<System::String*()> s_DeviceAdvertisingIdentifier{"NuvraEngine.iOS.Device::GetAdvertisingIdentifier()"};
InternalCall<int32_t()> s_DeviceTrackingEnabled{"NuvraEngine.iOS.Device::get_advertisingTrackingEnabled()"};
InternalCall<uint32_t()> s_ProfilerReservedMemory{"NuvraEngine.Profiler::GetTotalReservedMemory()"};
InternalCall<System::String*()> s_SystemInfoOperatingSystem{"NuvraEngine.SystemInfo::get_operatingSystem()"};
InternalCall<System::String*()> s_SystemInfoProcessorType{"NuvraEngine.SystemInfo::get_processorType()"};
InternalCall<int32_t()> s_SystemInfoProcessorCount{"NuvraEngine.SystemInfo::get_processorCount()"};
InternalCall<int32_t()> s_SystemInfoSystemMemorySize{"NuvraEngine.SystemInfo::get_systemMemorySize()"};
InternalCall<int32_t()> s_SystemInfoGraphicsMemorySize{"NuvraEngine.SystemInfo::get_graphicsMemorySize()"};
InternalCall<System::String*()> s_SystemInfoGraphicsDeviceName{"NuvraEngine.SystemInfo::get_graphicsDeviceName()"};
InternalCall<System::String*()> s_SystemInfoGraphicsDeviceVendor{"NuvraEngine.SystemInfo::get_graphicsDeviceVendor()"};
InternalCall<int32_t()> s_SystemInfoGraphicsDeviceID{"NuvraEngine.SystemInfo::get_graphicsDeviceID()"};
InternalCall<int32_t()> s_SystemInfoGraphicsDeviceVendorID{"NuvraEngine.SystemInfo::get_graphicsDeviceVendorID()"};
InternalCall<System::String*()> s_SystemInfoGraphicsDeviceVersion{"NuvraEngine.SystemInfo::get_graphicsDeviceVersion()"};
InternalCall<int32_t()> s_SystemInfoGraphicsShaderLevel{"NuvraEngine.SystemInfo::get_graphicsShaderLevel()"};
InternalCall<int32_t()> s_SystemInfoSupportsShadows{"NuvraEngine.SystemInfo::get_supportsShadows()"};
InternalCall<int32_t()> s_SystemInfoSupportsRenderTextures{"NuvraEngine.SystemInfo::get_supportsRenderTextures()"};
InternalCall<int32_t()> s_SystemInfoSupportsRenderToCubemap{"NuvraEngine.SystemInfo::get_supportsRenderToCubemap()"};
InternalCall<int32_t()> s_SystemInfoSupportsImageEffects{"NuvraEngine.SystemInfo::get_supportsImageEffects()"};
InternalCall<int32_t()> s_SystemInfoSupports3DTextures{"NuvraEngine.SystemInfo::get_supports3DTextures()"};
InternalCall<int32_t()> s_SystemInfoSupportsComputeShaders{"NuvraEngine.SystemInfo::get_supportsComputeShaders()"};
InternalCall<int32_t()> s_SystemInfoSupportsInstancing{"NuvraEngine.SystemInfo::get_supportsInstancing()"};
InternalCall<int32_t()> s_SystemInfoSupportsSparseTextures{"NuvraEngine.SystemInfo::get_supportsSparseTextures()"};
InternalCall<int32_t()> s_SystemInfoSupportedRenderTargetCount{"NuvraEngine.SystemInfo::get_supportedRenderTargetCount()"};
InternalCall<int32_t()> s_SystemInfoSupportsStencil{"NuvraEngine.SystemInfo::get_supportsStencil()"};
InternalCall<int32_t()> s_SystemInfoNpotSupport{"NuvraEngine.SystemInfo::get_npotSupport()"};
InternalCall<System::String*()> s_SystemInfoDeviceUniqueIdentifier{"NuvraEngine.SystemInfo::get_deviceUniqueIdentifier()"};
InternalCall<System::String*()> s_SystemInfoDeviceName{"NuvraEngine.SystemInfo::get_deviceName()"};
InternalCall<System::String*()> s_SystemInfoDeviceModel{"NuvraEngine.SystemInfo::get_deviceModel()"};
InternalCall<int32_t()> s_SystemInfoSupportsAccelerometer{"NuvraEngine.SystemInfo::get_supportsAccelerometer()"};
InternalCall<int32_t()> s_SystemInfoSupportsLocationService{"NuvraEngine.SystemInfo::get_supportsLocationService()"};
InternalCall<int32_t()> s_SystemInfoDeviceType{"NuvraEngine.SystemInfo::get_deviceType()"};
InternalCall<int32_t()> s_SystemInfoMaxTextureSize{"NuvraEngine.SystemInfo::get_maxTextureSize()"};
// Shared by the argument list of a call and the elements of an array literal, so both are joined
// the same way, without a space.
const char kScriptArgumentSeparator[] = ",";

// Replaces every occurrence in place, from left to right. The searched text must not be empty: an
// empty string matches everywhere, and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. With a\b and one backslash doubled, the match is at 1 and the
    // next search starts at 3, on the b.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A script string literal: backslashes, quotes and line breaks escaped, NUL and the two
// Unicode line separators removed.
std::string StringLiteral(std::string text)
{
    // Backslashes must go first, because the later steps add backslashes of their own. The text
    // a"b becomes a\"b; with the order reversed it would become a\\"b, and the quote would end the
    // literal early.
    ReplaceAll(text, "\\", "\\\\");
    ReplaceAll(text, "\"", "\\\"");
    // A raw line break may not stand inside a quoted script literal, so it is written as a
    // backslash and a letter.
    ReplaceAll(text, "\n", "\\n");
    ReplaceAll(text, "\r", "\\r");
    // Built with a count because a plain "\0" would convert to an empty string, which ReplaceAll
    // cannot take.
    ReplaceAll(text, std::string(1, '\0'), "");
    // Older JavaScript treats these two characters as line ends, which would break the literal.
    // The match needs narrow literals encoded as UTF-8, the encoding of the text that ToUtf8
    // delivers.
    ReplaceAll(text, "\u2028", "");
    ReplaceAll(text, "\u2029", "");
    // The enclosing quotes are added last, so the escaping above does not touch them.
    return "\"" + text + "\"";
}

// Turns one boxed argument into script source by testing its runtime type in order: null, string,
// listed number types, character, array, then anything else as quoted text. It calls itself for
// array elements.
std::string ScriptLiteral(System::Object* value)
{
    // Has to come first, since the later branches call methods on the value.
    if (value == nullptr)
        return "null";
    if (System::String* text = Runtime::As<System::String>(value))
        return StringLiteral(System::String::ToUtf8(text));
    const Runtime::Class* klass = value->GetClass();
    // The classes are compared for identity, so just these seven types are written as bare
    // numbers. Other types, such as a boxed bool or uint64, fall through to the last line and are
    // written as quoted text.
    if (klass == Runtime::ClassOf<int16_t>() || klass == Runtime::ClassOf<int32_t>() ||
        klass == Runtime::ClassOf<int64_t>() || klass == Runtime::ClassOf<uint16_t>() ||
        klass == Runtime::ClassOf<uint32_t>() || klass == Runtime::ClassOf<float>() ||
        klass == Runtime::ClassOf<double>())
        return System::String::ToUtf8(System::Number::FormatBoxed(value, nullptr));
    if (klass == Runtime::ClassOf<char16_t>())
    {
        // A character becomes a string of length one, since the script side has no character type.
        // The letter x gives "x", while a double quote is wrapped in single quotes so that it does
        // not close its own literal.
        const std::string character = System::String::ToUtf8(value->ToString());
        return character == "\"" ? "'\"'" : "\"" + character + "\"";
    }
    if (System::Array* list = Runtime::As<System::Array>(value))
    {
        // An object array holding 1, the string a and null becomes new Array(1,"a",null); an empty
        // one becomes new Array().
        std::string text = "new Array(";
        auto* elements = static_cast<System::ArrayOf<System::Object*>*>(list);
        for (int32_t i = 0; i < elements->GetLength(); ++i)
        {
            if (i > 0)
                text += kScriptArgumentSeparator;
            // The recursion lets an array inside an array come out as a nested new Array(...).
            text += ScriptLiteral(elements->At(i));
        }
        return text + ")";
    }
    // Whatever ToString answers is escaped like a string, so quotes or line breaks in it stay
    // inside the literal.
    return StringLiteral(System::String::ToUtf8(value->ToString()));
}
} // namespace

// Stays null until a script sets it; InvokeAdvertisingIdentifierCallback then has nothing to run.
AdvertisingIdentifierCallback* Application::advertisingIdentifierCallback = nullptr;

void Application::Quit()
{
    s_ApplicationQuit();
}
// The engine answers an integer, and any value other than 0 is true; the other bool getters here
// convert in the same way.
bool Application::get_isPlaying()
{
    return s_ApplicationIsPlaying() != 0;
}
bool Application::get_isEditor()
{
    return s_ApplicationIsEditor() != 0;
}
int32_t Application::get_platform()
{
    return s_ApplicationPlatform();
}
// Asks the engine for the platform code on each call and compares it with a fixed list. Code 11
// gives true and code 12 gives false.
bool Application::get_isMobilePlatform()
{
    switch (get_platform())
    {
    case 8:
    case 11:
    case 21:
    case 22:
    case 23:
    case 26:
    case 30: return true;
    // A code that is not listed counts as not mobile, so a new mobile platform has to be added
    // above.
    default: return false;
    }
}
void Application::CaptureScreenshot(System::String* fileName, int32_t superSize)
{
    s_ApplicationCaptureScreenshot(fileName, superSize);
}
System::String* Application::get_dataPath()
{
    return s_ApplicationDataPath();
}
System::String* Application::get_streamingAssetsPath()
{
    return s_ApplicationStreamingAssetsPath();
}
System::String* Application::get_persistentDataPath()
{
    return s_ApplicationPersistentDataPath();
}
System::String* Application::get_absoluteURL()
{
    return s_ApplicationAbsoluteURL();
}
void Application::OpenURL(System::String* url)
{
    s_ApplicationOpenURL(url);
}
void Application::set_targetFrameRate(int32_t framesPerSecond)
{
    s_ApplicationSetTargetFrameRate(framesPerSecond);
}
// The single exit for script text: both ExternalCall and ExternalEvaluate end here, and the text
// is handed over as it is.
void Application::Internal_ExternalCall(System::String* script)
{
    s_ApplicationExternalCall(script);
}

// Builds the source of one call statement from a function name and boxed arguments. The name f
// with the arguments 1 and the string a gives f(1,"a"); and with an empty array it gives f();
System::String* Application::BuildScriptInvocation(System::String* functionName,
                                                   System::ArrayOf<System::Object*>* arguments)
{
    // A null name is treated as empty and raises nothing, while a null argument array raises
    // NullReferenceException. The name is inserted without escaping, so it may also be a dotted
    // path such as a.b.
    std::string text = functionName != nullptr ? System::String::ToUtf8(functionName) : std::string();
    if (arguments == nullptr)
        Runtime::ThrowNullReference();
    text += "(";
    for (int32_t i = 0; i < arguments->GetLength(); ++i)
    {
        // The separator goes before each argument except the first, so none trails at the end.
        if (i > 0)
            text += kScriptArgumentSeparator;
        text += ScriptLiteral(arguments->At(i));
    }
    text += ");";
    // The length passed is the count of UTF-8 bytes, not of characters.
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}

// A null argument array raises in BuildScriptInvocation, before anything reaches the engine.
void Application::ExternalCall(System::String* functionName, System::ArrayOf<System::Object*>* arguments)
{
    Internal_ExternalCall(BuildScriptInvocation(functionName, arguments));
}

// Sends script source as written, apart from making sure that non-empty text ends with a
// semicolon.
void Application::ExternalEvaluate(System::String* script)
{
    if (script == nullptr)
        Runtime::ThrowNullReference();
    std::string text = System::String::ToUtf8(script);
    // The emptiness test guards back(), which is undefined on an empty string. The text a() is
    // sent as a(); while text that already ends in a semicolon keeps its original string object.
    // Only the very last character counts, so a semicolon followed by a space gets a second one.
    if (!text.empty() && text.back() != ';')
        script = System::String::NewUtf8((text + ";").c_str());
    Internal_ExternalCall(script);
}

// Runs the callback synchronously with the values given; without a callback the call does nothing.
void Application::InvokeAdvertisingIdentifierCallback(System::String* identifier, bool trackingEnabled)
{
    if (AdvertisingIdentifierCallback* callback = advertisingIdentifierCallback)
        callback->Invoke(identifier, trackingEnabled);
}

// From here on each SystemInfo getter is one engine call whose result is returned directly, or
// compared with 0 where the getter answers bool.
System::String* SystemInfo::get_operatingSystem()
{
    return s_SystemInfoOperatingSystem();
}
System::String* SystemInfo::get_processorType()
{
    return s_SystemInfoProcessorType();
}
int32_t SystemInfo::get_processorCount()
{
    return s_SystemInfoProcessorCount();
}
int32_t SystemInfo::get_systemMemorySize()
{
    return s_SystemInfoSystemMemorySize();
}
int32_t SystemInfo::get_graphicsMemorySize()
{
    return s_SystemInfoGraphicsMemorySize();
}
System::String* SystemInfo::get_graphicsDeviceName()
{
    return s_SystemInfoGraphicsDeviceName();
}
System::String* SystemInfo::get_graphicsDeviceVendor()
{
    return s_SystemInfoGraphicsDeviceVendor();
}
int32_t SystemInfo::get_graphicsDeviceID()
{
    return s_SystemInfoGraphicsDeviceID();
}
int32_t SystemInfo::get_graphicsDeviceVendorID()
{
    return s_SystemInfoGraphicsDeviceVendorID();
}
System::String* SystemInfo::get_graphicsDeviceVersion()
{
    return s_SystemInfoGraphicsDeviceVersion();
}
int32_t SystemInfo::get_graphicsShaderLevel()
{
    return s_SystemInfoGraphicsShaderLevel();
}
bool SystemInfo::get_supportsShadows()
{
    return s_SystemInfoSupportsShadows() != 0;
}
bool SystemInfo::get_supportsRenderTextures()
{
    return s_SystemInfoSupportsRenderTextures() != 0;
}
bool SystemInfo::get_supportsRenderToCubemap()
{
    return s_SystemInfoSupportsRenderToCubemap() != 0;
}
bool SystemInfo::get_supportsImageEffects()
{
    return s_SystemInfoSupportsImageEffects() != 0;
}
bool SystemInfo::get_supports3DTextures()
{
    return s_SystemInfoSupports3DTextures() != 0;
}
bool SystemInfo::get_supportsComputeShaders()
{
    return s_SystemInfoSupportsComputeShaders() != 0;
}
bool SystemInfo::get_supportsInstancing()
{
    return s_SystemInfoSupportsInstancing() != 0;
}
bool SystemInfo::get_supportsSparseTextures()
{
    return s_SystemInfoSupportsSparseTextures() != 0;
}
int32_t SystemInfo::get_supportedRenderTargetCount()
{
    return s_SystemInfoSupportedRenderTargetCount();
}
// Unlike the neighbouring supports getters this one answers the engine's integer unchanged, so
// callers must not expect just 0 or 1.
int32_t SystemInfo::get_supportsStencil()
{
    return s_SystemInfoSupportsStencil();
}
// Also passed through as a number and not reduced to bool.
int32_t SystemInfo::get_npotSupport()
{
    return s_SystemInfoNpotSupport();
}
System::String* SystemInfo::get_deviceUniqueIdentifier()
{
    return s_SystemInfoDeviceUniqueIdentifier();
}
System::String* SystemInfo::get_deviceName()
{
    return s_SystemInfoDeviceName();
}
System::String* SystemInfo::get_deviceModel()
{
    return s_SystemInfoDeviceModel();
}
bool SystemInfo::get_supportsAccelerometer()
{
    return s_SystemInfoSupportsAccelerometer() != 0;
}
bool SystemInfo::get_supportsLocationService()
{
    return s_SystemInfoSupportsLocationService() != 0;
}
int32_t SystemInfo::get_deviceType()
{
    return s_SystemInfoDeviceType();
}
int32_t SystemInfo::get_maxTextureSize()
{
    return s_SystemInfoMaxTextureSize();
}
namespace iOS
{
void Device::SetNoBackupFlag(System::String* path)
{
    s_DeviceSetNoBackupFlag(path);
}
// Reads the identifier without running the callback, in contrast to get_advertisingIdentifier.
System::String* Device::GetAdvertisingIdentifier()
{
    return s_DeviceAdvertisingIdentifier();
}
bool Device::get_advertisingTrackingEnabled()
{
    return s_DeviceTrackingEnabled() != 0;
}
// Reading this property has a side effect: the callback in Application runs on each read, before
// the value is returned. Code inside the callback should use the identifier it receives, since
// reading the property there would start the callback again.
System::String* Device::get_advertisingIdentifier()
{
    System::String* identifier = GetAdvertisingIdentifier();
    // The tracking flag is fetched anew for each read, also when no callback is set.
    Application::InvokeAdvertisingIdentifierCallback(identifier, get_advertisingTrackingEnabled());
    return identifier;
}
} // namespace iOS

uint32_t Profiler::GetTotalReservedMemory()
{
    return s_ProfilerReservedMemory();
}
} // namespace NuvraEngine

// Registers the advertising delegate and the SystemInfo, Device and Profiler classes in the engine
// image. Application itself is not among them.
void RegisterNuvraEngineDeviceClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // SystemInfo serves as the marker for the whole group: once it is found, the function returns
    // before registering anything. The check relies on CreateImage answering the same image when
    // the name already exists.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "SystemInfo") != nullptr)
        return;
    // Registered with MulticastDelegate as its base, while the three classes below derive directly
    // from System.Object.
    Runtime::RegisterClass<AdvertisingIdentifierCallback, System::MulticastDelegate>(engine, "NuvraEngine",
                                                                                    "AdvertisingIdentifierCallback");
    Runtime::RegisterClass<SystemInfo, System::Object>(engine, "NuvraEngine", "SystemInfo");
    // Device lives in the nested namespace NuvraEngine.iOS, matching the prefix used in its
    // internal call texts.
    Runtime::RegisterClass<iOS::Device, System::Object>(engine, "NuvraEngine.iOS", "Device");
    Runtime::RegisterClass<Profiler, System::Object>(engine, "NuvraEngine", "Profiler");
}
