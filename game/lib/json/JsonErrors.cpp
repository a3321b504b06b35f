/*
 * Each helper builds its message with TextKit::FormatText, wraps it in a new error object and
 * throws that object, so control does not come back to the caller; only the mapping helper also
 * passes on an inner exception.
 */
#include "game/lib/json/JsonErrors.h"

#include "game/lib/json/TextKit.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

namespace Json
{
void ThrowReadError(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(Runtime::New<JsonReadError>(TextKit::FormatText(format, args)));
}

void ThrowWriterError(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(Runtime::New<JsonWriterError>(TextKit::FormatText(format, args)));
}

void ThrowMappingError(const char* format, std::initializer_list<System::Object*> args, System::Exception* inner)
{
    Runtime::Throw(Runtime::New<JsonMappingError>(TextKit::FormatText(format, args), inner));
}
} // namespace Json
