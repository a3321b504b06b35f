// Registration of the engine's internal calls with the managed runtime. RegisterKeptInternalCalls
// enters every kept name (KeptInternalCallNames.h) once at runtime start, each bound to a stand-in
// that raises MissingMethodException ("Method not found: 'Namespace.Class.Method'.") when a script
// calls it; a subsystem installs the real function with RegisterInternalCall under the same name,
// which replaces the stand-in. Registration runs on the main thread during start-up; the queries
// are thread-safe.
#pragma once

#include <cstdint>
#include <vector>

// Inserts or replaces the function under the exact name.
void RegisterInternalCall(const char* name, const void* function);
// The function for a name as scripts ask for it (exact text, then the text before "("); null
// when neither is registered.
const void* ResolveInternalCall(const char* name);
void RegisterKeptInternalCalls();
// Whether the kept name at index is bound to a real function (not its stand-in).
bool IsKeptInternalCallResolved(int32_t index);
// The kept names still bound to their stand-ins, in table order.
std::vector<const char*> GetUnresolvedKeptInternalCalls();
