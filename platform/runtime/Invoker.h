// Invoker thunks generated from C++ functions, and the argument conventions they follow (see
// Method.h): Runtime::MakeInvoker<&Class::Member>() or <&StaticFunction> gives a plain
// function Object* (*)(Object* self, void** args) that unpacks the arguments, calls the
// function and boxes the result. Parameter and return types map to managed types as ClassOf
// does; a non-const lvalue reference parameter is by-reference (out/ref). Used by the class
// builder for methods and by delegates; any attached thread may call the thunks.
#pragma once

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Runtime
{
class Class;
class Type;

namespace detail
{
void ObjectConstructed(System::Object* object);

template <class F>
struct CallableTraits;

template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)>
{
    using Owner = C;
    using Return = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kStatic = false;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (C::*)(A...)>
{
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)>
{
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...)>
{
};
template <class R, class... A>
struct CallableTraits<R (*)(A...)>
{
    using Owner = void;
    using Return = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kStatic = true;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)>
{
};

template <class T>
struct IsRef : std::false_type
{
};
template <class T>
struct IsRef<Ref<T>> : std::true_type
{
    using Target = T;
};

// A non-const lvalue reference parameter is passed by reference.
template <class P>
constexpr bool kIsByRefParameter = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

// The managed type of a parameter, field or return type.
template <class P>
const Type* TypeOf()
{
    if constexpr (kIsByRefParameter<P>)
        return ClassOf<std::remove_cvref_t<P>>()->GetByRefType();
    else
        return ClassOf<std::remove_cvref_t<P>>()->GetType();
}

template <class U>
U* ReferenceFromObject(System::Object* object)
{
    if constexpr (std::is_base_of_v<System::Object, U>)
        return static_cast<U*>(object);
    else
    {
        if (object == nullptr)
            return nullptr;
        U* result = dynamic_cast<U*>(object);
        if (result == nullptr)
            ThrowInvalidCast();
        return result;
    }
}

template <class U>
System::Object* ObjectFromReference(U* reference)
{
    if constexpr (std::is_base_of_v<System::Object, U>)
        return const_cast<System::Object*>(static_cast<const System::Object*>(reference));
    else
        return reference == nullptr ? nullptr
                                    : static_cast<System::Object*>(const_cast<void*>(dynamic_cast<const void*>(reference)));
}

// One argument from its slot.
template <class P>
decltype(auto) FromArgument(void* argument)
{
    using U = std::remove_cvref_t<P>;
    if constexpr (kIsByRefParameter<P>)
    {
        if (argument == nullptr)
            ThrowNullReference();
        return *static_cast<std::remove_reference_t<P>*>(argument);
    }
    else if constexpr (std::is_pointer_v<U> && !std::is_void_v<std::remove_cv_t<std::remove_pointer_t<U>>>)
        return static_cast<U>(ReferenceFromObject<std::remove_cv_t<std::remove_pointer_t<U>>>(static_cast<System::Object*>(argument)));
    else if constexpr (IsRef<U>::value)
        return U(ReferenceFromObject<typename IsRef<U>::Target>(static_cast<System::Object*>(argument)));
    else
    {
        if (argument == nullptr)
            ThrowNullReference();
        return static_cast<U>(*static_cast<U*>(argument));
    }
}

// The slot for one argument of a call: the reference itself, or the address of the value.
template <class P>
void* ToArgument(P& value)
{
    using U = std::remove_cv_t<P>;
    if constexpr (std::is_pointer_v<U> && !std::is_void_v<std::remove_cv_t<std::remove_pointer_t<U>>>)
        return ObjectFromReference(value);
    else if constexpr (IsRef<U>::value)
        return ObjectFromReference(value.Get());
    else
        return const_cast<void*>(static_cast<const void*>(&value));
}

// The result object of a call.
template <class R>
System::Object* ToResult(R&& value)
{
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<U> && !std::is_void_v<std::remove_cv_t<std::remove_pointer_t<U>>>)
        return ObjectFromReference(value);
    else if constexpr (IsRef<U>::value)
        return ObjectFromReference(value.Get());
    else
    {
        const U copy = value;
        return Box(ClassOf<U>(), &copy);
    }
}

template <class C>
C* SelfFrom(System::Object* self)
{
    if (self == nullptr)
        ThrowNullReference();
    if constexpr (std::is_base_of_v<System::Object, C>)
        return static_cast<C*>(self);
    else if constexpr (std::is_polymorphic_v<C>)
    {
        C* result = dynamic_cast<C*>(self);
        if (result == nullptr)
            ThrowInvalidCast();
        return result;
    }
    else
        return reinterpret_cast<C*>(reinterpret_cast<char*>(self) + kObjectHeaderSize);
}

template <auto F, size_t... I>
System::Object* InvokeWith(System::Object* self, void** args, std::index_sequence<I...>)
{
    using Traits = CallableTraits<decltype(F)>;
    using Arguments = typename Traits::Arguments;
    using R = typename Traits::Return;
    if constexpr (Traits::kStatic)
    {
        if constexpr (std::is_void_v<R>)
        {
            F(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
            return nullptr;
        }
        else
            return ToResult<R>(F(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...));
    }
    else
    {
        auto* receiver = SelfFrom<typename Traits::Owner>(self);
        if constexpr (std::is_void_v<R>)
        {
            (receiver->*F)(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
            return nullptr;
        }
        else
            return ToResult<R>((receiver->*F)(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...));
    }
}

template <auto F>
System::Object* InvokerOf(System::Object* self, void** args)
{
    using Arguments = typename CallableTraits<decltype(F)>::Arguments;
    return InvokeWith<F>(self, args, std::make_index_sequence<std::tuple_size_v<Arguments>>{});
}

// The invoker's call with the result discarded: for a function answering void nothing follows
// the call; otherwise the invoker itself, its result dropped.
template <auto F, size_t... I>
void InvokeResultlessWith(System::Object* self, void** args, std::index_sequence<I...>)
{
    using Traits = CallableTraits<decltype(F)>;
    using Arguments = typename Traits::Arguments;
    if constexpr (Traits::kStatic)
        F(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
    else
        (SelfFrom<typename Traits::Owner>(self)->*F)(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
}

template <auto F>
void ResultlessInvokerOf(System::Object* self, void** args)
{
    using Traits = CallableTraits<decltype(F)>;
    using Arguments = typename Traits::Arguments;
    if constexpr (std::is_void_v<typename Traits::Return>)
        InvokeResultlessWith<F>(self, args, std::make_index_sequence<std::tuple_size_v<Arguments>>{});
    else
        (void)InvokerOf<F>(self, args);
}

// The direct entry of a function without parameters (see Method.h): the call itself, its result
// discarded.
template <auto F>
void CallWithoutArguments(System::Object* self)
{
    using Traits = CallableTraits<decltype(F)>;
    static_assert(std::tuple_size_v<typename Traits::Arguments> == 0, "the function takes parameters");
    if constexpr (Traits::kStatic)
    {
        (void)self;
        (void)F();
    }
    else
        (void)(SelfFrom<typename Traits::Owner>(self)->*F)();
}

template <class T, class... A, size_t... I>
System::Object* ConstructWith(System::Object* self, void** args, std::index_sequence<I...>)
{
    if (self == nullptr)
        ThrowNullReference();
    using Arguments = std::tuple<A...>;
    if constexpr (std::is_base_of_v<System::Object, T>)
    {
        if constexpr (sizeof...(A) == 0)
            new (self) T;
        else
            new (self) T(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
        ObjectConstructed(self);
    }
    else
        new (reinterpret_cast<char*>(self) + kObjectHeaderSize) T(FromArgument<std::tuple_element_t<I, Arguments>>(args[I])...);
    return nullptr;
}

// The invoker of a constructor T(A...): constructs the receiver (from CreateObject) in place.
template <class T, class... A>
System::Object* ConstructorInvoker(System::Object* self, void** args)
{
    return ConstructWith<T, A...>(self, args, std::index_sequence_for<A...>{});
}

template <class Tuple>
struct ParameterTypes;
template <class... A>
struct ParameterTypes<std::tuple<A...>>
{
    static constexpr size_t kCount = sizeof...(A);
    static void Fill(const Type** out)
    {
        size_t index = 0;
        ((out[index++] = TypeOf<A>()), ...);
        (void)out;
        (void)index;
    }
};
} // namespace detail

template <auto F>
constexpr Invoker MakeInvoker()
{
    return &detail::InvokerOf<F>;
}

template <auto F>
constexpr ResultlessInvoker MakeResultlessInvoker()
{
    return &detail::ResultlessInvokerOf<F>;
}
} // namespace Runtime
