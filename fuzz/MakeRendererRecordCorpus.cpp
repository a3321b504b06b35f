// Writes the seed corpus of fuzz_renderer_record into the folder given as the only argument:
// builder-made files holding a sprite (vertices, indices, texture rectangle, a rotation code), a
// sprite renderer, a billboard asset (images, a short rotated array, a shape), a billboard
// renderer, a skinned mesh renderer (quality, bones, blend-shape weights, bounds), a line and a
// trail renderer, stored little-endian with type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LineRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "engine/gfx/textures/Sprite.h"

#include <cstdio>

namespace
{
template <class T>
T* MakeRecordObject()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemRenderer, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();

    auto* sprite = MakeRecordObject<Nuvra::Sprite>();
    sprite->m_Rect = Rectf(2, 4, 32, 16);
    sprite->m_Offset = Vector2f(-16, -8);
    sprite->m_Border = Vector4f(1, 2, 3, 4);
    sprite->m_RD.vertices = {SpriteVertex{{0, 0, 0}, {}}, SpriteVertex{{1, 0, 0}, {}}, SpriteVertex{{1, 1, 0}, {}}};
    sprite->m_RD.indices = {0, 1, 2};
    sprite->m_RD.textureRect = Rectf(2, 4, 32, 16);
    sprite->m_RD.settingsRaw = 4u << 2;
    auto* spriteRenderer = MakeRecordObject<SpriteRenderer>();
    spriteRenderer->SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));

    auto* billboard = MakeRecordObject<BillboardAsset>();
    billboard->width = 2;
    billboard->height = 3;
    billboard->bottom = -0.5f;
    billboard->imageTexCoords = {Vector4f(0, 0, 0.5f, 0.5f), Vector4f(0.5f, 0, 0.5f, 0.5f)};
    billboard->rotated = {1};
    billboard->vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    billboard->indices = {0, 1, 2, 0, 2, 3};
    auto* billboardRenderer = MakeRecordObject<BillboardRenderer>();

    auto* skinned = MakeRecordObject<SkinnedMeshRenderer>();
    skinned->SetQuality(2);
    const int32_t bones[] = {0, 0, 0};
    skinned->SetBones(bones, 3);
    skinned->SetLocalAABB(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));

    auto* line = MakeRecordObject<LineRenderer>();
    const Vector3f points[] = {Vector3f(0, 0, 0), Vector3f(1, 2, 3), Vector3f(4, 5, 6)};
    line->SetPositions(points, 3);
    line->SetWidths(0.5f, 0.1f);
    auto* trail = MakeRecordObject<TrailRenderer>();
    trail->Reset();
    trail->m_Autodestruct = true;

    return WriteRecordSeedFiles(argv[1], {sprite, spriteRenderer, billboard, billboardRenderer, skinned, line, trail});
}
