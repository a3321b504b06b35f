/*
 * Loads precomputed lighting objects from a stream and turns their raw blocks into checked views.
 * The readers of the kit objects go through ReadObject, which allocates an object, fills the
 * blocks its caller keeps and frees everything on failure. MakeSystemView and MakeProbeSetView
 * then test sizes, indices and floats once, so that the system solve can index the arrays without
 * checks of its own. The views copy nothing: they point into the block buffers, so the objects
 * must outlive them. WriteEmissiveTexels uses the albedo workspace's instance map to paint one
 * instance into an emission buffer.
 */
#include "platform/kits/gi/EnlightenData.h"

#include <cmath>
#include <cstring>

namespace Enlighten
{
namespace
{
const char kDataTag[] = "EnlightenData";

// Builds the value byte by byte, so the result does not depend on the host's byte order: 74 51 10
// AD in the stream gives 0xAD105174. A short read returns false and leaves v as it was.
bool ReadU32(Geo::IGeoStream& s, uint32_t& v)
{
    uint8_t b[4];
    if (s.Read(b, 4, 1) != 1)
        return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ReadU16(Geo::IGeoStream& s, uint16_t& v)
{
    uint8_t b[2];
    if (s.Read(b, 2, 1) != 1)
        return false;
    v = uint16_t(b[0] | b[1] << 8);
    return true;
}

// True when `length` more bytes are there: the last of them is read, then the position restored.
bool BytesAvailable(Geo::IGeoStream& s, uint32_t length)
{
    // With a length of 0 the seek below would land on the byte before the position, so nothing is
    // probed.
    if (length == 0)
        return true;
    const int64_t at = s.Tell();
    uint8_t last;
    s.Seek(at + int64_t(length) - 1);
    const bool ok = s.Read(&last, 1, 1) == 1;
    s.Seek(at);
    return ok;
}

template <class T>
void FreeObject(T* object)
{
    if (object == nullptr)
        return;
    for (DataBlock& b : object->blocks)
        Geo::GeoFree(b.data);
    Geo::GeoDelete(object);
}

// Reads a kit object; `readBlock(i)` says whether block i (0-based file order) is kept.
template <class T, class Keep>
T* ReadObject(Geo::IGeoStream& s, uint32_t version, Keep keep)
{
    uint32_t magic = 0, v = 0;
    // The version must match exactly, as the header size and block count are fixed by the type T.
    // Nothing is allocated yet, so a plain return is enough.
    if (!ReadU32(s, magic) || magic != kObjectMagic || !ReadU32(s, v) || v != version)
        return nullptr;
    T* object = Geo::GeoNew<T>(kDataTag);
    if (object == nullptr)
        return nullptr;
    bool ok = s.Read(object->header, 1, T::kHeaderSize) == T::kHeaderSize;
    for (int i = 0; ok && i < T::kBlockCount; ++i)
    {
        DataBlock& b = object->blocks[i];
        // Tags count from 1 in file order: the third block must carry tag 3, or the load fails.
        ok = ReadU16(s, b.tag) && ReadU16(s, b.platform) && ReadU32(s, b.length) && b.tag == uint16_t(i + 1);
        if (!ok)
            break;
        if (!keep(i))
        {
            // A skipped block keeps its tag and length but has null data, so a length above 0 does
            // not prove that the bytes were loaded.
            s.Seek(s.Tell() + int64_t(b.length));
            continue;
        }
        if (b.length == 0)
            continue;
        ok = BytesAvailable(s, b.length);
        if (!ok)
            break;
        b.data = Geo::GeoAlloc(b.length, 16, kDataTag);
        ok = b.data != nullptr && s.Read(b.data, 1, b.length) == b.length;
    }
    // Every failure after the allocation ends up here. IsOk adds stream errors that no call above
    // reported, such as one from seeking over a skipped block.
    if (!ok || !s.IsOk())
    {
        FreeObject(object);
        return nullptr;
    }
    return object;
}

uint32_t HeaderU32(const uint8_t* header, int offset)
{
    uint32_t v;
    std::memcpy(&v, header + offset, 4);
    return v;
}

bool Finite01(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }
} // namespace

// Keeps only the texels (index 0) and the form factors (index 3), the two blocks MakeSystemView
// reads. The request mask has no effect on the choice.
InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t)
{
    return ReadObject<InputWorkspace>(stream, kInputWorkspaceVersion, [](int i) { return i == 0 || i == 3; });
}

RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t)
{
    return ReadObject<RadSystemCore>(stream, kSystemCoreVersion, [](int i) { return i == 0; });
}

RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t)
{
    return ReadObject<RadProbeSetCore>(stream, kProbeSetCoreVersion, [](int) { return true; });
}

