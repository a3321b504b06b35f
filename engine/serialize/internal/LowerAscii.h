// The keys of the persistent managers' case-insensitive name sets and indexes: the name with
// "A" to "Z" lower-cased, every other byte kept. Pure; any thread may call it.
#pragma once

#include <string>

// A null name gives the empty key.
inline std::string LowerAscii(const char* name)
{
    std::string key(name != nullptr ? name : "");
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}
