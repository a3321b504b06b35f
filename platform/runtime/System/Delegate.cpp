/*
 * Creates delegates, joins and splits their invocation lists, and compares and invokes them.
 * Combine and Remove flatten their operands into plain vectors of entries with CollectEntries,
 * work on those, and let FromEntries build the answer, so the operands are never changed. Because
 * lists are flattened, the entries of a combined delegate are single delegates, and DynamicInvoke
 * and EntryEquals depend on that. Fields are written only on a newly created object before it is
 * returned.
 */
#include "platform/runtime/System/Delegate.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <vector>

namespace System
{
namespace
{
// The entries of a delegate: its invocation list, or itself.
void CollectEntries(Delegate* source, std::vector<Delegate*>& entries)
{
    // Appends without clearing, which lets Combine collect both operands into one vector.
    const int32_t count = source->GetInvocationCount();
    for (int32_t i = 0; i < count; ++i)
        entries.push_back(source->GetInvocationEntry(i));
}
} // namespace

// Makes an empty delegate of the prototype's own runtime class, so that combining two delegates of
// a derived class gives that class again and not the base.
Delegate* Delegate::NewLike(const Delegate* prototype)
{
    Runtime::Class* klass = Runtime::GetObjectClass(prototype);
    Object* object = Runtime::CreateObject(klass);
    if (object == nullptr || !klass->HasDefaultConstructor())
        Runtime::ThrowArgument("The delegate class cannot be instantiated.");
    Runtime::RunDefaultConstructor(object, nullptr);
    return static_cast<Delegate*>(object);
}

Delegate* Delegate::CreateWithInvoker(Runtime::Class* delegateClass, Object* target, Runtime::Invoker invoker)
{
    if (invoker == nullptr)
        Runtime::ThrowArgumentNull("method");
    Runtime::Class* baseClass = Runtime::ClassOf<Delegate>();
    // A null class means System.Delegate itself.
    if (delegateClass == nullptr)
        delegateClass = baseClass;
    // Must pass before the new object is cast to Delegate and its fields are written.
    if (!delegateClass->IsSubclassOf(baseClass, false))
        Runtime::ThrowArgument("The class is not a delegate class.");
    Object* object = Runtime::CreateObject(delegateClass);
    if (object == nullptr || !delegateClass->HasDefaultConstructor())
        Runtime::ThrowArgument("The delegate class cannot be instantiated.");
    Runtime::RunDefaultConstructor(object, nullptr);
    Delegate* result = static_cast<Delegate*>(object);
    result->m_Target = target;
    result->m_Invoker = invoker;
    return result;
}

// Keeps the pointer to the method record, not a copy, so the record must outlive the delegate.
Delegate* Delegate::Create(Runtime::Class* delegateClass, Object* target, const Runtime::Method* method)
{
    if (method == nullptr)
        Runtime::ThrowArgumentNull("method");
    // A target given for a static method is discarded, so two delegates on the same static method
    // compare equal whatever targets were passed in.
    Delegate* result = CreateWithInvoker(delegateClass, method->IsStatic() ? nullptr : target, method->GetInvoker());
    result->m_Method = method;
    return result;
}

int32_t Delegate::GetInvocationCount() const
{
    return m_InvocationList != nullptr ? m_InvocationList->GetLength() : 1;
}

Delegate* Delegate::GetInvocationEntry(int32_t index) const
{
    if (m_InvocationList == nullptr)
    {
        // A single delegate has no list to index, so index 0 is the one valid value and it answers
        // the delegate itself.
        if (index != 0)
            Runtime::ThrowIndexOutOfRange();
        return const_cast<Delegate*>(this);
    }
    return m_InvocationList->At(index);
}

ArrayOf<Delegate*>* Delegate::GetInvocationList()
{
    const int32_t count = GetInvocationCount();
    // A new array on each call, even for a single delegate, so a caller may change it without
    // touching the delegate's own list.
    ArrayOf<Delegate*>* list = ArrayOf<Delegate*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        list->At(i) = GetInvocationEntry(i);
    return list;
}

// Turns a run of entries into the smallest delegate for it: null for none, the entry itself for
// one, and a new combined delegate for more. A combined delegate built here therefore has at least
// two entries. The prototype supplies only the class.
Delegate* Delegate::FromEntries(const Delegate* prototype, Delegate* const* entries, int32_t count)
{
    if (count == 0)
        return nullptr;
    if (count == 1)
        return entries[0];
    Delegate* result = NewLike(prototype);
    ArrayOf<Delegate*>* list = ArrayOf<Delegate*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        list->At(i) = entries[i];
    // The last entry's binding is copied to the combined delegate, so GetTarget, GetMethod and
    // GetInvoker answer for that entry. The resultless invoker is not copied: it covers one call,
    // not the whole list.
    const Delegate* last = entries[count - 1];
    result->m_Target = last->m_Target;
    result->m_Method = last->m_Method;
    result->m_Invoker = last->m_Invoker;
    result->m_InvocationList = list;
    return result;
}

Delegate* Delegate::Combine(Delegate* a, Delegate* b)
{
    // A null operand gives back the other delegate as the same object, before any class check; two
    // nulls give null.
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    if (Runtime::GetObjectClass(a) != Runtime::GetObjectClass(b))
        Runtime::ThrowArgument("Delegates must be of the same type.");
    std::vector<Delegate*> entries;
    CollectEntries(a, entries);
    CollectEntries(b, entries);
    return FromEntries(a, entries.data(), static_cast<int32_t>(entries.size()));
}

Delegate* Delegate::Remove(Delegate* source, Delegate* value)
{
    if (source == nullptr)
        return nullptr;
    if (value == nullptr)
        return source;
    if (Runtime::GetObjectClass(source) != Runtime::GetObjectClass(value))
        Runtime::ThrowArgument("Delegates must be of the same type.");
    std::vector<Delegate*> entries;
    std::vector<Delegate*> removed;
    CollectEntries(source, entries);
    CollectEntries(value, removed);
    // Besides being a shortcut, this keeps the unsigned subtraction below from wrapping round.
    if (removed.size() > entries.size())
        return source;
    // Tries start positions from the last possible one down to 0, so the last occurrence is found
    // first. The decrement sits inside the test because start is unsigned. With source A B A B and
    // value A B, start is first 2, which matches, and A B is left.
    for (size_t start = entries.size() - removed.size() + 1; start-- > 0;)
    {
        bool match = true;
        for (size_t i = 0; i < removed.size() && match; ++i)
            match = entries[start + i]->EntryEquals(removed[i]);
        if (!match)
            continue;
        // The whole run goes at once; entries that match only part of value stay. FromEntries then
        // reduces a single leftover to that entry and an empty list to null.
        entries.erase(entries.begin() + static_cast<ptrdiff_t>(start),
                      entries.begin() + static_cast<ptrdiff_t>(start + removed.size()));
        return FromEntries(source, entries.data(), static_cast<int32_t>(entries.size()));
    }
    // Returning the very same pointer when nothing matched is what RemoveAll tests for to stop.
    return source;
}

// Repeats Remove until it answers its own input. For A B A without A, the steps are A B, then B,
// then B again, which ends the loop. It also ends once nothing is left, since Remove answers null
// for a null source, and at once for a null value.
Delegate* Delegate::RemoveAll(Delegate* source, Delegate* value)
{
    Delegate* current = source;
    for (;;)
    {
        Delegate* next = Remove(current, value);
        if (next == current)
            return current;
        current = next;
    }
}

bool Delegate::EntryEquals(const Delegate* other) const
{
    // Targets are compared by identity, not by their Equals. Meant for single entries, since the
    // invocation list is not looked at.
    return m_Target == other->m_Target && m_Method == other->m_Method && m_Invoker == other->m_Invoker;
}

bool Delegate::AreEqual(const Delegate* a, const Delegate* b)
{
    // Also makes two nulls equal, so the next test has to deal only with one null.
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || Runtime::GetObjectClass(a) != Runtime::GetObjectClass(b))
        return false;
    const int32_t count = a->GetInvocationCount();
    if (count != b->GetInvocationCount())
        return false;
    // Order counts: A B and B A are not equal.
    for (int32_t i = 0; i < count; ++i)
    {
        if (!a->GetInvocationEntry(i)->EntryEquals(b->GetInvocationEntry(i)))
            return false;
    }
    return true;
}

