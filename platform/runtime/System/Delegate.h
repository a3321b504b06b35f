// System::Delegate: a managed delegate, single or multicast. A single delegate is a target
// (null for a static method) and a method (or a bare invoker); a combined delegate holds its
// invocation list of single delegates and runs them in the order they were added, answering
// the last result. Delegates are immutable: Combine and Remove return new delegates (or null
// for an empty list). Two delegates are equal when they have the same class and the same
// invocation list, entries equal when target and method are equal. Remove takes away the last
// occurrence of the removed list, as a contiguous run. Typed delegate classes (Action, Func,
// event handlers ...) derive from this class and must be default-constructible. Any attached
// thread; a managed exception raised by an entry stops the invocation and propagates.
#pragma once

#include "platform/runtime/Invoker.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <type_traits>

namespace System
{
class Delegate : public Object
{
public:
    // A delegate of delegateClass (a subclass of System.Delegate) bound to a registered method.
    // An instance method with a null target raises NullReferenceException when invoked.
    static Delegate* Create(Runtime::Class* delegateClass, Object* target, const Runtime::Method* method);
    // A delegate bound to a bare invoker (e.g. Runtime::MakeInvoker<&Function>()).
    static Delegate* CreateWithInvoker(Runtime::Class* delegateClass, Object* target, Runtime::Invoker invoker);
    // Typed form: Delegate::Of<&Class::Method>(delegateClass, target).
    template <auto F>
    static Delegate* Of(Runtime::Class* delegateClass, Object* target)
    {
        Delegate* result = CreateWithInvoker(delegateClass, target, Runtime::MakeInvoker<F>());
        result->m_ResultlessInvoker = Runtime::MakeResultlessInvoker<F>();
        return result;
    }

    // a's entries then b's; null operands are skipped. Different delegate classes raise
    // ArgumentException ("Delegates must be of the same type.").
    static Delegate* Combine(Delegate* a, Delegate* b);
    // source without the last occurrence of value's invocation list; source unchanged when it
    // does not occur; null when nothing is left.
    static Delegate* Remove(Delegate* source, Delegate* value);
    // source without any occurrence of value's invocation list.
    static Delegate* RemoveAll(Delegate* source, Delegate* value);
    static bool AreEqual(const Delegate* a, const Delegate* b);

    // Of a single delegate (of the last entry for a combined one).
    Object* GetTarget() const { return m_Target; }
    const Runtime::Method* GetMethod() const { return m_Method; }
    Runtime::Invoker GetInvoker() const { return m_Invoker; }
    // The invoker's call without its result, for a caller that drops it; null for a delegate
    // made from a method record or a bare invoker, and for a combined one.
    Runtime::ResultlessInvoker GetResultlessInvoker() const { return m_ResultlessInvoker; }

    int32_t GetInvocationCount() const;
    // Entry index of the invocation list (a single delegate is its own only entry).
    Delegate* GetInvocationEntry(int32_t index) const;
    ArrayOf<Delegate*>* GetInvocationList();

    // Invokes every entry in order with the argument slots (Method.h conventions); returns the
    // last entry's result.
    Object* DynamicInvoke(void** args);
    // Typed invocation: Invoke<int32_t>(a, b) unboxes the result; Invoke(a) for void.
    template <class R = void, class... A>
    R Invoke(A... args)
    {
        void* slots[sizeof...(A) + 1] = {Runtime::detail::ToArgument(args)..., nullptr};
        Object* result = DynamicInvoke(slots);
        if constexpr (!std::is_void_v<R>)
            return Runtime::Unbox<R>(result);
        else
            (void)result;
    }

    bool Equals(Object* other) override;
    int32_t GetHashCode() override;

    static void RegisterClass(Runtime::ClassBuilder<Delegate>& builder);

private:
    bool EntryEquals(const Delegate* other) const;
    static Delegate* NewLike(const Delegate* prototype);
    static Delegate* FromEntries(const Delegate* prototype, Delegate* const* entries, int32_t count);

    Object* m_Target;
    const Runtime::Method* m_Method;
    Runtime::Invoker m_Invoker;
    Runtime::ResultlessInvoker m_ResultlessInvoker = nullptr;
    // Null for a single delegate.
    ArrayOf<Delegate*>* m_InvocationList;
};
} // namespace System
