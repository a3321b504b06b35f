// SequentialPoolCore: the one body of SequentialPool<T>: a managed list of items (held by a GC
// handle) handed out in order from a cursor, growing by the typed pool's factory when the cursor
// passes its end; Rewind takes every item back at once. One thread at a time.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

class SequentialPoolCore
{
public:
    using Make = System::Object* (*)();

    SequentialPoolCore(int32_t capacity, Make make);
    SequentialPoolCore(const SequentialPoolCore&) = delete;
    SequentialPoolCore& operator=(const SequentialPoolCore&) = delete;
    ~SequentialPoolCore();

    // The item at the cursor (reused true) or a new one appended (reused false); the cursor moves on.
    System::Object* Take(bool& reused);
    void Rewind() { m_Cursor = 0; }

    int32_t GetItemCount();
    int32_t GetCursor() const { return m_Cursor; }

private:
    int32_t m_Capacity;
    Make m_Make;
    uint32_t m_Handle = 0;
    // The object m_Handle holds.
    void* m_Target = nullptr;
    int32_t m_Cursor = 0;
};
