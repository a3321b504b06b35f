#include "platform/runtime/ClassOf.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/CoreLibrary.h"
#include "platform/runtime/internal/RegistryState.h"

namespace Runtime
{
namespace detail
{
namespace
{
thread_local int t_RegistrationLookups = 0;
} // namespace

RegistrationLookup::RegistrationLookup()
{
    ++t_RegistrationLookups;
}

RegistrationLookup::~RegistrationLookup()
{
    --t_RegistrationLookups;
}

Class* ResolveClassSlot(std::atomic<Class*>& slot, const ClassSlotInfo& info)
{
    internal::RegistryState& registry = internal::GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    Class* klass = slot.load(std::memory_order_acquire);
    if (klass != nullptr)
        return klass;
    // Only this thread (holding the lock) can be registering it: a generic instance naming
    // itself while its registration runs.
    auto pending = registry.pendingSlots.find(&slot);
    if (pending != registry.pendingSlots.end())
        return pending->second;

    if (info.arrayElementClass != nullptr)
    {
        klass = info.arrayElementClass()->GetArrayClass(1);
        if (ClassAccess::ConstructArray(klass) == nullptr)
            ClassAccess::SetConstructArray(klass, info.constructArray);
        slot.store(klass, std::memory_order_release);
        return klass;
    }

    klass = ClassAccess::NewClass(internal::ExtractNativeTypeName(info.nativeTypeName));
    ClassAccess::SetConstructArray(klass, info.constructArray);
    if (info.valueSize > 0)
    {
        // Registration overwrites both; until then (or when it never comes) element and box
        // sizes are the C++ type's, and nothing marks it pointer-free.
        ClassAccess::SetValueType(klass, true);
        ClassAccess::SetInstanceSize(klass, kObjectHeaderSize + info.valueSize);
    }
    if (info.registerGenericInstance != nullptr)
    {
        registry.pendingSlots.emplace(&slot, klass);
        info.registerGenericInstance(klass);
        registry.pendingSlots.erase(&slot);
    }
    else if (registry.frozen.load() && t_RegistrationLookups == 0)
    {
        internal::ReportRegistrationError("The C++ type '%s' is used as a managed class but was never registered",
                                          klass->GetNativeTypeName());
    }
    slot.store(klass, std::memory_order_release);
    return klass;
}
} // namespace detail
} // namespace Runtime
