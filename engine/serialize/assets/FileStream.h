// Bundle file streams: the receiving end of one bundle download. A file stream takes the payload
// bytes of a web stream in download order, parses the payload's directory and writes each file
// out as its bytes arrive, into a folder of the in-memory file system ("mem:/") or into a
// temporary folder of the asset-bundle cache that is moved into place when the download
// completes. Four kinds: LZMA payload or stored payload, each to memory or to the cache.
//
// Kinds (`Kind`): 0 compressed in memory, 1 compressed to the disk cache, 2 uncompressed in
// memory, 3 uncompressed to the disk cache.
//
// Ownership: the web stream owns its file stream. A memory kind takes one reference on the
// registry's in-memory file system when it prepares its folder and releases it, after deleting
// its files and folder, when destroyed: the bundle's memory files live as long as the stream.
//
// Threads: `ProcessData`, `Finish` and `Abort` run on the decompression thread (or on the
// feeding thread for a stored container that arrived whole); the main thread reads the counters,
// the kind, the error text and, once the files are complete, the entries. The entries and the
// error text are guarded by the stream's lock, the counters are atomic. Nothing throws.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/Hash128.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileAccessor;
class BundleLockFile;

struct BundleDirectoryEntry
{
    // Normalised file name from the directory.
    std::string name;
    // Full path of the written file; empty until the file is complete.
    std::string path;
    // Payload offsets: one past the last byte, and the first byte.
    uint64_t end = 0;
    uint64_t start = 0;
};

// The disk cache's key of a download: its URL and version hash.
struct BundleCacheKey
{
    std::string url;
    Hash128 hash;
};

class FileStream
{
public:
    enum : int
    {
        kKindCompressedMemory = 0,
        kKindCompressedDiskCache = 1,
        kKindUncompressedMemory = 2,
        kKindUncompressedDiskCache = 3,
    };
    // Output and copy steps.
    static constexpr size_t kBlockSize = 0x40000;

    FileStream();
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // The next payload bytes; nothing once aborted or in error.
    virtual void ProcessData(const uint8_t* bytes, size_t length) = 0;
    // Once, after the last byte: the CRC check and the commit, when healthy.
    virtual void Finish() = 0;
    virtual void Abort() = 0;
    virtual int Kind() const = 0;
    // Expected payload length and the payload bytes produced so far (any thread).
    virtual uint64_t TotalSize() const = 0;
    virtual uint64_t ProcessedSize() const = 0;
    // Appends an entry with an empty path.
    virtual void AddFile(const char* name, uint64_t start, uint64_t end);

    static bool IsMemoryKind(int kind) { return kind == kKindCompressedMemory || kind == kKindUncompressedMemory; }

    // Parses the directory at the start of the payload bytes [begin, end), replacing the entries.
    // False with the stream error "Invalid Nuvra Web File (Can't read Directory)." when the bytes
    // are incomplete, and also (then `IsDirectoryRefused`) for a directory no writer may follow:
    // an absolute name, a name with a ".." part, or files that overlap or are out of order.
    bool ParseDirectory(const uint8_t* begin, const uint8_t* end);
    bool IsDirectoryRefused() const { return m_DirectoryRefused; }

    // CRC-32 of the files' bytes in the order they are written; only with an expected CRC.
    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    void BeginCrc();
    void UpdateCrc(const uint8_t* bytes, size_t length);
    // False (and the CRC-mismatch error) when an expected CRC differs from the computed one.
    bool CheckCrc();

    // A new folder under `root` for this stream's files (see the memory kinds); empty when none
    // could be made.
    std::string ChooseMemoryFolder(const char* root);

    std::string GetError() const;
    bool HasError() const;
    void SetError(const std::string& text);
    void ClearError();

    // Copies of the entries (under the lock).
    std::vector<BundleDirectoryEntry> GetEntries() const;
    size_t GetEntryCount() const;
    // The folder the files are written to (empty before the directory is known).
    std::string GetFolder() const;
    uint64_t GetBytesWritten() const { return m_BytesWritten; }

protected:
    // One block of payload bytes at payload offset `position`: gathers the directory, then
    // writes the block's file bytes.
    void HandleBlock(const uint8_t* bytes, size_t length, uint64_t position);
    // Makes the folder for the files (and records it); false with the error set.
    virtual bool PrepareFolder() = 0;
    // Moves finished files into their final place.
    virtual bool Commit() = 0;
    // Before a file is opened for writing; the uncompressed memory kind sizes it.
    virtual bool PrepareFile(const std::string& path, uint64_t size) { return true; }

