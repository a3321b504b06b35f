// Registration of the class library built on the runtime core: collections (generic
// definitions whose instances register on first use), formatting, date and time, random
// numbers, streams and their readers and writers, all in "mscorlib.dll". Call once on the main
// thread after Runtime::ManagedRuntime::Initialize and before MetadataRegistry::Freeze; later
// calls do nothing. Also installs the invariant formatting of boxed primitives for ToString.
#pragma once

namespace System
{
void RegisterClassLibrary();
} // namespace System
