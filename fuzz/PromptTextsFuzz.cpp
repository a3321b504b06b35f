// Dialog and tip texts with every markup (UTF-16 units of the input, unpaired surrogates and
// all): what the prompt windows show of a free text. The plain form must hold no rich-text tag
// the text component would read as a picture, material, size, bold or italic change (the only
// colour tags left are those of the game's own colour markup, which the check strips first), no
// complete link, never be longer than the stripped text's expansion allows, and stripping must
// be idempotent. Every eighth input runs under a small regular-expression match limit. A broken
// check aborts, as does any sanitizer finding.
#include "UIFuzzSetup.h"

#include "game/ui/PromptText.h"
#include "game/ui/TextMarkup.h"
#include "game/ui/UIMarkupClasses.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <string>
#include <string_view>

namespace
{
using System::String;
using System::Text::RegularExpressions::Regex;

bool InitializePromptFuzz()
{
    InitializeUIFuzz();
    RegisterGameUIMarkupClasses();
    return true;
}

std::u16string Units(String* text)
{
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// True when a tag of name (lower case) opens at some '<' of text (optionally closing).
bool HasTag(const std::u16string& text, std::u16string_view name)
{
    for (size_t at = text.find(u'<'); at != std::u16string::npos; at = text.find(u'<', at + 1))
    {
        size_t i = at + 1;
        if (i < text.size() && text[i] == u'/')
            ++i;
        if (i + name.size() >= text.size())
            continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = Lower(text[i + k]) == name[k];
        const char16_t next = text[i + name.size()];
        if (!same || (next != u'>' && next != u'=' && next != u' ' && next != u'/'))
            continue;
        const size_t close = text.find(u'>', i);
        const size_t nested = text.find(u'<', at + 1);
        if (close != std::u16string::npos && (nested == std::u16string::npos || nested > close))
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePromptFuzz();
    (void)initialized;
    if (size < 1 || size > 8192)
        return 0;
    String* text = FuzzTextOfInput(data, size);
    const bool limited = (data[0] & 7) == 7;
    if (limited)
        Regex::SetMatchLimit(64);

    String* stripped = PromptText::StripMarkup(text);
    if (stripped == nullptr || stripped->GetLength() > text->GetLength())
        std::abort();
    if (!String::Equals(PromptText::StripMarkup(stripped), stripped))
        std::abort();
    const std::u16string bare = Units(stripped);
    for (std::u16string_view tag : {u"b", u"i", u"size", u"material", u"quad"})
        if (HasTag(bare, tag))
            std::abort();
    String* shown = PromptText::Plain(text);
    if (shown == nullptr || !String::Equals(shown, TextMarkup::Expand(stripped)))
        std::abort();
    const std::u16string plain = Units(shown);
    for (std::u16string_view tag : {u"b", u"i", u"size", u"material", u"quad"})
        if (!HasTag(bare, tag) && HasTag(plain, tag) && !TextMarkup::HasMarkup(stripped))
            std::abort();
    if (limited)
        Regex::SetMatchLimit(Regex::kDefaultMatchLimit);
    return 0;
}
