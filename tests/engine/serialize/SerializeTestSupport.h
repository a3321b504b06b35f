// Shared pieces of the stream tests: a reference byte pattern, a block list over it with a
// block size of the test's choice, and a counter of the corruption messages the cursor logs.
#pragma once

#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include "engine/core/Objects/ObjectHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Bytes 0, 1, 2 ... (mod 251, so no block boundary lines up with the pattern).
inline std::vector<uint8_t> PatternBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i % 251);
    return bytes;
}

// `bytes` cut into separate blocks of `blockSize` (each its own allocation, so a read that runs
// off a block's end is caught by the address sanitizer).
class SplitBlocks
{
public:
    SplitBlocks(const std::vector<uint8_t>& bytes, size_t blockSize)
    {
        for (size_t at = 0; at < bytes.size(); at += blockSize)
            m_Storage.emplace_back(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + blockSize));
        for (std::vector<uint8_t>& block : m_Storage)
            m_Pointers.push_back(block.data());
    }
    uint8_t* const* Blocks() const { return m_Pointers.data(); }

private:
    std::vector<std::vector<uint8_t>> m_Storage;
    std::vector<uint8_t*> m_Pointers;
};

inline constexpr const char* kOutOfBoundsText = "[Position out of bounds!]";

inline size_t CountOccurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}


// The bytes a streamed write of `fields` produces.
inline std::vector<uint8_t> WriteStream(const std::function<void(Transfer&)>& fields, uint32_t flags = 0)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer(flags);
    transfer.GetCursor().Begin(sink);
    fields(transfer);
    const bool completed = transfer.GetCursor().CompleteWriting();
    EXPECT_TRUE(completed);
    EXPECT_EQ(bytes.size(), transfer.GetCursor().GetPosition());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads `fields` from the whole of `bytes` with transfer type T; answers the end position.
template <class T = StreamReadTransfer>
size_t ReadStream(const std::vector<uint8_t>& bytes, const std::function<void(Transfer&)>& fields,
                  uint32_t flags = 0)
{
    MemoryCacheReader source(bytes.data(), bytes.size());
    T transfer(flags, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    fields(transfer);
    return transfer.GetCursor().End();
}

// Installs persistent-manager hooks for one test and restores the previous ones.
class ScopedPersistentManagerHooks
{
public:
    explicit ScopedPersistentManagerHooks(const PersistentManagerHooks& hooks)
        : m_Previous(GetPersistentManagerHooks())
    {
        SetPersistentManagerHooks(&hooks);
    }
    ~ScopedPersistentManagerHooks() { SetPersistentManagerHooks(&m_Previous); }

private:
    PersistentManagerHooks m_Previous;
};

#include "engine/core/Files/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A temporary folder with the file-system registry up for the test's lifetime (the registry is
// taken down again only when this made it).
class ScopedTempFolder
{
public:
    ScopedTempFolder()
    {
        if (GetFileSystem() == nullptr)
        {
            CreateFileSystem();
            m_MadeRegistry = true;
        }
        std::string pattern = testing::TempDir() + "streamtestXXXXXX";
        if (char* made = mkdtemp(pattern.data()))
            m_Path = made;
    }
    ~ScopedTempFolder()
    {
        for (const std::string& file : m_Files)
            unlink(file.c_str());
        rmdir(m_Path.c_str());
        if (m_MadeRegistry)
            DestroyFileSystem();
    }
    // Writes `bytes` to `name` in the folder; answers the full path.
    std::string Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_Path + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        if (file != nullptr)
        {
            fwrite(bytes.data(), 1, bytes.size(), file);
            fclose(file);
        }
        m_Files.push_back(path);
        return path;
    }

private:
    std::string m_Path;
    std::vector<std::string> m_Files;
    bool m_MadeRegistry = false;
};
