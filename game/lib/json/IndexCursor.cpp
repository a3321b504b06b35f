/*
 * Walks the list by position, asking for the count at every MoveNext and get_Current, so the
 * cursor holds no items itself.
 */
#include "game/lib/json/IndexCursor.h"

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"

namespace Json
{
IndexCursor::IndexCursor(System::Collections::IList* list) : m_List(list)
{
}

bool IndexCursor::MoveNext()
{
    if (m_Index + 1 >= m_List->get_Count())
    {
        // Parking the index at the count makes get_Current throw after the end.
        m_Index = m_List->get_Count();
        return false;
    }
    ++m_Index;
    return true;
}

System::Object* IndexCursor::get_Current()
{
    if (m_Index < 0 || m_Index >= m_List->get_Count())
        Runtime::ThrowInvalidOperation("Enumeration has either not started or has already finished.");
    return m_List->get_Item(m_Index);
}
} // namespace Json
