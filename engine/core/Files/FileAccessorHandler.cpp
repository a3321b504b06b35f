/*
 * Supplies the answers of a handler that supports no open files, so a derived handler overrides
 * just the operations it can perform. Transfers go through `NothingMoved` because they also have a
 * byte count to report. The allocation operators serve derived handlers as well and keep them all
 * under one memory label.
 */
#include "engine/core/Files/FileAccessorHandler.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/internal/NothingMoved.h"

#include <new>

namespace
{
constexpr int kHandlerAlignment = 16;
} // namespace

FileAccessorHandler::~FileAccessorHandler() = default;

bool FileAccessorHandler::Open(FileSystemEntry&, int)
{
    return false;
}

bool FileAccessorHandler::ReadAt(FileSystemEntry&, uint64_t, uint64_t, void*, uint64_t* count)
{
    return NothingMoved(count);
}

bool FileAccessorHandler::Read(FileSystemEntry&, uint64_t, void*, uint64_t* count)
{
    return NothingMoved(count);
}

bool FileAccessorHandler::WriteAt(FileSystemEntry&, uint64_t, uint64_t, const void*, uint64_t* count)
{
    return NothingMoved(count);
}

bool FileAccessorHandler::Write(FileSystemEntry&, uint64_t, const void*, uint64_t* count)
{
    return NothingMoved(count);
}

bool FileAccessorHandler::Close(FileSystemEntry&)
{
    return false;
}

bool FileAccessorHandler::Seek(FileSystemEntry&, int64_t, int)
{
    return false;
}

uint64_t FileAccessorHandler::Position(FileSystemEntry&)
{
    return 0;
}

bool FileAccessorHandler::SetLength(FileSystemEntry&, uint64_t)
{
    return false;
}

uint64_t FileAccessorHandler::Size(FileSystemEntry&)
{
    return 0;
}

void* FileAccessorHandler::operator new(size_t size)
{
    void* p = AllocateMemory(size, kHandlerAlignment, kMemFile, 0, __FILE__, __LINE__);
    // A plain `operator new` must not return null: the new expression would go on to construct the
    // handler at that address.
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void FileAccessorHandler::operator delete(void* p)
{
    if (p != nullptr)
        FreeMemory(p, kMemFile);
}
