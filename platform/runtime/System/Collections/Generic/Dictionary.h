// System::Collections::Generic::Dictionary<K, V> ("Dictionary`2"): the hashed map laid out as
// the class library lays it out: buckets (int[], -1 for empty), entries (Entry[] of hashCode,
// next, key, value), count, version, freeList, freeCount, comparer. Entries are used in
// insertion order and a removed entry is pushed on the free list, so the next insertion reuses
// the most recently freed slot; iteration walks the entries in index order, which gives the
// class library's order after any mix of removals and insertions. Table sizes follow its prime
// table. Keys use the default equality (EqualityComparer.h); a null reference key raises
// ArgumentNullException, a missing key KeyNotFoundException, a duplicate Add ArgumentException.
// comparer is always null here (the default equality). Enumeration raises
// InvalidOperationException once the dictionary changed. Registers on first use. One thread at
// a time.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/Collections/internal/EnumeratorIterator.h"
#include "platform/runtime/System/Collections/internal/HashHelpers.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <type_traits>

namespace System::Collections::Generic
{
// Stores pairs in an entries array and finds them through a buckets array whose cells hold the
// index of the first entry of a chain, linked on by next. Add and Set share Insert, while Get,
// TryGetValue and ContainsKey share FindEntry; both helpers check the key, mask its hash and walk
// one chain. Remove unlinks an entry and threads it onto a free list that Insert drains before it
// takes a new index. The version counter ties these changes to Enumerator, which compares it on
// each step.
template <class K, class V>
struct KeyValuePair
{
    K key;
    V value;
};

// Indices 0 .. m_Count - 1 have been handed out, and each is either live (hashCode >= 0, on
// exactly one bucket chain) or freed (hashCode -1, on the free list). Both arrays are null until
// Initialize and have equal length afterwards.
template <class K, class V>
class Dictionary final : public Object
{
public:
    // One slot of the entries array (a generic value type "Dictionary`2+Entry").
    struct Entry
    {
        int32_t hashCode;
        // Serves two lists: the bucket chain while the entry is live, the free list once it is
        // removed. -1 ends either one.
        int32_t next;
        K key;
        V value;

        static void RegisterGenericInstance(Runtime::ClassBuilder<Entry>& builder)
        {
            builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::DictionaryEntry),
                               {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
            builder.Field("hashCode", &Entry::hashCode, Runtime::kFieldPublic);
            builder.Field("next", &Entry::next, Runtime::kFieldPublic);
            builder.Field("key", &Entry::key, Runtime::kFieldPublic);
            builder.Field("value", &Entry::value, Runtime::kFieldPublic);
        }
    };

    Dictionary() {}
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit Dictionary(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        // A capacity of 0 leaves both arrays null; the first insertion then creates them.
        if (capacity > 0)
            Initialize(capacity);
    }

    // m_Count also covers freed entries. Three insertions and one removal leave m_Count 3 and
    // m_FreeCount 1, so the result is 2.
    int32_t GetCount() const { return m_Count - m_FreeCount; }
    int32_t GetVersion() const { return m_Version; }
    // Number of buckets (0 before the first insertion).
    int32_t GetBucketCount() const { return m_Buckets == nullptr ? 0 : m_Buckets->GetLength(); }

    void Add(const K& key, const V& value) { Insert(key, value, true); }
    // Adds or replaces.
    void Set(const K& key, const V& value) { Insert(key, value, false); }
    // Raises KeyNotFoundException for a missing key.
    V Get(const K& key) const
    {
        const int32_t i = FindEntry(key);
        if (i < 0)
            Runtime::ThrowKeyNotFound();
        return m_Entries->Data()[i].value;
    }
    bool TryGetValue(const K& key, V& value) const
    {
        const int32_t i = FindEntry(key);
        if (i < 0)
        {
            // A miss overwrites the caller's variable with the default value, so nothing it held
            // before survives.
            value = V{};
            return false;
        }
        value = m_Entries->Data()[i].value;
        return true;
    }
    bool ContainsKey(const K& key) const { return FindEntry(key) >= 0; }
    bool ContainsValue(const V& value) const
    {
        // Values are not hashed, so this scans every index in use. Before the first insertion
        // m_Count is 0 and the null m_Entries is not touched.
        for (int32_t i = 0; i < m_Count; ++i)
        {
            const Entry& entry = m_Entries->Data()[i];
            if (entry.hashCode >= 0 && EqualityComparer<V>::Equals(entry.value, value))
                return true;
        }
        return false;
    }

