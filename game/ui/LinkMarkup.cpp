#include "game/ui/LinkMarkup.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/RegularExpressions/Match.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <string>

using System::String;
using System::Collections::Generic::List;
using System::Text::RegularExpressions::Match;
using System::Text::RegularExpressions::Regex;

namespace
{
// The outer expression (group 1: the inside of a link), one per kind, the underline marker.
constexpr const char* kOuterPattern = "\\[\\[(.*?)\\]\\]";
constexpr const char* kUnderlinePattern = "^_(.*)$";

// "^k,(-?\d+),...|(.*)$" with the kind's number of values: groups 1 .. n-1 the values, group n
// the words.
std::string KindPattern(int32_t kind)
{
    std::string pattern = "^" + std::to_string(kind);
    for (int32_t i = 0; i < LinkMarkup::kValueCounts[kind]; ++i)
        pattern += ",(-?\\d+)";
    return pattern + "\\|(.*)$";
}

class LinkExpressions
{
public:
    LinkExpressions()
    {
        m_Handles[0] = Keep(kOuterPattern);
        for (int32_t kind = 1; kind <= 9; ++kind)
            m_Handles[kind] = Keep(KindPattern(kind).c_str());
        m_Handles[10] = Keep(kUnderlinePattern);
    }

    Regex* Outer() const { return Get(0); }
    Regex* Kind(int32_t kind) const { return Get(kind); }
    Regex* Underline() const { return Get(10); }

private:
    static uint32_t Keep(const char* pattern)
    {
        return Runtime::GCHandle::New(Runtime::New<Regex>(String::NewUtf8(pattern)));
    }
    Regex* Get(int32_t i) const { return static_cast<Regex*>(Runtime::GCHandle::GetTarget(m_Handles[i])); }

    uint32_t m_Handles[11];
};

const LinkExpressions& Expressions()
{
    static const LinkExpressions s_Expressions;
    return s_Expressions;
}

enum class KindResult
{
    NoMatch,
    Matched,
    BadValue,
};

// The link m read as kind k into record (a fresh record first).
KindResult TryKind(Regex* expression, Match* m, int32_t kind, LinkInfo& record)
{
    record = LinkInfo::Fresh();
    String* inside = m->GetGroup(1)->get_Value();
    Match* t = expression->Match(inside);
    if (t->get_Length() == 0)
        return KindResult::NoMatch;
    const int32_t values = LinkMarkup::kValueCounts[kind];
    for (int32_t i = 0; i < values; ++i)
    {
        int32_t value = 0;
        if (!System::Number::TryParseInt32(t->GetGroup(i + 1)->get_Value(), value))
            return KindResult::BadValue;
        record.args->At(i) = value;
    }
    record.text = t->GetGroup(values + 1)->get_Value();
    record.kind = static_cast<LinkKind>(kind);
    Match* u = Expressions().Underline()->Match(record.text);
    if (u->get_Length() != 0)
    {
        record.underlined = true;
        record.text = u->GetGroup(1)->get_Value();
    }
    record.start = m->get_Index();
    record.end = record.start + record.text->GetLength();
    return KindResult::Matched;
}

// The inside with every match of the kind's expression replaced by the words, taken literally.
String* ReplaceMatches(Regex* expression, String* inside, String* words)
{
    auto* builder = Runtime::New<System::Text::StringBuilder>();
    int32_t copied = 0;
    for (Match* t = expression->Match(inside); t->get_Success(); t = t->NextMatch())
    {
        builder->Append(inside->GetChars() + copied, t->get_Index() - copied);
        builder->Append(words);
        copied = t->get_Index() + t->get_Length();
    }
    builder->Append(inside->GetChars() + copied, inside->GetLength() - copied);
    return builder->ToString();
}

// Replaces the first link by its words and records it, again and again, until no link is left
// or a link is not understood. Every round makes the text shorter (the words are a part of the
// markup), so the loop ends.
void ParseLinks(String* text, List<LinkInfo>* list, String*& display)
{
    const LinkExpressions& expressions = Expressions();
    display = text;
    for (;;)
    {
        Match* m = expressions.Outer()->Match(text);
        if (m->get_Length() == 0)
            return;
        LinkInfo record{};
        int32_t kind = 0;
        for (int32_t k = 1; k <= 9 && kind == 0; ++k)
        {
            const KindResult result = TryKind(expressions.Kind(k), m, k, record);
            if (result == KindResult::BadValue)
                return;
            if (result == KindResult::Matched)
                kind = k;
        }
        if (kind == 0)
            return;
        String* words = ReplaceMatches(expressions.Kind(kind), m->GetGroup(1)->get_Value(), record.text);
        record.index = list->GetCount();
        list->Add(record);
        text = System::StringFormatter::Replace(text, m->get_Value(), words);
        display = text;
    }
}
} // namespace

List<LinkInfo>* LinkMarkup::Parse(String* text, String*& display)
{
    display = text;
    auto* list = Runtime::New<List<LinkInfo>>();
    if (text == nullptr)
        return list;
    try
    {
        ParseLinks(text, list, display);
    }
    catch (System::Text::RegularExpressions::RegexMatchTimeoutException*)
    {
        list->Clear();
        display = text;
    }
    return list;
}
