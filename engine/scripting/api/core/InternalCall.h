// The internal-call cache of the scripting API: one slot per internal call, null at start,
// filled on first use by resolving the call's name with the runtime ("Namespace.Class::Method(
// parameter types)": the full name first, then the text before "("), and never cleared. Every
// managed body that calls the same internal call uses the same slot object, so after any of them
// ran, none makes a lookup again. A name that resolves to nothing leaves the slot null (the next
// call tries again) and raises System.MissingMethodException naming the call.
//
// Slots are static objects of the API sources. Filling needs no lock: two threads that find a
// slot null resolve the same name to the same function and store the same value.
#pragma once

#include <atomic>
#include <cstdint>

namespace NuvraEngine
{
class InternalCallSlot
{
public:
    constexpr explicit InternalCallSlot(const char* name) : m_Name(name) {}
    InternalCallSlot(const InternalCallSlot&) = delete;
    InternalCallSlot& operator=(const InternalCallSlot&) = delete;

    // The function, resolved now when the slot is still empty.
    const void* Get()
    {
        const void* function = m_Function.load(std::memory_order_acquire);
        return function != nullptr ? function : Resolve();
    }
    const char* GetName() const { return m_Name; }
    bool IsResolved() const { return m_Function.load(std::memory_order_acquire) != nullptr; }

private:
    const void* Resolve();

    const char* m_Name;
    std::atomic<const void*> m_Function{nullptr};
};

template <class Signature>
class InternalCall;

// A typed slot: s_Call(arguments...) resolves when needed and calls.
template <class R, class... A>
class InternalCall<R(A...)> : public InternalCallSlot
{
public:
    using Function = R (*)(A...);
    using InternalCallSlot::InternalCallSlot;

    R operator()(A... arguments) { return reinterpret_cast<Function>(const_cast<void*>(Get()))(arguments...); }
};

// How many name lookups the cache has made since start (diagnostics and tests).
uint64_t GetInternalCallLookupCount();
} // namespace NuvraEngine
