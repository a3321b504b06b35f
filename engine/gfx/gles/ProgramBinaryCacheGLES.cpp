/*
 * Keeps compiled GL program binaries between runs in one checksummed file, keyed by a 128-bit hash
 * of the stage texts. Opening the cache needs a current device whose driver offers binary formats;
 * it loads the file and accepts it only if layout, checksum and driver key all match. Lookups,
 * stores and drops then work on the entries in memory, and a save rewrites the whole file when
 * something has changed. Closing saves once more and frees the cache. Separate counters sum the
 * time spent building programs.
 */
#include "engine/gfx/gles/ProgramBinaryCacheGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/HashSpooky.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace
{
constexpr char kMagic[8] = {'N', 'V', 'P', 'R', 'G', 'B', 'I', 'N'};
// Bounds that no real cache reaches: a length past them is a damaged file.
constexpr size_t kMaxFileBytes = size_t(512) << 20;
constexpr uint32_t kMaxKeyBytes = 1 << 16;

// Appends a little-endian unsigned value of the type's size.
template <class Unsigned>
void Put(std::vector<uint8_t>& out, Unsigned value)
{
    // Shifting, not copying memory, fixes the byte order on any host: a 16-bit 0x0102 is appended
    // as 02, 01.
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Reads forward through the file's bytes; a read past the end fails and leaves the cursor there.
struct Reader
{
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    // One past the last readable byte; it lets a reader stop before the checksum instead of at the
    // end of the file.
    size_t end = 0;

    // Since `at` never exceeds `end`, the subtraction cannot wrap, whereas `at + count` could with
    // a huge count.
    bool Has(size_t count) const { return count <= end - at; }
    // A little-endian unsigned value of the type's size.
    template <class Unsigned>
    bool Read(Unsigned& value)
    {
        if (!Has(sizeof(Unsigned)))
            return false;
        value = 0;
        for (size_t i = 0; i < sizeof(Unsigned); ++i)
            value |= Unsigned(bytes[at + i]) << (8 * i);
        at += sizeof(Unsigned);
        return true;
    }
};

void HashBytes(const uint8_t* bytes, size_t length, uint64_t& low, uint64_t& high)
{
    // ComputeHash128 takes the seeds in these variables and returns the hash in them. Changing a
    // seed changes all program keys and makes existing files fail their checksum.
    low = 0x6e75767261707267ull; // the two seeds: any fixed values
    high = 0x62696e6172696573ull;
    ComputeHash128(bytes, length, &low, &high);
}

// Guards the path and the ownership of the cache. Where both locks are held, this one is taken
// before the cache's own m_Lock.
std::mutex gProcessLock;
std::string gCachePath;
std::unique_ptr<ProgramBinaryCacheGLES> gCache;

std::mutex gBuildTimesLock;
GlslProgramBuildTimes gBuildTimes;
} // namespace

ProgramBinaryKey MakeProgramBinaryKey(const std::vector<std::pair<int, std::string>>& stageTexts)
{
    std::vector<uint8_t> bytes;
    for (const auto& [slot, text] : stageTexts)
    {
        Put(bytes, uint32_t(slot));
        // The length ahead of each text keeps the boundaries in the hash: "ab" then "c" gives
        // other bytes than "a" then "bc". The order of the stages counts too.
        Put(bytes, uint64_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    ProgramBinaryKey key;
    HashBytes(bytes.data(), bytes.size(), key.low, key.high);
    return key;
}

ProgramBinaryCacheGLES::ProgramBinaryCacheGLES(std::string path, std::string driverKey)
    : m_Path(std::move(path)), m_DriverKey(std::move(driverKey))
{
}

void ProgramBinaryCacheGLES::Load()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries.clear();
    m_LoadProblem.clear();
    m_Changed = false;
    std::ifstream file(m_Path, std::ios::binary);
    if (!file)
        return; // no cache yet
    std::vector<uint8_t> bytes;
    char chunk[1 << 16];
    while (file && bytes.size() <= kMaxFileBytes)
    {
        file.read(chunk, sizeof(chunk));
        // The last read is usually short, so gcount, not the chunk size, says how many bytes are
        // real.
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    }
    if (file.bad())
        m_LoadProblem = "it could not be read";
    else if (bytes.size() > kMaxFileBytes)
        m_LoadProblem = "it is larger than a cache can be";
    else
        m_LoadProblem = ReadEntries(bytes);
    if (m_LoadProblem.empty())
        return;
    // ReadEntries may have added entries before it met the damage, so they go too. Marking the
    // cache changed makes the next Save replace the bad file even if nothing is stored.
    m_Entries.clear();
    m_Changed = true;
    printf_console("Shader program cache '%s' not used (%s); it is written anew\n", m_Path.c_str(),
                   m_LoadProblem.c_str());
}

std::string ProgramBinaryCacheGLES::ReadEntries(const std::vector<uint8_t>& file)
{
    if (file.size() < sizeof(kMagic) || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0)
        return "it is not a shader program cache";
    // Magic 8, version 4 and checksum 16 make 28 bytes at least. This keeps `size() - 16` from
    // wrapping and lets the version and checksum reads below go unchecked.
    if (file.size() < sizeof(kMagic) + 4 + 16)
        return "it is cut short";
    // The checksum first: the lengths inside are read only from bytes known to be whole.
    Reader tail{file, file.size() - 16, file.size()};
    uint64_t storedLow = 0, storedHigh = 0;
    tail.Read(storedLow);
    tail.Read(storedHigh);
    Reader reader{file, sizeof(kMagic), file.size() - 16};
    uint32_t version = 0;
    reader.Read(version);
    if (version != kLayoutVersion)
        return "it has layout version " + std::to_string(version) + ", not " + std::to_string(kLayoutVersion);
    uint64_t low = 0, high = 0;
    // The checksum covers everything before itself, including the magic and the version.
    HashBytes(file.data(), file.size() - 16, low, high);
    if (low != storedLow || high != storedHigh)
        return "its checksum does not match: it is damaged or cut short";

    uint32_t keyLength = 0;
    if (!reader.Read(keyLength) || keyLength > kMaxKeyBytes || !reader.Has(keyLength))
        return "it is damaged";
    const std::string key(reinterpret_cast<const char*>(file.data() + reader.at), keyLength);
    reader.at += keyLength;
    if (key != m_DriverKey)
        return "it was made by another driver";
    uint32_t count = 0;
    if (!reader.Read(count))
        return "it is damaged";
    for (uint32_t i = 0; i < count; ++i)
    {
        ProgramBinaryKey entryKey;
        ProgramBinary binary;
        uint32_t length = 0;
        // The tests run in file order and stop at the first failure, so `length` is used only once
        // it has been read. An empty binary counts as damage, which matches Store refusing one.
        if (!reader.Read(entryKey.low) || !reader.Read(entryKey.high) || !reader.Read(binary.format) ||
            !reader.Read(length) || length == 0 || !reader.Has(length))
            return "it is damaged";
        binary.bytes.assign(file.begin() + std::ptrdiff_t(reader.at), file.begin() + std::ptrdiff_t(reader.at + length));
        reader.at += length;
        m_Entries[entryKey] = std::move(binary);
    }
    // Bytes left over after `count` entries mean that the count and the contents disagree.
    if (reader.at != reader.end)
        return "it is damaged";
    return std::string();
}

bool ProgramBinaryCacheGLES::Save()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Changed)
        return true;
    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    // From here on the order of fields must mirror ReadEntries; a change to it needs a new
    // kLayoutVersion.
    Put(out, kLayoutVersion);
    Put(out, uint32_t(m_DriverKey.size()));
    out.insert(out.end(), m_DriverKey.begin(), m_DriverKey.end());
    Put(out, uint32_t(m_Entries.size()));
    for (const auto& [key, binary] : m_Entries)
    {
        Put(out, key.low);
        Put(out, key.high);
        Put(out, binary.format);
        Put(out, uint32_t(binary.bytes.size()));
        out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
    }
    uint64_t low = 0, high = 0;
    HashBytes(out.data(), out.size(), low, high);
    Put(out, low);
    Put(out, high);

    // The temporary file lies beside the target so that rename stays within one file system and
    // swaps the file in whole; a failed write leaves the old cache untouched. mkstemp replaces the
    // X's in place.
    std::string temporary = m_Path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    bool written = fd >= 0;
    for (size_t at = 0; written && at < out.size();)
    {
        // write may take only part of the data, so the loop goes on from `at`; an interrupted call
        // is repeated.
        const ssize_t count = write(fd, out.data() + at, out.size() - at);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        at += written ? size_t(count) : 0;
    }
    // Kept now because close and unlink can overwrite errno.
    const int error = written ? 0 : errno;
    // close can report a delayed write error, so its failure also stops the rename.
    if (fd >= 0 && close(fd) != 0 && written)
        written = false;
    if (written && std::rename(temporary.c_str(), m_Path.c_str()) != 0)
        written = false;
    if (!written)
    {
        if (fd >= 0)
            unlink(temporary.c_str());
        printf_console("Shader program cache '%s' not written (%s)\n", m_Path.c_str(),
                       std::strerror(error != 0 ? error : errno));
        return false;
    }
    // Cleared only after the rename, so a failed save is tried again by the next one.
    m_Changed = false;
    return true;
}

