/*
 * Loads GI objects from files named by their hash key and supplies the buffered stream their
 * readers pull bytes through. Each ReadGIDataFile overload pairs an extension with a reader and
 * hands both to ReadKind, which opens the file, parses it and swaps the result into the caller's
 * pointer. OpenGIDataFile tries the given folder and, for archives, a second one. NuvraGeoStream
 * holds a window of the file in memory for small accesses and sends larger ones straight to the
 * file.
 */
#include "engine/gfx/lighting/gi/GIDataFiles.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/serialize/DataFileFailures.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace
{
const char kGIFilesTag[] = "GIDataFiles";
// The size of the stream's window; m_Buffer must hold at least this many bytes.
constexpr uint64_t kGIStreamPage = 4096;

// Builds the value from single bytes, lowest first, so the result does not depend on the CPU's
// byte order: 00 01 00 00 reads as 256.
bool ReadFileU32(Geo::IGeoStream& s, uint32_t& v)
{
    uint8_t b[4];
    if (s.Read(b, 4, 1) != 1)
        return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// True when `size` more bytes are there (the last is read, the position kept).
bool StreamHasBytes(Geo::IGeoStream& s, uint64_t size)
{
    if (size == 0)
        return true;
    const int64_t at = s.Tell();
    uint8_t last;
    // Probing the last byte tests a size named by a file header before memory is taken for it: for
    // 100 bytes at position 8, byte 107 is read.
    s.Seek(at + int64_t(size) - 1);
    const bool ok = s.Read(&last, 1, 1) == 1;
    s.Seek(at);
    return ok;
}

bool FolderStartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// out must be initialised, as its old object is freed on success. With quiet, a file that opens
// but does not parse gives true with out unchanged, so a caller that needs a new object has to
// look at the pointer too.
template <class T, class Read>
bool ReadKind(T*& out, const std::string& folder, const Hash128& key, const std::string& extension, bool quiet, Read read)
{
    const std::string name = GetGIDataFileName(key, extension);
    FileAccessor file;
    if (!OpenGIDataFile(file, folder, name, quiet))
        return false;
    // The stream keeps a reference to file, which therefore has to outlive it.
    NuvraGeoStream stream(file);
    T* object = read(stream);
    if (object == nullptr)
    {
        if (quiet)
            return true;
        NUVRA_ERROR_MSG(Format("Failed reading from: '%s'.\n", name.c_str()).c_str());
        // A GI data file of the player's that is there but does not read is a failed data file.
        ReportDataFileFailure(file.GetEntry().GetPath(), "it is not a whole GI data file (damaged or cut short)");
        return false;
    }
    // The old object goes only once the new one is complete; a failed load leaves the caller's
    // data in place.
    FreeGIData(out);
    out = object;
    return true;
}

std::string PlatformExtension(const char* tag, int platform)
{
    return std::string(tag) + "." + GetEnlightenPlatformName(platform);
}
} // namespace

// Header and texels share the one block made by ReadRadiosityNormalTexture, so a single call
// releases both.
void FreeRadiosityNormalTexture(RadiosityNormalTexture* texture)
{
    Geo::GeoFree(texture);
}

void FreeTexelIdMap(TexelIdMap* map)
{
    if (map == nullptr)
        return;
    // values is a block of its own and has to go before the map that holds its pointer.
    Geo::GeoFree(map->values);
    Geo::GeoDelete(map);
}

NuvraGeoStream::NuvraGeoStream(FileAccessor& file)
    : m_File(file), m_Ok(true), m_AtEnd(false), m_Position(0), m_BufferStart(0), m_BufferFill(0)
{
}

// Nothing is flushed here: bytes from Write that still sit in the buffer are lost unless Flush is
// called first.
NuvraGeoStream::~NuvraGeoStream() = default;

bool NuvraGeoStream::Seek(int64_t position)
{
    // Touches neither file nor buffer and does no range check; a position past the end shows up as
    // a short count in the next Read.
    m_Position = uint64_t(position);
    return true;
}

size_t NuvraGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    // A product that wrapped round would pass as a small request, so it is refused before the
    // multiplication.
    if (elementSize != 0 && count > SIZE_MAX / elementSize)
    {
        m_Ok = false;
        return 0;
    }
    const uint64_t n = uint64_t(elementSize) * count;
    if (n == 0)
        return 0;
    const uint64_t end = m_Position + n;
    // The last term rejects an end that wrapped past 64 bits.
    const bool buffered = m_Position >= m_BufferStart && end <= m_BufferStart + m_BufferFill && end >= m_Position;
    if (!buffered)
    {
        const uint64_t page = m_Position / kGIStreamPage * kGIStreamPage;
        // Only a request that fits in one page goes through the buffer. Four bytes at 4090 load
        // page 0; ten bytes there end at 4100 and are read directly.
        if (page + kGIStreamPage >= end && end >= m_Position)
        {
            uint64_t got = 0;
            if (!m_File.ReadAt(page, kGIStreamPage, m_Buffer, &got))
            {
                // The failed read may have overwritten part of the buffer, so its old content must
                // not be served again.
                m_BufferFill = 0;
                m_Ok = false;
                return 0;
            }
            m_BufferStart = page;
            // Near the end of the file got is less than a page. A request reaching beyond it fails
            // the check below and falls to the direct read, which reports the short count.
            m_BufferFill = got;
        }
    }
    if (m_Position >= m_BufferStart && end <= m_BufferStart + m_BufferFill && end >= m_Position)
    {
        std::memcpy(destination, m_Buffer + (m_Position - m_BufferStart), size_t(n));
    }
    else
    {
        uint64_t got = 0;
        if (!m_File.ReadAt(m_Position, n, destination, &got) || got < n)
        {
            m_Ok = false;
            // Counts whole elements only, and the position stays where it was.
            return size_t(got / elementSize);
        }
    }
    m_Position = end;
    return count;
}

