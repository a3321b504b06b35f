/*
 * Answers questions about the device and the application's folders, mostly from one lazily filled
 * cache. A string getter asks the platform layer or the environment and passes the answer through
 * a helper that keeps the first non-empty value and returns a pointer into the cache. The machine
 * identifier from that cache is matched against an ordered rule table to give a generation code
 * and a density, and the code in turn picks the scale factor for the target resolution. Nothing
 * here locks the shared cache.
 */
#include "host/DeviceFacts.h"

#include "host/PlatformEvents.h"
#include "host/display/DisplayManager.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/UIDevice.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// Each field's initial value means "not known yet": an empty string, 0 for the two integers and -1
// for the density. The getters test for it to decide whether to fill the slot.
struct DeviceFactCache
{
    std::string bundlePath, documentsPath, libraryPath, cachesPath;
    std::string model, name, systemName, systemVersion, vendor;
    int processorCount = 0;
    int generation = 0;
    float dpi = -1.0f;
};
DeviceFactCache gFacts;

// The first non-empty value wins, so a later change of, say, the device name does not show. An
// empty value leaves the slot open and the next call tries again. The pointer aims into the slot
// and holds until the cache is reset.
const char* KeptCopy(std::string& slot, const std::string& value)
{
    if (slot.empty())
        slot = value;
    return slot.c_str();
}

// A relative or unset HOME is not used: the folders then fall under "/tmp", for example
// "/tmp/Library/Caches".
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : "/tmp";
}

// One row of the matching table. With `exact` the whole identifier must equal `prefix`; otherwise
// only its start must. The number after the prefix is checked when `minMinor` is 0 or more, and a
// row with -1 ignores `maxMinor` too.
struct GenerationRule
{
    const char* prefix;
    bool exact;
    int minMinor; // -1: any
    int maxMinor;
    int code;
    float dpi;
};
// Tried in order; the first match wins.
const GenerationRule kGenerationRules[] = {
    {"iPhone2,1", true, -1, 0, 3, 163},   {"iPhone3,", false, -1, 0, 8, 326},
    {"iPhone4,", false, -1, 0, 11, 326},  {"iPhone5,", false, 3, 1 << 30, 17, 326},
    {"iPhone5,", false, -1, 0, 13, 326},  {"iPhone6,", false, -1, 0, 18, 326},
    {"iPhone7,2", false, -1, 0, 21, 326}, {"iPhone7,1", false, -1, 0, 22, 401},
    {"iPhone8,1", false, -1, 0, 25, 326}, {"iPhone8,2", false, -1, 0, 26, 401},
    {"iPod4,1", true, -1, 0, 9, 326},     {"iPod5,", false, -1, 0, 14, 326},
    {"iPad2,", false, 5, 1 << 30, 15, 163}, {"iPad2,", false, -1, 0, 10, 132},
    {"iPad3,", false, 4, 1 << 30, 16, 264}, {"iPad3,", false, -1, 0, 12, 264},
    {"iPad4,", false, 7, 1 << 30, 23, 326}, {"iPad4,", false, 4, 6, 20, 326},
    {"iPad4,", false, -1, 0, 19, 264},    {"iPad5,", false, 3, 1 << 30, 24, 264},
    {"iPad6,", false, 7, 8, 27, 264},     {"iPad6,", false, 3, 4, 28, 326},
    {"iPhone", false, -1, 0, 10001, 326}, {"iPad", false, -1, 0, 10002, 264},
    {"iPod", false, -1, 0, 10003, 326},
};
} // namespace

const char* GetBundlePath()
{
    return KeptCopy(gFacts.bundlePath, NSBundle::mainBundle().bundlePath());
}

const char* GetDocumentsPath()
{
    return KeptCopy(gFacts.documentsPath, HomeFolder() + "/Documents");
}

const char* GetLibraryPath()
{
    return KeptCopy(gFacts.libraryPath, HomeFolder() + "/Library");
}

const char* GetCachesPath()
{
    return KeptCopy(gFacts.cachesPath, HomeFolder() + "/Library/Caches");
}

bool SetFileNoBackup(const char* path, bool exclude)
{
    if (path == nullptr)
        return false;
    static const char kAttribute[] = "user.com.apple.MobileBackup";
    if (exclude)
    {
        // The size argument below is this variable's one byte; the final 0 lets the call create
        // the attribute or replace an existing one.
        const unsigned char value = 1;
        return setxattr(path, kAttribute, &value, 1, 0) == 0;
    }
    // Removing an attribute that the file does not have is a failure of the system call, so the
    // result is false then as well.
    return removexattr(path, kAttribute) == 0;
}

const char* GetDeviceModel()
{
    return KeptCopy(gFacts.model, UIDevice::currentDevice().machine());
}

const char* GetDeviceName()
{
    return KeptCopy(gFacts.name, UIDevice::currentDevice().name());
}

