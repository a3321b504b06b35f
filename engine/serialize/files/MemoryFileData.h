// The bytes of one in-memory file, shared by reference counting between the memory file
// system's tree node and every file open on it. The creator holds the first reference; each
// holder drops its own with `Release`, and the last one destroys the object under the label it
// was created with.
//
// Any thread may call any operation: each takes the object's own recursive lock, so a writer
// and readers never see a half-grown store. `LockContents` keeps that lock until the matching
// `UnlockContents`, blocking writers meanwhile. Sizes and offsets are 64-bit; a write that would
// pass 2^64 or cannot get memory writes less (the count says how much), and nothing throws.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/ThreadSharedObject.h"

#include <cstdint>

class MemoryFileData : public ThreadSharedObject
{
public:
    // The whole contents as one contiguous block, or null when empty (or when the block cannot
    // be had). Takes the lock and keeps it: every call is paired with `UnlockContents`, also
    // after a null answer.
    virtual void* LockContents() = 0;
    // Releases what `LockContents` made for `contents` and the lock.
    virtual void UnlockContents(void* contents) = 0;
    // Copies up to `size` bytes from `offset`; returns the count copied (0 at or past the end).
    virtual uint64_t ReadBytes(uint64_t offset, uint64_t size, void* destination) = 0;
    // Copies `size` bytes to `offset`, growing the size to cover them; returns the count written.
    virtual uint64_t WriteBytes(uint64_t offset, uint64_t size, const void* source) = 0;
    // Cuts or extends the contents; bytes gained read as zeros. False when memory ran out (the
    // size is then unchanged).
    virtual bool SetSize(uint64_t size) = 0;
    virtual uint64_t GetSize() = 0;

    MemLabel GetLabel() const { return m_Label; }
    // Drops one reference; the last destroys the object under its label.
    void Release() { ThreadSharedObject::Release(m_Label); }

protected:
    explicit MemoryFileData(MemLabel label) : m_Label(label) {}
    ~MemoryFileData() override;

    Mutex m_Lock;

private:
    MemLabel m_Label;
};
