// PoolCore: the one body of the stack pools (ObjectPool<T>, ResettablePool<T>): free managed
// objects on a managed stack held by a GC handle (so a pool may itself be a static or live in
// C++ memory), made by the typed pool's factory when the stack is empty. Put drops the object
// for the collector when a cap above 0 is reached. One thread at a time (main thread).
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

class PoolCore
{
public:
    using Make = System::Object* (*)();

    // maxSize 0 or less keeps every released object.
    PoolCore(int32_t capacity, int32_t maxSize, Make make);
    PoolCore(const PoolCore&) = delete;
    PoolCore& operator=(const PoolCore&) = delete;
    ~PoolCore();

    // The most recently released free object (reused true), or a new one (reused false).
    System::Object* Take(bool& reused);
    // Keeps the object unless the cap is reached; no test for null or a second release.
    void Put(System::Object* object);

    int32_t GetFreeCount();
    // Objects this pool has made so far.
    int64_t GetCreatedCount() const { return m_Created; }

private:
    int32_t m_Capacity;
    int32_t m_MaxSize;
    Make m_Make;
    uint32_t m_Handle = 0;
    // The object m_Handle holds.
    void* m_Target = nullptr;
    int64_t m_Created = 0;
};
