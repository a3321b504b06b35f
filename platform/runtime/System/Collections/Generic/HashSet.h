// System::Collections::Generic::HashSet<T> ("HashSet`1"): the hashed set laid out as the class
// library lays it out: m_buckets (int[], 1-based slot index, 0 for empty), m_slots (Slot[] of
// hashCode, next, value), m_count, m_lastIndex, m_freeList, m_comparer (always null: the
// default equality of EqualityComparer.h), m_version. Slots are used in insertion order; a
// removed slot is pushed on the free list and reused by the next insertion (the list is reset
// once the set becomes empty), so iteration, which walks slots 0 .. m_lastIndex, follows the
// class library's order. Tables grow to the next size of its prime table. Every change bumps
// m_version; an enumeration that sees another version raises InvalidOperationException.
// Null elements are allowed. Registers on first use. One thread at a time.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/Collections/internal/EnumeratorIterator.h"
#include "platform/runtime/System/Collections/internal/HashHelpers.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
// Keeps distinct elements in a slots array, reached through buckets that chain slots with equal
// hash remainders. Add, Contains and Remove each mask the hash with HashOf, pick a bucket and walk
// its chain. Remove puts slots on a free list, and Add takes from it before using a fresh slot or
// growing the table. Buckets store the slot index plus one while next stores the plain index, so
// code crossing between them must add or subtract one.
template <class T>
class HashSet final : public Object
{
public:
    // One element slot (a generic value type "HashSet`1+Slot"); hashCode -1 marks a free slot.
    struct Slot
    {
        // Zero or more for a live slot, since HashOf clears the sign bit.
        int32_t hashCode;
        // Zero-based index of the following slot in the bucket chain, or in the free list once
        // removed; -1 ends both.
        int32_t next;
        T value;

