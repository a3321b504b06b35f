// NuvraEngine.EventSystems.PhysicsRaycaster: casts the pointer's ray from a camera into the 3D
// physics scene and reports the colliders it passes, nearest first, as hits for the event
// system, so that physics objects receive the same pointer events as UI elements. The camera is
// the one on the raycaster's own object (fetched on first use and again once it was destroyed),
// else the main camera; only layers both the camera draws and the event mask "m_EventMask" allows
// are hit. Main thread, called from the event system's raycast.
#pragma once

#include "engine/ui/events/BaseRaycaster.h"

#include <cstdint>

namespace NuvraEngine
{
struct Ray;
}

namespace NuvraEngine::UI
{
class PhysicsRaycaster : public BaseRaycaster
{
public:
    // The event mask of every layer, and the final mask without an event camera.
    static constexpr int32_t kNoEventMaskSet = -1;

    Camera* get_eventCamera() override;
    // The event camera's depth without its fraction; 16777215 without a camera.
    virtual int32_t get_depth();
    int32_t get_eventMask() const { return m_EventMask; }
    void set_eventMask(int32_t value) { m_EventMask = value; }
    // The event camera's culling mask and the event mask; kNoEventMaskSet without a camera.
    virtual int32_t get_finalEventMask();

    void Raycast(PointerEventData* eventData, System::Collections::Generic::List<RaycastResult>* resultAppendList) override;

    static void RegisterClass(Runtime::ClassBuilder<PhysicsRaycaster>& builder);

protected:
    // The event camera, the ray through the pointer's screen point and the camera's depth range
    // (far minus near); false without an event camera.
    bool PointerRay(PointerEventData* eventData, Camera*& camera, Ray& ray, float& length);

private:
    Camera* m_EventCamera = nullptr;
    int32_t m_EventMask = kNoEventMaskSet;
};
} // namespace NuvraEngine::UI
