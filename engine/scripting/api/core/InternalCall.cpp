/*
 * Fills an empty internal-call slot by name, counting each attempt, and raises a missing-method
 * exception when the name is unknown.
 */
#include "engine/scripting/api/core/InternalCall.h"

#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/Throw.h"

#include <cstring>
#include <string>

namespace NuvraEngine
{
namespace
{
std::atomic<uint64_t> gInternalCallLookups{0};
}

const void* InternalCallSlot::Resolve()
{
    // Relaxed order suffices because the counter guards no other data.
    gInternalCallLookups.fetch_add(1, std::memory_order_relaxed);
    const void* function = Runtime::InternalCallTable::Resolve(m_Name);
    // Release pairs with the acquire load in Get().
    m_Function.store(function, std::memory_order_release);
    if (function != nullptr)
        return function;
    // "NuvraEngine.Transform::Find(System.String)": the class before "::", the method after.
    const char* separator = std::strstr(m_Name, "::");
    // Without "::" the whole name becomes the class and the method stays empty.
    const std::string className = separator != nullptr ? std::string(m_Name, separator) : std::string(m_Name);
    const std::string methodName = separator != nullptr ? std::string(separator + 2) : std::string();
    Runtime::ThrowMissingMethod(className.c_str(), methodName.c_str());
}

uint64_t GetInternalCallLookupCount()
{
    return gInternalCallLookups.load(std::memory_order_relaxed);
}
} // namespace NuvraEngine
