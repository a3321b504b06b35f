/*
 * Writes the payload of a bundle download out as files, block by block. HandleBlock gathers bytes
 * until ParseDirectory accepts the directory, then has the derived class prepare a folder and
 * hands this block and the later ones to WriteBlockToFiles, which keeps one output file open at a
 * time. FinishWriting ends the sequence with the CRC check and the derived class's Commit; the
 * destructor removes what must not outlive the stream. Once m_HasError is set, file writing and
 * the commit are skipped. m_Lock guards entries, error text and folder, so code already holding it
 * sets these fields directly instead of calling SetError.
 */
#include "engine/serialize/assets/FileStream.h"

#include "engine/serialize/assets/internal/BigEndianCursor.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/assets/internal/BundleLockFile.h"
#include "engine/serialize/files/FileOperations.h"

#include <zlib.h>

#include <algorithm>

namespace
{
const char kCantReadDirectory[] = "Invalid Nuvra Web File (Can't read Directory).";


// A name that would be written outside the stream's folder.
bool EscapesFolder(const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return true;
    // Compares whole parts between slashes, so "a/../b" is caught while "a..b" passes.
    size_t begin = 0;
    while (begin <= name.size())
    {
        size_t end = name.find('/', begin);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(begin, end - begin, "..") == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

bool PathExists(const std::string& path)
{
    FileSystemEntry entry(path.c_str());
    return entry.Exists();
}

bool MakeFolder(const std::string& path)
{
    FileSystemEntry entry(path.c_str());
    return entry.CreateDirectory();
}
} // namespace

FileStream::FileStream() = default;

FileStream::~FileStream()
{
    // The derived part is already gone here, so the cleanup uses base members and calls no virtual
    // method.
    DeleteMemoryFolder();
}

// Takes no lock: ParseDirectory calls it while holding m_Lock. The range is half-open, so 50 bytes
// at offset 100 are added as 100 and 150.
void FileStream::AddFile(const char* name, uint64_t start, uint64_t end)
{
    BundleDirectoryEntry entry;
    entry.name = name;
    entry.start = start;
    entry.end = end;
    m_Entries.push_back(std::move(entry));
}

// May be called again with a longer buffer: each call starts over from the first byte, and a
// failed one leaves no entries behind. Running out of bytes does not set m_DirectoryRefused, which
// is how HandleBlock tells "wait for more" from "give up".
bool FileStream::ParseDirectory(const uint8_t* begin, const uint8_t* end)
{
    Mutex::AutoLock lock(m_Lock);
    m_Entries.clear();
    BigEndianCursor cursor{begin, end};
    uint32_t count = 0;
    bool ok = cursor.ReadU32(count);
    // Every entry takes at least a NUL and two words: a count the bytes cannot hold yet needs
    // more data before anything is reserved for it.
    if (ok && uint64_t(count) * 9 > uint64_t(cursor.end - cursor.at))
        ok = false;
    // Files must come in ascending order; gaps are allowed. After a file at offset 100 with size
    // 50, previousEnd is 150: a next offset of 150 or 180 is accepted, 120 is refused.
    uint64_t previousEnd = 0;
    for (uint32_t i = 0; ok && i < count; ++i)
    {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!cursor.ReadString(name) || !cursor.ReadU32(offset) || !cursor.ReadU32(size))
        {
            ok = false;
            break;
        }
        // Has to come before EscapesFolder, which splits on forward slashes only.
        ConvertBackslashes(name);
        if (EscapesFolder(name) || offset < previousEnd)
        {
            m_DirectoryRefused = true;
            ok = false;
            break;
        }
        // Widened before the addition: offset 0xFFFFFFFF with size 1 gives 0x100000000, where 32
        // bits would wrap to 0 and let the next file overlap.
        previousEnd = uint64_t(offset) + size;
        AddFile(name.c_str(), offset, previousEnd);
    }
    if (!ok)
    {
        m_Entries.clear();
        m_Error = kCantReadDirectory;
        m_HasError = true;
    }
    return ok;
}

void FileStream::BeginCrc()
{
    m_RunningCrc = uint32_t(crc32(0L, Z_NULL, 0));
}

void FileStream::UpdateCrc(const uint8_t* bytes, size_t length)
{
    // The expected CRC has to be set before the first file byte is written: while it is 0 nothing
    // is summed, and those bytes would be missing from the result.
    if (m_ExpectedCrc != 0)
        m_RunningCrc = uint32_t(crc32_z(m_RunningCrc, bytes, length));
}

bool FileStream::CheckCrc()
{
    // An expected CRC of 0 stands for "none given" and passes.
    if (m_ExpectedCrc == 0 || m_RunningCrc == m_ExpectedCrc)
        return true;
    SetError(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                    m_ExpectedCrc, m_RunningCrc));
    return false;
}

