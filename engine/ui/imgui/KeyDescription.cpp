/*
 * Turns key descriptions such as "^f5" into a key code, character and modifier bits, and maps
 * key-code numbers to member names and back. The parse strips the prefix characters, lower-cases
 * the rest and tries three sources in a fixed order: the description table, a single character,
 * then the member names or a decimal code. The first source that matches decides the result, so a
 * table row takes precedence over a member of the same name. The member names sit in an array
 * indexed by code, built on first use and only read afterwards, which both lookup directions
 * share.
 */
#include "engine/ui/imgui/KeyDescription.h"

#include <array>
#include <cstddef>

namespace
{
// Sits above the four prefix bits 1, 2, 4 and 8, so it can be combined with them: "&f5" gives 4 |
// 64 = 68.
constexpr int32_t kFunctionKeyFlag = 64;

enum FunctionKeyChange : uint8_t
{
    kFunctionKeyKept,
    kFunctionKeySet,
    kFunctionKeyCleared,
};

// One row of the description table. A match copies its code and, unless it is 0, its character
// into the result, then applies the function-key change to the modifiers.
struct KeyNameEntry
{
    const char* name;
    char16_t character; // 0: unchanged
    int32_t keyCode;
    FunctionKeyChange functionKey;
};

// The 49 key names of key descriptions (lower case; looked up after lower-casing).
const KeyNameEntry kKeyNameTable[] = {
    {"[0]", u'0', 256, kFunctionKeyKept},   {"[1]", u'1', 257, kFunctionKeyKept},
    {"[2]", u'2', 258, kFunctionKeyKept},   {"[3]", u'3', 259, kFunctionKeyKept},
    {"[4]", u'4', 260, kFunctionKeyKept},   {"[5]", u'5', 261, kFunctionKeyKept},
    {"[6]", u'6', 262, kFunctionKeyKept},   {"[7]", u'7', 263, kFunctionKeyKept},
    {"[8]", u'8', 264, kFunctionKeyKept},   {"[9]", u'9', 265, kFunctionKeyKept},
    {"[.]", u'.', 266, kFunctionKeyKept},   {"[/]", u'/', 267, kFunctionKeyKept},
    {"[-]", u'-', 269, kFunctionKeyKept},   {"[+]", u'+', 270, kFunctionKeyKept},
    {"=", u'=', 272, kFunctionKeyKept},     {"[=]", u'=', 272, kFunctionKeyKept},
    {"enter", u'\n', 271, kFunctionKeyKept}, {"up", 0, 273, kFunctionKeySet},
    {"down", 0, 274, kFunctionKeySet},      {"left", 0, 276, kFunctionKeySet},
    {"right", 0, 275, kFunctionKeySet},     {"insert", 0, 277, kFunctionKeySet},
    {"home", 0, 278, kFunctionKeySet},      {"end", 0, 279, kFunctionKeySet},
    {"pgdown", 0, 281, kFunctionKeySet},    {"page up", 0, 280, kFunctionKeySet},
    {"pgup", 0, 280, kFunctionKeySet},      {"page down", 0, 281, kFunctionKeySet},
    {"backspace", 0, 8, kFunctionKeySet},   {"delete", 0, 127, kFunctionKeySet},
    {"tab", 0, 9, kFunctionKeyKept},        {"f1", 0, 282, kFunctionKeySet},
    {"f2", 0, 283, kFunctionKeySet},        {"f3", 0, 284, kFunctionKeySet},
    {"f4", 0, 285, kFunctionKeySet},        {"f5", 0, 286, kFunctionKeySet},
    {"f6", 0, 287, kFunctionKeySet},        {"f7", 0, 288, kFunctionKeySet},
    {"f8", 0, 289, kFunctionKeySet},        {"f9", 0, 290, kFunctionKeySet},
    {"f10", 0, 291, kFunctionKeySet},       {"f11", 0, 292, kFunctionKeySet},
    {"f12", 0, 293, kFunctionKeySet},       {"f13", 0, 294, kFunctionKeySet},
    {"f14", 0, 295, kFunctionKeySet},       {"f15", 0, 296, kFunctionKeySet},
    {"escape", 0, 27, kFunctionKeyKept},    {"return", u'\n', 13, kFunctionKeyCleared},
    {"space", u' ', 32, kFunctionKeyCleared},
};
// Adding or removing a row has to change this count too, which catches a row lost by accident.
static_assert(std::size(kKeyNameTable) == 49);

// A code is used as an index into the 400-entry name array, so it has to stay within 0 to 399.
struct KeyCodeName
{
    int32_t code;
    const char* name;
};

// The key-code members by code (letters and digits are generated).
const KeyCodeName kKeyCodeNames[] = {
    {0, "None"},           {8, "Backspace"},     {9, "Tab"},           {12, "Clear"},
    {13, "Return"},        {19, "Pause"},        {27, "Escape"},       {32, "Space"},
    {33, "Exclaim"},       {34, "DoubleQuote"},  {35, "Hash"},         {36, "Dollar"},
    {38, "Ampersand"},     {39, "Quote"},        {40, "LeftParen"},    {41, "RightParen"},
    {42, "Asterisk"},      {43, "Plus"},         {44, "Comma"},        {45, "Minus"},
    {46, "Period"},        {47, "Slash"},        {58, "Colon"},        {59, "Semicolon"},
    {60, "Less"},          {61, "Equals"},       {62, "Greater"},      {63, "Question"},
    {64, "At"},            {91, "LeftBracket"},  {92, "Backslash"},    {93, "RightBracket"},
    {94, "Caret"},         {95, "Underscore"},   {96, "BackQuote"},    {127, "Delete"},
    {266, "KeypadPeriod"}, {267, "KeypadDivide"}, {268, "KeypadMultiply"}, {269, "KeypadMinus"},
    {270, "KeypadPlus"},   {271, "KeypadEnter"}, {272, "KeypadEquals"}, {273, "UpArrow"},
    {274, "DownArrow"},    {275, "RightArrow"},  {276, "LeftArrow"},   {277, "Insert"},
    {278, "Home"},         {279, "End"},         {280, "PageUp"},      {281, "PageDown"},
    {300, "Numlock"},      {301, "CapsLock"},    {302, "ScrollLock"},  {303, "RightShift"},
    {304, "LeftShift"},    {305, "RightControl"}, {306, "LeftControl"}, {307, "RightAlt"},
    {308, "LeftAlt"},      {310, "LeftCommand"}, {309, "RightCommand"}, {313, "AltGr"},
    {315, "Help"},         {316, "Print"},       {317, "SysReq"},      {318, "Break"},
    {319, "Menu"},
};

// Generated members: "A" to "Z" (97-122), "Alpha0" to "Alpha9" (48-57), "Keypad0" to "Keypad9"
// (256-265), "F1" to "F15" (282-296), "Mouse0" to "Mouse6" (323-329).
std::array<std::string, 400>& GeneratedKeyCodeNames()
{
    // A function-local static is initialised once even when several threads arrive together. The
    // array must not be changed after that, since callers keep pointers into its strings.
    static std::array<std::string, 400> names = [] {
        std::array<std::string, 400> n;
        for (int i = 0; i < 26; ++i)
            n[static_cast<size_t>(97 + i)] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i)
        {
            n[static_cast<size_t>(48 + i)] = "Alpha" + std::to_string(i);
            n[static_cast<size_t>(256 + i)] = "Keypad" + std::to_string(i);
        }
        for (int i = 0; i < 15; ++i)
            n[static_cast<size_t>(282 + i)] = "F" + std::to_string(i + 1);
        for (int i = 0; i < 7; ++i)
            n[static_cast<size_t>(323 + i)] = "Mouse" + std::to_string(i);
        // The listed codes do not overlap the generated ranges, so no name is overwritten here; a
        // new row with a generated code would replace that name.
        for (const KeyCodeName& k : kKeyCodeNames)
            n[static_cast<size_t>(k.code)] = k.name;
        return n;
    }();
    return names;
}