TextureAlbedoWorkspaceMaterialData* ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream, uint32_t)
{
    return ReadObject<TextureAlbedoWorkspaceMaterialData>(stream, kAlbedoWorkspaceVersion, [](int) { return true; });
}

VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream)
{
    uint32_t n = 0;
    if (!ReadU32(stream, n) || !BytesAvailable(stream, n))
        return nullptr;
    void* memory = Geo::GeoAlloc(sizeof(VisibilityData) + n, 16, kDataTag);
    if (memory == nullptr)
        return nullptr;
    VisibilityData* data = new (memory) VisibilityData();
    data->size = n;
    // The bytes start right behind the record, which is why a single GeoFree of the record
    // releases both.
    data->bytes = reinterpret_cast<uint8_t*>(data + 1);
    if (stream.Read(data->bytes, 1, n) != n || !stream.IsOk())
    {
        Geo::GeoFree(memory);
        return nullptr;
    }
    return data;
}

void FreeInputWorkspace(InputWorkspace* object) { FreeObject(object); }
void FreeRadSystemCore(RadSystemCore* object) { FreeObject(object); }
void FreeRadProbeSetCore(RadProbeSetCore* object) { FreeObject(object); }
void FreeTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* object) { FreeObject(object); }
void FreeVisibilityData(VisibilityData* data) { Geo::GeoFree(data); }

bool GetTextureAlbedoSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    width = height = -1;
    if (core == nullptr)
        return false;
    // The GUID fills the first 16 header bytes, so the width is at 16 and the height at 20. The
    // limit of 4096 a side keeps width x height x 4 within 67,108,864.
    const uint32_t w = HeaderU32(core->header, 16), h = HeaderU32(core->header, 20);
    if (w == 0 || h == 0 || w > 4096 || h > 4096)
        return false;
    width = int32_t(w);
    height = int32_t(h);
    return true;
}

namespace
{
// The albedo workspace's instance map, checked against a buffer size.
bool InstanceMap(const TextureAlbedoWorkspaceMaterialData* ws, int32_t width, int32_t height, const uint32_t*& ids,
                 uint32_t& instanceCount)
{
    if (ws == nullptr || width <= 0 || height <= 0)
        return false;
    const DataBlock& map = ws->blocks[0];
    const DataBlock& hashes = ws->blocks[1];
    if (map.data == nullptr || map.length < 8 || hashes.length % 16 != 0)
        return false;
    const uint32_t* words = static_cast<const uint32_t*>(map.data);
    // A 4 x 2 map must be exactly 8 + 4 x 2 x 4 = 40 bytes; the 64-bit product keeps a large size
    // from wrapping into a match.
    if (words[0] != uint32_t(width) || words[1] != uint32_t(height) ||
        uint64_t(map.length) != 8 + uint64_t(width) * uint64_t(height) * 4)
        return false;
    ids = words + 2;
    instanceCount = hashes.length / 16;
    return true;
}
} // namespace

uint32_t GetGIMaterialScratchSize(const TextureAlbedoWorkspaceMaterialData* workspace)
{
    return workspace != nullptr ? 64u : 0u;
}

bool WriteEmissiveTexels(const TextureAlbedoWorkspaceMaterialData* workspace, const void*, void* emission, int32_t width,
                         int32_t height, const uint8_t instanceHash[16], const uint64_t[2], const float[4],
                         const float[4], const float colour[4], const float[4], const float[4], void*)
{
    const uint32_t* ids = nullptr;
    uint32_t count = 0;
    if (emission == nullptr || !InstanceMap(workspace, width, height, ids, count))
        return false;
    const uint8_t* hashes = static_cast<const uint8_t*>(workspace->blocks[1].data);
    // count stands for not found, as valid indices end at count - 1. If a hash is listed twice,
    // the first index wins.
    uint32_t instance = count;
    for (uint32_t i = 0; i < count; ++i)
        if (std::memcmp(hashes + 16 * i, instanceHash, 16) == 0)
        {
            instance = i;
            break;
        }
    if (instance == count)
        return false;
    uint8_t texel[4];
    for (int c = 0; c < 3; ++c)
    {
        const float v = colour[c];
        // Rounds to nearest, so 0.5 becomes 128. The finite test comes first because converting
        // NaN to an integer is undefined; infinity therefore gives 0, not 255.
        texel[c] = uint8_t(std::isfinite(v) ? (v <= 0.0f ? 0.0f : v >= 1.0f ? 255.0f : v * 255.0f + 0.5f) : 0.0f);
    }
    texel[3] = 255;
    uint8_t* out = static_cast<uint8_t*>(emission);
    const size_t n = size_t(width) * size_t(height);
    for (size_t t = 0; t < n; ++t)
        if (ids[t] == instance)
            std::memcpy(out + 4 * t, texel, 4);
    return true;
}