// Uses the first entry's name when it contains one of the three prefixes, otherwise a number:
// "CAB-12" under "mem:/" gives "mem:/CAB-12", while other names start at "mem:/NuvraWebStream-1".
// A folder that already exists is passed over, so a stream does not write into another one's
// files.
std::string FileStream::ChooseMemoryFolder(const char* root)
{
    std::string first;
    {
        // Only the name is copied under the lock; the file system calls below run without it.
        Mutex::AutoLock lock(m_Lock);
        if (!m_Entries.empty())
            first = GetLastPathNameComponent(m_Entries[0].name);
    }
    if (first.find("CAB-") != std::string::npos || first.find("BuildPlayer-") != std::string::npos ||
        first.find("CustomAssetBundle-") != std::string::npos)
    {
        const std::string candidate = std::string(root) + first;
        if (!PathExists(candidate) && MakeFolder(candidate))
            return candidate;
    }
    for (int n = 1; n <= 9999; ++n)
    {
        const std::string candidate = std::string(root) + "NuvraWebStream-" + std::to_string(n);
        if (!PathExists(candidate) && MakeFolder(candidate))
            return candidate;
    }
    return std::string();
}

std::string FileStream::GetError() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Error;
}

bool FileStream::HasError() const
{
    return m_HasError.load();
}

void FileStream::SetError(const std::string& text)
{
    Mutex::AutoLock lock(m_Lock);
    m_Error = text;
    // The flag follows the text, so setting an empty text is what clears an error.
    m_HasError = !text.empty();
}

void FileStream::ClearError()
{
    SetError(std::string());
}

std::vector<BundleDirectoryEntry> FileStream::GetEntries() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Entries;
}

size_t FileStream::GetEntryCount() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Entries.size();
}

std::string FileStream::GetFolder() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Folder;
}

void FileStream::HandleBlock(const uint8_t* bytes, size_t length, uint64_t position)
{
    if (!m_DirectoryParsed)
    {
        // ParseDirectory reports missing bytes as an error too. That is normal midway through a
        // download, so the error is taken back unless one was set before this block or the
        // directory was refused.
        const bool hadError = HasError();
        m_DirectoryBytes.insert(m_DirectoryBytes.end(), bytes, bytes + length);
        if (!ParseDirectory(m_DirectoryBytes.data(), m_DirectoryBytes.data() + m_DirectoryBytes.size()))
        {
            if (!hadError && !m_DirectoryRefused)
                ClearError();
            return;
        }
        m_DirectoryParsed = true;
        // The gathered copy can go: the directory was still incomplete before this block, so the
        // earlier blocks held directory bytes only. Files placed behind the directory start in
        // this block at the earliest, and this block is still passed on below.
        std::vector<uint8_t>().swap(m_DirectoryBytes);
        // m_DirectoryParsed is already set, so a failure is not retried; the error it leaves stops
        // later blocks at the HasError check.
        if (!PrepareFolder())
            return;
        const std::string folder = GetFolder();
        SetPathFlags(folder.c_str(), 3, 3);
        m_LockFile = std::make_unique<BundleLockFile>();
        m_LockFile->Open(AppendPathName(folder, "__lock"));
        // Started after the directory, whose bytes are not part of the sum.
        BeginCrc();
    }
    if (HasError())
        return;
    WriteBlockToFiles(bytes, length, position);
}

