// Shared helpers of the token tree's sources: messages built from UTF-8 pieces and the errors
// the tree raises.
#pragma once

#include "game/lib/json/JsonTokenKind.h"

#include <cstdint>
#include <string>

namespace System
{
class Object;
class String;
} // namespace System

namespace Json
{
class JsonReaderBase;

namespace TreeSupport
{
std::string ClassNameOf(const System::Object* object);
std::string TextOf(System::String* text);
// The value's own text (GUIDs and time spans in their standard forms); null stays null.
System::String* ValueText(System::Object* value);
const char* TokenKindName(JsonTokenKind kind);
const char* TreeKindName(JsonTreeKind kind);
// The class library's general exception with the message.
[[noreturn]] void ThrowGeneral(const std::string& message);
// ArgumentException naming the key as the value description shows it.
[[noreturn]] void ThrowBadKey(System::Object* key, const char* owner);
// Advances a reader that stands before its first token; false when it cannot advance.
bool StartReader(JsonReaderBase* reader);
} // namespace TreeSupport
} // namespace Json
