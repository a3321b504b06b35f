/*
 * Maps bundles to folders on disk and finds resources directly inside them. One static main bundle
 * lives for the whole run, and setMainBundlePath changes it in place, so references to it stay
 * valid.
 */
#include "platform/ios/NSBundle.h"

#include "platform/ios/NSPropertyList.h"

#include <cstdio>
#include <sys/stat.h>

NSBundle::NSBundle(std::string path) : m_Path(std::move(path)), m_Info(std::make_shared<NSDictionary>()) {}

NSBundle& NSBundle::mainBundle()
{
    static NSBundle bundle(".");
    return bundle;
}

void NSBundle::setMainBundlePath(const std::string& path)
{
    NSBundle& bundle = mainBundle();
    bundle.m_Path = path;
    // Emptied before reading, so each early return leaves a non-null dictionary without the
    // previous folder's keys.
    bundle.m_Info = std::make_shared<NSDictionary>();
    std::string error;
    const std::string infoPath = path + "/Info.plist";
    id info = ReadPropertyListFile(infoPath, error, false);
    if (!error.empty())
    {
        std::fprintf(stderr, "Info.plist: %s; using the defaults\n", error.c_str());
        return;
    }
    if (info == nullptr)
        return;
    if (auto dictionary = std::dynamic_pointer_cast<NSDictionary>(info))
        bundle.m_Info = dictionary;
    else
        std::fprintf(stderr, "Info.plist: '%s' does not hold a dictionary; using the defaults\n", infoPath.c_str());
}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::string& path)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    return std::make_shared<NSBundle>(path);
}

std::string NSBundle::pathForResource(const std::string& name, const std::string& type) const
{
    const std::string file = type.empty() ? name : name + "." + type;
    // Tested on the joined name, so an empty name with type "." is caught too. An embedded NUL
    // would end the path early for stat, which would then check a different file from the one
    // returned.
    if (file.empty() || file.find('/') != std::string::npos || file == "." || file == ".." ||
        file.find('\0') != std::string::npos)
        return {};
    const std::string path = m_Path + "/" + file;
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return path;
}
