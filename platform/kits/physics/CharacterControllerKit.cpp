#include "platform/kits/physics/CharacterControllerKit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace physkit
{
namespace
{
Vec3 Add(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Scale(const Vec3& v, float s)
{
    return Vec3{v.x * s, v.y * s, v.z * s};
}
float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const Vec3& v)
{
    return std::sqrt(Dot(v, v));
}
// A quarter turn about z: the kit's x-axis capsule stands upright.
constexpr Quat kUpright{0, 0, 0.70710677f, 0.70710677f};

// The controllers of the process by their actors (main thread only, as controllers are).
std::unordered_map<const Actor*, Controller*>& ControllersByActor()
{
    static std::unordered_map<const Actor*, Controller*> controllers;
    return controllers;
}

// Skips the controller's own shape; another controller's capsule goes to the controller filter,
// everything else to the caller's filter.
class OwnShapeFilter : public QueryFilterCallback
{
public:
    OwnShapeFilter(const Controller& self, const QueryFilter& outer, ControllerFilterCallback* controllers)
        : m_Self(self), m_Outer(outer), m_Controllers(controllers)
    {
    }
    int PreFilter(const FilterData& data, const Shape& shape, const Actor& actor) override
    {
        const Shape* own = m_Self.GetShape();
        if (&shape == own || (own != nullptr && &actor == own->GetActor()))
            return kHitNone;
        if ((shape.GetFlags() & kShapeTrigger) != 0)
            return kHitNone;
        if (const Controller* other = Controller::FromActor(&actor))
            return m_Controllers == nullptr || m_Controllers->Filter(m_Self, *other) ? kHitBlock : kHitNone;
        if ((m_Outer.flags & kQueryPreFilter) != 0 && m_Outer.callback != nullptr)
            return m_Outer.callback->PreFilter(data, shape, actor);
        return kHitBlock;
    }
    int PostFilter(const QueryHit&) override { return kHitBlock; }

private:
    const Controller& m_Self;
    const QueryFilter& m_Outer;
    ControllerFilterCallback* m_Controllers;
};
} // namespace

Controller* Controller::FromActor(const Actor* actor)
{
    auto& controllers = ControllersByActor();
    const auto found = controllers.find(actor);
    return found != controllers.end() ? found->second : nullptr;
}

void Controller::ForgetActor()
{
    ControllersByActor().erase(m_Actor);
    m_Actor = nullptr;
    m_Shape = nullptr;
}

Controller::Controller(Scene& scene, const CapsuleControllerDesc& desc)
    : m_Scene(scene), m_Position(desc.position), m_SlopeLimit(desc.slopeLimit), m_ContactOffset(desc.contactOffset),
      m_StepOffset(desc.stepOffset), m_Radius(desc.radius), m_Height(desc.height), m_Report(desc.reportCallback)
{
    userData = desc.userData;
    Pose pose;
    pose.p = m_Position;
    m_Actor = scene.CreateActor(ActorType::kDynamic, pose);
    if (m_Actor == nullptr)
        return;
    m_Actor->SetBodyFlags(kBodyKinematic);
    ControllersByActor()[m_Actor] = this;
    Material fallback;
    m_Shape = m_Actor->CreateShape(CapsuleGeometry(), desc.material != nullptr ? *desc.material : fallback,
                                   kShapeSimulation | kShapeSceneQuery);
    if (m_Shape != nullptr)
    {
        Pose local;
        local.q = kUpright;
        m_Shape->SetLocalPose(local);
        if (desc.material == nullptr)
            m_Shape->SetMaterial(nullptr);
    }
}

Controller::~Controller()
{
    if (m_Actor == nullptr)
        return;
    ControllersByActor().erase(m_Actor);
    m_Scene.ReleaseActor(m_Actor);
}

Geometry Controller::CapsuleGeometry() const
{
    Geometry g;
    g.type = GeometryType::kCapsule;
    g.radius = m_Radius;
    g.halfHeight = m_Height * 0.5f;
    return g;
}

void Controller::Place()
{
    if (m_Actor == nullptr)
        return;
    Pose pose;
    pose.p = m_Position;
    m_Actor->SetGlobalPose(pose, false);
}

void Controller::SetPosition(const Vec3& position)
{
    if (!CheckFinite(position, "Controller::SetPosition"))
        return;
    m_Position = position;
    Place();
}

void Controller::SetRadius(float radius)
{
    if (!CheckFinite(radius, "Controller::SetRadius") || radius <= 0)
        return;
    m_Radius = radius;
    if (m_Shape != nullptr)
        m_Shape->SetGeometry(CapsuleGeometry());
}

void Controller::SetHeight(float height)
{
    if (!CheckFinite(height, "Controller::SetHeight") || height < 0)
        return;
    m_Height = height;
    if (m_Shape != nullptr)
        m_Shape->SetGeometry(CapsuleGeometry());
}

bool Controller::Sweep(const Vec3& from, const Vec3& direction, float length, const QueryFilter& filter,
                       QueryHit& hit) const
{
    OwnShapeFilter own(*this, filter, m_ControllerFilter);
    QueryFilter query;
    query.data = filter.data;
    query.flags = kQueryStatic | kQueryDynamic | kQueryPreFilter;
    query.callback = &own;
    Pose pose;
    pose.p = from;
    pose.q = kUpright;
    if (!m_Scene.Sweep(CapsuleGeometry(), pose, direction, length + m_ContactOffset, query, hit))
        return false;
    if (Dot(hit.normal, direction) > 0)
        hit.normal = Scale(hit.normal, -1);
    return true;
}

void Controller::Report(const QueryHit& hit, const Vec3& direction, float length)
{
    if (m_Report == nullptr)
        return;
    ControllerShapeHit report;
    report.controller = this;
    report.shape = hit.shape;
    report.worldPosition = hit.position;
    report.worldNormal = hit.normal;
    report.direction = direction;
    report.length = length;
    report.other = hit.shape != nullptr ? FromActor(hit.shape->GetActor()) : nullptr;
    if (report.other != nullptr)
        m_Report->OnControllerHit(report);
    else
        m_Report->OnShapeHit(report);
}

uint32_t Controller::Slide(Vec3& position, Vec3 motion, const QueryFilter& filter, float minDistance, bool wallsOnly,
                           Vec3* groundNormal)
{
    uint32_t flags = 0;
    for (int iteration = 0; iteration < 4; ++iteration)
    {
        const float length = Length(motion);
        if (length <= std::max(minDistance, 1e-6f))
            break;
        const Vec3 direction = Scale(motion, 1 / length);
        QueryHit hit;
        if (!Sweep(position, direction, length, filter, hit))
        {
            position = Add(position, motion);
            break;
        }
        const float travel = std::clamp(hit.distance - m_ContactOffset, 0.0f, length);
        position = Add(position, Scale(direction, travel));
        Report(hit, direction, length);
        Vec3 normal = hit.normal;
        if (normal.y > 0.05f && normal.y >= m_SlopeLimit)
        {
            flags |= kControllerBelow;
            if (groundNormal != nullptr)
                *groundNormal = normal;
        }
        else if (normal.y < -0.05f)
            flags |= kControllerAbove;
        else
            flags |= kControllerSides;
        if (wallsOnly || (normal.y > 0 && normal.y < m_SlopeLimit))
        {
            // Surfaces too steep to walk on push back horizontally only.
            normal.y = 0;
            const float n = Length(normal);
            if (n < 1e-5f)
                break;
            normal = Scale(normal, 1 / n);
            if (normal.y == 0 && groundNormal != nullptr && hit.normal.y > 0.05f && hit.normal.y < m_SlopeLimit)
                flags |= kControllerSides;
        }
        Vec3 rest = Scale(direction, length - travel);
        rest = Add(rest, Scale(normal, -Dot(rest, normal)));
        motion = rest;
    }
    return flags;
}

uint32_t Controller::Move(const Vec3& displacement, float minDistance, float, const QueryFilter& filter,
                          ControllerFilterCallback* controllerFilter)
{
    if (m_Actor == nullptr || !CheckFinite(displacement, "Controller::Move"))
        return 0;
    m_ControllerFilter = controllerFilter;
    const Vec3 start = m_Position;
    const Vec3 lateral{displacement.x, 0, displacement.z};
    const bool movesSideways = Length(lateral) > 1e-6f;
    const float up = std::max(displacement.y, 0.0f);
    const float down = std::max(-displacement.y, 0.0f);

    auto attempt = [&](float lift, Vec3& position, Vec3& ground) {
        uint32_t flags = 0;
        // Up: the motion upward plus the step lift.
        if (up + lift > 0)
        {
            QueryHit hit;
            const Vec3 upDir{0, 1, 0};
            const float wanted = up + lift;
            float travel = wanted;
            if (Sweep(position, upDir, wanted, filter, hit))
            {
                travel = std::clamp(hit.distance - m_ContactOffset, 0.0f, wanted);
                Report(hit, upDir, wanted);
                flags |= kControllerAbove;
            }
            position.y += travel;
            lift = std::min(lift, travel);
        }
        // Sideways.
        flags |= Slide(position, lateral, filter, minDistance, false, nullptr);
        // Down: the lift and the motion downward.
        const float drop = lift + down;
        if (drop > 0)
        {
            QueryHit hit;
            const Vec3 downDir{0, -1, 0};
            if (Sweep(position, downDir, drop, filter, hit))
            {
                const float travel = std::clamp(hit.distance - m_ContactOffset, 0.0f, drop);
                position.y -= travel;
                Report(hit, downDir, drop);
                ground = hit.normal;
                if (hit.normal.y >= m_SlopeLimit || hit.normal.y > 0.999f)
                    flags |= kControllerBelow;
                else
                    flags |= kControllerSides;
            }
            else
                position.y -= drop;
        }
        return flags;
    };

    Vec3 position = start;
    Vec3 ground{0, 1, 0};
    uint32_t flags = attempt(movesSideways ? m_StepOffset : 0, position, ground);
    // A step that lands on a surface too steep to walk is undone: try again without it.
    if (movesSideways && position.y > start.y + 1e-3f && ground.y < m_SlopeLimit)
    {
        position = start;
        ground = Vec3{0, 1, 0};
        flags = attempt(0, position, ground);
        if (position.y > start.y + 1e-3f && ground.y < m_SlopeLimit)
        {
            position = Vec3{start.x, std::min(position.y, start.y), start.z};
            flags |= kControllerSides;
        }
    }
    m_Position = position;
    m_ControllerFilter = nullptr;
    Place();
    return flags;
}
} // namespace physkit
