// Runtime::ClassOf<T>(): the runtime class of a C++ type. The mapping:
//   bool Boolean, char16_t Char, signed/unsigned 8..64-bit integers SByte..UInt64, float
//   Single, double Double, void* IntPtr, void Void; a managed class C (also written C* or
//   Runtime::Ref<C>) its registered class; System::ArrayOf<T> the array class of T; registered
//   structs and enums their value-type class.
// A type named before its registration gets a placeholder that the registration fills, so
// classes may refer to each other in any order. A placeholder of a value type already has the
// C++ type's size and is scanned by the collector (its fields are not known). A generic
// instance (a C++ class that declares a static RegisterGenericInstance(Runtime::ClassBuilder<T>&))
// registers itself on first use.
// Naming an unregistered non-generic type after MetadataRegistry::Freeze reports an error.
// Thread-safe; after the first call for a type it is one atomic load.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace Runtime
{
class Class;
template <class T>
class ClassBuilder;
template <class T>
class Ref;

// Defined in ClassBuilder.h, which every generic class's header includes.
template <class T>
void RegisterGenericInstanceOf(Class* klass);

namespace detail
{
struct ClassSlotInfo
{
    const char* nativeTypeName;
    // Non-null for generic instances.
    void (*registerGenericInstance)(Class* klass);
    // Constructs an empty ArrayOf of the type in zeroed storage; null for void.
    void (*constructArray)(void* storage);
    // Non-null for System::ArrayOf<E>: the slot resolves to the array class of E's class.
    Class* (*arrayElementClass)();
    // Bytes of the C++ value for types stored by value (0 for references, void and arrays):
    // a placeholder takes it, so arrays of a value type hold whole elements even when no
    // registration ever fills its class.
    int32_t valueSize;
};

Class* ResolveClassSlot(std::atomic<Class*>& slot, const ClassSlotInfo& info);

// The class being registered is named by its registration: no "never registered" report for
// it (the registration reports its own refusal).
class RegistrationLookup
{
public:
    RegistrationLookup();
    ~RegistrationLookup();
    RegistrationLookup(const RegistrationLookup&) = delete;
    RegistrationLookup& operator=(const RegistrationLookup&) = delete;
};

template <class T>
struct IsArrayOf : std::false_type
{
};
template <class E>
struct IsArrayOf<System::ArrayOf<E>> : std::true_type
{
    using Element = E;
};

template <class T, bool kIntegral = std::is_integral_v<T>>
struct CanonicalScalar
{
    using type = T;
};
template <class T>
struct CanonicalScalar<T, true>
{
    static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                      !std::is_same_v<T, char32_t>,
                  "managed code has no such character type: use char16_t");
    using type = std::conditional_t<
        std::is_same_v<T, bool> || std::is_same_v<T, char16_t>, T,
        std::conditional_t<
            sizeof(T) == 1, std::conditional_t<std::is_signed_v<T>, int8_t, uint8_t>,
            std::conditional_t<
                sizeof(T) == 2, std::conditional_t<std::is_signed_v<T>, int16_t, uint16_t>,
                std::conditional_t<sizeof(T) == 4, std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>,
                                   std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>>>>;
};

// The key type under which a C++ type's class is stored.
template <class T>
struct ManagedKey
{
    using type = typename CanonicalScalar<T>::type;
};
template <class T>
struct ManagedKey<const T> : ManagedKey<T>
{
};
template <class T>
struct ManagedKey<volatile T> : ManagedKey<T>
{
};
template <class T>
struct ManagedKey<T*>
{
    using type = std::conditional_t<std::is_void_v<std::remove_cv_t<T>>, void*, typename ManagedKey<T>::type>;
};
template <class T>
struct ManagedKey<Ref<T>> : ManagedKey<T>
{
};

template <class T>
using ManagedKeyT = typename ManagedKey<T>::type;

// Reference keys are managed classes and interfaces (polymorphic classes without the object
// base); everything else is stored by value.
template <class K>
constexpr bool kIsReferenceKey = std::is_class_v<K> && (std::is_base_of_v<System::Object, K> || std::is_polymorphic_v<K>);

template <class K>
using ElementStorage = std::conditional_t<kIsReferenceKey<K>, K*, K>;

template <class S>
void ConstructArrayOf(void* storage)
{
    new (storage) System::ArrayOf<S>;
}

template <class K>
Class* ClassSlotOf();

template <class K>
Class* ArrayElementClassOf()
{
    return ClassSlotOf<ManagedKeyT<typename IsArrayOf<K>::Element>>();
}

template <class K>
Class* ClassSlotOf()
{
    static std::atomic<Class*> s_Slot{nullptr};
    Class* klass = s_Slot.load(std::memory_order_acquire);
    if (klass != nullptr)
        return klass;
    // The function signature names K ("... [with K = Name]") for diagnostics.
    ClassSlotInfo info{__PRETTY_FUNCTION__, nullptr, nullptr, nullptr, 0};
    if constexpr (!std::is_void_v<K>)
        info.constructArray = &ConstructArrayOf<ElementStorage<K>>;
    if constexpr (IsArrayOf<K>::value)
        info.arrayElementClass = &ArrayElementClassOf<K>;
    else if constexpr (!std::is_void_v<K> && !kIsReferenceKey<K>)
        info.valueSize = static_cast<int32_t>(sizeof(K));
    if constexpr (requires(ClassBuilder<K>& builder) { K::RegisterGenericInstance(builder); })
        info.registerGenericInstance = &RegisterGenericInstanceOf<K>;
    return ResolveClassSlot(s_Slot, info);
}
} // namespace detail

template <class T>
Class* ClassOf()
{
    return detail::ClassSlotOf<detail::ManagedKeyT<T>>();
}
} // namespace Runtime