const ProgramBinary* ProgramBinaryCacheGLES::Find(const ProgramBinaryKey& key) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The result points into the cache's own storage, so dropping the entry, reloading or closing
    // the cache ends its use.
    const auto found = m_Entries.find(key);
    // Entries are only added or replaced whole on the GL thread, which is the one that reads them.
    return found != m_Entries.end() ? &found->second : nullptr;
}

void ProgramBinaryCacheGLES::Store(const ProgramBinaryKey& key, ProgramBinary binary)
{
    // A stored empty binary would make the next Load reject the whole file.
    if (binary.bytes.empty())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries[key] = std::move(binary);
    m_Changed = true;
}

void ProgramBinaryCacheGLES::Drop(const ProgramBinaryKey& key)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Entries.erase(key) != 0)
        m_Changed = true;
}

size_t ProgramBinaryCacheGLES::GetEntryCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Entries.size();
}

void SetProgramBinaryCachePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gProcessLock);
    gCachePath = path;
}

const std::string& GetProgramBinaryCachePath()
{
    return gCachePath;
}

void OpenProgramBinaryCacheGLES()
{
    // Saves and frees the earlier cache. It must come before the lock below, because it takes the
    // same non-recursive mutex and would deadlock.
    CloseProgramBinaryCacheGLES();
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    std::lock_guard<std::mutex> lock(gProcessLock);
    if (gCachePath.empty() || device == nullptr)
        return;
    void* const* slots = device->GetDispatch().slots;
    if (slots[kGL_GetProgramBinary] == nullptr || slots[kGL_ProgramBinary] == nullptr ||
        slots[kGL_GetIntegerv] == nullptr)
        return;
    GLint formats = 0;
    NUVRA_GL(GetIntegerv)(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may have the entry points yet offer no binary format; the cache then stays null.
    if (formats <= 0)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A change in any of these three values makes Load discard the file, as binaries suit only the
    // driver that made them.
    const std::string driverKey = caps.graphicsDeviceName + "\n" + caps.graphicsDeviceVersion + "\n" +
                                  std::to_string(GetGraphicsCapsGLES().maxVertexAttribs);
    gCache = std::make_unique<ProgramBinaryCacheGLES>(gCachePath, driverKey);
    gCache->Load();
}

void CloseProgramBinaryCacheGLES()
{
    // Ownership moves out under the lock, but the slow file write happens after it is released.
    // The cache is destroyed on return, which ends pointers handed out earlier.
    std::unique_ptr<ProgramBinaryCacheGLES> cache;
    {
        std::lock_guard<std::mutex> lock(gProcessLock);
        cache = std::move(gCache);
    }
    if (cache != nullptr)
        cache->Save();
}

ProgramBinaryCacheGLES* GetProgramBinaryCacheGLES()
{
    return gCache.get();
}

void SaveProgramBinaryCacheGLES()
{
    std::lock_guard<std::mutex> lock(gProcessLock);
    // Saving with the lock held keeps a concurrent close from destroying the cache midway.
    if (gCache != nullptr)
        gCache->Save();
}

GlslProgramBuildTimes GetGlslProgramBuildTimes()
{
    std::lock_guard<std::mutex> lock(gBuildTimesLock);
    return gBuildTimes;
}

void AddGlslProgramBuildTime(double seconds, bool restored)
{
    std::lock_guard<std::mutex> lock(gBuildTimesLock);
    gBuildTimes.seconds += seconds;
    // The conditional yields the counter itself, so the increment reaches just one of the two,
    // while the seconds of both kinds share one sum.
    ++(restored ? gBuildTimes.restored : gBuildTimes.compiled);
}