bool NuvraGeoStream::Flush()
{
    if (m_BufferFill != 0)
    {
        uint64_t put = 0;
        // On failure the fill is kept, so the bytes are still there for another attempt.
        if (!m_File.WriteAt(m_BufferStart, m_BufferFill, m_Buffer, &put) || put < m_BufferFill)
        {
            m_Ok = false;
            return false;
        }
    }
    m_BufferFill = 0;
    return true;
}

size_t NuvraGeoStream::Write(const void* source, size_t elementSize, size_t count)
{
    if (elementSize != 0 && count > SIZE_MAX / elementSize)
    {
        m_Ok = false;
        return 0;
    }
    const uint64_t n = uint64_t(elementSize) * count;
    // The buffer holds one unbroken run of bytes from m_BufferStart, which need not be page
    // aligned here. With 100 bytes held from 0, a write at 100 extends the run; one at 200 would
    // leave a gap of undefined bytes, so the run is flushed and a new one starts at 200.
    if (m_Position < m_BufferStart || m_Position + n > m_BufferStart + kGIStreamPage || m_Position > m_BufferStart + m_BufferFill)
    {
        if (!Flush())
            return 0;
        m_BufferStart = m_Position;
    }
    if (m_Position + n <= m_BufferStart + kGIStreamPage && m_Position <= m_BufferStart + m_BufferFill)
    {
        std::memcpy(m_Buffer + (m_Position - m_BufferStart), source, size_t(n));
        // Rewriting inside the run must not shorten it: 4 bytes written at 10 leave a fill of 100
        // as it is.
        if (m_Position + n - m_BufferStart > m_BufferFill)
            m_BufferFill = m_Position + n - m_BufferStart;
        m_Position += n;
        return count;
    }
    // Taken by a write larger than the window. The buffer was flushed above, so earlier bytes are
    // already in the file.
    uint64_t put = 0;
    if (!m_File.WriteAt(m_Position, n, source, &put) || put < n)
    {
        m_Ok = false;
        return 0;
    }
    m_Position += n;
    return count;
}

std::string Hash128ToString(const Hash128& hash)
{
    // Each snprintf writes two digits and a terminator that the next one overwrites; the last
    // terminator lands in text[32].
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02hhx", hash.bytes[i]);
    return std::string(text, 32);
}

