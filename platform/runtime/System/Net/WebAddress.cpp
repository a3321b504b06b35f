#include "platform/runtime/System/Net/WebAddress.h"

#include <cctype>

namespace System::Net
{
namespace
{
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool IsWebAddressWithoutHost(std::string_view url)
{
    size_t rest = 0;
    if (StartsWithNoCase(url, "http:"))
        rest = 5;
    else if (StartsWithNoCase(url, "https:"))
        rest = 6;
    else
        return false;
    url.remove_prefix(rest);
    // Without "//" the address names no authority at all; with it, the host follows at once.
    if (url.size() < 2 || url[0] != '/' || url[1] != '/')
        return true;
    url.remove_prefix(2);
    return url.empty() || url[0] == '/' || url[0] == '?' || url[0] == '#';
}
} // namespace System::Net