void FileStream::WriteBlockToFiles(const uint8_t* bytes, uint64_t length, uint64_t position)
{
    if (length == 0)
        return;
    // Fetched before the lock is taken, since GetFolder takes it as well.
    const std::string folder = GetFolder();
    Mutex::AutoLock lock(m_Lock);
    const uint64_t blockEnd = position + length;
    // A pass skips entries while another file is open; it is repeated only while files close,
    // so the walk always ends.
    bool repeat = true;
    while (repeat)
    {
        repeat = false;
        bool skipped = false;
        bool closed = false;
        for (size_t i = 0; i < m_Entries.size(); ++i)
        {
            BundleDirectoryEntry& entry = m_Entries[i];
            // A filled path marks a finished file. The test admits a file that starts exactly
            // where the block ends, which is how an empty file at the end of the payload gets
            // created: with start and end at 200 and a block from 100 to 200, it is opened,
            // receives 0 bytes and is closed at once.
            if (!(entry.start <= blockEnd && entry.end > position) || !entry.path.empty())
                continue;
            if (m_OpenEntry != int(i))
            {
                if (m_OpenEntry != -1)
                {
                    skipped = true;
                    continue;
                }
                const std::string path = AppendPathName(folder, entry.name);
                const std::string parent = DeleteLastPathNameComponent(path);
                if (!parent.empty() && GetFileSystem() != nullptr)
                    GetFileSystem()->CreateDirectoryRecursive(parent.c_str());
                if (!PrepareFile(path, entry.end - entry.start))
                {
                    m_Error = "Couldn't create cache file in memory!";
                    m_HasError = true;
                    continue;
                }
                m_OpenFile = std::make_unique<FileAccessor>();
                if (!m_OpenFile->Open(path.c_str(), kFileWrite))
                {
                    m_OpenFile.reset();
                    m_Error = "Couldn't open the cache file!";
                    m_HasError = true;
                    continue;
                }
                m_OpenEntry = int(i);
                m_OpenPath = path;
            }
            const uint64_t fileSize = entry.end - entry.start;
            // Example: a block of 50 bytes at position 100 meets files 90 to 120 and 120 to 200.
            // The first has fileOffset 10, blockOffset 0 and count min(20, 50) = 20, which
            // completes it. The second has fileOffset 0, blockOffset 20 and count min(80, 30) =
            // 30, and stays open for the next block.
            const uint64_t fileOffset = position > entry.start ? position - entry.start : 0;
            const uint64_t blockOffset = entry.start > position ? entry.start - position : 0;
            const uint64_t count = std::min(fileSize - fileOffset, length - blockOffset);
            uint64_t written = 0;
            if (count > 0 && (!m_OpenFile->Write(count, bytes + blockOffset, &written) || written != count))
            {
                m_Error = "Couldn't write to the cache file!";
                m_HasError = true;
                continue;
            }
            m_BytesWritten += count;
            UpdateCrc(bytes + blockOffset, size_t(count));
            if (fileOffset + count >= fileSize)
            {
                m_OpenFile->Close();
                m_OpenFile.reset();
                m_OpenEntry = -1;
                // Set only on completion, so readers of GetEntries never get the path of a partly
                // written file.
                entry.path = m_OpenPath;
                closed = true;
            }
        }
        repeat = skipped && closed;
    }
}

bool FileStream::PrepareMemoryFolder()
{
    FileSystem* registry = GetFileSystem();
    // The flag limits the stream to one reference. It stays set even when no folder can be made,
    // so the destructor still gives the reference back.
    if (registry != nullptr && !m_HoldsMemoryFileSystem && registry->AcquireMemoryFileSystem() != nullptr)
        m_HoldsMemoryFileSystem = true;
    const std::string folder = m_HoldsMemoryFileSystem ? ChooseMemoryFolder("mem:/") : std::string();
    if (folder.empty())
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    Mutex::AutoLock lock(m_Lock);
    m_Folder = folder;
    return true;
}

