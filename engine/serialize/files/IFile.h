// An open file: the byte operations of a file held open by a file-system handler (stored as the
// entry's handle). Owned by the handler that opened it and destroyed by its `Close`; used by
// one thread at a time. No operation throws: failures are false or 0.
#pragma once

#include <cstdint>

class IFile
{
public:
    virtual ~IFile();
    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;
    virtual bool ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count) = 0;
    // At the current position.
    virtual bool Read(uint64_t size, void* buffer, uint64_t* count) = 0;
    virtual bool WriteAt(uint64_t offset, uint64_t size, const void* buffer, uint64_t* count) = 0;
    // At the current position.
    virtual bool Write(uint64_t size, const void* buffer, uint64_t* count) = 0;
    // `origin` is a `FileSeekOrigin` (engine/core/Files/FileAccessorHandler.h).
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual uint64_t Position() const = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t Size() const = 0;

protected:
    IFile() = default;
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;
};
