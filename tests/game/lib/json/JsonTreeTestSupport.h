// Helpers of the token-tree tests: a tree parsed from UTF-8 text and a token's compact text.
#pragma once

#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace JsonTest
{
inline Json::JsonToken* Tree(const char* text)
{
    return Json::JsonToken::Parse(System::String::NewUtf8(text));
}

inline std::string Compact(Json::JsonToken* token)
{
    return System::String::ToUtf8(token->ToText(Json::WriterFormatting::Compact));
}
} // namespace JsonTest
