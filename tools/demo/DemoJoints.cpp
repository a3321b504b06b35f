/*
 * Builds a hinged cube at run time and reports how far it has swung. StartDemoJoints borrows the
 * mesh and material of the scene's "Falling Cube", so that object must exist before it runs. It
 * works on the native game object behind the script one, adding components in the order they
 * depend on each other, and attaches the reporter last. The reporter then finds the hinge through
 * its own game object, with no state shared between the two.
 */
#include "tools/demo/DemoJoints.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cmath>
#include <cstdio>

const char* const kDemoHingeReporterClassName = "HingeReporter";

namespace Demo
{
void HingeReporter::FixedUpdate()
{
    // Steps 1 to 59 return here and the 60th goes on. Once the line is logged the first test ends
    // the call, so the counter stops too.
    if (m_Reported || ++m_Steps < 60)
        return;
    auto* native = static_cast<Nuvra::GameObject*>(get_gameObject()->GetCachedPtr());
    const auto* hinge = native != nullptr ? native->QueryComponent<HingeJoint>() : nullptr;
    // Without a hinge nothing is marked as reported, so the next fixed step looks again.
    if (hinge == nullptr)
        return;
    m_Reported = true;
    char line[96];
    std::snprintf(line, sizeof(line), "Demo joints: hinge angle %.1f", hinge->GetAngle());
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void HingeReporter::RegisterClass(Runtime::ClassBuilder<HingeReporter>& builder)
{
    builder.Method<&HingeReporter::FixedUpdate>("FixedUpdate");
}
} // namespace Demo

void RegisterDemoJointScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoHingeReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::HingeReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                               kDemoHingeReporterClassName);
}

bool StartDemoJoints(std::string& error)
{
    NuvraEngine::GameObject* falling = NuvraEngine::GameObject::Find(System::String::NewUtf8("Falling Cube"));
    auto* fallingNative = falling != nullptr ? static_cast<Nuvra::GameObject*>(falling->GetCachedPtr()) : nullptr;
    // A missing object or component turns into null along this chain, so the one check below
    // covers each link.
    const MeshFilter* shape = fallingNative != nullptr ? fallingNative->QueryComponent<MeshFilter>() : nullptr;
    const MeshRenderer* look = fallingNative != nullptr ? fallingNative->QueryComponent<MeshRenderer>() : nullptr;
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Hinge"));
    auto* native = holder != nullptr ? static_cast<Nuvra::GameObject*>(holder->GetCachedPtr()) : nullptr;
    if (shape == nullptr || look == nullptr || native == nullptr)
    {
        error = "cannot make the joints demo's hinged cube";
        return false;
    }
    // The pivot at (-1.6, 3.3, 2.5), behind the falling cube; the cube hangs 1.2 below it, swung 40° about z.
    const float swing = 40 * 3.1415927f / 180;
    const Vector3f pivot(-1.6f, 3.3f, 2.5f);
    // With 40° the offset is (0.77, -0.92, 0), which puts the centre near (-0.83, 2.38, 2.5). The
    // quaternion turns by the same angle about z, from half angles: (0, 0, 0.34, 0.94).
    native->GetTransform().SetPositionAndRotation(
        pivot + Vector3f(1.2f * std::sin(swing), -1.2f * std::cos(swing), 0),
        Quaternionf(0, 0, std::sin(swing / 2), std::cos(swing / 2)));
    auto* filter = static_cast<MeshFilter*>(AddComponentByName(*native, "MeshFilter", nullptr));
    auto* renderer = static_cast<MeshRenderer*>(AddComponentByName(*native, "MeshRenderer", nullptr));
    if (filter == nullptr || renderer == nullptr || AddComponentByName(*native, "BoxCollider", nullptr) == nullptr ||
        AddComponentByName(*native, "Rigidbody", nullptr) == nullptr)
    {
        error = "cannot make the joints demo's hinged cube";
        return false;
    }
    filter->SetSharedMesh(shape->GetSharedMeshID());
    // The slot has to exist before material 0 is put into it.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(look->GetMaterial(0), 0);
    // A joint acts on a rigid body, so it is added after the Rigidbody.
    auto* hinge = static_cast<HingeJoint*>(AddComponentByName(*native, "HingeJoint", nullptr));
    if (hinge == nullptr || holder->AddComponent<Demo::HingeReporter>() == nullptr)
    {
        error = "cannot make the joints demo's hinge";
        return false;
    }
    // Axis and anchor are in the cube's own space. The cube is turned about z alone, so its z axis
    // is still the world's.
    hinge->SetAxis(Vector3f(0, 0, 1));
    // Turned by the starting 40°, this point lies (-0.77, 0.92, 0) from the centre, which is
    // exactly the pivot. Changing the 1.2 here means changing it in the position above.
    hinge->SetAnchor(Vector3f(0, 1.2f, 0));
    // Comes after the setters, so that the joint is built with this axis and anchor.
    hinge->Create();
    return true;
}
