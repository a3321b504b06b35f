// Parses arbitrary text (UTF-8) into a token tree, writes the tree as compact text and parses
// that again: the second tree must be deep-equal to the first and hash alike, and a clone must
// equal it. A comment keeps its text as written, and the parser reads a carriage return and
// line feed as one carriage return, so a tree whose comments hold that pair is written and
// parsed again until they hold none (each pass shortens such a comment) before the check. Managed errors from the first parse are the expected outcome
// for most inputs; an error after it, a mismatch, a crash, a hang or a sanitizer report is a
// finding.
#include "fuzz/JsonFuzzSetup.h"

#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool HasCommentWithLineBreakPair(Json::JsonToken* token)
{
    auto holdsOne = [](Json::JsonToken* t) {
        if (t->Kind() != Json::JsonTreeKind::Comment)
            return false;
        System::String* text = Runtime::As<System::String>(static_cast<Json::JsonValueToken*>(t)->Value());
        if (text == nullptr)
            return false;
        for (int32_t i = 0; i + 1 < text->GetLength(); ++i)
            if (text->GetChars()[i] == u'\r' && text->GetChars()[i + 1] == u'\n')
                return true;
        return false;
    };
    if (holdsOne(token))
        return true;
    if (Json::JsonContainerToken* container = Runtime::As<Json::JsonContainerToken>(token))
        for (Json::JsonToken* inner : Json::TokenSequence(container->Descendants()))
            if (holdsOne(inner))
                return true;
    return false;
}

Json::JsonToken* Reparsed(Json::JsonToken* tree)
{
    return Json::JsonToken::Parse(tree->ToText(Json::WriterFormatting::Compact));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeJsonFuzzing();
    if (!initialized || size > 1 << 20)
        return 0;
    System::String* text = System::String::NewUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    Json::JsonToken* first = nullptr;
    try
    {
        first = Json::JsonToken::Parse(text);
    }
    catch (System::Exception*)
    {
        return 0;
    }
    try
    {
        while (HasCommentWithLineBreakPair(first))
            first = Reparsed(first);
        Json::JsonToken* second = Reparsed(first);
        if (!Json::JsonToken::DeepEquals(first, second) || first->DeepHash() != second->DeepHash())
            std::abort();
        if (!Json::JsonToken::DeepEquals(first, first->Clone()))
            std::abort();
    }
    catch (System::Exception*)
    {
        std::abort();
    }
    return 0;
}
