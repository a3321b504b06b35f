// Class registration. A managed class declares its members in one static member function
//     static void RegisterClass(Runtime::ClassBuilder<MyClass>& builder);
// (a generic class template: static void RegisterGenericInstance(Runtime::ClassBuilder<T>&),
// which starts with builder.InstanceOf(...)), listing fields in declaration order with their
// flags and attributes, then methods, constructors and properties. The class is registered by
// one line of its library's registration function:
//     Runtime::RegisterClass<MyClass, BaseClass>(image, "Namespace", "MyClass");
// Field offsets come from the member pointers and must rise in declaration order; a field out
// of order (or overlapping its base's fields, checked at Freeze) is reported and left out.
// A default-constructible class gets a parameterless ".ctor" unless it registers one itself.
// Registration runs on the main thread before MetadataRegistry::Freeze; generic instances
// register on first use under the registry's lock.
#pragma once

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Invoker.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Object.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace Runtime
{
class Class;
class Field;
class Image;
class Property;
class Type;

// A registered member, to attach attributes (and parameter names) to.
class MemberRegistration
{
public:
    // Attaches an attribute object (kept alive by the registry); null is ignored.
    MemberRegistration& Attribute(System::Object* attribute);
    // Names the parameters of a method, in order.
    MemberRegistration& ParameterNames(std::initializer_list<const char*> names);
    // A field or property of a generic instance whose declared type is the definition's type
    // parameter of that index (what reflection over the definition reports as its type).
    MemberRegistration& DeclaredAsGenericParameter(int32_t parameterIndex);

    // Null when the registration was refused.
    const Field* GetField() const { return m_Field; }
    const Method* GetMethod() const { return m_Method; }
    const Property* GetProperty() const { return m_Property; }

private:
    friend class ClassBuilderBase;
    Field* m_Field = nullptr;
    Method* m_Method = nullptr;
    Property* m_Property = nullptr;
};

enum class ClassCategory : uint8_t
{
    Reference,
    ValueType,
    Enum,
    Interface,
};

class ClassBuilderBase
{
public:
    Class* GetClass() const { return m_Class; }

    void AddFlags(uint32_t flags);
    // Attaches an attribute object to the class.
    void Attribute(System::Object* attribute);
    // Declares an implemented interface (a class registered with RegisterInterface).
    void Implements(Class* interfaceClass);
    // Generic instances: the definition and the arguments; names, namespace and image come from
    // the definition.
    void InstanceOf(Class* definition, std::initializer_list<Class*> arguments);
    void SetParent(Class* parent);
    // Enumerations: one member, in declaration order.
    void EnumMember(const char* name, int64_t value);

protected:
    explicit ClassBuilderBase(Class* klass) : m_Class(klass) {}

    // Starts a registration by name (false when refused: frozen registry, class registered
    // twice, name taken).
    bool Begin(Image* image, const char* nameSpace, const char* name, uint32_t flags, Class* parent,
               ClassCategory category);
    // Starts the registration of a generic instance.
    void BeginGenericInstance(ClassCategory category);
    void SetNative(const char* nativeTypeName, int32_t instanceSize, void (*construct)(void*),
                   void (*thrower)(System::Exception*), bool hasFinalizer, bool pointerFree);
    void SetEnumUnderlyingType(const Type* type);
    void SetInterfaceCast(void* (*cast)(System::Object*));
    MemberRegistration AddField(const char* name, const Type* type, int32_t offset, int32_t size, uint16_t flags,
                                void* staticAddress);
    MemberRegistration AddMethod(const char* name, Invoker invoker, const Type* returnType,
                                 const Type* const* parameterTypes, int32_t parameterCount, uint16_t flags,
                                 NoArgumentEntry noArgumentEntry = nullptr);
    MemberRegistration AddProperty(const char* name, const Method* getter, const Method* setter);
    bool HasMethod(const char* name, int32_t parameterCount) const;
    // Ends the registration; answers the class, or null when it was refused.
    Class* Commit();

    Class* m_Class;
    ClassCategory m_Category = ClassCategory::Reference;
    bool m_Refused = false;
};

namespace detail
{
template <class T>
Class* ClassForRegistration()
{
    RegistrationLookup lookup;
    return ClassOf<T>();
}

template <class T>
void ConstructDefault(void* storage)
{
    new (storage) T;
}

template <class T>
void ConstructValueDefault(void* storage)
{
    new (storage) T{};
}

template <class T>
void ThrowAs(System::Exception* exception)
{
    throw static_cast<T*>(exception);
}

template <class I>
void* CastToInterface(System::Object* object)
{
    return dynamic_cast<I*>(object);
}

template <class T>
constexpr bool kOverridesFinalize = !std::is_same_v<decltype(&T::Finalize), void (System::Object::*)()>;
} // namespace detail

template <class T>
class ClassBuilder : public ClassBuilderBase
{
public:
    static constexpr bool kIsObject = std::is_base_of_v<System::Object, T>;

    explicit ClassBuilder(Class* klass) : ClassBuilderBase(klass) {}

    // An instance field: builder.Field("m_Speed", &T::m_Speed, kFieldPublic).
    template <class M, class C>
    MemberRegistration Field(const char* name, M C::*member, uint16_t flags = kFieldPrivate)
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member belongs to another class");
        static_assert(!std::is_array_v<M>, "fixed-size C arrays are not managed fields");
        static_assert(sizeof(M T::*) == sizeof(ptrdiff_t));
        M T::*own = member;
        ptrdiff_t offset = std::bit_cast<ptrdiff_t>(own);
        if constexpr (!kIsObject)
            offset += kObjectHeaderSize;
        return AddField(name, detail::TypeOf<M>(), static_cast<int32_t>(offset), static_cast<int32_t>(sizeof(M)),
                        static_cast<uint16_t>(flags & ~kFieldStatic), nullptr);
    }

    // A static field: builder.StaticField("s_Count", &T::s_Count).
    template <class M>
    MemberRegistration StaticField(const char* name, M* address, uint16_t flags = kFieldPrivate)
    {
        static_assert(!std::is_array_v<M>, "fixed-size C arrays are not managed fields");
        return AddField(name, detail::TypeOf<M>(), 0, static_cast<int32_t>(sizeof(M)),
                        static_cast<uint16_t>(flags | kFieldStatic), const_cast<std::remove_cv_t<M>*>(address));
    }

    // A method: builder.Method<&T::Update>("Update"). Static functions register static methods.
    template <auto F>
    MemberRegistration Method(const char* name, uint16_t flags = kMethodPublic)
    {
        using Traits = detail::CallableTraits<decltype(F)>;
        using Parameters = detail::ParameterTypes<typename Traits::Arguments>;
        if constexpr (!Traits::kStatic)
            static_assert(std::is_base_of_v<typename Traits::Owner, T> || std::is_same_v<typename Traits::Owner, T>,
                          "the member function belongs to another class");
        const Type* parameterTypes[Parameters::kCount + 1] = {};
        Parameters::Fill(parameterTypes);
        uint16_t finalFlags = Traits::kStatic ? static_cast<uint16_t>(flags | kMethodStatic)
                                              : static_cast<uint16_t>(flags & ~kMethodStatic);
        NoArgumentEntry noArgumentEntry = nullptr;
        if constexpr (Parameters::kCount == 0)
            noArgumentEntry = &detail::CallWithoutArguments<F>;
        return AddMethod(name, MakeInvoker<F>(), detail::TypeOf<typename Traits::Return>(), parameterTypes,
                         static_cast<int32_t>(Parameters::kCount), finalFlags, noArgumentEntry);
    }

    // A constructor T(A...), registered as ".ctor".
    template <class... A>
    MemberRegistration Constructor(uint16_t flags = kMethodPublic)
    {
        const Type* parameterTypes[sizeof...(A) + 1] = {detail::TypeOf<A>()..., nullptr};
        return AddMethod(".ctor", &detail::ConstructorInvoker<T, A...>, detail::TypeOf<void>(), parameterTypes,
                         static_cast<int32_t>(sizeof...(A)),
                         static_cast<uint16_t>((flags & ~kMethodStatic) | kMethodSpecialName | kMethodRTSpecialName));
    }

    // A property with its accessors registered as "get_<name>" and "set_<name>" (either may be
    // nullptr): builder.Property<&T::GetSpeed, &T::SetSpeed>("speed").
    template <auto Getter, auto Setter = nullptr>
    MemberRegistration Property(const char* name, uint16_t flags = kMethodPublic)
    {
        const Runtime::Method* getter = nullptr;
        const Runtime::Method* setter = nullptr;
        const uint16_t accessorFlags = static_cast<uint16_t>(flags | kMethodSpecialName);
        // The accessor names are built in place: a temporary from "+" moved into a string makes
        // GCC 12's bounds check at -O2 see a copy past the small-string buffer that never happens.
        std::string accessor;
        if constexpr (!std::is_same_v<decltype(Getter), std::nullptr_t>)
        {
            accessor.assign("get_").append(name);
            getter = Method<Getter>(accessor.c_str(), accessorFlags).GetMethod();
        }
        if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>)
        {
            accessor.assign("set_").append(name);
            setter = Method<Setter>(accessor.c_str(), accessorFlags).GetMethod();
        }
        return AddProperty(name, getter, setter);
    }

    // Declares an implemented C++ interface (registered with RegisterInterface).
    template <class I>
    void Implements()
    {
        static_assert(std::is_base_of_v<I, T>, "the class does not implement this interface");
        ClassBuilderBase::Implements(ClassOf<I>());
    }
    using ClassBuilderBase::Implements;

    // Registration steps shared by the Register* functions below.
    bool BeginAs(Image* image, const char* nameSpace, const char* name, uint32_t flags, Class* parent,
                 ClassCategory category)
    {
        if (!Begin(image, nameSpace, name, flags, parent, category))
            return false;
        Describe();
        return true;
    }
    void BeginAsGenericInstance()
    {
        // Generic interfaces are polymorphic classes without the object base.
        BeginGenericInstance(kIsObject                        ? ClassCategory::Reference
                             : std::is_polymorphic_v<T>       ? ClassCategory::Interface
                                                              : ClassCategory::ValueType);
        Describe();
    }
    void SetUnderlying(const Type* type) { SetEnumUnderlyingType(type); }
    Class* Finish()
    {
        if constexpr (kIsObject && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            if (!HasMethod(".ctor", 0))
                Constructor<>();
        }
        return Commit();
    }

