#include "host/HardwareSurvey.h"

#include "host/DeviceFacts.h"
#include "host/PlatformServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/Preferences.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/WWW.h"
#include "engine/core/Utilities/CommandLine.h"

#include <cstdio>

namespace
{
HardwareSurveySettings gSurveySettings;
WWW* gSurveyRequest = nullptr;

constexpr int kSurveyPlatform = 8;
constexpr const char* kSurveyEngineVersion = "5.2.5f1";

void AppendNumber(std::string& body, const char* prefix, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    body += prefix;
    body += text;
}

void AppendEncoded(std::string& body, const char* prefix, const std::string& value)
{
    body += prefix;
    body += FormEncode(value);
}

void AppendPlain(std::string& body, const char* prefix, const std::string& value)
{
    body += prefix;
    body += value;
}
} // namespace

void SetHardwareSurveySettings(const HardwareSurveySettings& settings)
{
    gSurveySettings = settings;
}

std::string CleanGraphicsVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty() || driver.size() > version.size())
        return version;
    const size_t found = version.find(driver);
    if (found == std::string::npos || found < 2)
        return version;
    std::string cleaned = version;
    cleaned.erase(found - 1, driver.size() + 1);
    return cleaned;
}

std::string FormEncode(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    static const std::string kReserved = "@&;:<>=?\"'/\\!#%+";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            encoded += '+';
        else if (byte < 0x20 || byte > 0x7E || kReserved.find(c) != std::string::npos)
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
        else
            encoded += c;
    }
    return encoded;
}

uint32_t HardwareSurveyFlags(bool firstCapability, bool thirdCapability)
{
    uint32_t flags = (1u << 1) | (1u << 6) | (1u << 11) | (1u << 30) | (1u << 31);
    if (firstCapability)
        flags |= 1u << 24;
    if (thirdCapability)
        flags |= 1u << 25;
    return flags;
}

std::string HardwareSurveyDigest(const std::string& key, const HardwareSurveyFacts& facts)
{
    const std::string text = key + facts.uuid + facts.os + facts.cpu + facts.gfxName + facts.gfxVendor +
                             CleanGraphicsVersion(facts.gfxVersion, facts.gfxDriver);
    uint8_t digest[16];
    ComputeMD5(text.data(), text.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : digest)
    {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string BuildHardwareSurveyBody(const HardwareSurveyFacts& facts, const std::string& key)
{
    std::string body;
    AppendEncoded(body, "os=", facts.os);
    AppendEncoded(body, "&cpu=", facts.cpu);
    AppendEncoded(body, "&gfxname=", facts.gfxName);
    AppendEncoded(body, "&gfxvendor=", facts.gfxVendor);
    AppendEncoded(body, "&gfxversion=", CleanGraphicsVersion(facts.gfxVersion, facts.gfxDriver));
    AppendEncoded(body, "&gfxdriver=", facts.gfxDriver);
    AppendNumber(body, "&cpucount=", facts.cpuCount);
    AppendNumber(body, "&ram=", facts.ram);
    AppendNumber(body, "&vram=", facts.vram);
    char screen[32];
    std::snprintf(screen, sizeof(screen), "%u x %u", facts.screenWidth, facts.screenHeight);
    AppendEncoded(body, "&screen=", screen);
    AppendNumber(body, "&platform=", kSurveyPlatform);
    AppendNumber(body, "&flags=", static_cast<int32_t>(facts.flags));
    AppendPlain(body, "&hash=", HardwareSurveyDigest(key, facts));
    AppendEncoded(body, "&appId=", facts.appId);
    AppendPlain(body, "&uuid=", facts.uuid);
    AppendPlain(body, "&model=", facts.model);
    AppendPlain(body, "&nuvra=", kSurveyEngineVersion);
    AppendPlain(body, "&build=", facts.build);
    if (!facts.projectId.empty())
        AppendPlain(body, "&projectId=", facts.projectId);
    return body;
}

HardwareSurveyFacts GatherHardwareSurveyFacts()
{
    HardwareSurveyFacts facts;
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.os = GetOperatingSystemText();
    facts.cpu = GetProcessorTypeName();
    facts.gfxName = caps.graphicsDeviceName;
    facts.gfxVendor = caps.graphicsDeviceVendor;
    facts.gfxVersion = caps.graphicsDeviceVersion;
    facts.gfxDriver = caps.driverVersion;
    facts.cpuCount = QueryProcessorCount();
    facts.ram = GetSystemMemorySizeMB();
    facts.vram = static_cast<int32_t>(caps.graphicsMemorySize);
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        facts.screenWidth = static_cast<uint32_t>(screen->GetWidth());
        facts.screenHeight = static_cast<uint32_t>(screen->GetHeight());
    }
    facts.flags = HardwareSurveyFlags(caps.hasShadowMaps, caps.hasDepthTextures);
    if (const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded())
    {
        facts.appId = settings->bundleIdentifier.c_str();
        facts.projectId = settings->cloudProjectId.c_str();
    }
    const char* uuid = GetDeviceUniqueIdentifier();
    facts.uuid = uuid != nullptr ? uuid : "";
    const char* model = GetDeviceModel();
    facts.model = model != nullptr ? model : "";
    if (const Nuvra::BuildSettings* build = Nuvra::GetBuildSettings())
        facts.build = build->GetVersion().c_str();
    return facts;
}

void SendHardwareSurvey()
{
    if (CommandLineHasOption("batchmode") || CommandLineHasOption("automated"))
        return;
    const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    if (settings == nullptr || !settings->GetSubmitAnalytics() || GetBoolPreference("StatsDone", false))
        return;
    if (gSurveySettings.endpoint.empty() || gSurveySettings.key.size() != kHardwareSurveyKeyLength)
        return;
    SetBoolPreference("StatsDone", true);
    const std::string body = BuildHardwareSurveyBody(GatherHardwareSurveyFacts(), gSurveySettings.key);
    const std::string url = gSurveySettings.endpoint + "/HWStats.cgi";
    WWW::Headers headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    ReleaseHardwareSurvey();
    gSurveyRequest = WWW::Create(url.c_str(), body.data(), static_cast<int>(body.size()), headers);
}

void ReleaseHardwareSurvey()
{
    if (gSurveyRequest == nullptr)
        return;
    gSurveyRequest->Release();
    gSurveyRequest = nullptr;
}

WWW* GetHardwareSurveyRequest()
{
    return gSurveyRequest;
}
