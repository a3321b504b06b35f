#include "engine/ui/events/EventText.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI::EventText
{
std::string Of(NuvraEngine::Object* object)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return "Null";
    return System::String::ToUtf8(object->ToString());
}

std::string Of(const Vector2& value)
{
    return System::String::ToUtf8(value.ToString());
}

std::string Of(const Vector3& value)
{
    return System::String::ToUtf8(value.ToString());
}

void Line(std::string& out, const char* label, const std::string& value)
{
    out += label;
    out += ": ";
    out += value;
    out += '\n';
}

System::String* ToManaged(const std::string& text)
{
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}
} // namespace NuvraEngine::UI::EventText
