// TryInvoke: runs a computation and turns any managed exception it raises into a false answer
// with the default of T in the result; the exception is dropped. An empty function raises
// ArgumentNullException (which is not caught). Any thread.
#pragma once

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"

#include <functional>

namespace Json
{
template <class T>
bool TryInvoke(const std::function<T()>& function, T& result)
{
    if (!function)
        Runtime::ThrowArgumentNull("creator");
    try
    {
        result = function();
        return true;
    }
    catch (System::Exception*)
    {
        result = T{};
        return false;
    }
}
} // namespace Json
