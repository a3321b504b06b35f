#include "platform/ios/NSURL.h"

std::shared_ptr<NSURL> NSURL::fileURLWithPath(const std::string& path)
{
    auto url = std::make_shared<NSURL>();
    url->m_File = true;
    url->m_Path = path;
    return url;
}

std::shared_ptr<NSURL> NSURL::URLWithString(const std::string& text)
{
    const std::string prefix = "file://";
    if (text.compare(0, prefix.size(), prefix) == 0)
        return fileURLWithPath(text.substr(prefix.size()));
    auto url = std::make_shared<NSURL>();
    url->m_Text = text;
    return url;
}
