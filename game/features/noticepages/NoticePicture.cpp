/*
 * Two separate checks: one on a picture's size and signature, one on its address. The address
 * check turns both addresses into a normalised origin, so plain string equality decides.
 */
#include "game/features/noticepages/NoticePicture.h"

#include "game/framework/LocalImageCache.h"

#include <cctype>

bool NoticePicture::IsAcceptable(const uint8_t* bytes, size_t length)
{
    return length <= kMaxBytes && LocalImageCache::IsPictureBytes(bytes, length);
}

std::string NoticePicture::OriginOf(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    std::string lowered;
    for (char c : url.substr(0, scheme))
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered != "http" && lowered != "https")
        return {};
    const size_t start = scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User information hides the real host ("trusted@other"): refused, never parsed around.
    if (authority.empty() || authority[0] == ':' || authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos)
        return {};
    for (char& c : authority)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (authority.find(':') == std::string::npos)
        authority += lowered == "https" ? ":443" : ":80";
    return lowered + "://" + authority;
}

bool NoticePicture::IsSameOrigin(const std::string& url, const std::string& base)
{
    // Two addresses that cannot be parsed both give an empty origin, so without the empty test
    // they would count as the same.
    const std::string origin = OriginOf(url);
    return !origin.empty() && origin == OriginOf(base);
}
