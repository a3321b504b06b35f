// One line per class of the 2D physics module; `InitializeClassRegistry` registers them in
// ascending class-ID order.
#include "engine/modules/physics2d/Physics2DClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/physics2d/AreaEffector2D.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/ConstantForce2D.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/DistanceJoint2D.h"
#include "engine/modules/physics2d/EdgeCollider2D.h"
#include "engine/modules/physics2d/Effector2D.h"
#include "engine/modules/physics2d/HingeJoint2D.h"
#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/Physics2DBindings.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/PhysicsMaterial2D.h"
#include "engine/modules/physics2d/PlatformEffector2D.h"
#include "engine/modules/physics2d/PolygonCollider2D.h"
#include "engine/modules/physics2d/Rigidbody2D.h"
#include "engine/modules/physics2d/SliderJoint2D.h"
#include "engine/modules/physics2d/WheelJoint2D.h"

// Each line hands over a class ID, the function that registers the class record and up to three
// optional hooks, where null means the class has nothing to run at that point. The fourth argument
// is null throughout. A new class of the module needs its own line here, and a class that gains an
// `InitializeClass` needs its null replaced, or the hook is not passed on.
void RegisterPhysics2DClasses()
{
    // The one class here with a cleanup hook. Its two hooks bracket the life of the module record,
    // so the Box2D world and the contact listener come and go with this line.
    RegisterClassCallback(Physics2DSettings::kClassID, &Physics2DSettings::RegisterClassRecord,
                          &Physics2DSettings::InitializeClass, nullptr, &Physics2DSettings::CleanupClass);
    RegisterClassCallback(Rigidbody2D::kClassID, &Rigidbody2D::RegisterClassRecord, &Rigidbody2D::InitializeClass,
                          nullptr, nullptr);
    RegisterClassCallback(Collider2D::kClassID, &Collider2D::RegisterClassRecord, &Collider2D::InitializeClass, nullptr,
                          nullptr);
    RegisterClassCallback(CircleCollider2D::kClassID, &CircleCollider2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Of the concrete collider shapes this one alone passes an `InitializeClass`; circle, box and
    // edge pass null.
    RegisterClassCallback(PolygonCollider2D::kClassID, &PolygonCollider2D::RegisterClassRecord,
                          &PolygonCollider2D::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(BoxCollider2D::kClassID, &BoxCollider2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(PhysicsMaterial2D::kClassID, &PhysicsMaterial2D::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(EdgeCollider2D::kClassID, &EdgeCollider2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Comes before `Joint2D`, which does no harm: the registry goes by class ID, so the order of
    // these lines carries no meaning.
    RegisterClassCallback(AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The joint family's single `InitializeClass`; the anchored, spring, distance, hinge, slider
    // and wheel lines pass null.
    RegisterClassCallback(Joint2D::kClassID, &Joint2D::RegisterClassRecord, &Joint2D::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(SpringJoint2D::kClassID, &SpringJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(DistanceJoint2D::kClassID, &DistanceJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(HingeJoint2D::kClassID, &HingeJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SliderJoint2D::kClassID, &SliderJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(WheelJoint2D::kClassID, &WheelJoint2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(PhysicsUpdateBehaviour2D::kClassID, &PhysicsUpdateBehaviour2D::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(ConstantForce2D::kClassID, &ConstantForce2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Effector2D::kClassID, &Effector2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Among the effectors, this class and `PlatformEffector2D` bring an `InitializeClass`; the
    // base, point and surface effectors do not.
    RegisterClassCallback(AreaEffector2D::kClassID, &AreaEffector2D::RegisterClassRecord,
                          &AreaEffector2D::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(PointEffector2D::kClassID, &PointEffector2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(PlatformEffector2D::kClassID, &PlatformEffector2D::RegisterClassRecord,
                          &PlatformEffector2D::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(SurfaceEffector2D::kClassID, &SurfaceEffector2D::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    // A direct call, not a stored callback, so it runs before the class registry gets to the
    // classes above.
    RegisterPhysics2DInternalCalls();
}
