// The precomputed GI data files of a scene and the stream the kit's readers read them through.
//
// Each system and probe set has its files in the scene's GI folder, named after its data key:
// "<first two hex digits>/<32 hex digits>.<extension>". Extensions: "iws.neo" input workspace,
// "vis" visibility, "taw" albedo workspace, "rsc.neo" system core, "rnt" normal texture, "ecm"
// texel identifier map, "rpc.neo" probe-set core. A folder under "archive:/" that lacks a file is
// tried once more as the bundle's "Lightmaps" folder (two levels up). The kit's four object kinds
// are laid out as platform/kits/gi/EnlightenData.h documents; the engine's own kinds:
//   "rnt": u32 width, u32 height, then width x height 4-byte texels;
//   "ecm": u32 width, u32 height, then width x height u32 chart identifiers (0 x 0: empty map).
// Every count is checked against the file before anything is allocated for it; a file that fails
// gives no object ("Failed reading from: '<name>'.") and leaves nothing allocated.
//
// Main thread (the radiosity data store's loads).
#pragma once

#include "platform/kits/gi/EnlightenData.h"

#include <cstdint>
#include <string>

class FileAccessor;
struct Hash128;

// The radiosity normal texture: the record and its texels in one allocation (texels follow the
// 16-byte head).
struct RadiosityNormalTexture
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t* texels = nullptr;
};
void FreeRadiosityNormalTexture(RadiosityNormalTexture* texture);

// Chart identifiers at the albedo render size.
struct TexelIdMap
{
    uint32_t* values = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};
void FreeTexelIdMap(TexelIdMap* map);

// The kit's stream over an open file: a 4096-byte page buffer in front of positioned reads.
class NuvraGeoStream : public Geo::IGeoStream
{
public:
    explicit NuvraGeoStream(FileAccessor& file);
    ~NuvraGeoStream() override;
    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    int64_t Tell() override { return int64_t(m_Position); }
    bool Seek(int64_t position) override;
    bool IsEof() override { return m_AtEnd; }
    bool IsOk() override { return m_Ok; }

    uint64_t BufferStart() const { return m_BufferStart; }
    uint64_t BufferFill() const { return m_BufferFill; }

private:
    bool Flush();

    FileAccessor& m_File;
    bool m_Ok;
    bool m_AtEnd;
    uint64_t m_Position;
    uint64_t m_BufferStart;
    uint64_t m_BufferFill;
    uint8_t m_Buffer[4096];
};

// 32 lowercase hex digits, the bytes in memory order.
std::string Hash128ToString(const Hash128& hash);
// "neo" for -1 and 5; the table's name for 0 to 4; "nil" otherwise.
const char* GetEnlightenPlatformName(int platform);
std::string GetGIDataFileName(const Hash128& key, const std::string& extension);
std::string ResolveGIDataPath(const std::string& folder, const std::string& relativeName);
// The second folder an archive folder is tried in (two levels up, then "Lightmaps"); empty for a
// folder outside "archive:/" (no second try).
std::string GetGIArchiveRetryFolder(const std::string& folder);
bool OpenGIDataFile(FileAccessor& file, const std::string& folder, const std::string& relativeName, bool quiet);

// One per kind. False (the out object untouched) when the file is missing or bad; with `quiet`
// no message, and a bad file answers true with no object.
bool ReadGIDataFile(Enlighten::InputWorkspace*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);
bool ReadGIDataFile(Enlighten::VisibilityData*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);
bool ReadGIDataFile(Enlighten::TextureAlbedoWorkspaceMaterialData*& out, const std::string& folder, const Hash128& key,
                    int platform, bool quiet);
bool ReadGIDataFile(Enlighten::RadSystemCore*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);
bool ReadGIDataFile(RadiosityNormalTexture*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);
bool ReadGIDataFile(TexelIdMap*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);
bool ReadGIDataFile(Enlighten::RadProbeSetCore*& out, const std::string& folder, const Hash128& key, int platform, bool quiet);

// Frees an object of any kind (null ignored).
void FreeGIData(Enlighten::InputWorkspace* object);
void FreeGIData(Enlighten::VisibilityData* object);
void FreeGIData(Enlighten::TextureAlbedoWorkspaceMaterialData* object);
void FreeGIData(Enlighten::RadSystemCore* object);
void FreeGIData(RadiosityNormalTexture* object);
void FreeGIData(TexelIdMap* object);
void FreeGIData(Enlighten::RadProbeSetCore* object);

// The engine's two kinds over a stream (none for a bad or short stream).
RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream);
TexelIdMap* ReadTexelIdMap(Geo::IGeoStream& stream);
