// `OcclusionBlobWriter`: builds baked occlusion data in the occlusion runtime's blob layout
// (platform/kits/occlusion/OcclusionRuntime.h) for fixtures and demo scenes: objects with their
// user numbers, boxes and regions, solid occluder boxes, portals and regions, written in that
// order behind the header. A retired version can be asked for to make data that loads as
// deprecated.
#pragma once

#include "platform/kits/occlusion/OcclusionRuntime.h"

#include <cstdint>
#include <vector>

class OcclusionBlobWriter
{
public:
    // Returns the object's index.
    int AddObject(uint32_t userNumber, const Occlusion::Box& box, int32_t region = -1);
    void AddOccluder(const Occlusion::Box& box);
    int AddPortal(uint32_t userNumber, const Occlusion::Box& box);
    int AddRegion(const Occlusion::Box& box);

    std::vector<uint8_t> Write(uint32_t version = Occlusion::kBlobVersion) const;

    // A box from its centre and half extents.
    static Occlusion::Box CenteredBox(float x, float y, float z, float hx, float hy, float hz);

private:
    std::vector<Occlusion::Object> m_Objects;
    std::vector<Occlusion::Box> m_Occluders;
    std::vector<Occlusion::Portal> m_Portals;
    std::vector<Occlusion::Box> m_Regions;
};