// Indexes 2 and 4 give "nil", as do values outside 0 to 5, except -1, which shares its name with
// 5.
const char* GetEnlightenPlatformName(int platform)
{
    static const char* const kNames[6] = {"ref", "sse", "nil", "ps3", "nil", "neo"};
    if (platform == -1)
        return "neo";
    if (platform < 0 || platform > 5)
        return "nil";
    return kNames[platform];
}

std::string GetGIDataFileName(const Hash128& key, const std::string& extension)
{
    const std::string digits = Hash128ToString(key);
    // The first two digits also name the subfolder: a key beginning with 3f gives 3f/3f and so on.
    // extension is passed without its leading dot.
    std::string name = digits.substr(0, 2) + "/" + digits;
    if (!extension.empty())
        name += "." + extension;
    return name;
}

std::string ResolveGIDataPath(const std::string& folder, const std::string& relativeName)
{
    const std::string joined = AppendPathName(folder, relativeName);
    FileSystem* fs = GetFileSystem();
    if (fs == nullptr)
        return joined;
    // Only a relative path that belongs to the local handler is made absolute; paths of other
    // handlers stay as joined.
    if (fs->IsAbsolutePath(joined.c_str()) || fs->FindHandler(joined.c_str()) != fs->LocalHandler())
        return joined;
    return fs->ToAbsolutePath(joined.c_str());
}

std::string GetGIArchiveRetryFolder(const std::string& folder)
{
    // An empty result tells OpenGIDataFile that there is no second place to try. Otherwise the
    // last two components give way to Lightmaps: archive:/x/y/z becomes archive:/x/Lightmaps.
    if (!FolderStartsWith(folder, "archive:/"))
        return std::string();
    return AppendPathName(DeleteLastPathNameComponent(DeleteLastPathNameComponent(folder)), "Lightmaps");
}

bool OpenGIDataFile(FileAccessor& file, const std::string& folder, const std::string& relativeName, bool quiet)
{
    if (file.Open(ResolveGIDataPath(folder, relativeName).c_str(), kFileRead))
        return true;
    const std::string retry = GetGIArchiveRetryFolder(folder);
    if (!retry.empty() && file.Open(ResolveGIDataPath(retry, relativeName).c_str(), kFileRead))
        return true;
    // The message waits until both places have failed, so a hit on the retry stays silent.
    if (!quiet)
        NUVRA_ERROR_MSG(Format("Failed opening GI file: '%s'.\n", relativeName.c_str()).c_str());
    return false;
}

RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream)
{
    uint32_t w = 0, h = 0;
    if (!ReadFileU32(stream, w) || !ReadFileU32(stream, h))
        return nullptr;
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
    if (bytes > (uint64_t(1) << 31) || !StreamHasBytes(stream, bytes))
        return nullptr;
    // The header object sits at offset 0 and the texels at 16, which keeps them 16-byte aligned.
    // RadiosityNormalTexture must not grow beyond 16 bytes, or the texels would overwrite it.
    void* memory = Geo::GeoAlloc(size_t(16 + bytes), 16, kGIFilesTag);
    if (memory == nullptr)
        return nullptr;
    RadiosityNormalTexture* texture = new (memory) RadiosityNormalTexture();
    texture->width = w;
    texture->height = h;
    texture->texels = static_cast<uint8_t*>(memory) + 16;
    if (bytes != 0 && stream.Read(texture->texels, 4, size_t(w) * h) != size_t(w) * h)
    {
        Geo::GeoFree(memory);
        return nullptr;
    }
    return texture;
}

TexelIdMap* ReadTexelIdMap(Geo::IGeoStream& stream)
{
    uint32_t w = 0, h = 0;
    if (!ReadFileU32(stream, w) || !ReadFileU32(stream, h))
        return nullptr;
    const uint64_t count = uint64_t(w) * uint64_t(h);
    if (count * 4 > (uint64_t(1) << 31) || !StreamHasBytes(stream, count * 4))
        return nullptr;
    TexelIdMap* map = Geo::GeoNew<TexelIdMap>(kGIFilesTag);
    if (map == nullptr)
        return nullptr;
    // An empty map is a valid result, not a failure: its fields keep their defaults and nothing
    // more is read.
    if (count == 0)
        return map;
    map->values = static_cast<uint32_t*>(Geo::GeoAlloc(size_t(count * 4), 16, kGIFilesTag));
    if (map->values == nullptr || stream.Read(map->values, 4, size_t(count)) != size_t(count))
    {
        FreeTexelIdMap(map);
        return nullptr;
    }
    // The sizes are stored last, once all the values they describe have been read.
    map->width = w;
    map->height = h;
    return map;
}

