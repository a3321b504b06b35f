// Text-form helpers of the event system's records: labelled lines of engine objects and values.
#pragma once

#include <string>

namespace System
{
class String;
}

namespace NuvraEngine
{
class Object;
struct Vector2;
struct Vector3;
}

namespace NuvraEngine::UI::EventText
{
// The object's own text form, or "Null" for a null or destroyed object.
std::string Of(NuvraEngine::Object* object);
std::string Of(const Vector2& value);
std::string Of(const Vector3& value);
// "<label>: <value>\n".
void Line(std::string& out, const char* label, const std::string& value);
System::String* ToManaged(const std::string& text);
} // namespace NuvraEngine::UI::EventText
