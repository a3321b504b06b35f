/*
 * Finds tags in a text with one shared regular expression and swaps them for their expansions. The
 * search walks the original string while replacements go into a separate builder, so match
 * positions never shift. A matched tag is cut into comma-separated parts, its first part picks the
 * kind of tag object, and that object supplies the final text. When the search times out, both
 * public methods act as if the text held no tags.
 */
#include "game/ui/TextMarkup.h"

#include "game/framework/ColorTable.h"
#include "game/ui/ColorTextTag.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/RegularExpressions/Match.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <string>
#include <unordered_set>

using System::String;
using System::StringFormatter;
using System::Text::RegularExpressions::Match;
using System::Text::RegularExpressions::Regex;

namespace
{
// "{", anything but braces, "/}".
constexpr const char* kMarkupTagPattern = "\\{[^{}]*/\\}";

// The expression is built on the first call and shared after that; its handle is never freed, so
// the object stays alive for the life of the process.
Regex* MarkupTagPattern()
{
    static const uint32_t s_Handle = Runtime::GCHandle::New(Runtime::New<Regex>(String::NewUtf8(kMarkupTagPattern)));
    return static_cast<Regex*>(Runtime::GCHandle::GetTarget(s_Handle));
}

// Compares lengths before characters, so a key that merely begins with a kind key, such as
// "texts", does not match "text". Case counts here, which is why the caller lowers the key first.
bool IsKindKey(const String* text, const char16_t* key)
{
    const size_t length = std::char_traits<char16_t>::length(key);
    return text->GetLength() == static_cast<int32_t>(length) &&
           std::char_traits<char16_t>::compare(text->GetChars(), key, length) == 0;
}

// The parts from index `from` on.
System::ArrayOf<String*>* PartsFrom(System::ArrayOf<String*>* parts, int32_t from)
{
    auto* rest = System::ArrayOf<String*>::New(parts->GetLength() - from);
    for (int32_t i = from; i < parts->GetLength(); ++i)
        rest->At(i - from) = parts->At(i);
    return rest;
}

// The expansion of one tag; null when the tag is to stay as written.
String* ExpandTag(String* matched)
{
    static constexpr char16_t kComma[] = {u','};
    static constexpr char16_t kEquals[] = {u'='};
    // Of "{text=Hi,color=3/}", 18 characters, Substring(1, 15) leaves "text=Hi,color=3"; the
    // shortest match, "{/}", leaves nothing.
    String* trimmed = StringFormatter::Trim(matched);
    // The delimiters: "{" before, "/}" after.
    String* inside = trimmed->GetLength() >= 3 ? trimmed->Substring(1, trimmed->GetLength() - 3) : String::GetEmpty();
    System::ArrayOf<String*>* parts = StringFormatter::Split(inside, kComma, 1);
    System::ArrayOf<String*>* first = StringFormatter::Split(parts->At(0), kEquals, 1);
    if (first->GetLength() > 2)
        return nullptr;
    String* key = StringFormatter::ToLowerInvariant(first->At(0));
    // With "text=Hi" the first part is itself an attribute and has to stay in the list; with
    // "label" it is only the key, so the attributes begin at index 1.
    System::ArrayOf<String*>* tagParts = first->GetLength() == 2 ? parts : PartsFrom(parts, 1);
    ColorTextTag* tag = nullptr;
    if (IsKindKey(key, TextMarkup::kPlayerNameKey))
        tag = Runtime::New<PlayerNameTag>(parts);
    else if (IsKindKey(key, TextMarkup::kColorTextKey))
        tag = Runtime::New<ColorTextTag>(tagParts);
    else if (IsKindKey(key, TextMarkup::kColorText2Key))
        tag = Runtime::New<ColorTextTag2>(tagParts);
    String* expansion = tag == nullptr ? nullptr : tag->GetText();
    if (!String::IsNullOrEmpty(expansion))
        return expansion;
    return ColorTable::ColorizeAlt(matched, ColorTable::FromBytes(255, 0, 0, 255));
}
} // namespace

bool TextMarkup::HasMarkup(String* text)
{
    if (text == nullptr)
        return false;
    try
    {
        return MarkupTagPattern()->IsMatch(text);
    }
    catch (System::Text::RegularExpressions::RegexMatchTimeoutException*)
    {
        return false;
    }
}

String* TextMarkup::Expand(String* text)
{
    if (text == nullptr)
        return nullptr;
    auto* builder = Runtime::New<System::Text::StringBuilder>(text);
    std::unordered_set<std::u16string> done;
    try
    {
        for (Match* m = MarkupTagPattern()->Match(text); m->get_Success(); m = m->NextMatch())
        {
            String* matched = m->get_Value();
            // Every occurrence was replaced with the first one; replacing again would expand
            // the expansion (an unknown tag's red text holds the tag itself).
            if (!done.emplace(matched->GetChars(), static_cast<size_t>(matched->GetLength())).second)
                continue;
            if (String* replacement = ExpandTag(matched))
                builder->Replace(matched, replacement);
        }
    }
    catch (System::Text::RegularExpressions::RegexMatchTimeoutException*)
    {
        // Replacements already made in the builder are dropped, so the caller gets the text whole
        // rather than half expanded.
        return text;
    }
    return builder->ToString();
}
