// Loads arbitrary bytes as baked occlusion data through the occlusion runtime; loaded data is
// queried as one job and as six merged ones (every portal closed, then every portal open), its
// boxes and a sphere cube are tested against the buffer, and shadow visibility is taken from the
// camera's result. Any crash, sanitizer report or leak is a finding; refused blobs are the
// expected outcome.
#include "platform/kits/occlusion/OcclusionRuntime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// A camera at the origin looking down -z (fov 60, near 0.3, far 100), column-major.
Occlusion::QueryCamera MakeCamera()
{
    Occlusion::QueryCamera camera = {};
    const float f = 1.7320508f;
    const float n = 0.3f;
    const float r = 100.0f;
    camera.worldToClip[0] = f;
    camera.worldToClip[5] = f;
    camera.worldToClip[10] = (r + n) / (n - r);
    camera.worldToClip[11] = -1.0f;
    camera.worldToClip[14] = 2.0f * r * n / (n - r);
    return camera;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    Occlusion::LoadStatus status;
    Occlusion::Data* data = Occlusion::LoadData(bytes, size, status);
    if (data == nullptr)
        return 0;
    const Occlusion::QueryCamera camera = MakeCamera();
    Occlusion::PortalGates* gates = Occlusion::CreatePortalGates(*data);
    for (int open = 0; open < 2; ++open)
    {
        for (int i = 0; i < gates->portalCount; ++i)
            Occlusion::SetPortalOpen(*gates, i, open != 0);
        Occlusion::Visibility* parts[6];
        for (Occlusion::Visibility*& part : parts)
            part = Occlusion::CreateVisibility(*data, nullptr);
        for (int i = 0; i < 6; ++i)
            Occlusion::RunQuery(*data, gates, *parts[i], camera, 0, i, 6);
        Occlusion::MergeVisibilities(*data, parts, 6);
        Occlusion::Visibility* single = Occlusion::CreateVisibility(*data, nullptr);
        Occlusion::RunQuery(*data, gates, *single, camera, 0, 0, 1);
        for (const Occlusion::Object& object : data->objects)
            Occlusion::IsBoxVisible(single->buffer, object.box);
        const Occlusion::Box cube = {{-1.0f, -1.0f, -11.0f}, {1.0f, 1.0f, -9.0f}};
        Occlusion::IsBoxVisible(parts[0]->buffer, cube);
        Occlusion::ShadowVisibility shadow;
        const float towardLight[3] = {0.0f, 1.0f, 0.0f};
        Occlusion::QueryShadowVisibility(data, single, shadow, towardLight, &cube, 1);
        for (const Occlusion::Box& box : data->occluders)
            Occlusion::IsBoxShadowVisible(shadow, box);
        Occlusion::DestroyVisibility(single, true);
        for (Occlusion::Visibility* part : parts)
            Occlusion::DestroyVisibility(part, true);
    }
    Occlusion::DestroyPortalGates(gates);
    Occlusion::UnloadData(data);
    return 0;
}
