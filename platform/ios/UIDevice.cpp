/*
 * Keeps one device record and one owned list of screens for the process. loadDeviceFile and
 * useMainScreen both start from resetToDefaults, so no device fact or screen of an earlier load is
 * carried over. The first screen in the store is the main one, and connecting or disconnecting a
 * further one is announced through the default notification center. The vendor identifier is
 * cached in the device record, while its folder is kept apart and outlives a reset.
 */
#include "platform/ios/UIDevice.h"

#include "platform/ios/Foundation.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/NSPropertyList.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

namespace
{
std::vector<std::unique_ptr<UIScreen>>& ScreenStore()
{
    // Owning pointers keep each UIScreen at a fixed address while the vector grows. An empty store
    // is refilled here, so mainScreen can take front() unchecked.
    static std::vector<std::unique_ptr<UIScreen>> store;
    if (store.empty())
        store.push_back(std::make_unique<UIScreen>(CGSize{320, 480}, 1.0));
    return store;
}

std::vector<UIScreen*>& ScreenList()
{
    // One shared vector is rebuilt on each call, so a reference from an earlier call shows the
    // newest list.
    static std::vector<UIScreen*> list;
    list.clear();
    for (const auto& screen : ScreenStore())
        list.push_back(screen.get());
    return list;
}

std::string gIdentifierFolder;

std::string TextOr(const NSDictionary& facts, const char* key, const std::string& fallback)
{
    const NSString* text = AsString(facts.objectForKey(key));
    return text != nullptr ? text->utf8 : fallback;
}

// A screen's number in (0, highest]; an absent or ill-typed key gives the default quietly, an
// impossible value (zero, negative, too large, NaN or infinite) gives it with one error line.
double ScreenValueOr(const NSDictionary* facts, size_t screen, const char* key, double highest, double fallback)
{
    const NSNumber* number = facts != nullptr ? AsNumber(facts->objectForKey(key)) : nullptr;
    if (number == nullptr)
        return fallback;
    if (number->value > 0 && number->value <= highest)
        return number->value;
    std::fprintf(stderr, "device file: screen %zu \"%s\" is %g, not in (0, %g]; using %g\n", screen, key,
                 number->value, highest, fallback);
    return fallback;
}

std::string NewUuid()
{
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    const uint64_t high = generator();
    const uint64_t low = generator();
    char text[40];
    // The literal 4 marks a random UUID (version 4), and 0x8000 over 14 random bits makes the
    // fourth group start with 8, 9, A or B. The result has 36 characters: 32 digits and 4 hyphens.
    std::snprintf(text, sizeof text, "%08X-%04X-4%03X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xfff),
                  static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}
} // namespace

UIScreen& UIScreen::mainScreen()
{
    return *ScreenStore().front();
}

const std::vector<UIScreen*>& UIScreen::screens()
{
    return ScreenList();
}

bool UIScreen::connectScreen(CGSize points, double scale)
{
    if (ScreenStore().size() >= kMaxScreens)
        return false;
    ScreenStore().push_back(std::make_unique<UIScreen>(points, scale));
    // The screen is in the store before the post, so an observer that asks for screens() finds it
    // there.
    NSNotificationCenter::defaultCenter().postNotificationName("UIScreenDidConnectNotification",
                                                               ScreenStore().back().get());
    return true;
}

bool UIScreen::disconnectScreen()
{
    auto& store = ScreenStore();
    if (store.size() < 2)
        return false;
    // Ownership moves out first so the screen lives until the post returns: observers get a valid
    // pointer, though screens() no longer lists it.
    std::unique_ptr<UIScreen> gone = std::move(store.back());
    store.pop_back();
    NSNotificationCenter::defaultCenter().postNotificationName("UIScreenDidDisconnectNotification", gone.get());
    return true;
}

UIDevice& UIDevice::currentDevice()
{
    static UIDevice device;
    return device;
}

void UIDevice::resetToDefaults()
{
    // Assignment keeps the record's address, so references from currentDevice() stay valid, but
    // the cached identifier and the orientation flag are dropped. Pointers to the old screens end
    // with the clear below.
    currentDevice() = UIDevice();
    auto& store = ScreenStore();
    store.clear();
    store.push_back(std::make_unique<UIScreen>(CGSize{320, 480}, 1.0));
}

void UIDevice::useMainScreen(CGSize points, double scale)
{
    resetToDefaults();
    // Cleared and filled through this one reference: calling ScreenStore() while the list is empty
    // would put a 320x480 screen in front.
    auto& store = ScreenStore();
    store.clear();
    store.push_back(std::make_unique<UIScreen>(points, scale));
}

bool UIDevice::loadDeviceFile(const std::string& path, std::string* reason)
{
    resetToDefaults();
    std::string error;
    const id root = ReadPropertyListFile(path, error);
    const NSDictionary* facts = AsDictionary(root);
    if (facts == nullptr)
    {
        if (error.empty())
            error = "'" + path + "' does not hold a dictionary";
        if (reason != nullptr)
            *reason = error;
        else
            std::fprintf(stderr, "device file: %s; using the default device\n", error.c_str());
        return false;
    }
    UIDevice& device = currentDevice();
    device.m_Machine = TextOr(*facts, "hw.machine", device.m_Machine);
    device.m_SystemName = TextOr(*facts, "systemName", device.m_SystemName);
    device.m_SystemVersion = TextOr(*facts, "systemVersion", device.m_SystemVersion);
    device.m_Name = TextOr(*facts, "name", device.m_Name);
    if (const NSNumber* idiom = AsNumber(facts->objectForKey("idiom")))
        device.m_Idiom = idiom->intValue() == 1 ? 1 : 0;
    const auto* screens = dynamic_cast<const NSArray*>(facts->objectForKey("screens").get());
    // Without a usable array the screen from the reset stays, and the load still succeeds.
    if (screens == nullptr || screens->items.empty())
        return true;
    auto& store = ScreenStore();
    store.clear();
    if (screens->items.size() > UIScreen::kMaxScreens)
        std::fprintf(stderr, "device file '%s': %zu screens, the most a device drives is %zu; the rest are left out\n",
                     path.c_str(), screens->items.size(), UIScreen::kMaxScreens);
    constexpr double kLargestSide = 16384;
    constexpr double kLargestScale = 8;
    for (size_t i = 0; i < screens->items.size() && i < UIScreen::kMaxScreens; ++i)
    {
        // An entry that is not a dictionary still yields a screen, 320x480 at scale 1. A width of
        // 20000 exceeds 16384 and becomes 320.
        const NSDictionary* screen = AsDictionary(screens->items[i]);
        const double width = ScreenValueOr(screen, i, "width", kLargestSide, 320);
        const double height = ScreenValueOr(screen, i, "height", kLargestSide, 480);
        const double scale = ScreenValueOr(screen, i, "scale", kLargestScale, 1);
        store.push_back(std::make_unique<UIScreen>(CGSize{width, height}, scale));
    }
    return true;
}

void UIDevice::setIdentifierFolder(const std::string& folder)
{
    gIdentifierFolder = folder;
    // Forgets the cached value so the next request looks in the new folder.
    currentDevice().m_Identifier.clear();
}

std::string UIDevice::identifierForVendor()
{
    if (!m_Identifier.empty())
        return m_Identifier;
    const std::string file = gIdentifierFolder.empty() ? std::string() : gIdentifierFolder + "/identifierForVendor";
    if (!file.empty())
    {
        std::ifstream in(file);
        std::string kept;
        // 36 is the length NewUuid writes; a missing file or a first line of another length leads
        // to a new identifier.
        if (std::getline(in, kept) && kept.size() == 36)
            return m_Identifier = kept;
    }
    m_Identifier = NewUuid();
    if (!file.empty())
        std::ofstream(file) << m_Identifier << "\n";
    return m_Identifier;
}
