/*
 * Stores native functions by name in one process-wide map, with lookups sharing the lock and Add
 * taking it exclusively.
 */
#include "platform/runtime/InternalCallTable.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace Runtime
{
namespace
{
struct CallTable
{
    std::shared_mutex lock;
    std::unordered_map<std::string, const void*> functions;
};

CallTable& GetCalls()
{
    // Never destroyed, so lookups still work while the process shuts down.
    static CallTable* s_Table = new CallTable;
    return *s_Table;
}
} // namespace

void InternalCallTable::Add(const char* name, const void* function)
{
    if (name == nullptr)
        return;
    CallTable& table = GetCalls();
    std::unique_lock<std::shared_mutex> lock(table.lock);
    // The key is the whole text, so "A::B" and "A::B(int)" are separate entries.
    table.functions[name] = function;
}

const void* InternalCallTable::Resolve(const char* name)
{
    if (name == nullptr)
        return nullptr;
    CallTable& table = GetCalls();
    std::shared_lock<std::shared_mutex> lock(table.lock);
    auto found = table.functions.find(name);
    if (found != table.functions.end())
        return found->second;
    // The fallback works one way: a request for "A::B(int)" can find "A::B", but a request for
    // "A::B" does not find "A::B(int)".
    const char* parenthesis = std::strchr(name, '(');
    if (parenthesis == nullptr)
        return nullptr;
    found = table.functions.find(std::string(name, static_cast<size_t>(parenthesis - name)));
    return found == table.functions.end() ? nullptr : found->second;
}

int32_t InternalCallTable::GetCount()
{
    CallTable& table = GetCalls();
    std::shared_lock<std::shared_mutex> lock(table.lock);
    return static_cast<int32_t>(table.functions.size());
}
} // namespace Runtime