bool FileStream::PrepareCacheFolder(const BundleCacheKey& key, uint64_t needed)
{
    CachingManager& manager = GetCachingManager();
    Cache* cache = manager.GetCurrentCache();
    if (cache == nullptr)
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    // The entry's parent, the cache folder, must exist for the move into place.
    const std::string final = cache->GetPath("", true).empty()
                                  ? std::string()
                                  : cache->GetPath(Cache::GetEntryFolderName(key.url, key.hash), false);
    if (final.empty())
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    // An older copy under the same key goes first, leaving the target free for MoveIntoPlace.
    if (FolderExists(final.c_str()) && !DeletePath(final.c_str()))
    {
        SetError("Couldn't remove existing cached file.");
        return false;
    }
    // With a maximum of 1000, 900 used and 200 needed, only 100 are free, so FreeSpace(200) has to
    // succeed before the download goes on.
    if (cache->GetMaximumSpace() - cache->GetBytesUsed() < int64_t(needed) && !cache->FreeSpace(int64_t(needed)))
    {
        SetError("Not enough space in cache to write file.");
        return false;
    }
    const std::string temporary = manager.NewTempFolder();
    if (temporary.empty())
    {
        SetError("Couldn't create cache directory!");
        return false;
    }
    Mutex::AutoLock lock(m_Lock);
    m_Folder = temporary;
    return true;
}

bool FileStream::CommitToCache(const BundleCacheKey& key)
{
    Cache* cache = GetCachingManager().GetCurrentCache();
    const std::string temporary = GetFolder();
    std::vector<std::string> names;
    for (const BundleDirectoryEntry& entry : GetEntries())
        names.push_back(entry.name);
    // A missing cache counts as a failed write, so past the check below the pointer is not null.
    const uint64_t infoSize = cache != nullptr ? cache->WriteEntryInfo(temporary, names) : 0;
    if (infoSize == 0)
    {
        SetError("Couldn't write cache header file.");
        return false;
    }
    // Counted in so that the size given to AddEntry covers the info file as well as the bundle's
    // files.
    m_BytesWritten += infoSize;
    // The lock file is closed and deleted before the move; otherwise it would travel with the
    // folder into its final place.
    if (m_LockFile)
        m_LockFile->Close();
    DeletePath(AppendPathName(temporary, "__lock").c_str());
    const std::string final = cache->GetPath(Cache::GetEntryFolderName(key.url, key.hash), false);
    if (final.empty() || !cache->MoveIntoPlace(temporary, final))
    {
        SetError("Couldn't move cache data into place.");
        return false;
    }
    {
        Mutex::AutoLock lock(m_Lock);
        // The entries still point into the temporary folder, which has just been moved, so their
        // paths are rebuilt from the final one.
        m_Folder = final;
        for (BundleDirectoryEntry& entry : m_Entries)
        {
            entry.path = AppendPathName(final, entry.name);
            SetPathFlags(entry.path.c_str(), 3, 3);
        }
    }
    printf_console("%s cached to %s\n", key.url.c_str(), final.c_str());
    cache->AddEntry(final, int64_t(m_BytesWritten.load()));
    // From here on the destructor leaves the folder alone. The failing returns above leave the
    // flag false, so the temporary folder is deleted with the stream.
    m_Committed = true;
    return true;
}

// An entry cut off here keeps its empty path. The lock file object is not reset, so after a cache
// commit Close reaches it a second time and has to accept that.
void FileStream::CloseOpenFiles()
{
    if (m_OpenFile)
    {
        m_OpenFile->Close();
        m_OpenFile.reset();
        m_OpenEntry = -1;
    }
    if (m_LockFile)
        m_LockFile->Close();
}

void FileStream::DeleteMemoryFolder()
{
    CloseOpenFiles();
    const std::string folder = GetFolder();
    if (!folder.empty() && (m_HoldsMemoryFileSystem || !m_Committed) && FolderExists(folder.c_str()))
    {
        DeletePath(AppendPathName(folder, "__lock").c_str());
        if (m_HoldsMemoryFileSystem)
            for (const BundleDirectoryEntry& entry : GetEntries())
                if (!entry.path.empty())
                    DeletePath(entry.path.c_str());
        // A memory folder goes with the stream; a cache folder that was never committed is a
        // broken download.
        DeletePath(folder.c_str());
    }
    // Comes last, because the deletions above work on paths inside that file system.
    if (m_HoldsMemoryFileSystem)
    {
        if (FileSystem* registry = GetFileSystem())
            registry->ReleaseMemoryFileSystem();
        m_HoldsMemoryFileSystem = false;
    }
}

void FileStream::FinishWriting(bool aborted)
{
    if (aborted || HasError())
        return;
    if (!CheckCrc())
        return;
    // The result is not needed here: CommitToCache sets the stream error on each failing path, and
    // the memory kinds' Commit just returns true.
    Commit();
}
