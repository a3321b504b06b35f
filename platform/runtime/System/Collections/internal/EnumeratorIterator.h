// Range-for adapter over a generic collection's Enumerator: construction from the collection
// primes the enumerator with its first MoveNext, each ++ calls MoveNext again, so every step
// keeps the enumerator's checks (a changed collection raises InvalidOperationException). The
// default-constructed iterator is the end marker; != only asks whether the walk still has a
// current element. Lives on the stack of the enumerating thread; owns nothing.
#pragma once

namespace System::Collections::internal
{
template <class TEnumerator>
class EnumeratorIterator
{
public:
    template <class TCollection>
    explicit EnumeratorIterator(TCollection* collection)
        : m_Enumerator(collection), m_Valid(collection != nullptr && m_Enumerator.MoveNext())
    {
    }
    EnumeratorIterator() : m_Enumerator(nullptr), m_Valid(false) {}
    decltype(auto) operator*() const { return m_Enumerator.GetCurrent(); }
    EnumeratorIterator& operator++()
    {
        m_Valid = m_Enumerator.MoveNext();
        return *this;
    }
    bool operator!=(const EnumeratorIterator&) const { return m_Valid; }

private:
    TEnumerator m_Enumerator;
    bool m_Valid;
};
} // namespace System::Collections::internal
