// PromptText: what the dialog and tip windows show of a text that may come from the server or
// the tables. Such texts are shown as plain text with colour markup only: every rich-text tag
// of the text component but colour (b, i, size, material, quad: pictures among them) is taken
// out, a link "[[kind,values|words]]" is reduced to its words (without the underline mark
// '_'), and then the game's own colour tags are expanded (TextMarkup). A '<' or "[[" that does
// not make a complete tag stays as written. Nothing here raises for any text. Static; main
// thread.
#pragma once

namespace System
{
class String;
}

class PromptText
{
public:
    // Null gives null.
    static System::String* Plain(System::String* text);
    // Only the tag and link removal (no colour expansion); null gives null.
    static System::String* StripMarkup(System::String* text);
};