        static void RegisterGenericInstance(Runtime::ClassBuilder<Slot>& builder)
        {
            builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::HashSetSlot),
                               {Runtime::ClassOf<T>()});
            builder.Field("hashCode", &Slot::hashCode);
            builder.Field("next", &Slot::next);
            builder.Field("value", &Slot::value);
        }
    };

    HashSet() {}
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit HashSet(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        // With capacity 0 the arrays stay null until the first Add.
        if (capacity > 0)
            Initialize(capacity);
    }

    // Counts live elements directly, since Remove lowers it; no free count has to be subtracted.
    int32_t GetCount() const { return m_Count; }
    int32_t GetVersion() const { return m_Version; }
    int32_t GetBucketCount() const { return m_Buckets == nullptr ? 0 : m_Buckets->GetLength(); }

    // False when an equal element is already in the set.
    bool Add(const T& item)
    {
        if (m_Buckets == nullptr)
            Initialize(0);
        const int32_t hashCode = HashOf(item);
        int32_t bucket = hashCode % m_Buckets->GetLength();
        // An empty bucket holds 0, which becomes -1 here and skips the loop.
        for (int32_t i = m_Buckets->Data()[bucket] - 1; i >= 0; i = m_Slots->Data()[i].next)
        {
            const Slot& slot = m_Slots->Data()[i];
            // A duplicate returns before the version changes, so a running enumeration may go on
            // after such an Add.
            if (slot.hashCode == hashCode && EqualityComparer<T>::Equals(slot.value, item))
                return false;
        }
        int32_t index;
        // The free list is tested by its head; Initialize sets it to -1, because 0 would name slot
        // 0 as free.
        if (m_FreeList >= 0)
        {
            index = m_FreeList;
            m_FreeList = m_Slots->Data()[index].next;
        }
        else
        {
            if (m_LastIndex == m_Slots->GetLength())
            {
                // With the free list empty, every slot below m_LastIndex is live, so m_Count
                // equals the full table length here.
                Resize(internal::ExpandPrime(m_Count));
                // The remainder depends on the bucket count, so it is taken again after growth.
                bucket = hashCode % m_Buckets->GetLength();
            }
            index = m_LastIndex++;
        }
        Slot& slot = m_Slots->Data()[index];
        slot.hashCode = hashCode;
        slot.value = item;
        // With 7 buckets, adding int 3 and then 10 uses bucket 3 twice. Slot 0 gets next -1 and
        // the bucket becomes 1; slot 1 then gets next 0 and the bucket becomes 2.
        slot.next = m_Buckets->Data()[bucket] - 1;
        m_Buckets->Data()[bucket] = index + 1;
        ++m_Count;
        ++m_Version;
        return true;
    }

    bool Contains(const T& item) const
    {
        // Null is an ordinary element that hashes to 0, so no key check precedes the lookup.
        if (m_Buckets == nullptr)
            return false;
        const int32_t hashCode = HashOf(item);
        for (int32_t i = m_Buckets->Data()[hashCode % m_Buckets->GetLength()] - 1; i >= 0; i = m_Slots->Data()[i].next)
        {
            const Slot& slot = m_Slots->Data()[i];
            if (slot.hashCode == hashCode && EqualityComparer<T>::Equals(slot.value, item))
                return true;
        }
        return false;
    }

    bool Remove(const T& item)
    {
        if (m_Buckets == nullptr)
            return false;
        const int32_t hashCode = HashOf(item);
        const int32_t bucket = hashCode % m_Buckets->GetLength();
        Slot* slots = m_Slots->Data();
        // Trails i by one link; -1 means the match is the chain head and the bucket itself must
        // change.
        int32_t last = -1;
        for (int32_t i = m_Buckets->Data()[bucket] - 1; i >= 0; last = i, i = slots[i].next)
        {
            if (slots[i].hashCode != hashCode || !EqualityComparer<T>::Equals(slots[i].value, item))
                continue;
            // The bucket needs next + 1: removing a sole element writes -1 + 1 = 0, the empty
            // mark. Links between slots are copied unchanged.
            if (last < 0)
                m_Buckets->Data()[bucket] = slots[i].next + 1;
            else
                slots[last].next = slots[i].next;
            slots[i].hashCode = -1;
            // Releases whatever the element referred to, as the slot may stay unused for long.
            slots[i].value = T{};
            slots[i].next = m_FreeList;
            --m_Count;
            ++m_Version;
            // An empty set starts over at slot 0. After slots 0 and 1 are removed in that order,
            // the next Add takes slot 0, where a kept free list would have handed out slot 1. The
            // buckets need no reset, because each chain has already been unlinked.
            if (m_Count == 0)
            {
                m_LastIndex = 0;
                m_FreeList = -1;
            }
            else
            {
                m_FreeList = i;
            }
            return true;
        }
        return false;
    }

    void Clear()
    {
        // False for a set that has no table or was just emptied by Remove, so the arrays are left
        // alone. The version below still goes up, which ends running enumerations even if the set
        // was empty.
        if (m_LastIndex > 0)
        {
            for (int32_t i = 0; i < m_LastIndex; ++i)
                m_Slots->Data()[i] = Slot{};
            for (int32_t i = 0; i < m_Buckets->GetLength(); ++i)
                m_Buckets->Data()[i] = 0;
            m_LastIndex = 0;
            m_Count = 0;
            m_FreeList = -1;
        }
        ++m_Version;
    }

    // The elements in iteration order.
    ArrayOf<T>* ToArray() const
    {
        // m_Count equals the number of live slots below m_LastIndex, so the copy loop fills the
        // result exactly.
        ArrayOf<T>* result = ArrayOf<T>::New(m_Count);
        int32_t n = 0;
        for (int32_t i = 0; i < m_LastIndex; ++i)
        {
            if (m_Slots->Data()[i].hashCode >= 0)
                result->Data()[n++] = m_Slots->Data()[i].value;
        }
        return result;
    }

    // Enumerator in slot order; MoveNext raises InvalidOperationException once the set changed.
    class Enumerator
    {
    public:
        // Takes the version as of creation; a null set may be stored, but MoveNext needs a real
        // one.
        explicit Enumerator(HashSet* set) : m_Set(set), m_Version(set != nullptr ? set->m_Version : 0) {}
        bool MoveNext()
        {
            // Checked before any slot is read, since a change may have moved the slots to another
            // array or reset m_LastIndex.
            if (m_Version != m_Set->m_Version)
                internal::ThrowCollectionModified();
            while (m_Index < m_Set->m_LastIndex)
            {
                // Advances before testing, so removed slots are passed over and are not visited
                // again.
                const Slot& slot = m_Set->m_Slots->Data()[m_Index++];
                if (slot.hashCode >= 0)
                {
                    m_Current = slot.value;
                    return true;
                }
            }
            // Moves past the end so that later calls skip the loop, and the current element is
            // reset to its default.
            m_Index = m_Set->m_LastIndex + 1;
            m_Current = T{};
            return false;
        }
        // Refers to the enumerator's copy, which later MoveNext calls overwrite.
        const T& GetCurrent() const { return m_Current; }

    private:
        HashSet* m_Set;
        int32_t m_Index = 0;
        int32_t m_Version;
        T m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    using Iterator = internal::EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<HashSet>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::HashSet), {Runtime::ClassOf<T>()});
        // Registered names carry a lower-case letter after the prefix, unlike the C++ members, and
        // lookups by name depend on them.
        builder.Field("m_buckets", &HashSet::m_Buckets);
        builder.Field("m_slots", &HashSet::m_Slots);
        builder.Field("m_count", &HashSet::m_Count);
        builder.Field("m_lastIndex", &HashSet::m_LastIndex);
        builder.Field("m_freeList", &HashSet::m_FreeList);
        builder.Field("m_comparer", &HashSet::m_Comparer);
        builder.Field("m_version", &HashSet::m_Version);
        builder.template Method<&HashSet::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&HashSet::Add>("Add");
        builder.template Method<&HashSet::Remove>("Remove");
        builder.template Method<&HashSet::Contains>("Contains");
        builder.template Method<&HashSet::Clear>("Clear");
    }

