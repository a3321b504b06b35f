// The core library "mscorlib.dll" as the runtime itself registers it, and the few of its
// classes the runtime's own code needs. Internal to platform/runtime.
#pragma once

namespace Runtime
{
class Class;

namespace internal
{
struct CoreClasses
{
    Class* valueType = nullptr;
    Class* enumBase = nullptr;
};

CoreClasses& GetCoreClasses();
// Registers the core classes (ManagedRuntime::Initialize, once).
void RegisterCoreLibrary();
// "K = Name" out of a function signature naming a template parameter.
const char* ExtractNativeTypeName(const char* signature);
} // namespace internal
} // namespace Runtime