const char* GetSystemName()
{
    return KeptCopy(gFacts.systemName, UIDevice::currentDevice().systemName());
}

const char* GetSystemVersion()
{
    return KeptCopy(gFacts.systemVersion, UIDevice::currentDevice().systemVersion());
}

const char* GetVendorIdentifier()
{
    return KeptCopy(gFacts.vendor, UIDevice::currentDevice().identifierForVendor());
}

const char* GetDeviceUniqueIdentifier()
{
    return GetVendorIdentifier();
}

int QueryProcessorCount()
{
    // sysconf gives -1 on failure; such a result is returned but counts as unset, so the next call
    // asks again.
    if (gFacts.processorCount <= 0)
        gFacts.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return gFacts.processorCount;
}

// Rows with number ranges stand before the catch-all of the same prefix, and the bare family names
// come last. "iPad4,5" fails the row starting at 7, fits 4 to 6 and gives code 20 with density
// 326; "iPad6,11" fits neither iPad6 range and ends at "iPad" with 10002. `dpi` may be null and is
// left untouched when no row matches.
int DeviceGenerationForMachine(const char* machine, float* dpi)
{
    if (machine == nullptr)
        return 0;
    for (const GenerationRule& rule : kGenerationRules)
    {
        const size_t length = std::strlen(rule.prefix);
        if (rule.exact ? std::strcmp(machine, rule.prefix) != 0 : std::strncmp(machine, rule.prefix, length) != 0)
            continue;
        if (rule.minMinor >= 0)
        {
            // The prefix ends in the comma here, so parsing starts at the digits after it.
            const int minor = std::atoi(machine + length);
            if (minor < rule.minMinor || minor > rule.maxMinor)
                continue;
        }
        if (dpi != nullptr)
            *dpi = rule.dpi;
        return rule.code;
    }
    return 0;
}

int GetDeviceGeneration()
{
    // An unknown machine yields 0, which equals the unset mark, so the table is searched again on
    // each call.
    if (gFacts.generation == 0)
        gFacts.generation = DeviceGenerationForMachine(GetDeviceModel(), nullptr);
    return gFacts.generation;
}

float GetDeviceDPI()
{
    if (gFacts.dpi >= 0)
        return gFacts.dpi;
    float dpi = -1.0f;
    if (DeviceGenerationForMachine(GetDeviceModel(), &dpi) != 0)
        gFacts.dpi = dpi;
    return gFacts.dpi;
}

// Settings 3 and 4 scale the screen and cut off fractions; 5 to 7 are fixed sizes whatever the
// screen. Setting 3 turns 768 by 1024 into 576 by 768, and generation 8 uses 0.6 instead. Setting
// 4 scales for generation 8 alone and otherwise leaves 0 by 0, as does a setting without a case.
void TargetResolutionFor(int setting, int screenWidth, int screenHeight, int generation, int* width, int* height)
{
    int w = 0;
    int h = 0;
    switch (setting)
    {
    case 3:
    {
        const float factor = generation == 8 ? 0.6f : 0.75f;
        w = static_cast<int>(static_cast<float>(screenWidth) * factor);
        h = static_cast<int>(static_cast<float>(screenHeight) * factor);
        break;
    }
    case 4:
        if (generation == 8)
        {
            w = static_cast<int>(static_cast<float>(screenWidth) * 0.8f);
            h = static_cast<int>(static_cast<float>(screenHeight) * 0.8f);
        }
        break;
    case 5: w = 320, h = 480; break;
    case 6: w = 640, h = 960; break;
    case 7: w = 768, h = 1024; break;
    default: break;
    }
    *width = w;
    *height = h;
}

void GetTargetResolutionForDevice(int* width, int* height)
{
    double screenWidth = 0;
    double screenHeight = 0;
    if (DisplayConnection* main = DisplayManager::Instance().mainDisplay())
        main->screenSize(screenWidth, screenHeight);
    const int setting = GetTargetResolutionSetting();
    // The generation matters to the two scaling settings, so the others skip the device lookup.
    // Without a main display the screen size stays 0 and those two settings give 0 by 0.
    const int generation = setting == 3 || setting == 4 ? GetDeviceGeneration() : 0;
    TargetResolutionFor(setting, static_cast<int>(screenWidth), static_cast<int>(screenHeight), generation, width,
                        height);
}

// Replaces the strings that earlier results point into, so pointers obtained before this call must
// not be used afterwards.
void ResetDeviceFactsForTesting()
{
    gFacts = DeviceFactCache();
}

const char* QueryAdvertisingIdentifier()
{
    return nullptr;
}

bool IsAdvertisingTrackingEnabled()
{
    return false;
}

const char* const* GetFallbackFontNames()
{
    static const char* const kNames[] = {"Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC", "AppleSDGothic Neo",
                                         ".Sukhumvit Set UI", "AppleGothic", "Noto Sans Yi", "Helvetica",
                                         ".LastResort", nullptr};
    return kNames;
}
