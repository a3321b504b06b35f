// The argument record of a scripting invocation: ten 8-byte value slots, ten argument pointers
// and a count. A value argument's pointer is the address of its slot; a reference argument's
// pointer is the managed object itself; structures pass the caller's address. At most ten
// arguments (callers never add more; further ones are ignored). Lives on the caller's stack
// for one call; not thread-safe.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

class ScriptingArgumentList
{
public:
    static constexpr int kMaxArguments = 10;

    ScriptingArgumentList();

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddEnum(int32_t value);
    void AddIntPtr(void* value);
    void AddString(const char* utf8);
    void AddString(const EngineString& text);
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* address);
    void AddArray(ScriptingArrayPtr array);

    int32_t Count() const { return m_Count; }
    void SetCount(int32_t count) { m_Count = count; }
    void** GetArguments() { return m_Arguments; }

private:
    void AddPointer(void* pointer);
    void* NextValueSlot();

    uint64_t m_Values[kMaxArguments];
    void* m_Arguments[kMaxArguments];
    int32_t m_Count;
};
