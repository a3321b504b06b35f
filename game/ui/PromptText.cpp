#include "game/ui/PromptText.h"

#include "game/ui/TextMarkup.h"
#include "platform/runtime/System/String.h"

#include <iterator>
#include <string>
#include <string_view>

namespace
{
// The tags of the text component's rich text that are taken out; colour tags stay (the game's
// own texts colour names and amounts with them).
constexpr std::u16string_view kRichTags[] = {u"b", u"i", u"size", u"material", u"quad"};

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The length of the rich-text tag at text[at] ('<'), 0 when there is none.
size_t RichTagLength(std::u16string_view text, size_t at)
{
    size_t i = at + 1;
    if (i < text.size() && text[i] == u'/')
        ++i;
    size_t nameEnd = i;
    while (nameEnd < text.size() && ((text[nameEnd] >= u'a' && text[nameEnd] <= u'z') ||
                                     (text[nameEnd] >= u'A' && text[nameEnd] <= u'Z')))
        ++nameEnd;
    if (nameEnd == i || nameEnd >= text.size())
        return 0;
    const char16_t next = text[nameEnd];
    if (next != u'>' && next != u'=' && next != u' ' && next != u'/')
        return 0;
    std::u16string name;
    for (size_t k = i; k < nameEnd; ++k)
        name.push_back(Lower(text[k]));
    bool known = false;
    for (std::u16string_view tag : kRichTags)
        known = known || name == tag;
    if (!known)
        return 0;
    const size_t close = text.find(u'>', nameEnd);
    if (close == std::u16string_view::npos)
        return 0;
    // A tag never holds another '<'.
    const size_t nested = text.find(u'<', at + 1);
    if (nested != std::u16string_view::npos && nested < close)
        return 0;
    return close - at + 1;
}
} // namespace

namespace
{
// One pass over the text: every complete tag and link taken out; true when anything was.
bool StripOnce(std::u16string_view in, std::u16string& out)
{
    out.clear();
    out.reserve(in.size());
    bool changed = false;
    for (size_t i = 0; i < in.size();)
    {
        if (in[i] == u'<')
        {
            if (const size_t length = RichTagLength(in, i); length != 0)
            {
                i += length;
                changed = true;
                continue;
            }
        }
        else if (in[i] == u'[' && i + 1 < in.size() && in[i + 1] == u'[')
        {
            const size_t end = in.find(u"]]", i + 2);
            const size_t bar = end == std::u16string_view::npos ? end : in.rfind(u'|', end);
            if (end != std::u16string_view::npos && bar != std::u16string_view::npos && bar > i + 1 &&
                in.substr(i + 2, end - i - 2).find(u"[[") == std::u16string_view::npos)
            {
                std::u16string_view words = in.substr(bar + 1, end - bar - 1);
                if (!words.empty() && words.front() == u'_')
                    words.remove_prefix(1);
                out.append(words);
                i = end + 2;
                changed = true;
                continue;
            }
        }
        out.push_back(in[i]);
        ++i;
    }
    return changed;
}
} // namespace

System::String* PromptText::StripMarkup(System::String* text)
{
    if (text == nullptr)
        return nullptr;
    // Again until nothing changes: taking a tag out can join the pieces around it into another
    // ("<<b>b>"). Every pass that changes something shortens the text.
    std::u16string current(text->GetChars(), static_cast<size_t>(text->GetLength()));
    std::u16string next;
    bool changed = false;
    while (StripOnce(current, next))
    {
        changed = true;
        current.swap(next);
    }
    if (!changed)
        return text;
    return System::String::NewUtf16(current.data(), static_cast<int32_t>(current.size()));
}

System::String* PromptText::Plain(System::String* text)
{
    return TextMarkup::Expand(StripMarkup(text));
}