private:
    void Describe()
    {
        void (*construct)(void*) = nullptr;
        void (*thrower)(System::Exception*) = nullptr;
        bool hasFinalizer = false;
        if constexpr (kIsObject)
        {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                construct = &detail::ConstructDefault<T>;
            if constexpr (std::is_base_of_v<System::Exception, T>)
                thrower = &detail::ThrowAs<T>;
            hasFinalizer = detail::kOverridesFinalize<T>;
        }
        else if constexpr (std::is_polymorphic_v<T>)
            SetInterfaceCast(&detail::CastToInterface<T>);
        else if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T>)
            construct = &detail::ConstructValueDefault<T>;
        SetNative(__PRETTY_FUNCTION__, static_cast<int32_t>(kIsObject ? sizeof(T) : sizeof(T) + kObjectHeaderSize),
                  construct, thrower, hasFinalizer, false);
    }
};

// Registers a reference class T deriving from Base (void for System.Object only).
template <class T, class Base = void>
Class* RegisterClass(Image* image, const char* nameSpace, const char* name, uint32_t flags = kClassPublic)
{
    static_assert(std::is_base_of_v<System::Object, T>, "register value types with RegisterValueType");
    Class* parent = nullptr;
    if constexpr (!std::is_void_v<Base>)
    {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base class of T");
        parent = ClassOf<Base>();
    }
    ClassBuilder<T> builder(detail::ClassForRegistration<T>());
    if (!builder.BeginAs(image, nameSpace, name, flags, parent, ClassCategory::Reference))
        return nullptr;
    if constexpr (requires { T::RegisterClass(builder); })
        T::RegisterClass(builder);
    return builder.Finish();
}

