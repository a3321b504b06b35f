// NuvraEngine::UI::internal::InterfaceOf<I>(object): what dynamic_cast<I*>(object) answers, asked
// once per dynamic type. Where I lies within an object depends on the object's dynamic type alone,
// and the virtual table pointer at the object's address names that type (also while a base part is
// being built or torn down, when dynamic_cast answers for that part), so the answer is kept under
// it in a small table per I and source type (a colliding type replaces the entry). Null gives
// null. The UI's main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace NuvraEngine::UI::internal
{
template <class I, class T>
I* InterfaceOf(T* object)
{
    static_assert(std::is_polymorphic_v<T>, "the source type names its dynamic type by its virtual table");
    struct Entry
    {
        const void* vtable = nullptr;
        ptrdiff_t offset = 0;
        bool implements = false;
    };
    constexpr uintptr_t kEntries = 64;
    static Entry entries[kEntries];
    if (object == nullptr)
        return nullptr;
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(object), sizeof(vtable));
    Entry& entry = entries[(reinterpret_cast<uintptr_t>(vtable) >> 4) % kEntries];
    char* base = reinterpret_cast<char*>(object);
    if (entry.vtable != vtable)
    {
        I* found = dynamic_cast<I*>(object);
        entry.vtable = vtable;
        entry.implements = found != nullptr;
        entry.offset = found != nullptr ? reinterpret_cast<char*>(found) - base : 0;
        return found;
    }
    return entry.implements ? reinterpret_cast<I*>(base + entry.offset) : nullptr;
}
} // namespace NuvraEngine::UI::internal
