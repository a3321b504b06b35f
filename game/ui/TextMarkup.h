// TextMarkup: the game's own tags in window texts. A tag is written "{key,attr=value,.../}" or
// "{attr=value,.../}": the key "name" shows the player's name, "text" (the first part then is
// the text attribute itself) and "label" show a coloured text; attributes "text=..." and
// "color=N" (palette entries 1 to 10). Expand replaces every tag by its expansion; a tag of an
// unknown key, or whose expansion is empty, is shown in red as written; a tag whose first part
// holds more than one '=' is left as it is. The same tag written more than once is expanded
// everywhere by its first occurrence and not again. A text on which the tag search runs past
// the regular-expression match limit is left as it is. Window texts are outside data; nothing
// here raises for any text. Static; main thread.
#pragma once

namespace System
{
class String;
}

class TextMarkup
{
public:
    // The kind keys (kind 0 player name, 1 coloured text, 2 coloured text).
    static constexpr char16_t kPlayerNameKey[] = u"name";
    static constexpr char16_t kColorTextKey[] = u"text";
    static constexpr char16_t kColorText2Key[] = u"label";

    // False for null.
    static bool HasMarkup(System::String* text);
    // Null gives null.
    static System::String* Expand(System::String* text);
};
