// Shared steps of the terrain harnesses: the culling camera drawing into a small surface, the
// draw of what the terrains queued on it (null device), and the destruction of what an input made.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Opens the bytes as a serialized file held in memory and reads every record of the given classes
// into a new object (its instance ID appended to `made`), handed to `take` with its class.
template <class Take>
void ReadFuzzRecords(const uint8_t* data, size_t size, std::initializer_list<int32_t> classes,
                     std::vector<int32_t>& made, Take take)
{
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (std::find(classes.begin(), classes.end(), entry.classID) == classes.end())
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            made.push_back(object->GetInstanceID());
            take(entry.classID, object);
        }
    file->Release();
}

// Each terrain component woken on a game object of its own, drawing `data`.
inline void AttachFuzzTerrains(const std::vector<Nuvra::Terrain*>& terrains, Nuvra::TerrainData* data,
                               std::vector<int32_t>& made)
{
    for (Nuvra::Terrain* terrain : terrains)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz Terrain", true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        made.push_back(go->GetInstanceID());
        terrain->SetTerrainData(data != nullptr ? data->GetInstanceID() : 0);
        go->AddComponentInternal(*terrain);
    }
}

// A camera at `position` drawing into a 64 x 64 surface.
inline Nuvra::Camera* MakeTerrainFuzzCamera(const Vector3f& position, RenderSurfaceBase& color,
                                            RenderSurfaceBase& depth)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Fuzz Camera", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    go->GetTransform().SetPosition(position);
    auto* camera =
        static_cast<Nuvra::Camera*>(AddComponentWithClassID(*go, Nuvra::Camera::kClassID, nullptr, nullptr, nullptr));
    color.width = color.height = 64;
    RenderSurfaceBase* colors = &color;
    camera->SetTargetBuffers(nullptr, 1, &colors, &depth, nullptr);
    return camera;
}

// The terrains culled for the camera, then everything they queued drawn and cleared.
inline void CullAndDrawTerrains(Nuvra::Camera& camera)
{
    Nuvra::GetTerrainManager()->CullAllTerrains(camera, ~0u);
    IntermediateRenderers& queued = camera.GetIntermediateRenderers();
    ChannelMap channels;
    channels.Bind(0, 0);
    channels.Bind(1, 1);
    channels.Bind(3, 2);
    for (int i = 0; i < queued.GetCount(); ++i)
        if (BaseRenderer* renderer = queued.GetSceneNodes()[i].renderer)
            renderer->Render(0, channels);
    queued.Clear(0);
}

// Destroys the objects an input made, last first; components go with their game objects.
inline void DestroyFuzzObjects(const std::vector<int32_t>& made)
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
        {
            auto* component = dynamic_cast<Nuvra::Component*>(object);
            if (component != nullptr && component->GetGameObjectPtr() != nullptr)
                continue; // destroyed with its game object
            DestroyObjectHighLevel(object, true);
        }
}
