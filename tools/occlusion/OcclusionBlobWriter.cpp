#include "tools/occlusion/OcclusionBlobWriter.h"

#include <cstring>

namespace
{
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    PutU32(out, bits);
}

void PutBox(std::vector<uint8_t>& out, const Occlusion::Box& box)
{
    for (float v : box.min)
        PutF32(out, v);
    for (float v : box.max)
        PutF32(out, v);
}
} // namespace

int OcclusionBlobWriter::AddObject(uint32_t userNumber, const Occlusion::Box& box, int32_t region)
{
    m_Objects.push_back(Occlusion::Object{userNumber, region, box});
    return int(m_Objects.size()) - 1;
}

void OcclusionBlobWriter::AddOccluder(const Occlusion::Box& box)
{
    m_Occluders.push_back(box);
}

int OcclusionBlobWriter::AddPortal(uint32_t userNumber, const Occlusion::Box& box)
{
    m_Portals.push_back(Occlusion::Portal{userNumber, box});
    return int(m_Portals.size()) - 1;
}

int OcclusionBlobWriter::AddRegion(const Occlusion::Box& box)
{
    m_Regions.push_back(box);
    return int(m_Regions.size()) - 1;
}

std::vector<uint8_t> OcclusionBlobWriter::Write(uint32_t version) const
{
    std::vector<uint8_t> out;
    PutU32(out, Occlusion::kBlobMagic);
    PutU32(out, version);
    PutU32(out, uint32_t(m_Objects.size()));
    PutU32(out, uint32_t(m_Occluders.size()));
    PutU32(out, uint32_t(m_Portals.size()));
    PutU32(out, uint32_t(m_Regions.size()));
    for (const Occlusion::Object& object : m_Objects)
    {
        PutU32(out, object.userNumber);
        PutU32(out, uint32_t(object.region));
        PutBox(out, object.box);
    }
    for (const Occlusion::Box& box : m_Occluders)
        PutBox(out, box);
    for (const Occlusion::Portal& portal : m_Portals)
    {
        PutU32(out, portal.userNumber);
        PutBox(out, portal.box);
    }
    for (const Occlusion::Box& box : m_Regions)
        PutBox(out, box);
    return out;
}

Occlusion::Box OcclusionBlobWriter::CenteredBox(float x, float y, float z, float hx, float hy, float hz)
{
    return Occlusion::Box{{x - hx, y - hy, z - hz}, {x + hx, y + hy, z + hz}};
}
