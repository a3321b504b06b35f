// `Nuvra::SceneSettings` (class 29 "SceneSettings", base LevelGameManager): the per-scene manager
// that carries the scene's baked occlusion data and the two tables that map the data's object and
// portal numbers to renderers and occlusion portals (entry k of `m_PVSObjectsArray` is the renderer
// of occlusion object k; entry k of `m_PVSPortalsArray` is portal number (objects size) + k).
//
// A stored occlusion blob ("m_PVSData") is read whole, within the bytes the stream holds, and
// handed to the occlusion module (`UmbraModule::LoadOcclusionData`); the bytes are not kept. A
// blob that does not load (empty, not parsing, of a retired format, or no module) leaves the
// scene without occlusion data, culled by the frustum alone. Writing copies the loaded data's
// bytes back out (empty without data). A safe read of data without "m_PVSData" keeps the data
// already loaded. The loaded scene's instance sits in manager-context slot 21
// (`GetSceneSettings`). Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/LevelGameManager.h"

#include <cstdint>

class Transfer;
namespace Occlusion
{
struct Data;
}

namespace Nuvra
{
class SceneSettings : public LevelGameManager
{
public:
    static constexpr int32_t kClassID = 29;

    SceneSettings(MemLabel label, ObjectCreationMode mode);
    // A renderer scene using this object's data is told to rebuild; the data is unloaded.
    ~SceneSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    // Tells the renderer scene that its occlusion state is out of date.
    void OnAfterLoad(int mode) override;
    // "m_PVSData" ("vector" of "UInt8", aligned after its bytes), "m_PVSObjectsArray" ("vector" of
    // "PPtr<Renderer>"), "m_PVSPortalsArray" ("vector" of "PPtr<OcclusionPortal>"); a remap visits
    // every renderer, then every portal.
    void TransferFields(Transfer& transfer) override;

    bool HasOcclusionData() const { return m_OcclusionData != nullptr; }
    const Occlusion::Data* GetOcclusionData() const { return m_OcclusionData; }
    // Unloads the current data, then loads the blob (null when it does not load).
    void SetOcclusionBlob(const uint8_t* bytes, size_t byteCount);
    // Instance IDs of Renderer objects, by occlusion object number.
    DynamicArray<int32_t>& GetPVSObjectsArray() { return m_PVSObjectsArray; }
    const DynamicArray<int32_t>& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    // Instance IDs of OcclusionPortal objects, by portal number minus the objects' count.
    DynamicArray<int32_t>& GetPVSPortalsArray() { return m_PVSPortalsArray; }
    const DynamicArray<int32_t>& GetPVSPortalsArray() const { return m_PVSPortalsArray; }

    // Registers LevelGameManager first when needed.
    static void RegisterClassRecord();

private:
    void UnloadOcclusionData();

    Occlusion::Data* m_OcclusionData;
    DynamicArray<int32_t> m_PVSObjectsArray;
    DynamicArray<int32_t> m_PVSPortalsArray;
};

// The SceneSettings of manager slot 21; `GetSceneSettingsPtr` is null while no scene has one.
SceneSettings& GetSceneSettings();
SceneSettings* GetSceneSettingsPtr();
} // namespace Nuvra