bool Delegate::Equals(Object* other)
{
    const Runtime::Class* delegateClass = Runtime::ClassOf<Delegate>();
    // The class is checked before the cast, so an object that is not a delegate gives false.
    if (other == nullptr || !Runtime::GetObjectClass(other)->IsSubclassOf(delegateClass, false))
        return false;
    return AreEqual(this, static_cast<Delegate*>(other));
}

int32_t Delegate::GetHashCode()
{
    // Hashes the last entry alone. Equal delegates have equal last entries, so they hash alike; A
    // B and C B collide, and Equals tells them apart.
    const Delegate* last = GetInvocationEntry(GetInvocationCount() - 1);
    const uintptr_t key = reinterpret_cast<uintptr_t>(last->m_Method) ^ reinterpret_cast<uintptr_t>(last->m_Invoker) ^
                          reinterpret_cast<uintptr_t>(last->m_Target);
    // Folds the upper half of the address bits into the lower, which the cast would otherwise
    // throw away.
    return static_cast<int32_t>(key ^ (key >> 32));
}

Object* Delegate::DynamicInvoke(void** args)
{
    if (m_InvocationList == nullptr)
        return m_Invoker(m_Target, args);
    // All entries receive the same argument slots, so what one entry writes through them is seen
    // by the next. Each result replaces the one before, and the last is returned.
    ArrayOf<Delegate*>* list = m_InvocationList;
    Object* result = nullptr;
    const int32_t count = list->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        const Delegate* entry = list->At(i);
        result = entry->m_Invoker(entry->m_Target, args);
    }
    return result;
}

// Registers the two members that refer to objects; the method record and the invokers are native
// pointers and are left out.
void Delegate::RegisterClass(Runtime::ClassBuilder<Delegate>& builder)
{
    builder.Field("_target", &Delegate::m_Target);
    builder.Field("delegates", &Delegate::m_InvocationList);
}
} // namespace System
