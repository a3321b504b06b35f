/*
 * Allocates managed objects and runs their default constructors as separate steps. Storage gets
 * its class pointer before any constructor runs, which lets RunDefaultConstructor find the class
 * of an object that CreateObject returned. ObjectConstructed comes last and registers the
 * finalizer where the class has one.
 */
#include "platform/runtime/New.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/AllocationCache.h"

#include <cstring>

namespace Runtime
{
namespace detail
{
void RegisterClassFinalizer(System::Object* object);

// The class pointer is written after the clearing, which would otherwise wipe it. A null class is
// allowed and is allocated as scanned storage.
void* AllocateObjectStorage(Class* klass, size_t size)
{
    const bool pointerFree = klass != nullptr && klass->IsPointerFree();
    void* storage = internal::AllocateCollected(size, pointerFree);
    if (storage == nullptr)
        ThrowOutOfMemory();
    // Scanned storage comes zeroed from the collector; pointer-free storage holds what it held.
    if (pointerFree)
        std::memset(storage, 0, size);
    *reinterpret_cast<Class**>(static_cast<char*>(storage) + kClassPointerOffset) = klass;
    return storage;
}

// The collector is told that this storage holds no pointers, so the class must have no reference
// fields.
void* AllocateUnclearedPointerFreeStorage(Class* klass, size_t size)
{
    void* storage = internal::AllocateCollected(size, true);
    if (storage == nullptr)
        ThrowOutOfMemory();
    *reinterpret_cast<Class**>(static_cast<char*>(storage) + kClassPointerOffset) = klass;
    return storage;
}

// Call it after the constructor: if that throws, this is never reached and no finalizer is
// registered for a half-built object.
void ObjectConstructed(System::Object* object)
{
    const Class* klass = GetObjectClass(object);
    if (klass != nullptr && klass->HasFinalizer())
        RegisterClassFinalizer(object);
}
} // namespace detail

System::Object* CreateObject(Class* klass)
{
    // Arrays and strings are refused as well, because this function takes no length and allocates
    // just the instance size.
    if (klass == nullptr || !klass->IsRegistered() || klass->IsAbstract() || klass->IsInterface() ||
        klass->IsOpenGeneric() || klass->IsArray() || klass->GetTypeKind() == TypeKind::String ||
        klass->GetTypeKind() == TypeKind::Void)
        return nullptr;
    try
    {
        if (klass->IsValueType())
            return Box(klass, nullptr);
        return static_cast<System::Object*>(
            detail::AllocateObjectStorage(klass, static_cast<size_t>(klass->GetInstanceSize())));
    }
    catch (System::Exception*)
    {
        return nullptr;
    }
}

void RunDefaultConstructor(System::Object* object, System::Exception** exception)
{
    // Cleared before the early returns, so a caller never reads a stale exception.
    if (exception != nullptr)
        *exception = nullptr;
    if (object == nullptr)
        return;
    const Class* klass = GetObjectClass(object);
    auto construct = ClassAccess::Construct(klass);
    if (construct == nullptr)
        return;
    try
    {
        if (klass->IsValueType())
        {
            // In a box the value starts after the object header, so the constructor gets that
            // address. No finalizer is registered on this path.
            construct(reinterpret_cast<char*>(object) + kObjectHeaderSize);
            return;
        }
        construct(object);
        detail::ObjectConstructed(object);
    }
    catch (System::Exception* thrown)
    {
        if (exception == nullptr)
            throw;
        *exception = thrown;
    }
}
} // namespace Runtime