    bool Remove(const K& key)
    {
        // Comes before the null test on m_Buckets, so a null key raises even when the dictionary
        // has no table yet.
        CheckKey(key);
        if (m_Buckets == nullptr)
            return false;
        const int32_t hashCode = EqualityComparer<K>::GetHashCode(key) & 0x7FFFFFFF;
        int32_t* buckets = m_Buckets->Data();
        Entry* entries = m_Entries->Data();
        const int32_t bucket = hashCode % m_Buckets->GetLength();
        // Index of the chain entry before i, or -1 while i is the head; it decides which link has
        // to be patched.
        int32_t last = -1;
        for (int32_t i = buckets[bucket]; i >= 0; last = i, i = entries[i].next)
        {
            // The continue still runs the loop's last = i step, so last stays one behind i.
            if (entries[i].hashCode != hashCode || !EqualityComparer<K>::Equals(entries[i].key, key))
                continue;
            // With 7 buckets, int keys 3 and 10 both fall in bucket 3, giving the chain 1 -> 0.
            // Removing 3 finds entry 0 with last 1, so entries[1].next becomes -1; removing 10
            // instead would move the bucket head to 0.
            if (last < 0)
                buckets[bucket] = entries[i].next;
            else
                entries[last].next = entries[i].next;
            // Marks the entry as free for the scans, which test hashCode >= 0. It must be unlinked
            // first, because next is reused for the free list just below.
            entries[i].hashCode = -1;
            entries[i].next = m_FreeList;
            // Drops the stored key and value so that a freed entry holds no reference to them.
            entries[i].key = K{};
            entries[i].value = V{};
            // The list is last in, first out: freeing 0 and then 2 gives 2 -> 0 -> -1, so the next
            // insertion takes 2 and the one after it 0.
            m_FreeList = i;
            ++m_FreeCount;
            ++m_Version;
            return true;
        }
        return false;
    }

    void Clear()
    {
        // Nothing was ever inserted since creation or the last Clear, so the version stays as it
        // is and the possibly null arrays are not read. A dictionary emptied by Remove still has
        // m_Count above 0 and goes on to the full reset.
        if (m_Count <= 0)
            return;
        for (int32_t i = 0; i < m_Buckets->GetLength(); ++i)
            m_Buckets->Data()[i] = -1;
        // The arrays keep their size. The cleared entries have hashCode 0, which looks live, but
        // they lie beyond m_Count once it is reset.
        for (int32_t i = 0; i < m_Count; ++i)
            m_Entries->Data()[i] = Entry{};
        m_FreeList = -1;
        m_Count = 0;
        m_FreeCount = 0;
        ++m_Version;
    }

