// NuvraEngine::UI::internal::InterfaceOf<I>(object): what dynamic_cast<I*>(object) answers, asked
// once per dynamic type. Where I lies within an object depends on the object's dynamic type alone,
// and the virtual table pointer at the object's address names that type (also while a base part is
// being built or torn down, when dynamic_cast answers for that part), so the answer is kept under
// it in a small table per I and source type: a type is looked for in a run of four entries from
// the one its virtual table's address picks, goes into the first free one, and replaces the
// picked one when the run is full. Null gives null. The UI's main thread only.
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
    constexpr uintptr_t kEntries = 64, kRun = 4;
    static Entry entries[kEntries];
    if (object == nullptr)
        return nullptr;
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(object), sizeof(vtable));
    // The multiplier spreads all of the address's bits over the index, so that tables at a regular
    // spacing take different entries.
    const uintptr_t first = ((reinterpret_cast<uintptr_t>(vtable) >> 3) * uintptr_t(0x9E3779B97F4A7C15ull)) >> 58;
    char* base = reinterpret_cast<char*>(object);
    Entry* slot = nullptr;
    for (uintptr_t step = 0; step < kRun; ++step)
    {
        Entry& entry = entries[(first + step) % kEntries];
        if (entry.vtable == vtable)
            return entry.implements ? reinterpret_cast<I*>(base + entry.offset) : nullptr;
        if (entry.vtable == nullptr && slot == nullptr)
            slot = &entry;
    }
    if (slot == nullptr)
        slot = &entries[first];
    I* found = dynamic_cast<I*>(object);
    slot->vtable = vtable;
    slot->implements = found != nullptr;
    slot->offset = found != nullptr ? reinterpret_cast<char*>(found) - base : 0;
    return found;
}
} // namespace NuvraEngine::UI::internal