// Folds A to Z only and leaves other UTF-16 units as they are, so matching does not depend on the
// locale.
char16_t LowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The length test comes before the index, so a text shorter than the name is never read past its
// end. The final size test rejects longer text: "f10" agrees with "f1" for two characters but has
// size 3.
bool EqualsAsciiLower(std::u16string_view lowered, const char* name)
{
    size_t i = 0;
    for (; name[i] != '\0'; ++i)
        if (i >= lowered.size() || lowered[i] != static_cast<char16_t>(name[i]))
            return false;
    return i == lowered.size();
}

bool EqualsIgnoringCase(std::u16string_view text, const std::string& name)
{
    if (text.size() != name.size())
        return false;
    // Going through unsigned char keeps a name byte above 127 from being sign-extended where char
    // is signed.
    for (size_t i = 0; i < text.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(static_cast<char16_t>(static_cast<unsigned char>(name[i]))))
            return false;
    return true;
}
} // namespace

// The returned pointer refers to the shared static array, so the caller must not free it.
const char* GetKeyCodeName(int32_t keyCode)
{
    // The limit has to match the array size. Codes inside it that have no name give an empty
    // string as well.
    if (keyCode < 0 || keyCode >= 400)
        return "";
    return GeneratedKeyCodeNames()[static_cast<size_t>(keyCode)].c_str();
}

