/*
 * Turns an asset name into a path under the bundle and loads the whole file into memory, once the
 * text of the name has passed a check and a regular file is found there; a failure at any step
 * gives null.
 */
#include "platform/ios/NSDataAsset.h"

#include "platform/ios/Foundation.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/UIDevice.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace
{
// Works on the text alone, one "/"-separated part at a time: "a/../b" is refused at its second
// part, while "a..b" passes.
bool IsPlainAssetName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

bool NSDataAsset::classAvailable()
{
    // Text order would not do here, since "10.0" sorts before "9.0" as text.
    return CompareVersionsNumeric(UIDevice::currentDevice().systemVersion(), "9.0") >= 0;
}

std::string NSDataAsset::assetFolder()
{
    return NSBundle::mainBundle().bundlePath() + "/DataAssets";
}

std::shared_ptr<NSDataAsset> NSDataAsset::initWithName(const std::string& name)
{
    if (!IsPlainAssetName(name))
        return nullptr;
    const std::string path = assetFolder() + "/" + name;
    struct stat facts = {};
    if (stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    auto asset = std::make_shared<NSDataAsset>();
    asset->m_Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return asset;
}
