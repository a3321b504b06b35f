/*
 * Keeps the converter class of an annotation and builds converters from such a class by
 * reflection. Creation gathers its failures in one place: thrown errors, a constructor failure
 * reported through a pointer and a failed cast end at the same final throw, which names the class
 * and keeps the cause.
 */
#include "game/lib/json/mapping/JsonValueConverter.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace Json
{
ConverterAnnotation::ConverterAnnotation(Runtime::Class* converterType) : m_ConverterType(converterType)
{
    if (converterType == nullptr)
        Runtime::ThrowArgumentNull("converterType");
}

JsonValueConverter* ConverterAnnotation::CreateConverter(Runtime::Class* converterType)
{
    System::Exception* failure = nullptr;
    System::Object* instance = nullptr;
    try
    {
        if (converterType == nullptr)
            Runtime::ThrowArgumentNull("converterType");
        if (!converterType->HasDefaultConstructor())
            Runtime::ThrowMissingMethod(converterType->GetFullName().c_str(), ".ctor");
        instance = Runtime::CreateObject(converterType);
        if (instance == nullptr)
            Runtime::ThrowMissingMethod(converterType->GetFullName().c_str(), ".ctor");
        // A constructor's exception can come back through failure instead of being thrown, so it
        // is tested before the instance is used; when set, control leaves the try for the final
        // throw.
        Runtime::RunDefaultConstructor(instance, &failure);
        if (failure == nullptr)
            return Runtime::Cast<JsonValueConverter>(instance);
    }
    catch (System::Exception* caught)
    {
        failure = caught;
    }
    const std::string name = converterType == nullptr ? std::string("{null}") : converterType->GetFullName();
    const std::string message = "Error creating " + name + ".";
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str()), failure));
}
} // namespace Json
