// Shared pieces of the bundle-stream tests: a process-wide registry that has the in-memory file
// system, a temporary library folder for the disk cache, deterministic file bytes and feeding a
// container into a web stream. Main thread only.
#pragma once

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/FileOperations.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "tools/serialize/BundleStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Bytes that compress poorly (a fixed pseudo-random sequence) or well (a repeating text).
inline std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

inline std::vector<uint8_t> TextBytes(size_t count, const char* text)
{
    std::vector<uint8_t> bytes(count);
    const size_t length = std::char_traits<char>::length(text);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(text[i % length]);
    return bytes;
}

inline std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::string contents;
    if (!ReadWholeFile(path.c_str(), contents))
        return {};
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

inline bool PathPresent(const std::string& path)
{
    FileSystemEntry entry(path.c_str());
    return entry.Exists();
}

// A process-wide registry with "mem:/", and a temporary library folder (disk cache off until a
// test calls `EnableDiskCache`).
class BundleStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (GetFileSystem() == nullptr || GetFileSystem()->MemoryFileSystem() == nullptr)
        {
            DestroyFileSystem();
            InstallMemoryFileSystemFactory();
            CreateFileSystem();
        }
        char pattern[] = "/tmp/bundle-stream-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        SetCacheLibraryFolder("");
        DestroyCachingManager();
    }

    void TearDown() override
    {
        DestroyCachingManager();
        SetCacheLibraryFolder("");
        SetCacheClock(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    void EnableDiskCache()
    {
        SetCacheLibraryFolder(m_Folder);
        DestroyCachingManager();
        GetCachingManager().GetCurrentCache()->WaitForIndex();
    }

    // A retained stream fed with the container in pieces, the last call final, then waited for.
    static WebStream* FeedAll(const std::vector<uint8_t>& container, size_t piece, uint32_t crc = 0,
                              const char* cacheURL = nullptr, const Hash128& hash = Hash128())
    {
        WebStream* stream = new WebStream(cacheURL, hash, crc);
        stream->Retain();
        for (size_t at = 0; at < container.size(); at += piece)
        {
            const size_t count = std::min(piece, container.size() - at);
            stream->FeedDownloadedData(container.data() + at, count, at + count == container.size());
        }
        stream->WaitAndUpdate();
        return stream;
    }

    std::string m_Folder;
};
