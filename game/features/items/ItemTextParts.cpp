/*
 * Thin wrappers that give the item text code one short vocabulary for joining, colouring,
 * formatting and boxing. Format arguments must be objects, so numbers go through the Box functions
 * first.
 */
#include "game/features/items/ItemTextParts.h"

#include "game/framework/TextUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace ItemText
{
System::String* Empty()
{
    return System::String::GetEmpty();
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

System::String* Cat(std::initializer_list<System::String*> parts)
{
    System::String* out = Empty();
    // A null part is skipped, so callers may pass a text they do not have; with no parts the
    // result is the empty string, not null.
    for (System::String* part : parts)
        if (part != nullptr)
            out = System::String::Concat(out, part);
    return out;
}

System::String* Separator()
{
    return System::String::NewUtf16(&kLineSeparator, 1);
}

System::String* Colorize(System::String* text, Rgba color)
{
    // The float divisor matters: 64 becomes about 0.25, while an integer division would turn every
    // channel below 255 into 0.
    return TextUtil::Colorize(text, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

System::String* Format(const char* format, std::initializer_list<System::Object*> args)
{
    return System::StringFormatter::Format(format, args);
}

System::String* FormatText(uint32_t id, std::initializer_list<System::Object*> args)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), args);
}

System::String* Text(uint32_t id)
{
    return TextUtil::GetText(id);
}

System::String* Decimal(int64_t value)
{
    return System::Number::ToString(value);
}

System::Object* BoxFloat(float value)
{
    return Runtime::Box<float>(value);
}

System::Object* BoxByte(uint8_t value)
{
    return Runtime::Box<uint8_t>(value);
}

System::Object* BoxText(System::String* text)
{
    // A string is already an object and needs no box.
    return text;
}
} // namespace ItemText
