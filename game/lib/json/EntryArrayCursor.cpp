/*
 * Steps over pairs stored flat, so entry i sits in slots 2i and 2i+1.
 */
#include "game/lib/json/EntryArrayCursor.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Throw.h"

namespace Json
{
bool EntryArrayCursor::MoveNext()
{
    const int32_t count = m_Entries->GetLength() / 2;
    if (m_Index + 1 >= count)
    {
        // Parking the index at count makes get_Entry throw after the end and further MoveNext
        // calls keep answering false, until Reset.
        m_Index = count;
        return false;
    }
    ++m_Index;
    return true;
}

System::Collections::DictionaryEntry EntryArrayCursor::get_Entry()
{
    if (m_Index < 0 || m_Index >= m_Entries->GetLength() / 2)
        Runtime::ThrowInvalidOperation("Enumeration has either not started or has already finished.");
    return System::Collections::DictionaryEntry{m_Entries->Data()[2 * m_Index], m_Entries->Data()[2 * m_Index + 1]};
}

System::Object* EntryArrayCursor::get_Current()
{
    return Runtime::Box(get_Entry());
}
} // namespace Json
