// The runtime's table of internal calls: native functions registered under script-visible
// names such as "NuvraEngine.Transform::INTERNAL_get_position" (optionally with a parameter
// list, "Name(int,string)"). Add inserts or replaces under the exact name; Resolve tries the
// exact text, then the text before the first "(". Thread-safe; usually filled at start-up.
#pragma once

#include <cstdint>

namespace Runtime
{
class InternalCallTable
{
public:
    static void Add(const char* name, const void* function);
    // The function, or null when neither form is registered.
    static const void* Resolve(const char* name);
    static int32_t GetCount();
};
} // namespace Runtime
