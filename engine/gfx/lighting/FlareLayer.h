// `FlareLayer` (class 124 "FlareLayer", base Behaviour, no fields): on a camera's game object it
// makes the camera draw lens flares after its render loop. While it is added to managers the
// flare manager keeps a brightness array for the object's `Camera` (the component of class 20
// exactly; none without one). Main thread only.
#pragma once

#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

namespace Nuvra
{
class Camera;
}

class FlareLayer : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 124;

    FlareLayer(MemLabel label, ObjectCreationMode mode);
    ~FlareLayer() override;

    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override;
    void RemoveFromManager() override;

    static void RegisterClassRecord();
    // The camera step that draws flares: installed into the camera render pipeline.
    static void RenderFlaresIfLayered(Nuvra::Camera& camera);
};
