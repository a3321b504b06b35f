// Bundles: the main bundle is the application folder (the player's "-bundle"), its info keys read
// from "Info.plist" there. `bundleWithPath:` answers only folders that exist, so the system
// frameworks that this machine lacks (Metal, GameKit, GameController, AdSupport) come back nil.
#pragma once

#include "platform/ios/Foundation.h"

#include <memory>
#include <string>

class NSBundle
{
public:
    // The main bundle; its folder is "." until `setMainBundlePath`.
    static NSBundle& mainBundle();
    // Sets the main bundle's folder and reads its "Info.plist". A malformed file (or one whose
    // top is not a dictionary) gives one error line on standard error and no info keys; a
    // missing one gives no keys silently.
    static void setMainBundlePath(const std::string& path);
    // Null when `path` is not an existing folder.
    static std::shared_ptr<NSBundle> bundleWithPath(const std::string& path);

    const std::string& bundlePath() const { return m_Path; }
    // The info dictionary (never null; empty without keys).
    const NSDictionary& infoDictionary() const { return *m_Info; }
    id objectForInfoDictionaryKey(const std::string& key) const { return m_Info->objectForKey(key); }
    // "<bundle>/<name>.<type>" when that file exists inside the bundle, else empty. Names with a
    // "/" or a ".." component are never looked up.
    std::string pathForResource(const std::string& name, const std::string& type) const;

    bool load() { return m_Loaded = true; }
    void unload() { m_Loaded = false; }
    bool isLoaded() const { return m_Loaded; }

    explicit NSBundle(std::string path);

private:
    std::string m_Path;
    std::shared_ptr<NSDictionary> m_Info;
    bool m_Loaded = false;
};
