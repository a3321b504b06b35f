/*
 * Builds and reads the table that pairs enumeration values with handlers. Bind and FirstValue both
 * take their order from ValuesInOrder, so the first value is also the one paired with handler 0.
 * Bind must run before HandlerOf, which uses the table without a null test.
 */
#include "game/lib/generic/EnumHandlerMapCore.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <vector>

namespace
{
// The members' values in the class library's order (stable for two names of one value).
std::vector<int64_t> ValuesInOrder(Runtime::Class* enumClass)
{
    std::vector<int64_t> values;
    const int32_t count = enumClass == nullptr ? 0 : enumClass->GetEnumMemberCount();
    values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(enumClass->GetEnumMember(i)->value);
    // Read as unsigned, -1 becomes the largest value, so members -1, 0 and 2 are ordered 0, 2, -1
    // and the third handler belongs to -1.
    std::stable_sort(values.begin(), values.end(),
                     [](int64_t a, int64_t b) { return static_cast<uint64_t>(a) < static_cast<uint64_t>(b); });
    return values;
}
} // namespace

int32_t EnumHandlerMapCore::GetHandlerCount() const
{
    return handlers == nullptr ? 0 : handlers->GetCount();
}

void EnumHandlerMapCore::Bind(Runtime::Class* enumClass, System::Delegate* const* elements, int32_t count, bool nullArray)
{
    handlers = Runtime::New<System::Collections::Generic::Dictionary<int64_t, System::Delegate*>>();
    const std::vector<int64_t> values = ValuesInOrder(enumClass);
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Tested inside the loop, so a null array raises nothing for an enumeration without values
        // and leaves an empty table.
        if (nullArray)
            Runtime::ThrowNullReference();
        if (static_cast<int64_t>(i) >= count)
            Runtime::ThrowIndexOutOfRange();
        handlers->Add(values[i], elements[i]);
    }
}

System::Delegate* EnumHandlerMapCore::HandlerOf(int64_t value) const
{
    return handlers->Get(value);
}

int64_t EnumHandlerMapCore::FirstValue(Runtime::Class* enumClass)
{
    const std::vector<int64_t> values = ValuesInOrder(enumClass);
    if (values.empty())
        Runtime::ThrowIndexOutOfRange();
    return values.front();
}
