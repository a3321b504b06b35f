/*
 * Builds the bytes of global illumination data files from plain structures and writes them under
 * names made from a hash key. The Make functions fill a SystemData or ProbeSetData with simple
 * test geometry, the Bytes functions turn that into file contents, and the Write functions store
 * them. A probe set refers to a system by its guid and texel indices, so both must come from the
 * same SystemData.
 */
#include "tools/gi/GIDataWriter.h"

#include "engine/core/Utilities/Hash128.h"
#include "engine/gfx/lighting/gi/GIDataFiles.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace GIDataWriter
{
namespace
{
// Low byte first, whatever the byte order of the host.
void U16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void U32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Copies memory as it lies, so arrays of numbers and structures take the host's byte order and
// layout.
void Raw(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// Eight bytes stand before the body: tag, the constant 5 and the body size.
void Block(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& body)
{
    U16(out, tag);
    U16(out, 5);
    U32(out, uint32_t(body.size()));
    Raw(out, body.data(), body.size());
}

// Tags count from 1 by position, so an empty block must still be passed to hold its place: in the
// input workspace the form factors get tag 4 only because two empty blocks stand before them.
std::vector<uint8_t> Object(uint32_t version, const std::vector<uint8_t>& header, const std::vector<std::vector<uint8_t>>& blocks)
{
    std::vector<uint8_t> out;
    U32(out, Enlighten::kObjectMagic);
    U32(out, version);
    Raw(out, header.data(), header.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        Block(out, uint16_t(i + 1), blocks[i]);
    return out;
}

// The guid fills the first 16 bytes and the rest stays zero for the caller to fill; size must be
// at least 16.
std::vector<uint8_t> Header(const uint8_t guid[16], size_t size)
{
    std::vector<uint8_t> h(size, 0);
    std::memcpy(h.data(), guid, 16);
    return h;
}

bool WriteOne(const std::string& folder, const Hash128& key, const std::string& extension, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path path = std::filesystem::path(folder) / GetGIDataFileName(key, extension);
    std::error_code error;
    // The error is not looked at: without the folder the open fails, and the returned stream state
    // tells it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// One surface of `n` x `n` texels: origin, two edge vectors of length `size`, the normal.
void AddSurface(SystemData& s, int32_t n, float size, const float origin[3], const float u[3], const float v[3],
                const float normal[3], int32_t column, uint32_t instance, const uint8_t albedo[3])
{
    // Texels are appended, so a second surface starts its indices after the first.
    const uint32_t first = uint32_t(s.texels.size());
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i)
        {
            Enlighten::SystemTexel t{};
            for (int k = 0; k < 3; ++k)
            {
                // The half step puts the point at the texel's centre: with size 2 and n 4 the
                // steps along an edge are 0.25, 0.75, 1.25 and 1.75.
                t.position[k] = origin[k] + u[k] * size * (float(i) + 0.5f) / float(n) + v[k] * size * (float(j) + 0.5f) / float(n);
                t.normal[k] = normal[k];
            }
            // The column shifts the surface inside the shared output map. For a wall with n 4 at
            // column 4 of a map 8 wide, i 2 and j 1 give entry 1 * 8 + 6 = 14; if 16 texels came
            // before, it holds 16 + 4 + 2 = 22.
            const size_t out = size_t(j) * size_t(s.width) + size_t(column + i);
            s.outputTexel[out] = int32_t(first + uint32_t(j * n + i));
            s.instanceOfTexel[out] = instance;
            for (int k = 0; k < 3; ++k)
                s.albedo[out * 4 + size_t(k)] = albedo[k];
            s.albedo[out * 4 + 3] = 255;
            // The chart map has twice the resolution, so one texel fills a 2 x 2 square: output
            // column 6, row 1 covers columns 12 and 13 of rows 2 and 3. Charts are the instance
            // plus 1, since 0 means empty.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    s.chartOfTexel[size_t(2 * j + dy) * size_t(2 * s.width) + size_t(2 * (column + i) + dx)] = instance + 1;
            s.texels.push_back(t);
        }
}

// Must run before AddSurface, which writes into these maps by index. The fill values mark places
// no surface covers: -1 for no texel, 0xFFFFFFFF for no instance, 0 for no chart.
void Reset(SystemData& s, const uint8_t guid[16], int32_t width, int32_t height)
{
    std::memcpy(s.guid, guid, 16);
    s.width = width;
    s.height = height;
    s.outputTexel.assign(size_t(width) * size_t(height), -1);
    s.instanceOfTexel.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
    s.albedo.assign(size_t(width) * size_t(height) * 4, 0);
    s.chartOfTexel.assign(size_t(width) * size_t(height) * 4, 0);
}
} // namespace

std::vector<uint8_t> InputWorkspaceBytes(const SystemData& s)
{
    std::vector<uint8_t> texels, ff;
    Raw(texels, s.texels.data(), s.texels.size() * sizeof(Enlighten::SystemTexel));
    const uint32_t n = uint32_t(s.texels.size());
    U32(ff, n);
    // Writes n + 1 running offsets, so the factors of texel i lie from offset i up to offset i +
    // 1. Lists of 2, 0 and 3 factors give 0, 2, 2, 5. A texel without a list counts as having an
    // empty one.
    uint32_t offset = 0;
    U32(ff, 0);
    for (uint32_t i = 0; i < n; ++i)
    {
        offset += i < s.formFactors.size() ? uint32_t(s.formFactors[i].size()) : 0u;
        U32(ff, offset);
    }
    // Stops at n as the offsets do, so lists beyond the last texel are left out of both.
    for (uint32_t i = 0; i < n && i < s.formFactors.size(); ++i)
        Raw(ff, s.formFactors[i].data(), s.formFactors[i].size() * sizeof(Enlighten::FormFactor));
    return Object(Enlighten::kInputWorkspaceVersion, Header(s.guid, 16), {texels, {}, {}, ff, {}, {}});
}

std::vector<uint8_t> SystemCoreBytes(const SystemData& s)
{
    std::vector<uint8_t> header = Header(s.guid, 48);
    // The four fields take bytes 16 to 31 of the header; the last 16 bytes stay zero.
    const uint32_t fields[4] = {uint32_t(s.width), uint32_t(s.height), uint32_t(s.texels.size()), 0};
    std::memcpy(header.data() + 16, fields, sizeof fields);
    std::vector<uint8_t> layout;
    Raw(layout, s.outputTexel.data(), s.outputTexel.size() * 4);
    return Object(Enlighten::kSystemCoreVersion, header, {layout, {}, {}});
}

std::vector<uint8_t> VisibilityBytes(const SystemData& s)
{
    std::vector<uint8_t> out;
    U32(out, uint32_t(s.skyVisibility.size()));
    Raw(out, s.skyVisibility.data(), s.skyVisibility.size());
    return out;
}

std::vector<uint8_t> AlbedoWorkspaceBytes(const SystemData& s)
{
    std::vector<uint8_t> map, hashes;
    U32(map, uint32_t(s.width));
    U32(map, uint32_t(s.height));
    Raw(map, s.instanceOfTexel.data(), s.instanceOfTexel.size() * 4);
    for (const auto& h : s.instanceHashes)
        Raw(hashes, h.data(), 16);
    return Object(Enlighten::kAlbedoWorkspaceVersion, Header(s.guid, 16), {map, hashes});
}

std::vector<uint8_t> NormalTextureBytes(const SystemData& s)
{
    std::vector<uint8_t> out;
    U32(out, uint32_t(s.width));
    U32(out, uint32_t(s.height));
    for (size_t t = 0; t < s.outputTexel.size(); ++t)
    {
        const int32_t i = s.outputTexel[t];
        // The default for uncovered places is the encoded up normal: 0 becomes 127.5, rounded to
        // 128, and 1 becomes 255. The fourth byte stays 255 for covered texels too.
        uint8_t texel[4] = {128, 255, 128, 255};
        if (i >= 0)
            for (int k = 0; k < 3; ++k)
                texel[k] = uint8_t(std::lround((s.texels[size_t(i)].normal[k] * 0.5f + 0.5f) * 255.0f));
        Raw(out, texel, 4);
    }
    return out;
}

std::vector<uint8_t> TexelIdMapBytes(const SystemData& s)
{
    std::vector<uint8_t> out;
    U32(out, uint32_t(s.width * 2));
    U32(out, uint32_t(s.height * 2));
    Raw(out, s.chartOfTexel.data(), s.chartOfTexel.size() * 4);
    return out;
}

std::vector<uint8_t> ProbeSetCoreBytes(const ProbeSetData& p)
{
    std::vector<uint8_t> header = Header(p.guid, 128);
    const uint32_t count = uint32_t(p.positions.size() / 3);
    std::memcpy(header.data() + 16, &count, 4);
    std::vector<uint8_t> positions, gather;
    Raw(positions, p.positions.data(), p.positions.size() * 4);
    U32(gather, uint32_t(p.gather.size()));
    Raw(gather, p.gather.data(), p.gather.size() * sizeof(Enlighten::ProbeGather));
    return Object(Enlighten::kProbeSetCoreVersion, header, {positions, gather, {}, {}, {}});
}

// Stops at the first file that fails and leaves those already written in place. The albedo colours
// of SystemData go into none of these files.
bool WriteSystemFiles(const std::string& folder, const Hash128& key, const SystemData& s)
{
    return WriteOne(folder, key, "iws.neo", InputWorkspaceBytes(s)) && WriteOne(folder, key, "vis", VisibilityBytes(s)) &&
           WriteOne(folder, key, "rsc.neo", SystemCoreBytes(s)) && WriteOne(folder, key, "rnt", NormalTextureBytes(s)) &&
           WriteOne(folder, key, "ecm", TexelIdMapBytes(s)) && WriteOne(folder, key, "taw", AlbedoWorkspaceBytes(s));
}

bool WriteProbeSetFiles(const std::string& folder, const Hash128& key, const ProbeSetData& p)
{
    return WriteOne(folder, key, "rpc.neo", ProbeSetCoreBytes(p));
}

// Makes a floor at y = 0 facing up and a wall at x = 0 facing along x, which meet at the z axis.
// They lie side by side in a map 2n wide, the floor in columns 0 to n - 1.
SystemData MakeRoomSystem(const uint8_t guid[16], int32_t n, float size)
{
    SystemData s;
    Reset(s, guid, 2 * n, n);
    const float origin[3] = {0, 0, 0}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
    const uint8_t floorAlbedo[3] = {200, 200, 200}, wallAlbedo[3] = {230, 20, 20};
    AddSurface(s, n, size, origin, ex, ez, ey, 0, 0, floorAlbedo);
    AddSurface(s, n, size, origin, ez, ey, ex, n, 1, wallAlbedo);
    const size_t count = s.texels.size();
    const float area = (size / float(n)) * (size / float(n));
    s.formFactors.assign(count, {});
    for (size_t i = 0; i < count; ++i)
    {
        const Enlighten::SystemTexel& a = s.texels[i];
        for (size_t j = 0; j < count; ++j)
        {
            const Enlighten::SystemTexel& b = s.texels[j];
            float d[3], r2 = 0;
            for (int k = 0; k < 3; ++k)
            {
                d[k] = b.position[k] - a.position[k];
                r2 += d[k] * d[k];
            }
            const float r = std::sqrt(r2);
            // For i == j the distance is 0 and both cosines are NaN, which passes the <= 0 tests
            // below; the i == j test is what drops the pair.
            const float ci = (a.normal[0] * d[0] + a.normal[1] * d[1] + a.normal[2] * d[2]) / r;
            const float cj = -(b.normal[0] * d[0] + b.normal[1] * d[1] + b.normal[2] * d[2]) / r;
            // Texels of the same surface give a cosine of 0, so only floor and wall exchange
            // light.
            if (i == j || ci <= 0 || cj <= 0)
                continue;
            // Adding the area to the divisor keeps the weight finite at short distances. With n 1
            // and size 1, r2 is 0.5 and both cosines are about 0.707, so w = 0.5 / (1.571 + 1),
            // about 0.19.
            float w = ci * cj * area / (3.14159265f * r2 + area);
            s.formFactors[i].push_back(Enlighten::FormFactor{uint32_t(j), w > 1.0f ? 1.0f : w});
        }
    }
    s.skyVisibility.assign(count, 255);
    // One hash for each instance number given to AddSurface, made distinct by the first byte.
    s.instanceHashes.assign(2, {});
    s.instanceHashes[0][0] = 1;
    s.instanceHashes[1][0] = 2;
    return s;
}

// A single square centred on the origin and facing up. Its texels lie in one plane and cannot
// light each other, so the form factor lists stay empty.
SystemData MakePlaneSystem(const uint8_t guid[16], int32_t n, float size, const uint8_t albedo[3])
{
    SystemData s;
    Reset(s, guid, n, n);
    const float origin[3] = {-size * 0.5f, 0, -size * 0.5f}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
    AddSurface(s, n, size, origin, ex, ez, ey, 0, 0, albedo);
    s.formFactors.assign(s.texels.size(), {});
    s.skyVisibility.assign(s.texels.size(), 255);
    s.instanceHashes.assign(1, {});
    s.instanceHashes[0][0] = 1;
    return s;
}

ProbeSetData MakeRoomProbeSet(const uint8_t guid[16], const SystemData& room, const std::vector<float>& positions)
{
    ProbeSetData p;
    std::memcpy(p.guid, guid, 16);
    p.positions = positions;
    // Three floats make a probe; a rest of one or two adds none.
    const uint32_t probes = uint32_t(positions.size() / 3);
    for (uint32_t probe = 0; probe < probes; ++probe)
        for (size_t t = 0; t < room.texels.size(); t += 4)
        {
            const Enlighten::SystemTexel& texel = room.texels[t];
            float d[3], r2 = 0;
            for (int k = 0; k < 3; ++k)
            {
                d[k] = texel.position[k] - positions[probe * 3 + uint32_t(k)];
                r2 += d[k] * d[k];
            }
            const float r = std::sqrt(r2);
            // A probe lying on a texel has no direction to it, and the division by r below would
            // fail.
            if (r <= 1e-4f)
                continue;
            Enlighten::ProbeGather g{};
            // The guid is the room's and not the probe set's, because g.texel is an index into the
            // room's texels.
            std::memcpy(g.system, room.guid, 16);
            g.probe = probe;
            g.texel = uint32_t(t);
            // Falls with the squared distance from a limit of 1: at distance 2 it is 1 / (1 + 4) =
            // 0.2. The weights of a probe are not scaled to a sum of 1.
            g.weight = 1.0f / (1.0f + r2);
            for (int k = 0; k < 3; ++k)
                g.direction[k] = d[k] / r;
            p.gather.push_back(g);
        }
    return p;
}
} // namespace GIDataWriter
