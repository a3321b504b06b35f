// EnumHandlerMapCore: the one body of EnumHandlerMap<TEnum,THandler>: a table from the values of
// an enumeration to handler delegates, bound by position. Bind walks the enumeration's values in
// the class library's value order (ascending by bit pattern read as unsigned: non-negative values
// ascending, negative ones after them) and pairs value i with handler i; handlers past the
// number of values are ignored, a null handler is kept as null. Values are keyed as the
// registry stores enumeration members (signed underlying types sign-extended, unsigned ones
// zero-extended). Failures, as the class library raises them: a shorter handler list raises
// IndexOutOfRangeException after the earlier values were bound; a null list NullReferenceException
// (for an enumeration with values); two names of one value ArgumentException; HandlerOf a value
// that is no member KeyNotFoundException. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}
namespace System
{
class Delegate;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class EnumHandlerMapCore : public System::Object
{
public:
    int32_t GetHandlerCount() const;

protected:
    EnumHandlerMapCore() {}

    // handlers null stands for a null array (count then unused).
    void Bind(Runtime::Class* enumClass, System::Delegate* const* handlers, int32_t count, bool nullArray);
    System::Delegate* HandlerOf(int64_t value) const;
    // The first value in value order; IndexOutOfRangeException for an enumeration without values.
    static int64_t FirstValue(Runtime::Class* enumClass);

private:
    System::Collections::Generic::Dictionary<int64_t, System::Delegate*>* handlers;
};