private:
    // Add, Contains and Remove must all hash this way, since the stored hash is compared directly.
    // Clearing the sign bit turns -1 into 0x7FFFFFFF, so a live slot cannot look removed.
    static int32_t HashOf(const T& item) { return EqualityComparer<T>::GetHashCode(item) & 0x7FFFFFFF; }

    void Initialize(int32_t capacity)
    {
        const int32_t size = internal::GetPrime(capacity);
        // No fill loop is needed: the new array's zeros already mean empty buckets in the
        // one-based scheme.
        m_Buckets = ArrayOf<int32_t>::New(size);
        m_Slots = ArrayOf<Slot>::New(size);
        m_FreeList = -1;
    }

    void Resize(int32_t newSize)
    {
        ArrayOf<Slot>* slots = ArrayOf<Slot>::New(newSize);
        // Slots keep their positions, so enumeration order survives growth.
        for (int32_t i = 0; i < m_LastIndex; ++i)
            slots->Data()[i] = m_Slots->Data()[i];
        ArrayOf<int32_t>* buckets = ArrayOf<int32_t>::New(newSize);
        for (int32_t i = 0; i < m_LastIndex; ++i)
        {
            Slot& slot = slots->Data()[i];
            // Needs hashCode >= 0, as a removed slot would give a negative bucket. Add calls this
            // only with an empty free list, so no removed slot is present.
            const int32_t bucket = slot.hashCode % newSize;
            slot.next = buckets->Data()[bucket] - 1;
            buckets->Data()[bucket] = i + 1;
        }
        // Both fields are replaced together once the new chains are complete, as the links in the
        // new slots fit only the new buckets.
        m_Slots = slots;
        m_Buckets = buckets;
    }

    ArrayOf<int32_t>* m_Buckets;
    ArrayOf<Slot>* m_Slots;
    int32_t m_Count;
    // One past the highest slot handed out; it bounds every scan and drops back to 0 when the set
    // becomes empty.
    int32_t m_LastIndex;
    int32_t m_FreeList;
    Object* m_Comparer;
    int32_t m_Version;
};
} // namespace System::Collections::Generic
