// Data assets of the application's asset catalog, headless: the asset named N is the file
// "<main bundle>/DataAssets/N". The class exists from system 9.0 on (the current device's
// version). A name that is empty, starts with "/" or has a ".." component names no asset, so a
// lookup never leaves the asset folder. Any thread (each asset is read once, when made).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NSDataAsset
{
public:
    // Whether the class is present on the current system.
    static bool classAvailable();
    // The asset; null when there is none of that name (`data` nil).
    static std::shared_ptr<NSDataAsset> initWithName(const std::string& name);
    // The folder the catalog's assets are read from.
    static std::string assetFolder();

    const std::vector<uint8_t>& data() const { return m_Data; }

private:
    std::vector<uint8_t> m_Data;
};
