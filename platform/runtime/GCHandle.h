// Strong GC handles: the only way memory outside the collected heap (engine objects, C++
// containers, other threads' data) may hold a managed reference. A handle is a 32-bit value
// that keeps its object alive until freed; 0 means none. A freed handle answers null from
// GetTarget until its slot is reused by a later handle (slots carry a generation, so that
// takes 255 reuses). The table lives in collector-visible storage. Thread-safe.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

namespace Runtime
{
class GCHandle
{
public:
    // A handle keeping object alive; 0 for a null object.
    static uint32_t New(System::Object* object);
    // The object of a live handle; null for 0, a freed handle or a value never issued.
    static System::Object* GetTarget(uint32_t handle);
    // Releases the handle; 0 and freed handles are ignored.
    static void Free(uint32_t handle);
    // Handles currently live.
    static int32_t GetLiveCount();
};
} // namespace Runtime
