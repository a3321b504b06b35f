/*
 * Owns a scene's loaded occlusion data and moves it, with the renderer and portal tables, through
 * serialization. Reading passes the stored blob to SetOcclusionBlob, which replaces the data
 * through the module; writing copies the loaded bytes back out. OnAfterLoad then marks the
 * renderer scene's occlusion state as out of date. The data pointer is released through
 * UnloadOcclusionData, which both replacement and destruction use.
 */
#include "engine/gfx/camera/SceneSettings.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"

#include <vector>

namespace Nuvra
{
namespace
{
// A stored PPtr: int32 file ID and int64 path ID.
constexpr size_t kStoredPPtrBytes = 12;

// A "vector" of PPtrs whose stored count must fit in the bytes left; one that does not reads as
// empty.
void TransferBoundedPPtrArray(Transfer& transfer, const char* name, const char* elementTypeName,
                              DynamicArray<int32_t>& instanceIDs)
{
    // The transfer works on a copy, which is stored back only when the pass can have changed the
    // IDs, on reading or remapping; a plain write leaves the member array alone.
    std::vector<int32_t> values(instanceIDs.begin(), instanceIDs.end());
    TransferVectorField(transfer, name, values, 0, 0, kStoredPPtrBytes, false,
                        [elementTypeName](Transfer& t, int32_t& id) { TransferPPtr(t, "data", elementTypeName, id); });
    if (transfer.IsReading() || transfer.WritesRemapResults())
        instanceIDs.Assign(values.data(), values.data() + values.size());
}
} // namespace

SceneSettings::SceneSettings(MemLabel label, ObjectCreationMode mode)
    : LevelGameManager(label, mode),
      m_OcclusionData(nullptr),
      m_PVSObjectsArray(kMemRenderer),
      m_PVSPortalsArray(kMemRenderer)
{
}

SceneSettings::~SceneSettings()
{
    UnloadOcclusionData();
}

void SceneSettings::UnloadOcclusionData()
{
    if (m_OcclusionData == nullptr)
        return;
    RendererScene* scene = GetRendererScenePtr();
    // The scene is told before the data is unloaded, and only if it uses this object's data, so
    // unloading one scene's settings does not disturb another's occlusion.
    if (scene != nullptr && scene->GetOcclusionData() == m_OcclusionData)
        scene->SetOcclusionDataDirty();
    if (const UmbraModule* module = GetUmbraModule())
        module->UnloadOcclusionData(m_OcclusionData);
    // Cleared so that a second call returns at the top and the data is not unloaded twice.
    m_OcclusionData = nullptr;
}

void SceneSettings::SetOcclusionBlob(const uint8_t* bytes, size_t byteCount)
{
    // The old data goes first, so bytes must not point into it. A missing module or an empty blob
    // then leaves the pointer null.
    UnloadOcclusionData();
    const UmbraModule* module = GetUmbraModule();
    if (module != nullptr && byteCount > 0)
        m_OcclusionData = module->LoadOcclusionData(bytes, byteCount);
}

void SceneSettings::OnAfterLoad(int /*mode*/)
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->SetOcclusionDataDirty();
}

void SceneSettings::TransferFields(Transfer& transfer)
{
    LevelGameManager::TransferFields(transfer);
    // Read whole (a count the stream cannot hold reads as empty) and handed to the module.
    std::vector<uint8_t> occlusionBlob;
    const UmbraModule* module = GetUmbraModule();
    if (transfer.IsWriting() && m_OcclusionData != nullptr && module != nullptr)
    {
        const uint8_t* bytes = UmbraModule::GetOcclusionDataBytes(m_OcclusionData);
        occlusionBlob.assign(bytes, bytes + module->GetOcclusionDataSize(m_OcclusionData));
    }
    // A safe read of data without the field keeps the data already loaded.
    bool found = false;
    TransferByteVectorField(transfer, "m_PVSData", occlusionBlob, 0, &found);
    // A field that is present but empty still gets here and unloads the current data; only an
    // absent field keeps it.
    if (transfer.IsReading() && found)
        SetOcclusionBlob(occlusionBlob.data(), occlusionBlob.size());
    TransferBoundedPPtrArray(transfer, "m_PVSObjectsArray", "PPtr<Renderer>", m_PVSObjectsArray);
    TransferBoundedPPtrArray(transfer, "m_PVSPortalsArray", "PPtr<OcclusionPortal>", m_PVSPortalsArray);
}

void SceneSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord,
                          "SceneSettings", int32_t(sizeof(SceneSettings)), &ProduceObjectOfClass<SceneSettings>,
                          false);
}

// Dereferences the slot unchecked, so call it only when a scene settings object is known to exist;
// otherwise use the pointer form and test for null.
SceneSettings& GetSceneSettings()
{
    return *GetSceneSettingsPtr();
}

SceneSettings* GetSceneSettingsPtr()
{
    return static_cast<SceneSettings*>(GetManagerPtrFromContext(ManagerContext::kSceneSettings));
}
} // namespace Nuvra