bool MakeSystemView(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility,
                    SystemView& out)
{
    int32_t w, h;
    if (workspace == nullptr || !GetTextureAlbedoSize(core, w, h))
        return false;
    const uint32_t n = HeaderU32(core->header, 24);
    const DataBlock& layout = core->blocks[0];
    const DataBlock& texels = workspace->blocks[0];
    const DataBlock& ff = workspace->blocks[3];
    // Sizes are settled before any content is read, since the loops below walk these arrays. The
    // form factor minimum, 20 bytes for n = 3, also keeps entryBytes from wrapping below zero.
    if (n == 0 || layout.data == nullptr || uint64_t(layout.length) != uint64_t(w) * uint64_t(h) * 4 ||
        texels.data == nullptr || uint64_t(texels.length) != uint64_t(n) * sizeof(SystemTexel) ||
        ff.data == nullptr || uint64_t(ff.length) < 4 + (uint64_t(n) + 1) * 4)
        return false;
    const int32_t* outputTexel = static_cast<const int32_t*>(layout.data);
    for (int64_t i = 0; i < int64_t(w) * h; ++i)
        if (outputTexel[i] < -1 || outputTexel[i] >= int64_t(n))
            return false;
    const SystemTexel* t = static_cast<const SystemTexel*>(texels.data);
    for (uint32_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(t[i].position[k]) || !std::isfinite(t[i].normal[k]))
                return false;
    const uint32_t* words = static_cast<const uint32_t*>(ff.data);
    if (words[0] != n)
        return false;
    const uint32_t* offsets = words + 1;
    // For n = 3 and a 60-byte block, 60 - 4 - 16 leaves 40 bytes, which is 5 entries of 8 bytes,
    // so offsets[3] must be 5.
    const uint64_t entryBytes = ff.length - 4 - (uint64_t(n) + 1) * 4;
    if (entryBytes % sizeof(FormFactor) != 0 || offsets[0] != 0 || offsets[n] != entryBytes / sizeof(FormFactor))
        return false;
    // With the first offset 0 and the last equal to the entry count, never falling puts each
    // offset in range, so SolveSystem can use neighbouring pairs as bounds.
    for (uint32_t i = 0; i < n; ++i)
        if (offsets[i + 1] < offsets[i])
            return false;
    const FormFactor* entries = reinterpret_cast<const FormFactor*>(offsets + n + 1);
    for (uint32_t e = 0; e < offsets[n]; ++e)
        if (entries[e].source >= n || !Finite01(entries[e].weight))
            return false;
    if (visibility != nullptr && visibility->size != n)
        return false;
    out.width = w;
    out.height = h;
    out.texelCount = n;
    out.outputTexel = outputTexel;
    out.texels = t;
    out.formFactorOffsets = offsets;
    out.formFactors = entries;
    out.skyVisibility = visibility != nullptr ? visibility->bytes : nullptr;
    return true;
}

bool MakeProbeSetView(const RadProbeSetCore* core, ProbeSetView& out)
{
    if (core == nullptr)
        return false;
    const uint32_t p = HeaderU32(core->header, 16);
    const DataBlock& positions = core->blocks[0];
    const DataBlock& gather = core->blocks[1];
    if (p == 0 || p > (1u << 24) || positions.data == nullptr || uint64_t(positions.length) != uint64_t(p) * 12)
        return false;
    const float* pos = static_cast<const float*>(positions.data);
    for (uint64_t i = 0; i < uint64_t(p) * 3; ++i)
        if (!std::isfinite(pos[i]))
            return false;
    uint32_t g = 0;
    const ProbeGather* entries = nullptr;
    // An empty gather block is valid and leaves gatherCount at 0: the probes then get lights and
    // environment but no bounce.
    if (gather.length != 0)
    {
        if (gather.data == nullptr || gather.length < 4)
            return false;
        std::memcpy(&g, gather.data, 4);
        if (uint64_t(gather.length) != 4 + uint64_t(g) * sizeof(ProbeGather))
            return false;
        entries = reinterpret_cast<const ProbeGather*>(static_cast<const uint8_t*>(gather.data) + 4);
        for (uint32_t i = 0; i < g; ++i)
        {
            // probe is checked here, but texel cannot be: its limit is the texel count of a
            // separate system, which SolveProbeSet looks up and tests.
            if (entries[i].probe >= p || !Finite01(entries[i].weight))
                return false;
            for (int k = 0; k < 3; ++k)
                if (!std::isfinite(entries[i].direction[k]))
                    return false;
        }
    }
    out.probeCount = p;
    out.positions = pos;
    out.gatherCount = g;
    out.gather = entries;
    return true;
}
} // namespace Enlighten
