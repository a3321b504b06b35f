// Opens arbitrary bytes as a serialized file held in memory and reads every Sprite,
// SpriteRenderer, BillboardAsset, BillboardRenderer, SkinnedMeshRenderer, LineRenderer and
// TrailRenderer object in it through whichever transfer the file calls for, runs the post-load
// hook on a device whose buffers are CPU memory, and asks the loaded record what the engine asks
// of it: a sprite's UV rectangles, bounds and outline, a billboard's batch entry and batch
// material, a skinned renderer's skin (blend shapes and bones on the CPU), a line's and a trail's
// strip and bounds. Any crash, sanitizer report or leak is a finding; refused records are the
// expected outcome.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LineRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
bool InitializeRendererRecordFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    return true;
}

bool IsFuzzedClass(int32_t classID)
{
    switch (classID)
    {
    case Nuvra::Sprite::kClassID:
    case SpriteRenderer::kClassID:
    case BillboardAsset::kClassID:
    case BillboardRenderer::kClassID:
    case SkinnedMeshRenderer::kClassID:
    case LineRenderer::kClassID:
    case TrailRenderer::kClassID:
        return true;
    default:
        return false;
    }
}

void Exercise(Nuvra::Object& object)
{
    ChannelMap channels;
    channels.channelMask = 0x0D;
    switch (object.GetClassID())
    {
    case Nuvra::Sprite::kClassID:
    {
        auto& sprite = static_cast<Nuvra::Sprite&>(object);
        sprite.GetOuterUV();
        sprite.GetInnerUV();
        sprite.GetPadding();
        Vector3f centre, extents;
        sprite.GetBounds(0, 0, centre, extents);
        std::vector<std::vector<Vector2f>> polygons;
        sprite.GenerateOutline(200, true, polygons, -1, 0.25f);
        break;
    }
    case BillboardAsset::kClassID:
    {
        auto& asset = static_cast<BillboardAsset&>(object);
        ComputeBillboardDataChecksum(asset.GetData());
        BillboardBatchManager& manager = GetBillboardBatchManager();
        const int index = manager.AddBillboard(asset.GetInstanceID());
        manager.GetBatchMaterial(index);
        manager.DrawSingle(channels, index, 1.0f, 1.0f, 0.0f, 0.0f);
        manager.RemoveBillboard(index);
        Matrix4x4f camera;
        camera.SetIdentity();
        manager.PrepareForCamera(camera);
        break;
    }
    case SkinnedMeshRenderer::kClassID:
    {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(object);
        renderer.GetActiveBlendShapeCount();
        renderer.GetBlendShapeWeight(0);
        renderer.PrepareSkin(0);
        renderer.GetTransformInfo();
        break;
    }
    case LineRenderer::kClassID:
    case TrailRenderer::kClassID:
    case SpriteRenderer::kClassID:
    case BillboardRenderer::kClassID:
    {
        auto& renderer = static_cast<Renderer&>(object);
        renderer.GetTransformInfo();
        renderer.Render(0, channels);
        break;
    }
    default:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeRendererRecordFuzz();
    (void)initialized;

    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
    {
        std::vector<Nuvra::Object*> loaded;
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (!IsFuzzedClass(entry.classID))
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            loaded.push_back(object);
        }
        for (Nuvra::Object* object : loaded)
            Exercise(*object);
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
            DestroySingleObject(*it);
        DestroyBillboardBatchManager();
    }
    file->Release();
    return 0;
}
