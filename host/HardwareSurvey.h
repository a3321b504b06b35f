// The hardware survey: once per installation, when the project allows analytics
// ("submitAnalytics"), the player posts a description of the device as an HTML form to the
// statistics service ("<endpoint>/HWStats.cgi", "Content-Type: application/x-www-form-urlencoded").
// The preference "StatsDone" is set before anything is sent, so a failed post is never repeated.
// The endpoint and the survey key (28 ASCII characters) are settings of the host; without them
// nothing is sent. The key only feeds the digest: it is never logged or sent. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class WWW;

struct HardwareSurveySettings
{
    std::string endpoint; // "http://host:port", no trailing "/"
    std::string key;      // exactly 28 ASCII characters
};
// Copies the settings (an empty endpoint turns the survey off).
void SetHardwareSurveySettings(const HardwareSurveySettings& settings);
constexpr size_t kHardwareSurveyKeyLength = 28;

// The values the form carries.
struct HardwareSurveyFacts
{
    std::string os;
    std::string cpu;
    std::string gfxName;
    std::string gfxVendor;
    std::string gfxVersion;
    std::string gfxDriver;
    int32_t cpuCount = 0;
    int32_t ram = 0;
    int32_t vram = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    uint32_t flags = 0;
    std::string appId;
    std::string uuid;
    std::string model;
    std::string build;
    std::string projectId;
};

// The version text without the first " " + driver text (only when that starts at index 2 or later).
std::string CleanGraphicsVersion(const std::string& version, const std::string& driver);
// Space "+"; bytes outside 0x20-0x7E and @&;:<>=?"'/\!#%+ as "%" and two lowercase hex digits.
std::string FormEncode(const std::string& text);
// Bits 1, 6, 11, 30, 31; bit 24 and 25 from the two capabilities.
uint32_t HardwareSurveyFlags(bool firstCapability, bool thirdCapability);
// 32 lowercase hex digits of MD5(key, uuid, os, cpu, gfx name, vendor, cleaned version).
std::string HardwareSurveyDigest(const std::string& key, const HardwareSurveyFacts& facts);
// The form body (the facts' gfxVersion is cleaned here).
std::string BuildHardwareSurveyBody(const HardwareSurveyFacts& facts, const std::string& key);
// The facts of this device, its graphics device and the project.
HardwareSurveyFacts GatherHardwareSurveyFacts();

// Posts the survey when it is due (see above).
void SendHardwareSurvey();
// Drops the post's request.
void ReleaseHardwareSurvey();
// The post in flight (tests).
WWW* GetHardwareSurveyRequest();
