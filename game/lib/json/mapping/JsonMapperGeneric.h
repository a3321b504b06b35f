// Definitions of JsonMapper::ReadValue<T> and JsonToken::ReadAs<T>. Include where they are used.
#pragma once

#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/tree/JsonToken.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

namespace Json
{
template <class T>
T JsonMapper::ReadValue(JsonReaderBase* reader)
{
    // A pointer T stands for a reference type, so pointer and const are stripped before the class
    // lookup: JsonToken* asks for the class of JsonToken, int32_t for its own.
    Runtime::Class* type;
    if constexpr (std::is_pointer_v<T>)
        type = Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else
        type = Runtime::ClassOf<T>();
    return Runtime::Unbox<T>(Deserialize(reader, type));
}

template <class T>
T JsonToken::ReadAs()
{
    return ReadAs<T>(JsonMapper::Create(nullptr));
}

template <class T>
T JsonToken::ReadAs(JsonMapper* mapper)
{
    if (mapper == nullptr)
        Runtime::ThrowArgumentNull("jsonSerializer");
    auto* reader = Runtime::New<JsonTreeReader>(this);
    // The destructor closes the tree reader once the result is computed and also when ReadValue
    // throws, so no exit from ReadAs leaves it open.
    struct CloseAtEnd
    {
        JsonTreeReader* reader;
        ~CloseAtEnd() { reader->Close(); }
    } closeAtEnd{reader};
    return mapper->ReadValue<T>(reader);
}
} // namespace Json
