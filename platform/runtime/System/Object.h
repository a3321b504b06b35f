// System::Object: the base of every managed object. Managed objects are C++ objects on the
// collected heap (Boehm GC) with a 16-byte header: the C++ vtable pointer at offset 0 and the
// runtime class pointer at offset 8; fields follow at 16 in declaration order.
//
// Rules for managed classes (the runtime relies on them):
//  - allocate only through Runtime::New<T> (or the runtime's creation paths); never with new,
//    on the stack or inside other storage. The storage is zeroed and the class pointer set
//    before the constructor runs, so members without initialisers start as zero;
//  - hold managed references only in members of the object itself (raw pointers or
//    Runtime::Ref), never in containers or memory of the C++ heap, which the collector does
//    not scan;
//  - the C++ destructor never runs; a class that must release something overrides Finalize,
//    which runs on the main thread at the finalizer pump some time after the object becomes
//    unreachable;
//  - System::Object is the first (primary) base; interfaces come after it.
// An object from Runtime::CreateObject has no vtable until its constructor has run: reach it
// only through Runtime::GetObjectClass and raw field offsets until then.
// Objects may be used on any thread attached to the runtime.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Runtime
{
class Class;
template <class T>
class ClassBuilder;
}

namespace System
{
class String;

class Object
{
public:
    // Leaves the class pointer as the allocation set it.
    Object() {}
    virtual ~Object();

    // Identity for reference classes; value equality for boxed value types.
    virtual bool Equals(Object* other);
    virtual int32_t GetHashCode();
    // The full class name by default.
    virtual String* ToString();
    // Called once on the main thread by the finalizer pump when a class overrides it.
    virtual void Finalize();

    Runtime::Class* GetClass() const { return m_Class; }

    // Null-aware Equals.
    static bool Equals(Object* a, Object* b);
    static bool ReferenceEquals(const Object* a, const Object* b) { return a == b; }

    static void RegisterClass(Runtime::ClassBuilder<Object>& builder);

    // Storage comes from the runtime only.
    static void* operator new(size_t, void* storage) noexcept { return storage; }
    static void operator delete(void*, void*) noexcept {}
    static void operator delete(void*) noexcept {}
    static void* operator new(size_t) = delete;
    static void* operator new[](size_t) = delete;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

private:
    Runtime::Class* m_Class;
};
} // namespace System

namespace Runtime
{
// Header layout shared with every piece of code that addresses managed memory directly.
constexpr int32_t kObjectHeaderSize = 16;
constexpr int32_t kClassPointerOffset = 8;

// The class of an object, read from its header; safe before the constructor has run. Null for
// a null object.
inline Class* GetObjectClass(const System::Object* object)
{
    if (object == nullptr)
        return nullptr;
    return *reinterpret_cast<Class* const*>(reinterpret_cast<const char*>(object) + kClassPointerOffset);
}
} // namespace Runtime
