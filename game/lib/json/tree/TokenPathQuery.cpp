/*
 * Splits a path expression into steps once, in the constructor, and walks those steps from a given
 * token on each Evaluate. Parse scans for separators and leaves names to AddName and indexers to
 * ParseIndexer; all three share m_Position, and ParseIndexer must leave it on the closing
 * character because the loop in Parse then steps past it. Evaluate reads only m_Steps, so one
 * query can be evaluated from many start tokens.
 */
#include "game/lib/json/tree/TokenPathQuery.h"

#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/internal/TreeSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
std::string CharText(char16_t c)
{
    return TreeSupport::TextOf(System::String::NewUtf16(&c, 1));
}
} // namespace

TokenPathQuery::TokenPathQuery(System::String* expression)
    : m_Expression(expression), m_Position(0), m_Steps(Runtime::New<StepList>())
{
    if (expression == nullptr)
        Runtime::ThrowArgumentNull("expression");
    // Must follow the null test, since it reads the expression. An empty expression adds no steps,
    // and Evaluate then gives back its start token.
    Parse();
}

// Adds the text from start up to m_Position, or nothing when that range is empty. This is why the
// dot in a[2].b adds no step of its own, and why a..b reads like a.b.
void TokenPathQuery::AddName(int32_t start)
{
    if (m_Position > start)
        m_Steps->Add(System::String::NewUtf16(m_Expression->GetChars() + start, m_Position - start));
}

void TokenPathQuery::Parse()
{
    const char16_t* chars = m_Expression->GetChars();
    int32_t start = 0;
    bool afterIndexer = false;
    for (; m_Position < m_Expression->GetLength(); ++m_Position)
    {
        const char16_t c = chars[m_Position];
        switch (c)
        {
        case u'[':
        case u'(':
            // In a.b[2].c the bracket at 3 ends the name begun at 2, which adds b; ParseIndexer
            // returns with m_Position at 5, so the next name can start at 6.
            AddName(start);
            ParseIndexer(c);
            start = m_Position + 1;
            afterIndexer = true;
            break;
        // ParseIndexer stops on the closing character of its own indexer and the loop steps over
        // it, so one met here was never opened.
        case u']':
        case u')': TreeSupport::ThrowGeneral("Unexpected character while parsing path: " + CharText(c));
        case u'.':
            AddName(start);
            start = m_Position + 1;
            afterIndexer = false;
            break;
        default:
            // Only a dot or another indexer may follow an indexer: a[2][0] and a[2].b parse, while
            // a[2]b raises at b.
            if (afterIndexer)
                TreeSupport::ThrowGeneral("Unexpected character following indexer: " + CharText(c));
        }
    }
    AddName(start);
}

void TokenPathQuery::ParseIndexer(char16_t opening)
{
    // The closing character must be of the same kind as the opening one: in a[2) the parenthesis
    // is refused as a non-digit.
    const char16_t closing = opening == u'[' ? u']' : u')';
    const char16_t* chars = m_Expression->GetChars();
    ++m_Position;
    const int32_t start = m_Position;
    for (;; ++m_Position)
    {
        if (m_Position >= m_Expression->GetLength())
            TreeSupport::ThrowGeneral("Path ended with open indexer. Expected " + CharText(closing));
        const char16_t c = chars[m_Position];
        if (c == closing)
            break;
        if (!System::Char::IsDigit(c))
            TreeSupport::ThrowGeneral("Unexpected character while parsing path indexer: " + CharText(c));
    }
    if (m_Position == start)
        TreeSupport::ThrowGeneral("Empty path indexer.");
    System::String* digits = System::String::NewUtf16(chars + start, m_Position - start);
    // Boxed so that Evaluate can tell a position from a name by the object's class.
    m_Steps->Add(Runtime::Box(System::Convert::ToInt32(digits)));
}

JsonToken* TokenPathQuery::Evaluate(JsonToken* start, bool errorWhenNoMatch)
{
    JsonToken* current = start;
    for (int32_t i = 0; i < m_Steps->GetCount(); ++i)
    {
        // Ends the walk for a null start, even with errorWhenNoMatch set, and for a member that
        // the step before did not find.
        if (current == nullptr)
            return nullptr;
        System::Object* step = m_Steps->Get(i);
        if (System::String* name = Runtime::As<System::String>(step))
        {
            JsonObjectToken* object = Runtime::As<JsonObjectToken>(current);
            if (object == nullptr)
            {
                if (errorWhenNoMatch)
                    TreeSupport::ThrowGeneral("Property '" + TreeSupport::TextOf(name) + "' not valid on " +
                                              TreeSupport::ClassNameOf(current) + ".");
                return nullptr;
            }
            current = object->ValueOf(name);
            if (current == nullptr && errorWhenNoMatch)
                TreeSupport::ThrowGeneral("Property '" + TreeSupport::TextOf(name) + "' does not exist on JsonObjectToken.");
            continue;
        }
        const int32_t position = Runtime::Unbox<int32_t>(step);
        JsonArrayToken* array = Runtime::As<JsonArrayToken>(current);
        if (array == nullptr)
        {
            if (errorWhenNoMatch)
                TreeSupport::ThrowGeneral("Index " + std::to_string(position) + " not valid on " +
                                          TreeSupport::ClassNameOf(current) + ".");
            return nullptr;
        }
        // Positions count from zero: with three elements, 2 is the last one accepted and 3 is
        // outside.
        if (position >= array->Count())
        {
            if (errorWhenNoMatch)
            {
                const std::string message = "Index " + std::to_string(position) + " outside the bounds of JsonArrayToken.";
                Runtime::ThrowIndexOutOfRange(message.c_str());
            }
            return nullptr;
        }
        current = array->ChildAt(position);
    }
    return current;
}
} // namespace Json
