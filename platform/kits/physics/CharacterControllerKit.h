// The kit's character controller: a kinematic capsule (upright, on a dynamic kinematic actor of
// its own) moved by sweeps through the scene. A move lifts the capsule by the step offset,
// slides it sideways along what it touches (up to four slides), then drops it by the lift and any
// downward motion; it keeps `contactOffset` away from surfaces, refuses to climb surfaces steeper
// than the slope limit (those act as walls, and a step that would land on one is undone) and
// reports every touch to the hit callback. Collision flags: 1 sides, 2 above, 4 below.
//
// Controllers belong to their scene's controller manager; main thread only.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

namespace physkit
{
class Controller;

struct ControllerShapeHit
{
    Controller* controller = nullptr;
    Shape* shape = nullptr;
    // The controller whose capsule `shape` is, for a touch of another controller.
    Controller* other = nullptr;
    Vec3 worldPosition;
    Vec3 worldNormal;
    Vec3 direction;
    float length = 0;
};

class ControllerHitReport
{
public:
    virtual ~ControllerHitReport() = default;
    virtual void OnShapeHit(const ControllerShapeHit& hit) = 0;
    // A touch of another controller's capsule (`hit.other`).
    virtual void OnControllerHit(const ControllerShapeHit& hit) = 0;
};

// Whether two controllers collide; asked in place of the move's query filter whenever a moving
// controller meets another controller's capsule. Without one, controllers always collide.
class ControllerFilterCallback
{
public:
    virtual ~ControllerFilterCallback() = default;
    virtual bool Filter(const Controller& a, const Controller& b) = 0;
};

enum ControllerFlag : uint32_t
{
    kControllerSides = 1,
    kControllerAbove = 2,
    kControllerBelow = 4,
};

struct CapsuleControllerDesc
{
    Vec3 position;
    // The cosine of the steepest walkable slope (0: every slope up to vertical).
    float slopeLimit = 0.707f;
    float contactOffset = 0.08f;
    float stepOffset = 0.3f;
    float radius = 0.5f;
    // The distance between the two sphere centres.
    float height = 1;
    Material* material = nullptr;
    ControllerHitReport* reportCallback = nullptr;
    void* userData = nullptr;
};

class Controller
{
public:
    Controller(Scene& scene, const CapsuleControllerDesc& desc);
    ~Controller();

    // Moves by `displacement` (parts shorter than `minDistance` are dropped); returns the flags.
    // Other controllers' capsules are tested with `controllerFilter` instead of `filter`.
    uint32_t Move(const Vec3& displacement, float minDistance, float elapsed, const QueryFilter& filter,
                  ControllerFilterCallback* controllerFilter = nullptr);
    // The controller whose capsule the actor carries; null for any other actor.
    static Controller* FromActor(const Actor* actor);
    Vec3 GetPosition() const { return m_Position; }
    void SetPosition(const Vec3& position);
    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    Actor* GetActor() const { return m_Actor; }
    Shape* GetShape() const { return m_Shape; }
    void InvalidateCache() {}
    // The scene released the actor: the controller lets go of it.
    void ForgetActor();

    void* userData = nullptr;

private:
    Geometry CapsuleGeometry() const;
    // One sweep of the capsule from `from` along `direction` for `length`; false when clear.
    bool Sweep(const Vec3& from, const Vec3& direction, float length, const QueryFilter& filter, QueryHit& hit) const;
    // Moves `position` along `motion`, sliding up to four times; answers the touched normals' flags.
    uint32_t Slide(Vec3& position, Vec3 motion, const QueryFilter& filter, float minDistance, bool wallsOnly,
                   Vec3* groundNormal);
    void Report(const QueryHit& hit, const Vec3& direction, float length);
    void Place();

    Scene& m_Scene;
    Actor* m_Actor = nullptr;
    Shape* m_Shape = nullptr;
    Vec3 m_Position;
    float m_SlopeLimit;
    float m_ContactOffset;
    float m_StepOffset;
    float m_Radius;
    float m_Height;
    ControllerHitReport* m_Report;
    // The filter of the move in progress.
    ControllerFilterCallback* m_ControllerFilter = nullptr;
};
} // namespace physkit
