/*
 * Writes the payload of a stored, uncompressed container to its files block by block, using the
 * running byte count as the offset of each block. The class that cuts blocks into files is the
 * shared base; this code adds the length guard, the abort checks and the cache key of the disk
 * variant.
 */
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"

#include <algorithm>

UncompressedFileStream::UncompressedFileStream() = default;

UncompressedFileStream::~UncompressedFileStream() = default;

void UncompressedFileStream::ProcessData(const uint8_t* bytes, size_t length)
{
    if (m_Aborted)
        return;
    // Looks at the bytes of earlier calls only. With 100 expected and 60 processed, a call with 50
    // bytes passes and brings the count to 110; the next call is reported and its bytes are
    // dropped.
    if (m_TotalKnown && m_Processed > m_ExpectedTotal)
    {
        ReportEngineMessage(Format("Processing more than expected, %d < %d", int(m_ExpectedTotal.load()),
                                   int(m_Processed.load()))
                                .c_str(),
                            0, "", __LINE__, kLogError);
        return;
    }
    // The bytes are written straight from the caller's buffer, one step at a time.
    while (length > 0 && !m_Aborted)
    {
        const size_t piece = std::min(length, kBlockSize);
        HandleBlock(bytes, piece, m_Processed);
        m_Processed += piece;
        bytes += piece;
        length -= piece;
    }
}

// False when there is no file system or its memory file system is of another type.
bool UncompressedFileStream::PrepareFile(const std::string& path, uint64_t size)
{
    FileSystem* registry = GetFileSystem();
    auto* memory = registry != nullptr ? dynamic_cast<MemoryFileSystem*>(registry->MemoryFileSystem()) : nullptr;
    return memory != nullptr && memory->SetFileCapacity(path.c_str(), size);
}

void UncompressedFileStream::Finish()
{
    FinishWriting(m_Aborted);
}

void UncompressedFileStream::Abort()
{
    m_Aborted = true;
}

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, const Hash128& hash)
    : m_Key{url, hash}
{
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache() = default;