// At most nine digits count as a number, so the largest value, 999999999, fits in int32_t; ten
// digits fall through to the name search and give -1. The number is not checked against the known
// codes: "400" returns 400 although no member has it.
int32_t FindKeyCodeByName(std::u16string_view name)
{
    if (name.empty())
        return -1;
    // A decimal number is the code itself (an enumeration parse accepts numbers).
    bool digits = name.size() <= 9;
    for (char16_t c : name)
        digits = digits && c >= u'0' && c <= u'9';
    if (digits)
    {
        int32_t value = 0;
        for (char16_t c : name)
            value = value * 10 + (c - u'0');
        return value;
    }
    const std::array<std::string, 400>& names = GeneratedKeyCodeNames();
    for (size_t code = 0; code < names.size(); ++code)
        if (!names[code].empty() && EqualsIgnoringCase(name, names[code]))
            return static_cast<int32_t>(code);
    return -1;
}

// An entirely empty description returns the defaults with unmatched false, while a lone "#" leaves
// an empty name and ends as unmatched.
KeyDescription ParseKeyDescription(std::u16string_view description)
{
    KeyDescription result;
    if (description.empty())
        return result;
    size_t i = 0;
    // Prefixes count only at the front: the first other character ends the loop, so "a#" is looked
    // up whole as a name.
    for (; i < description.size(); ++i)
    {
        const char16_t c = description[i];
        if (c == u'#')
            result.modifiers |= 1;
        else if (c == u'^')
            result.modifiers |= 2;
        else if (c == u'&')
            result.modifiers |= 4;
        else if (c == u'%')
            result.modifiers |= 8;
        else
            break;
    }
    std::u16string name(description.substr(i));
    for (char16_t& c : name)
        c = LowerAscii(c);
    result.keyName = name;

    // The table has to come before the single-character case: "=" gives 272 here, where the
    // character itself would give 61.
    for (const KeyNameEntry& entry : kKeyNameTable)
    {
        if (!EqualsAsciiLower(name, entry.name))
            continue;
        // A table character stays even with modifiers: "^[1]" gives character '1', code 257 and
        // modifiers 2.
        if (entry.character != 0)
            result.character = entry.character;
        result.keyCode = entry.keyCode;
        if (entry.functionKey == kFunctionKeySet)
            result.modifiers |= kFunctionKeyFlag;
        else if (entry.functionKey == kFunctionKeyCleared)
            result.modifiers &= ~kFunctionKeyFlag;
        return result;
    }
    // One UTF-16 unit is its own key code, after lower-casing: "A" gives code 97 and character
    // 'a'. A digit also ends here, so "5" is code 53, not 5.
    if (name.size() == 1)
    {
        result.character = name[0];
        result.keyCode = name[0];
        // With a prefix the character is dropped and only the code remains: "#a" gives code 97,
        // modifiers 1, character 0.
        if (result.modifiers != 0)
            result.character = 0;
        return result;
    }
    // Names found here leave the modifiers alone, so "uparrow" gives 273 without the function-key
    // bit that "up" sets.
    const int32_t code = FindKeyCodeByName(name);
    if (code < 0)
        result.unmatched = true;
    else
        result.keyCode = code;
    return result;
}
