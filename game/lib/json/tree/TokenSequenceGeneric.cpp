#include "game/lib/json/tree/TokenSequenceGeneric.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace Json
{
void TokenSequenceHelpers::ThrowNotConvertible(JsonToken* token)
{
    const std::string message = "Cannot cast " + token->GetClass()->GetFullName() + " to a plain value.";
    Runtime::ThrowInvalidCast(message.c_str());
}

void TokenSequenceHelpers::ThrowNoChildValues(JsonToken* token)
{
    const std::string message = "Cannot access child value on " + (token == nullptr ? std::string("null") : token->GetClass()->GetFullName()) + ".";
    Runtime::ThrowInvalidOperation(message.c_str());
}

TokenList* TokenSequenceHelpers::AncestorsOfAll(TokenList* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    TokenList* ancestors = Runtime::New<TokenList>();
    for (int32_t i = 0; i < source->GetCount(); ++i)
    {
        for (JsonToken* ancestor : source->Get(i)->Ancestors())
            ancestors->Add(ancestor);
    }
    return ancestors;
}

TokenList* TokenSequenceHelpers::DescendantsOfAll(TokenList* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    TokenList* descendants = Runtime::New<TokenList>();
    for (int32_t i = 0; i < source->GetCount(); ++i)
    {
        JsonContainerToken* container = Runtime::Cast<JsonContainerToken>(source->Get(i));
        TokenList* inner = container->Descendants();
        for (int32_t j = 0; j < inner->GetCount(); ++j)
            descendants->Add(inner->Get(j));
    }
    return descendants;
}
} // namespace Json
