// NuvraEngine.EventSystems.Physics2DRaycaster: the physics raycaster of the 2D physics world. It
// casts the pointer's ray in the plane, keeps the physics query's order and gives each hit the
// sorting layer and order of the hit object's sprite renderer (0 without one), so that the event
// system orders sprites as they are drawn; the distance is measured from the camera to the hit
// body. Main thread.
#pragma once

#include "engine/ui/events/PhysicsRaycaster.h"

namespace NuvraEngine::UI
{
class Physics2DRaycaster : public PhysicsRaycaster
{
public:
    void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) override;

    static void RegisterClass(Runtime::ClassBuilder<Physics2DRaycaster>&) {}
};
} // namespace NuvraEngine::UI
