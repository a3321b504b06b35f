// Case-insensitive keys of names and paths: the text with "A" to "Z" lower-cased, every other
// byte kept. Pure; any thread may call it.
#pragma once

#include <string>
#include <string_view>

inline std::string LowerAscii(std::string_view text)
{
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

// A null name gives the empty key.
inline std::string LowerAscii(const char* name)
{
    return LowerAscii(std::string_view(name != nullptr ? name : ""));
}
