// URLs as the media classes take them: a file URL holds an absolute path; any other URL keeps its
// text as given.
#pragma once

#include "platform/ios/Foundation.h"

#include <memory>
#include <string>

class NSURL : public NSObject
{
public:
    static std::shared_ptr<NSURL> fileURLWithPath(const std::string& path);
    static std::shared_ptr<NSURL> URLWithString(const std::string& text);

    bool isFileURL() const { return m_File; }
    // The file path of a file URL, else "".
    const std::string& path() const { return m_Path; }
    // "file://<path>" for a file URL, else the text.
    std::string absoluteString() const { return m_File ? "file://" + m_Path : m_Text; }

private:
    bool m_File = false;
    std::string m_Path;
    std::string m_Text;
};
using NSURLRef = std::shared_ptr<NSURL>;

// A colour of four components in 0..1.
struct UIColor
{
    double red = 0, green = 0, blue = 0, alpha = 0;
    static UIColor clearColor() { return {}; }
};
