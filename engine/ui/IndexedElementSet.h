// NuvraEngine.UI.IndexedElementSet: an ordered list of distinct references with an index
// map beside it, so that add, contains and remove cost one hash lookup. Removal moves the last
// element into the freed position (the order of the others changes). Equality and hashing are the
// elements' own (`System::Object::Equals` / `GetHashCode`; interface references are taken as the
// object that implements them), so two requests with the same identity count as one element.
//
// The set holds its elements by reference and never owns them; its storage is scanned by the
// collector, so elements referenced only from here stay alive. Callers walk it by index
// (enumeration is not offered). Main thread only.
#pragma once

#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace NuvraEngine::UI
{
namespace internal
{
template <class T>
System::Object* AsManagedObject(T* item)
{
    if constexpr (std::is_base_of_v<System::Object, T>)
        return item;
    else if constexpr (requires { item->GetManagedSelf(); })
        return item != nullptr ? item->GetManagedSelf() : nullptr;
    else
        return dynamic_cast<System::Object*>(item);
}

// The element's managed hash code; an interface reference that is no managed object hashes by
// its address.
template <class T>
struct ElementHash
{
    size_t operator()(T* item) const
    {
        System::Object* object = AsManagedObject(item);
        if (object == nullptr)
            return std::hash<const void*>()(item);
        return static_cast<size_t>(static_cast<uint32_t>(object->GetHashCode()));
    }
};

template <class T>
struct ElementEquals
{
    bool operator()(T* a, T* b) const
    {
        if (a == b)
            return true;
        System::Object* objectA = AsManagedObject(a);
        System::Object* objectB = AsManagedObject(b);
        if (objectA == nullptr || objectB == nullptr)
            return false;
        return objectA->Equals(objectB);
    }
};
} // namespace internal

// T is the element class (the set holds T*).
template <class T>
class IndexedElementSet
{
public:
    using Element = T*;

    void Add(Element item)
    {
        if (m_Positions.find(item) != m_Positions.end())
            return;
        m_List.push_back(item);
        m_Positions.emplace(item, static_cast<int32_t>(m_List.size()) - 1);
    }
    // False when the set does not hold the item.
    bool Remove(Element item)
    {
        auto found = m_Positions.find(item);
        if (found == m_Positions.end())
            return false;
        RemoveAt(found->second);
        return true;
    }
    // Moves the last element into the freed position.
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        m_Positions.erase(m_List[index]);
        const int32_t last = Count() - 1;
        if (index != last)
        {
            Element moved = m_List[last];
            m_List[index] = moved;
            m_Positions[moved] = index;
        }
        m_List.pop_back();
    }
    bool Contains(Element item) const { return m_Positions.find(item) != m_Positions.end(); }
    // -1 when absent.
    int32_t IndexOf(Element item) const
    {
        auto found = m_Positions.find(item);
        return found == m_Positions.end() ? -1 : found->second;
    }
    int32_t Count() const { return static_cast<int32_t>(m_List.size()); }
    // ArgumentOutOfRangeException outside 0 to Count - 1.
    Element Get(int32_t index) const
    {
        CheckIndex(index);
        return m_List[index];
    }
    Element operator[](int32_t index) const { return Get(index); }
    void Set(int32_t index, Element value)
    {
        CheckIndex(index);
        m_Positions.erase(m_List[index]);
        m_List[index] = value;
        m_Positions[value] = index;
    }
    void Clear()
    {
        m_List.clear();
        m_Positions.clear();
    }
    // Copies the list in order into out[start ...]; the caller provides room for Count elements.
    void CopyTo(Element* out, int32_t start) const { std::copy(m_List.begin(), m_List.end(), out + start); }
    // Removes every element the predicate holds for; a freed position is tested again (it now
    // holds the former last element).
    template <class Predicate>
    void RemoveAll(Predicate predicate)
    {
        int32_t i = 0;
        while (i < Count())
        {
            if (predicate(m_List[i]))
                Remove(m_List[i]);
            else
                ++i;
        }
    }
    // comparison(a, b) < 0 puts a first; not stable. The map follows the new order.
    template <class Comparison>
    void Sort(Comparison comparison)
    {
        std::sort(m_List.begin(), m_List.end(), [&](Element a, Element b) { return comparison(a, b) < 0; });
        for (int32_t i = 0; i < Count(); ++i)
            m_Positions[m_List[i]] = i;
    }
    // Not supported: positions are the set's own.
    [[noreturn]] void Insert(int32_t, Element) { Runtime::ThrowNotSupported("IndexedSet does not support Insert"); }
    // Not offered: walk the set by index.
    [[noreturn]] void GetEnumerator() const
    {
        Runtime::ThrowNotImplemented("IndexedSet does not support enumeration, walk it by index");
    }
    bool IsReadOnly() const { return false; }

private:
    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= Count())
            Runtime::ThrowArgumentOutOfRange("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }

    std::vector<Element, ::Runtime::ScannedAllocator<Element>> m_List;
    std::unordered_map<Element, int32_t, internal::ElementHash<T>, internal::ElementEquals<T>,
                       ::Runtime::ScannedAllocator<std::pair<Element const, int32_t>>>
        m_Positions;
};
} // namespace NuvraEngine::UI