// Registers a struct T as a value type (parent System.ValueType). Its RegisterClass, when it
// has one, registers every field (fields holding references included).
template <class T>
Class* RegisterValueType(Image* image, const char* nameSpace, const char* name,
                         uint32_t flags = kClassPublic | kClassSealed | kClassSerializable)
{
    static_assert(!std::is_base_of_v<System::Object, T> && std::is_trivially_copyable_v<T>,
                  "value types are trivially copyable structs");
    ClassBuilder<T> builder(detail::ClassForRegistration<T>());
    if (!builder.BeginAs(image, nameSpace, name, flags, nullptr, ClassCategory::ValueType))
        return nullptr;
    if constexpr (requires { T::RegisterClass(builder); })
        T::RegisterClass(builder);
    return builder.Finish();
}

// Registers an enumeration with its members in declaration order, and the attributes of the
// enumeration type.
template <class E>
Class* RegisterEnum(Image* image, const char* nameSpace, const char* name,
                    std::initializer_list<std::pair<const char*, E>> members,
                    uint32_t flags = kClassPublic | kClassSealed | kClassSerializable,
                    std::initializer_list<System::Object*> attributes = {})
{
    static_assert(std::is_enum_v<E>);
    using U = std::underlying_type_t<E>;
    ClassBuilder<E> builder(detail::ClassForRegistration<E>());
    if (!builder.BeginAs(image, nameSpace, name, flags, nullptr, ClassCategory::Enum))
        return nullptr;
    builder.SetUnderlying(ClassOf<U>()->GetType());
    for (const auto& member : members)
    {
        const U value = static_cast<U>(member.second);
        int64_t stored;
        if constexpr (std::is_signed_v<U>)
            stored = static_cast<int64_t>(value);
        else
            stored = static_cast<int64_t>(static_cast<uint64_t>(value));
        builder.EnumMember(member.first, stored);
    }
    for (System::Object* attribute : attributes)
        builder.Attribute(attribute);
    return builder.Finish();
}

// Registers an interface: a C++ abstract class without the object base (methods only).
template <class I>
Class* RegisterInterface(Image* image, const char* nameSpace, const char* name,
                         uint32_t flags = kClassPublic | kClassInterface | kClassAbstract)
{
    static_assert(std::is_polymorphic_v<I> && !std::is_base_of_v<System::Object, I>,
                  "interfaces are abstract C++ classes without the object base");
    ClassBuilder<I> builder(detail::ClassForRegistration<I>());
    if (!builder.BeginAs(image, nameSpace, name, flags | kClassInterface | kClassAbstract, nullptr,
                         ClassCategory::Interface))
        return nullptr;
    if constexpr (requires { I::RegisterClass(builder); })
        I::RegisterClass(builder);
    return builder.Finish();
}

// Registration of a generic instance on first use of its C++ type (called by ClassOf).
template <class T>
void RegisterGenericInstanceOf(Class* klass)
{
    ClassBuilder<T> builder(klass);
    builder.BeginAsGenericInstance();
    T::RegisterGenericInstance(builder);
    builder.Finish();
}
} // namespace Runtime
