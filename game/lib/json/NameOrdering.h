// NameOrdering<TItem>: orders one item against a name: the item's name (from the name function)
// compared with the captured name, ordinally ignoring case or ordinally; a non-zero result is
// the answer, equal names defer to the further ordering (0 without one). ExactAfter makes the
// ordinal form from the name function and name of an ignoring-case one. Immutable; any thread
// (the captured name and further ordering must outlive it, as its holder keeps them).
#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace Json
{
class NameCompare
{
public:
    // Null sorts first; UTF-16 units compared, ignoring case by invariant lower case.
    static int32_t Ordinal(const System::String* a, const System::String* b, bool ignoreCase);
};

template <class TItem>
class NameOrdering
{
public:
    using NameOf = System::String* (*)(TItem item);
    using Further = int32_t (*)(TItem item);

    static NameOrdering IgnoringCase(NameOf nameOf, System::String* name, Further further)
    {
        return NameOrdering(nameOf, name, further, true);
    }
    static NameOrdering ExactAfter(Further further, const NameOrdering& ignoringCase)
    {
        return NameOrdering(ignoringCase.m_NameOf, ignoringCase.m_Name, further, false);
    }

    int32_t Compare(TItem item) const
    {
        const int32_t byName = NameCompare::Ordinal(m_NameOf(item), m_Name, m_IgnoreCase);
        if (byName != 0)
            return byName;
        return m_Further != nullptr ? m_Further(item) : 0;
    }

private:
    NameOrdering(NameOf nameOf, System::String* name, Further further, bool ignoreCase)
        : m_NameOf(nameOf), m_Name(name), m_Further(further), m_IgnoreCase(ignoreCase)
    {
    }

    NameOf m_NameOf;
    System::String* m_Name;
    Further m_Further;
    bool m_IgnoreCase;
};
} // namespace Json
