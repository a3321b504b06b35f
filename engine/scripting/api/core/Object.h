// NuvraEngine.Object: the managed base of every wrapper of an engine object. Its first two fields
// are the instance ID of the engine object (int32 at offset 16; 0 until the engine binds the
// wrapper) and the cached native pointer (at offset 24; null before binding and after the engine
// object was destroyed). The engine binds and unbinds wrappers (one wrapper per engine object,
// kept alive by the object's strong handle); the instance ID stays after destruction.
//
// Identity (CompareObjects): two null references are equal; two non-null references are equal
// exactly when their instance IDs are; a non-null reference equals null exactly when its native
// pointer is null. `ObjectRef<T>` is the reference type script code holds engine objects in: its
// == and truth test follow these rules, and -> raises NullReferenceException through null.
//
// Every member that needs the engine goes through one cached internal call (InternalCall.h).
// Registered in "NuvraEngine.dll" by RegisterScriptingBridgeClasses. Main thread.
#pragma once

#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

#include <cstddef>
#include <cstdint>

namespace System
{
class String;
class Type;
} // namespace System

namespace NuvraEngine
{
class Object : public System::Object
{
public:
    static constexpr int32_t kInstanceIDOffset = 16;
    static constexpr int32_t kCachedPtrOffset = 24;

    int32_t GetInstanceID() const { return m_InstanceID; }
    void* GetCachedPtr() const { return m_CachedPtr; }
    int32_t GetHashCode() override { return m_InstanceID; }
    // CompareObjects with the other object taken as an engine object (null when it is not one).
    bool Equals(System::Object* other) override;
    // "null" for an unbound wrapper, else "name (class)".
    System::String* ToString() override;

    System::String* get_name();
    void set_name(System::String* name);
    void set_hideFlags(int32_t flags);

    static bool CompareObjects(Object* a, Object* b);
    static bool op_Equality(Object* a, Object* b) { return CompareObjects(a, b); }
    static bool op_Inequality(Object* a, Object* b) { return !CompareObjects(a, b); }
    // The truth test: a non-null reference whose native pointer is set.
    static bool op_Implicit(Object* object) { return object != nullptr && object->m_CachedPtr != nullptr; }
    // x must not be null (raises NullReferenceException).
    static bool HasNativeObject(Object* x);
    // ArgumentException with the message when arg is null.
    static void CheckNullArgument(System::Object* arg, const char* message);

    // Clones; a null original raises ArgumentException before any engine call.
    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    // The clone cast to T (InvalidCastException when it is not a T).
    template <class T>
    static T* Instantiate(T* original);

    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object, bool allowDestroyingAssets = false);
    static void DestroyObject(Object* object, float delay = 0.0f);
    static void DontDestroyOnLoad(Object* target);
    // The scene's live objects of the type (persistent, hidden and inactive ones left out).
    static System::ArrayOf<Object*>* FindObjectsOfType(System::Type* type);
    // The first of FindObjectsOfType, or null.
    static Object* FindObjectOfType(System::Type* type);

    static void RegisterClass(Runtime::ClassBuilder<Object>& builder);

private:
    static Object* CloneChecked(Object* original);

    int32_t m_InstanceID;
    void* m_CachedPtr;
};

// The managed type object of a registered class.
System::Type* TypeOf(Runtime::Class* klass);
template <class T>
System::Type* TypeOf()
{
    return TypeOf(Runtime::ClassOf<T>());
}
// InvalidCastException unless object is null or a T.
System::Object* CastChecked(System::Object* object, Runtime::Class* klass);

template <class T>
T* Object::Instantiate(T* original)
{
    return static_cast<T*>(CastChecked(CloneChecked(original), Runtime::ClassOf<T>()));
}

// A reference to an engine object as script code holds it.
template <class T>
class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* pointer) : m_Pointer(pointer) {}
    template <class U>
    ObjectRef(const ObjectRef<U>& other) : m_Pointer(other.Get())
    {
    }
    template <class U>
    ObjectRef(const Runtime::Ref<U>& other) : m_Pointer(other.Get())
    {
    }

    T* operator->() const
    {
        if (m_Pointer == nullptr)
            Runtime::ThrowNullReference();
        return m_Pointer;
    }
    T& operator*() const { return *operator->(); }
    T* Get() const { return m_Pointer; }
    explicit operator bool() const { return Object::op_Implicit(m_Pointer); }

private:
    T* m_Pointer = nullptr;
};

template <class T, class U>
bool operator==(const ObjectRef<T>& a, const ObjectRef<U>& b)
{
    return Object::CompareObjects(a.Get(), b.Get());
}
template <class T>
bool operator==(const ObjectRef<T>& a, std::nullptr_t)
{
    return Object::CompareObjects(a.Get(), nullptr);
}
} // namespace NuvraEngine
