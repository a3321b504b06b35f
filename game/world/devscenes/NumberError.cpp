/*
 * Turns a reading into an exception whose text is built from the number, -3000 giving "Reading
 * -3000", and keeps the number for handlers.
 */
#include "game/world/devscenes/NumberError.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

NumberError::NumberError(int32_t reading)
    : System::Exception(System::String::NewUtf8(("Reading " + std::to_string(reading)).c_str())), value(reading)
{
}

void NumberError::RegisterClass(Runtime::ClassBuilder<NumberError>& builder)
{
    builder.Field("value", &NumberError::value);
}