    // Keys and values in iteration order.
    ArrayOf<K>* GetKeys() const
    {
        // Sized by the live count, which equals the number of entries that pass the test below, so
        // n fills the array exactly. GetValues walks in the same order, so position n in both
        // arrays belongs to the same pair.
        ArrayOf<K>* result = ArrayOf<K>::New(GetCount());
        int32_t n = 0;
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if (m_Entries->Data()[i].hashCode >= 0)
                result->Data()[n++] = m_Entries->Data()[i].key;
        }
        return result;
    }
    ArrayOf<V>* GetValues() const
    {
        ArrayOf<V>* result = ArrayOf<V>::New(GetCount());
        int32_t n = 0;
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if (m_Entries->Data()[i].hashCode >= 0)
                result->Data()[n++] = m_Entries->Data()[i].value;
        }
        return result;
    }

    // Enumerator over key/value pairs in entry order; MoveNext raises InvalidOperationException
    // once the dictionary changed.
    class Enumerator
    {
    public:
        // A null dictionary is accepted here, but MoveNext dereferences it and needs a real one.
        explicit Enumerator(Dictionary* dictionary)
            : m_Dictionary(dictionary), m_Version(dictionary != nullptr ? dictionary->m_Version : 0)
        {
        }
        bool MoveNext()
        {
            // Set on an existing key also bumps the version, so replacing a value during
            // enumeration raises here too.
            if (m_Version != m_Dictionary->m_Version)
                internal::ThrowCollectionModified();
            while (m_Index < m_Dictionary->m_Count)
            {
                // The index moves on before the test, so freed entries are stepped over and the
                // next call resumes after the returned entry.
                const Entry& entry = m_Dictionary->m_Entries->Data()[m_Index++];
                if (entry.hashCode >= 0)
                {
                    m_Current = {entry.key, entry.value};
                    return true;
                }
            }
            // Parks the index past the end, so further calls keep returning false while the
            // version is unchanged.
            m_Index = m_Dictionary->m_Count + 1;
            m_Current = {};
            return false;
        }
        // Refers to the enumerator's own copy of the pair, which the next successful or final
        // MoveNext overwrites.
        const KeyValuePair<K, V>& GetCurrent() const { return m_Current; }

    private:
        Dictionary* m_Dictionary;
        int32_t m_Index = 0;
        int32_t m_Version;
        KeyValuePair<K, V> m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    using Iterator = internal::EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<Dictionary>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::Dictionary),
                           {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
        DeclareDictionaryInterfaces<K, V>(builder);
        // The strings are the names that metadata lookups see; they differ from the C++ member
        // names and must not follow a rename of those.
        builder.Field("buckets", &Dictionary::m_Buckets);
        builder.Field("entries", &Dictionary::m_Entries);
        builder.Field("count", &Dictionary::m_Count);
        builder.Field("version", &Dictionary::m_Version);
        builder.Field("freeList", &Dictionary::m_FreeList);
        builder.Field("freeCount", &Dictionary::m_FreeCount);
        builder.Field("comparer", &Dictionary::m_Comparer);
        // The template keyword is required because the type of builder depends on K and V.
        builder.template Method<&Dictionary::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Dictionary::Get>("get_Item", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Dictionary::Set>("set_Item", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Dictionary::Add>("Add");
        builder.template Method<&Dictionary::Remove>("Remove");
        builder.template Method<&Dictionary::ContainsKey>("ContainsKey");
        builder.template Method<&Dictionary::TryGetValue>("TryGetValue");
        builder.template Method<&Dictionary::Clear>("Clear");
    }

private:
    static void CheckKey(const K& key)
    {
        // Compiled only for pointer keys; for value types the check vanishes, so a key of 0 is
        // accepted.
        if constexpr (std::is_pointer_v<K>)
        {
            if (key == nullptr)
                internal::ThrowKeyNull();
        }
    }

    void Initialize(int32_t capacity)
    {
        // The requested capacity is passed through GetPrime, and the result sizes both arrays, so
        // the table can hold as many entries as it has buckets.
        const int32_t size = internal::GetPrime(capacity);
        m_Buckets = ArrayOf<int32_t>::New(size);
        // Entry 0 is a valid chain head, so a zero-filled bucket would point at it; -1 has to be
        // written explicitly.
        for (int32_t i = 0; i < size; ++i)
            m_Buckets->Data()[i] = -1;
        m_Entries = ArrayOf<Entry>::New(size);
        m_FreeList = -1;
    }

    int32_t FindEntry(const K& key) const
    {
        CheckKey(key);
        if (m_Buckets == nullptr)
            return -1;
        // Clears the sign bit, which keeps the remainder a valid bucket index and leaves -1 free
        // as the mark of a removed entry. An int key of -5 becomes 0x7FFFFFFB.
        const int32_t hashCode = EqualityComparer<K>::GetHashCode(key) & 0x7FFFFFFF;
        const Entry* entries = m_Entries->Data();
        for (int32_t i = m_Buckets->Data()[hashCode % m_Buckets->GetLength()]; i >= 0; i = entries[i].next)
        {
            // Comparing the stored hash first spares the Equals call for most keys that merely
            // share a bucket.
            if (entries[i].hashCode == hashCode && EqualityComparer<K>::Equals(entries[i].key, key))
                return i;
        }
        return -1;
    }

    void Insert(const K& key, const V& value, bool add)
    {
        CheckKey(key);
        if (m_Buckets == nullptr)
            Initialize(0);
        const int32_t hashCode = EqualityComparer<K>::GetHashCode(key) & 0x7FFFFFFF;
        int32_t targetBucket = hashCode % m_Buckets->GetLength();
        for (int32_t i = m_Buckets->Data()[targetBucket]; i >= 0; i = m_Entries->Data()[i].next)
        {
            Entry& entry = m_Entries->Data()[i];
            if (entry.hashCode == hashCode && EqualityComparer<K>::Equals(entry.key, key))
            {
                // Raised before anything is written, so a rejected Add leaves the contents and the
                // version as they were.
                if (add)
                    internal::ThrowDuplicateKey();
                entry.value = value;
                ++m_Version;
                return;
            }
        }
        int32_t index;
        // Freed entries are used up before the table grows, so a resize happens only when every
        // entry is live.
        if (m_FreeCount > 0)
        {
            index = m_FreeList;
            m_FreeList = m_Entries->Data()[index].next;
            --m_FreeCount;
        }
        else
        {
            if (m_Count == m_Entries->GetLength())
            {
                Resize(internal::ExpandPrime(m_Count));
                // The bucket count has changed, so the earlier remainder no longer names the right
                // bucket. Hash 10 is in bucket 3 of 7 but in bucket 10 of 17.
                targetBucket = hashCode % m_Buckets->GetLength();
            }
            index = m_Count++;
        }
        Entry& entry = m_Entries->Data()[index];
        entry.hashCode = hashCode;
        // The new entry becomes the chain head: it takes over the old head, or -1 for an empty
        // bucket, before the bucket is pointed at it.
        entry.next = m_Buckets->Data()[targetBucket];
        entry.key = key;
        entry.value = value;
        m_Buckets->Data()[targetBucket] = index;
        ++m_Version;
    }

    void Resize(int32_t newSize)
    {
        ArrayOf<int32_t>* buckets = ArrayOf<int32_t>::New(newSize);
        for (int32_t i = 0; i < newSize; ++i)
            buckets->Data()[i] = -1;
        ArrayOf<Entry>* entries = ArrayOf<Entry>::New(newSize);
        // Entries keep their indices, so growing does not alter the iteration order; only the
        // links are rebuilt, since each bucket depends on the table size.
        for (int32_t i = 0; i < m_Count; ++i)
            entries->Data()[i] = m_Entries->Data()[i];
        for (int32_t i = 0; i < m_Count; ++i)
        {
            Entry& entry = entries->Data()[i];
            if (entry.hashCode < 0)
                continue;
            const int32_t bucket = entry.hashCode % newSize;
            entry.next = buckets->Data()[bucket];
            buckets->Data()[bucket] = i;
        }
        m_Buckets = buckets;
        m_Entries = entries;
    }

    ArrayOf<int32_t>* m_Buckets;
    ArrayOf<Entry>* m_Entries;
    // High-water mark of used entry indices, not the number of pairs.
    int32_t m_Count;
    int32_t m_Version;
    int32_t m_FreeList;
    // Length of the free list. Insert tests this rather than m_FreeList to decide whether an entry
    // can be reused.
    int32_t m_FreeCount;
    Object* m_Comparer;
};
} // namespace System::Collections::Generic
