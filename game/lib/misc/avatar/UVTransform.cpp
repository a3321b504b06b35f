/*
 * Writes the four floats as one text and registers them with the runtime under their own names.
 */
#include "game/lib/misc/avatar/UVTransform.h"

#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

System::String* UVTransform::ToString() const
{
    // Scale and offset alternate per axis, x before y, matching the field order; the text is not a
    // scale pair followed by an offset pair.
    const std::string text = "(" + System::Number::FormatSingle(scaleX) + ", " + System::Number::FormatSingle(offsetX) + ", " +
                             System::Number::FormatSingle(scaleY) + ", " + System::Number::FormatSingle(offsetY) + ")";
    return System::String::NewUtf8(text.c_str());
}

void UVTransform::RegisterClass(Runtime::ClassBuilder<UVTransform>& builder)
{
    builder.Field("scaleX", &UVTransform::scaleX);
    builder.Field("offsetX", &UVTransform::offsetX);
    builder.Field("scaleY", &UVTransform::scaleY);
    builder.Field("offsetY", &UVTransform::offsetY);
}
