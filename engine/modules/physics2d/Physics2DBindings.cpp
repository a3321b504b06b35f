// The internal calls of the scripting API's 2D physics: the casts and overlaps of
// NuvraEngine.Physics2D and Collider2D.attachedRigidbody. Vectors arrive by reference; hits go
// back with their colliders as script objects. The camera's 2D ray test answers here too.
#include "engine/modules/physics2d/Physics2DBindings.h"

#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/Physics2DQueries.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/core/Geometry/Ray.h"
#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "platform/runtime/System/Array.h"

#include <vector>

namespace
{
using ScriptHit = NuvraEngine::RaycastHit2D;

// A null reference becomes (0, 0) instead of raising, so a cast with a null origin starts at the
// world origin and a null direction has zero length.
Vector2f ToVector(const NuvraEngine::Vector2* v)
{
    return v != nullptr ? Vector2f(v->x, v->y) : Vector2f(0, 0);
}

// The cast of the wrapper is unchecked, so only colliders may be passed in.
NuvraEngine::Collider2D* ScriptCollider(Nuvra::Object* collider)
{
    return reinterpret_cast<NuvraEngine::Collider2D*>(Scripting::WrapperForObject(collider));
}

void ToScriptHit(const Physics2DHit& hit, ScriptHit& out)
{
    out.m_Centroid = NuvraEngine::Vector2{hit.centroid.x, hit.centroid.y};
    out.m_Point = NuvraEngine::Vector2{hit.point.x, hit.point.y};
    out.m_Normal = NuvraEngine::Vector2{hit.normal.x, hit.normal.y};
    out.m_Distance = hit.distance;
    out.m_Fraction = hit.fraction;
    out.m_Collider = ScriptCollider(hit.collider);
}

// Read anew for each cast, so a changed setting applies to the next one. Without a settings object
// the answer is true, as if m_QueriesStartInColliders were set.
bool SettingsStartInside()
{
    const Physics2DSettings* settings = GetPhysics2DSettings();
    return settings == nullptr || settings->m_QueriesStartInColliders;
}

// Asks for one hit at most. On a miss `hit` is not written and nothing is returned, so the caller
// must initialise the struct to be able to tell a miss from a hit.
void Linecast(NuvraEngine::Vector2* start, NuvraEngine::Vector2* end, int32_t layerMask, float minDepth,
              float maxDepth, ScriptHit* hit)
{
    Physics2DHit found;
    if (Linecast2D(ToVector(start), ToVector(end), layerMask, SettingsStartInside(), &found, 1, minDepth, maxDepth) > 0 &&
        hit != nullptr)
        ToScriptHit(found, *hit);
}

// Reports like `Linecast`: room for one hit, and `hit` is written only when the count is above 0.
// The direction is passed on without being normalised here.
void Raycast(NuvraEngine::Vector2* origin, NuvraEngine::Vector2* direction, float distance, int32_t layerMask,
             float minDepth, float maxDepth, ScriptHit* hit)
{
    Physics2DHit found;
    if (Raycast2D(ToVector(origin), ToVector(direction), layerMask, SettingsStartInside(), &found, 1, distance,
                  minDepth, maxDepth) > 0 &&
        hit != nullptr)
        ToScriptHit(found, *hit);
}

// No hits give an array of length 0, not null. The hits are gathered in a vector first because the
// script array needs its length when it is created.
System::ArrayOf<ScriptHit>* RaycastAll(NuvraEngine::Vector2* origin, NuvraEngine::Vector2* direction, float distance,
                                       int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<Physics2DHit> found;
    RaycastAll2D(ToVector(origin), ToVector(direction), layerMask, SettingsStartInside(), found, distance, minDepth,
                 maxDepth);
    auto* array = System::ArrayOf<ScriptHit>::New(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        ToScriptHit(found[i], array->At(int32_t(i)));
    return array;
}

// Unlike the line and ray casts, this passes no start-inside flag, so m_QueriesStartInColliders is
// not consulted here.
void CircleCast(NuvraEngine::Vector2* origin, float radius, NuvraEngine::Vector2* direction, float distance,
                int32_t layerMask, float minDepth, float maxDepth, ScriptHit* hit)
{
    Physics2DHit found;
    if (CircleCast2D(ToVector(origin), ToVector(direction), layerMask, &found, 1, radius, distance, minDepth,
                     maxDepth) > 0 &&
        hit != nullptr)
        ToScriptHit(found, *hit);
}

NuvraEngine::Collider2D* OverlapPoint(NuvraEngine::Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    return ScriptCollider(OverlapPoint2D(ToVector(point), layerMask, minDepth, maxDepth));
}

NuvraEngine::Collider2D* OverlapCircle(NuvraEngine::Vector2* point, float radius, int32_t layerMask, float minDepth,
                                       float maxDepth)
{
    return ScriptCollider(OverlapCircle2D(ToVector(point), layerMask, radius, minDepth, maxDepth));
}

// A null script object and one whose cached native pointer is null are treated alike: both raise.
// The code after the check relies on that call not returning, as it goes on to use `native`.
NuvraEngine::Rigidbody2D* AttachedRigidbody(NuvraEngine::Collider2D* self)
{
    Nuvra::Object* native = self != nullptr ? static_cast<Nuvra::Object*>(self->GetCachedPtr()) : nullptr;
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    // The cached pointer is taken as an Object and cast down through Component; static_cast checks
    // nothing at run time, so the script object must really be a collider.
    return reinterpret_cast<NuvraEngine::Rigidbody2D*>(
        Scripting::WrapperForObject(static_cast<Collider2D*>(static_cast<Nuvra::Component*>(native))->GetAttachedRigidbody()));
}
// The game object under the camera's ray in the 2D world, or null. The mask is the camera's
// culling mask and event mask, never layer 2 (the given mask is not consulted); a distance
// under float epsilon or a direction of length 1e-5 or less casts nothing.
NuvraEngine::GameObject* CameraRaycastTry2D(NuvraEngine::Camera* self, NuvraEngine::Ray* ray, float distance,
                                            int32_t /*layerMask*/)
{
    // Checked before anything else, so a null camera raises even when there is no 2D physics or
    // the ray is null.
    Nuvra::Object* native = self != nullptr ? static_cast<Nuvra::Object*>(self->GetCachedPtr()) : nullptr;
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    IPhysics2D* physics = GetIPhysics2D();
    // The negated comparison refuses NaN too, which a plain `distance < 1.1920929e-7f` would let
    // through.
    if (physics == nullptr || ray == nullptr || !(distance >= 1.1920929e-7f))
        return nullptr;
    const Vector3f direction(ray->direction.x, ray->direction.y, ray->direction.z);
    const float length = Magnitude(direction);
    // Keeps the division below from running with a zero length; a NaN length fails the comparison
    // and returns here as well.
    if (!(length > 1e-5f))
        return nullptr;
    const auto& camera = *static_cast<Nuvra::Camera*>(static_cast<Nuvra::Component*>(native));
    // A layer must be in both masks: culling 0b0111 and event 0b0110 share layers 1 and 2, and
    // clearing bit 2 leaves 0b0010, layer 1 alone.
    const int32_t mask = int32_t(camera.GetCullingMask() & camera.GetEventMask() & ~(1u << 2));
    const Ray cast(Vector3f(ray->origin.x, ray->origin.y, ray->origin.z), direction / length);
    Physics2DHit hit;
    if (!physics->RaycastRay3D(cast, mask, hit, distance))
        return nullptr;
    return reinterpret_cast<NuvraEngine::GameObject*>(Scripting::WrapperForObject(physics->GetHitGameObject(hit)));
}
} // namespace

// The casts to `const void*` drop the signatures, so the compiler cannot notice when a function
// here and its script declaration differ; change both together. The names are what ties each
// function to its script method, so renaming either side means editing this table.
void RegisterPhysics2DInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry entries[] = {
        {"NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Linecast", reinterpret_cast<const void*>(&Linecast)},
        {"NuvraEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", reinterpret_cast<const void*>(&Raycast)},
        {"NuvraEngine.Physics2D::INTERNAL_CALL_RaycastAll", reinterpret_cast<const void*>(&RaycastAll)},
        {"NuvraEngine.Physics2D::INTERNAL_CALL_Internal_CircleCast", reinterpret_cast<const void*>(&CircleCast)},
        {"NuvraEngine.Physics2D::INTERNAL_CALL_OverlapPoint", reinterpret_cast<const void*>(&OverlapPoint)},
        {"NuvraEngine.Physics2D::INTERNAL_CALL_OverlapCircle", reinterpret_cast<const void*>(&OverlapCircle)},
        {"NuvraEngine.Collider2D::get_attachedRigidbody", reinterpret_cast<const void*>(&AttachedRigidbody)},
        {"NuvraEngine.Camera::INTERNAL_CALL_RaycastTry2D", reinterpret_cast<const void*>(&CameraRaycastTry2D)},
    };
    for (const Entry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}
