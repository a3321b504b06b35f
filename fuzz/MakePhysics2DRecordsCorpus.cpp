// Writes the seed corpus of fuzz_physics2d_records into the folder given as the only argument:
// builder-made files holding 2D settings, a material, every collider kind, a rigid body with
// constraints, every joint kind, a constant force and every effector kind, stored little-endian
// with type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/modules/physics2d/AreaEffector2D.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/ConstantForce2D.h"
#include "engine/modules/physics2d/DistanceJoint2D.h"
#include "engine/modules/physics2d/EdgeCollider2D.h"
#include "engine/modules/physics2d/HingeJoint2D.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/PhysicsMaterial2D.h"
#include "engine/modules/physics2d/PlatformEffector2D.h"
#include "engine/modules/physics2d/PolygonCollider2D.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/SliderJoint2D.h"
#include "engine/modules/physics2d/WheelJoint2D.h"

#include <cstdio>

namespace
{
template <class T>
T* Make()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterPhysics2DClasses();
    InitializeClassRegistry();

    auto* settings = Make<Physics2DSettings>();
    settings->m_Gravity = Vector2f(0.5f, -20);
    settings->m_VelocityIterations = 4;
    auto* material = Make<PhysicsMaterial2D>();
    material->SetBounciness(0.5f);
    auto* box = Make<BoxCollider2D>();
    auto* circle = Make<CircleCollider2D>();
    auto* edge = Make<EdgeCollider2D>();
    auto* polygon = Make<PolygonCollider2D>();
    polygon->GetPolygon().paths.push_back({{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}});
    auto* body = Make<Rigidbody2D>();
    auto* hinge = Make<HingeJoint2D>();
    hinge->m_UseLimits = true;
    auto* distance = Make<DistanceJoint2D>();
    distance->m_MaxDistanceOnly = true;
    auto* spring = Make<SpringJoint2D>();
    auto* slider = Make<SliderJoint2D>();
    auto* wheel = Make<WheelJoint2D>();
    auto* force = Make<ConstantForce2D>();
    force->m_Torque = 90;
    auto* area = Make<AreaEffector2D>();
    auto* point = Make<PointEffector2D>();
    point->m_ForceMode = 2;
    auto* platform = Make<PlatformEffector2D>();
    auto* surface = Make<SurfaceEffector2D>();
    return WriteRecordSeedFiles(argv[1], {settings, material, box, circle, edge, polygon, body, hinge, distance, spring,
                                          slider, wheel, force, area, point, platform, surface});
}
