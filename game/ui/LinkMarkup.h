// LinkMarkup: the link markup of chat lines, notices and mail. A link is written
// "[[k,v1,...,vn|words]]": its kind k (1 to 9), the kind's fixed number of decimal values and
// the words to show; words beginning with '_' are shown underlined, without the '_'. Parse
// replaces each link by its words, first link first, and returns one LinkInfo per link with
// the place of its words in the display text. A link of no known kind, or whose values do not
// fit a 32-bit integer, ends the parse there: earlier links are kept, that one and the rest of
// the text stay as written. A text on which matching runs past the regular-expression match
// limit is left plain: no links, the display text is the text itself. The texts are outside
// data; nothing here raises for any text. Static; main thread.
#pragma once

#include "game/ui/LinkInfo.h"

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class LinkMarkup
{
public:
    // Values carried by each kind (index 0 unused).
    static constexpr int32_t kValueCounts[10] = {0, 3, 2, 7, 2, 1, 1, 1, 1, 1};

    // A new list (possibly empty) and the display text. A null text gives an empty list and a
    // null display text.
    static System::Collections::Generic::List<LinkInfo>* Parse(System::String* text, System::String*& display);
};
