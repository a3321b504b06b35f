// System::Type: the reflection object of a class (typeof in managed code). There is exactly one
// per class, created on first use by Runtime::Class::GetTypeObject and kept alive by the
// class; GetClassFromTypeObject maps it back. Any attached thread.
//
// Reflection over the metadata registry, as far as the engine's script code asks for it: lookup
// by (assembly-qualified) name without throwing, the primitive and assignability tests, base
// types, methods by name and parameter types under binding flags, member invocation by name,
// constructors, generic instances made for run-time type arguments, and the custom attributes
// a class declares itself. Methods are named by their metadata (const Runtime::Method*); a
// method's identity is its pointer.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
class Method;
}

namespace System
{
template <class T>
class ArrayOf;
class Array;
class Delegate;

// The binding flags of the managed reflection, with their numeric values.
enum BindingFlags : int32_t
{
    kBindingDeclaredOnly = 0x2,
    kBindingInstance = 0x4,
    kBindingStatic = 0x8,
    kBindingPublic = 0x10,
    kBindingNonPublic = 0x20,
    kBindingFlattenHierarchy = 0x40,
    kBindingInvokeMethod = 0x100,
};

class Type final : public Object
{
public:
    Runtime::Class* GetRuntimeClass() const { return m_Class; }
    // The class of a reflection object; null for null.
    static Runtime::Class* GetClassFromTypeObject(const Type* type) { return type ? type->m_Class : nullptr; }
    // The type object of a class; null for null.
    static Type* Of(Runtime::Class* klass);

    // "Namespace.Name", or "Namespace.Name, Assembly" with any further comma-separated parts
    // (version, culture, key) ignored. Without an assembly the core library is searched first,
    // then every image in the order they were created. Null when nothing matches or the name is
    // malformed; never throws.
    static Type* GetType(String* name);
    static Type* GetType(const char* utf8Name);

    String* GetFullName();
    // "Namespace.Name, Assembly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    String* GetAssemblyQualifiedName();
    // Null for System.Object, interfaces and classes without a parent.
    Type* GetBaseType();
    bool IsPrimitive();
    bool IsValueType();
    // True when a value of type c can be stored in a variable of this type: the same class, a
    // class deriving from or implementing this one, or any type for System.Object. Null: false.
    bool IsAssignableFrom(Type* c);

    // The method of that name whose parameters accept the types in order (an exact match
    // preferred over one by assignability), declared on this class or, without
    // kBindingDeclaredOnly, inherited; instance and static methods and the access levels as the
    // flags select. Null when none matches.
    const Runtime::Method* GetMethod(const char* name, int32_t bindingFlags, Type* const* types, int32_t count);
    // The public instance constructor with exactly these parameter types; null when none.
    const Runtime::Method* GetConstructor(Type* const* types, int32_t count);
    // Invokes the method of that name that accepts the arguments (null args: none) under the
    // flags (kBindingInvokeMethod with instance or static); target is ignored for static
    // methods. MissingMethodException when nothing matches, NullReferenceException for an
    // instance method on a null target; exceptions of the method pass through.
    Object* InvokeMember(String* name, int32_t bindingFlags, Object* target, ArrayOf<Object*>* args);

    // The instance of this generic definition for the arguments: the registered one, or, when
    // every argument is a reference type, one made on first use over the instance registered
    // for System.Object (one shared body for all reference types). ArgumentException when this
    // is not a generic definition, the count differs or no body exists for the arguments.
    Type* MakeGenericType(Type* const* arguments, int32_t count);

    // The attributes this class declares (inherit is accepted and ignored: a class's own
    // attributes only) whose class is attributeType or derives from it, as an array of
    // attributeType (an ArrayOf of that class's references). ArgumentNullException for a null
    // attribute type.
    Array* GetCustomAttributes(Type* attributeType, bool inherit);

    // The class's full name.
    String* ToString() override;
    static void RegisterClass(Runtime::ClassBuilder<Type>& builder);

private:
    friend class Runtime::Class;
    Runtime::Class* m_Class;
};

// Delegate.CreateDelegate: a delegate of delegateType bound to target and method.
// ArgumentNullException for a null type or method, ArgumentException when the type is not a
// delegate class or a static method is given a target.
Delegate* CreateDelegate(Type* delegateType, Object* target, const Runtime::Method* method);
// Runs a constructor on a new object of its class with boxed arguments (null: none); answers
// the object. Exceptions of the constructor pass through.
Object* InvokeConstructor(const Runtime::Method* constructor, ArrayOf<Object*>* args);
} // namespace System