// The pointer type picks the overload, which is how ReadKind frees an object without knowing its
// kind. A new kind needs one here beside its ReadGIDataFile.
void FreeGIData(Enlighten::InputWorkspace* object) { Enlighten::FreeInputWorkspace(object); }
void FreeGIData(Enlighten::VisibilityData* object) { Enlighten::FreeVisibilityData(object); }
void FreeGIData(Enlighten::TextureAlbedoWorkspaceMaterialData* object)
{
    Enlighten::FreeTextureAlbedoWorkspaceMaterialData(object);
}
void FreeGIData(Enlighten::RadSystemCore* object) { Enlighten::FreeRadSystemCore(object); }
void FreeGIData(RadiosityNormalTexture* object) { FreeRadiosityNormalTexture(object); }
void FreeGIData(TexelIdMap* object) { FreeTexelIdMap(object); }
void FreeGIData(Enlighten::RadProbeSetCore* object) { Enlighten::FreeRadProbeSetCore(object); }

// The platform name is part of the extension, so platform 1 opens a file ending in iws.sse and -1
// one ending in iws.neo.
bool ReadGIDataFile(Enlighten::InputWorkspace*& out, const std::string& folder, const Hash128& key, int platform, bool quiet)
{
    return ReadKind(out, folder, key, PlatformExtension("iws", platform), quiet,
                    [](Geo::IGeoStream& s) { return Enlighten::ReadInputWorkspace(s, 4); });
}

// The platform is ignored here: the same vis file is opened whatever value is passed.
bool ReadGIDataFile(Enlighten::VisibilityData*& out, const std::string& folder, const Hash128& key, int, bool quiet)
{
    return ReadKind(out, folder, key, "vis", quiet, [](Geo::IGeoStream& s) { return Enlighten::ReadVisibilityData(s); });
}

bool ReadGIDataFile(Enlighten::TextureAlbedoWorkspaceMaterialData*& out, const std::string& folder, const Hash128& key, int,
                    bool quiet)
{
    return ReadKind(out, folder, key, "taw", quiet,
                    [](Geo::IGeoStream& s) { return Enlighten::ReadTextureAlbedoWorkspaceMaterialData(s, 1); });
}

bool ReadGIDataFile(Enlighten::RadSystemCore*& out, const std::string& folder, const Hash128& key, int platform, bool quiet)
{
    return ReadKind(out, folder, key, PlatformExtension("rsc", platform), quiet,
                    [](Geo::IGeoStream& s) { return Enlighten::ReadRadSystemCore(s, 0); });
}

bool ReadGIDataFile(RadiosityNormalTexture*& out, const std::string& folder, const Hash128& key, int, bool quiet)
{
    return ReadKind(out, folder, key, "rnt", quiet, &ReadRadiosityNormalTexture);
}

// A file describing an empty map loads successfully, since ReadTexelIdMap returns an object for
// it.
bool ReadGIDataFile(TexelIdMap*& out, const std::string& folder, const Hash128& key, int, bool quiet)
{
    return ReadKind(out, folder, key, "ecm", quiet, &ReadTexelIdMap);
}

// Like iws and rsc, this kind depends on the platform: 1 opens a file ending in rpc.sse.
bool ReadGIDataFile(Enlighten::RadProbeSetCore*& out, const std::string& folder, const Hash128& key, int platform, bool quiet)
{
    return ReadKind(out, folder, key, PlatformExtension("rpc", platform), quiet,
                    [](Geo::IGeoStream& s) { return Enlighten::ReadRadProbeSetCore(s, 0x1F); });
}
