/*
 * Holds the parts of the typed access that need no template: the two raisers that the templates
 * call for tokens they can't use, and the two calls that refuse a null source at once, then leave
 * the walking to a TokenSequence with the matching selection.
 */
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
    // A null token has no class to ask, so it is named by the word null.
    const std::string message = "Cannot access child value on " + (token == nullptr ? std::string("null") : token->GetClass()->GetFullName()) + ".";
    Runtime::ThrowInvalidOperation(message.c_str());
}

TokenSequence TokenSequenceHelpers::AncestorsOfAll(TokenList* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    return TokenSequence(source, TokenSequence::Selection::AncestorsOfTokens, nullptr);
}

TokenSequence TokenSequenceHelpers::DescendantsOfAll(TokenList* source)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    return TokenSequence(source, TokenSequence::Selection::DescendantsOfContainers, nullptr);
}
} // namespace Json