    // The memory kinds' folder: a reference on "mem:/" and a new folder in it.
    bool PrepareMemoryFolder();
    // The disk kinds' folder: a fresh temporary folder of the cache with room for `needed`.
    bool PrepareCacheFolder(const BundleCacheKey& key, uint64_t needed);
    // The disk kinds' commit: info file, lock removed, folder moved into place and recorded.
    bool CommitToCache(const BundleCacheKey& key);
    void CloseOpenFiles();
    // The CRC check then the commit, when neither aborted nor in error.
    void FinishWriting(bool aborted);

    std::atomic<bool> m_Aborted{false};

private:
    // Closes the open files; a memory folder (or a cache folder never committed) loses its files
    // and itself, then the reference on "mem:/" is released.
    void DeleteMemoryFolder();
    void WriteBlockToFiles(const uint8_t* bytes, uint64_t length, uint64_t position);

    mutable Mutex m_Lock;
    std::vector<BundleDirectoryEntry> m_Entries;
    std::string m_Error;
    std::atomic<bool> m_HasError{false};
    uint32_t m_ExpectedCrc = 0;
    uint32_t m_RunningCrc = 0;
    bool m_DirectoryRefused = false;

    // Writing state (the processing thread only).
    std::string m_Folder;
    std::vector<uint8_t> m_DirectoryBytes;
    bool m_DirectoryParsed = false;
    bool m_HoldsMemoryFileSystem = false;
    bool m_Committed = false;
    int m_OpenEntry = -1;
    std::string m_OpenPath;
    std::unique_ptr<FileAccessor> m_OpenFile;
    std::unique_ptr<BundleLockFile> m_LockFile;
    std::atomic<uint64_t> m_BytesWritten{0};
};

// LZMA payloads ("NuvraWeb"): the 13-byte LZMA-alone header, then step-wise decoding into a
// 256 KiB output buffer whose contents go to the files.
class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void ProcessData(const uint8_t* bytes, size_t length) override;
    void Finish() override;
    void Abort() override;
    uint64_t TotalSize() const override { return m_ExpectedTotal; }
    uint64_t ProcessedSize() const override { return m_Decoded; }

protected:
    void ReleaseDecoder();

private:
    struct Decoder;

    bool ReadLzmaHeader(const uint8_t*& bytes, size_t& length);
    void Decode(const uint8_t* bytes, size_t length);

    std::unique_ptr<Decoder> m_Decoder;
    bool m_DecoderReady = false;
    std::atomic<uint64_t> m_ExpectedTotal{0};
    std::atomic<uint64_t> m_Decoded{0};
    // The first bytes when they came in pieces shorter than the LZMA header.
    std::vector<uint8_t> m_HeaderBytes;
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    ~CompressedFileStreamMemory() override;
    int Kind() const override { return kKindCompressedMemory; }

protected:
    bool PrepareFolder() override { return PrepareMemoryFolder(); }
    bool Commit() override { return true; }
};

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, const Hash128& hash);
    ~CompressedFileStreamDiskCache() override;
    int Kind() const override { return kKindCompressedDiskCache; }

protected:
    bool PrepareFolder() override { return PrepareCacheFolder(m_Key, TotalSize()); }
    bool Commit() override { return CommitToCache(m_Key); }

private:
    BundleCacheKey m_Key;
};

// Stored payloads ("NuvraRaw"): bytes copied in pieces of at most 256 KiB.
class UncompressedFileStream : public FileStream
{
public:
    UncompressedFileStream();
    ~UncompressedFileStream() override;

    void ProcessData(const uint8_t* bytes, size_t length) override;
    void Finish() override;
    void Abort() override;
    int Kind() const override { return kKindUncompressedMemory; }
    // Without a known total (a container that states no complete size) the payload is what
    // arrived.
    uint64_t TotalSize() const override { return m_TotalKnown ? m_ExpectedTotal.load() : m_Processed.load(); }
    uint64_t ProcessedSize() const override { return m_Processed; }
    // Set by the web stream: complete file size minus header size.
    void SetExpectedTotal(uint64_t total)
    {
        m_ExpectedTotal = total;
        m_TotalKnown = true;
    }

protected:
    bool PrepareFolder() override { return PrepareMemoryFolder(); }
    bool Commit() override { return true; }
    bool PrepareFile(const std::string& path, uint64_t size) override;

private:
    std::atomic<uint64_t> m_ExpectedTotal{0};
    std::atomic<uint64_t> m_Processed{0};
    std::atomic<bool> m_TotalKnown{false};
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, const Hash128& hash);
    ~UncompressedFileStreamDiskCache() override;
    int Kind() const override { return kKindUncompressedDiskCache; }

protected:
    bool PrepareFolder() override { return PrepareCacheFolder(m_Key, TotalSize()); }
    bool Commit() override { return CommitToCache(m_Key); }
    bool PrepareFile(const std::string& path, uint64_t size) override { return true; }

private:
    BundleCacheKey m_Key;
};
