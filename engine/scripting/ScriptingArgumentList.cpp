/*
 * Collects the arguments of one managed call as an array of pointers. Numbers and booleans are
 * copied into slots inside the record, and their pointers lead back into it, so a copied record
 * would still point at the slots of the original. Objects, arrays and structures are stored as the
 * pointer given.
 */
#include "engine/scripting/ScriptingArgumentList.h"

#include "engine/scripting/ScriptingObjectAccess.h"

#include <cstring>

ScriptingArgumentList::ScriptingArgumentList() : m_Values{}, m_Arguments{}, m_Count(0)
{
}

// The slot has the same index as the argument, so it must be filled before AddPointer raises the
// count. At a count of 10 the address lies past the array, hence the callers' own limit checks.
void* ScriptingArgumentList::NextValueSlot()
{
    return &m_Values[m_Count];
}

void ScriptingArgumentList::AddPointer(void* pointer)
{
    if (m_Count >= kMaxArguments)
        return;
    m_Arguments[m_Count++] = pointer;
}

void ScriptingArgumentList::AddBoolean(bool value)
{
    if (m_Count >= kMaxArguments)
        return;
    // Clears all 8 bytes, since the value itself covers only the first.
    m_Values[m_Count] = 0;
    *static_cast<uint8_t*>(NextValueSlot()) = value ? 1 : 0;
    AddPointer(NextValueSlot());
}

void ScriptingArgumentList::AddInt(int32_t value)
{
    if (m_Count >= kMaxArguments)
        return;
    m_Values[m_Count] = 0;
    std::memcpy(NextValueSlot(), &value, sizeof(value));
    AddPointer(NextValueSlot());
}

void ScriptingArgumentList::AddFloat(float value)
{
    if (m_Count >= kMaxArguments)
        return;
    m_Values[m_Count] = 0;
    std::memcpy(NextValueSlot(), &value, sizeof(value));
    AddPointer(NextValueSlot());
}

void ScriptingArgumentList::AddEnum(int32_t value)
{
    AddInt(value);
}

void ScriptingArgumentList::AddIntPtr(void* value)
{
    if (m_Count >= kMaxArguments)
        return;
    std::memcpy(NextValueSlot(), &value, sizeof(value));
    AddPointer(NextValueSlot());
}

void ScriptingArgumentList::AddString(const char* utf8)
{
    AddPointer(CreateScriptingString(utf8));
}

void ScriptingArgumentList::AddString(const EngineString& text)
{
    AddPointer(CreateScriptingString(text));
}

void ScriptingArgumentList::AddObject(ScriptingObjectPtr object)
{
    AddPointer(object);
}

void ScriptingArgumentList::AddStruct(void* address)
{
    // Only the address is kept, so the structure must stay valid until the call has been made.
    AddPointer(address);
}

void ScriptingArgumentList::AddArray(ScriptingArrayPtr array)
{
    AddPointer(array);
}
