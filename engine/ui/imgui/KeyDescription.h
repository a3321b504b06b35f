// The key names of the GUI's key descriptions and of the key-code members, and the parse of a key
// description into key code, character and modifiers. Pure functions over any text: unknown
// names, lone prefixes and overlong text give a defined result, never a read past the text.
// Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KeyDescription
{
    int32_t keyCode = 0;
    char16_t character = 0;
    int32_t modifiers = 0;
    // A key name was given that names no key (also an empty one after the prefixes).
    bool unmatched = false;
    // The lower-case key name looked up.
    std::u16string keyName;
};

// Parses UTF-16 text: "#" Shift, "^" Control, "&" Alt, "%" Command prefixes (repeatable), then a
// key name of the description table, a single character, or a key-code member name (any letter
// case) or decimal code.
KeyDescription ParseKeyDescription(std::u16string_view description);

// The key-code member name for a code ("" when none), and the code for a name in any letter case
// or a decimal number (-1 when none).
const char* GetKeyCodeName(int32_t keyCode);
int32_t FindKeyCodeByName(std::u16string_view name);
