// A reachability walk over managed objects, used to find which objects of a class (for
// instance engine-object wrappers) are still reachable from given roots when unused assets are
// unloaded. The walk follows the registered reference fields of registered classes (value-type
// fields included), the elements of reference arrays and the static fields of every class; it
// uses an explicit work list (no recursion) and visits each object once, so cycles and deep
// graphs are safe. Objects whose class is the filter (or derives from it; a null filter takes
// every object) are collected; End delivers them in discovery order and frees the walk.
// References the collector does not know as heap objects are ignored. One walk belongs to one
// thread; the walked graph must not change during the walk.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;

using LivenessFoundCallback = void (*)(System::Object* const* objects, int32_t count, void* userData);
using LivenessGrowCallback = void (*)(int32_t newCapacity, void* userData);

class LivenessWalk
{
public:
    // capacity is the initial size of the found-object buffer (at least 1); each time it fills
    // it doubles and grown (may be null) is told the new capacity.
    static LivenessWalk* Begin(const Class* filter, int32_t capacity, LivenessFoundCallback found,
                               LivenessGrowCallback grown, void* userData);
    // Marks what root reaches (root included).
    void FromObject(System::Object* root);
    // Marks what the static fields of all registered classes reach.
    void FromStatics();
    // Delivers the found objects in one call of found (not called when none) and frees walk.
    static void End(LivenessWalk* walk);

    int32_t GetFoundCount() const;
    int32_t GetVisitedCount() const;

private:
    LivenessWalk() = default;
    struct State;
    State* m_State = nullptr;
};
} // namespace Runtime
