// A file opened for the asynchronous reader, the bundle streams and the bundle cache: a heap
// copy of the entry and a heap `FileAccessor` (both under label 47 "File") owned from `Open` to
// `Close`, with the byte position after the last read or write. Owned by its user, used by one
// thread at a time. Nothing here throws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FileAccessor;
class FileSystemEntry;

class File
{
public:
    // Bit of `Open`'s options: a failed open is tried again, 5 attempts in all, 0.2 seconds
    // apart.
    enum { kRetryOpen = 2 };
    // What waits the pause between two attempts: `Thread::Sleep` unless set.
    using Sleeper = std::function<void(double seconds)>;

    File();
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes what was open, then opens the entry with the mode (`FileOpenMode`). When every
    // attempt fails the file is closed and the answer is false.
    bool Open(const FileSystemEntry& entry, int mode, uint32_t options);
    bool Open(const char* path, int mode, uint32_t options);
    // False (and "Closing file <path>" reported as an error) when the accessor's close fails;
    // the entry and accessor are let go in every case.
    bool Close();
    bool IsOpen() const;

    // Bytes read sequentially; the position moves past them.
    uint64_t Read(void* buffer, uint64_t size);
    // Bytes read at the offset; the position becomes offset + count.
    uint64_t ReadAt(uint64_t offset, void* buffer, uint64_t size);
    // True when every byte was written; the position moves past what was written.
    bool Write(const void* buffer, uint64_t size);
    bool WriteAt(uint64_t offset, const void* buffer, uint64_t size);

    uint64_t GetPosition() const { return m_Position; }
    // Null when nothing is open.
    const FileSystemEntry* GetEntry() const { return m_Entry; }
    // The accessor's size; 0 when nothing is open.
    uint64_t Size();

    // A caller's tag for the file, cleared by `Close`; nothing here reads it.
    uint32_t GetOwnerWord() const { return m_OwnerWord; }
    void SetOwnerWord(uint32_t word) { m_OwnerWord = word; }

    // Empty: `Thread::Sleep` again.
    void SetSleeper(Sleeper sleeper) { m_Sleeper = static_cast<Sleeper&&>(sleeper); }

private:
    FileSystemEntry* m_Entry;
    FileAccessor* m_Accessor;
    uint64_t m_Position;
    uint32_t m_OwnerWord;
    Sleeper m_Sleeper;
};
