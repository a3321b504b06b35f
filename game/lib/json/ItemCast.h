// ItemCast<T>: the object form of a collection item of C++ type T, as the bridges see it. A
// reference item is the object itself; a value item is boxed. IsItem answers whether an object
// may stand for a T (null only for references and nullable values); FromObject converts it
// (InvalidCastException for an object of another type, NullReferenceException for null into a
// plain value type). Stateless.
#pragma once

#include "game/lib/json/TypeFacts.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Throw.h"

#include <type_traits>

namespace Json
{
template <class T>
class ItemCast
{
public:
    static constexpr bool kIsReference = std::is_pointer_v<T>;

    static bool IsItem(System::Object* value)
    {
        if (value == nullptr)
        {
            if constexpr (kIsReference)
                return true;
            else
                return TypeFacts::IsNullableOf(Runtime::ClassOf<T>());
        }
        return Runtime::IsInstanceOf(value, Runtime::ClassOf<T>());
    }

    static T FromObject(System::Object* value)
    {
        if constexpr (kIsReference)
            return Runtime::Unbox<T>(value);
        else
        {
            if (value == nullptr)
            {
                if (!TypeFacts::IsNullableOf(Runtime::ClassOf<T>()))
                    Runtime::ThrowNullReference();
                return T{};
            }
            return Runtime::Unbox<T>(value);
        }
    }

    static System::Object* ToObject(const T& item)
    {
        if constexpr (kIsReference)
        {
            if constexpr (std::is_base_of_v<System::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
                return const_cast<System::Object*>(static_cast<const System::Object*>(item));
            else
                return dynamic_cast<System::Object*>(item);
        }
        else
            return Runtime::Box(item);
    }
};
} // namespace Json
