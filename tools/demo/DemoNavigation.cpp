/*
 * Sends an agent across the ground and reports when it has come to rest. StartDemoNavigation
 * builds a walker that carries the agent, with a shrunken copy of the scene's "Cube" as its child
 * for display, and gives it the destination. From then on the reporter reads the agent's record in
 * the navigation manager's crowd each frame. The destination constant is shared by both, so the
 * arrival test follows it when it is moved.
 */
#include "tools/demo/DemoNavigation.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cmath>
#include <cstdio>

const char* const kDemoArrivalReporterClassName = "ArrivalReporter";

namespace
{
// The straight line between these points runs through the hole around the origin, so the agent has
// to go round it. By way of the corners (-1, 1) and (1, 1) that is about 6.5 units instead of 6,
// some 3.2 seconds at speed 2.
const Vector3f kStart(-3.0f, 0.0f, 0.0f);
const Vector3f kDestination(3.0f, 0.0f, 0.0f);

Nuvra::NavMeshAgent* NativeAgent(NuvraEngine::GameObject* holder)
{
    auto* native = holder != nullptr ? static_cast<Nuvra::GameObject*>(holder->GetCachedPtr()) : nullptr;
    return native != nullptr ? native->QueryComponent<Nuvra::NavMeshAgent>() : nullptr;
}
} // namespace

namespace Demo
{
void ArrivalReporter::Update()
{
    if (m_Reported)
        return;
    // Counts the frames spent waiting for a crowd slot as well as those spent walking.
    ++m_Frames;
    const Nuvra::NavMeshAgent* agent = NativeAgent(get_gameObject());
    const Nuvra::NavigationManager* manager = Nuvra::GetNavigationManager();
    // A negative slot means the agent is not in the crowd, and then there is no record to read.
    if (agent == nullptr || agent->GetCrowdSlot() < 0 || manager == nullptr || manager->GetCrowd() == nullptr)
        return;
    const NavCrowdAgent& record = manager->GetCrowd()->GetAgent(agent->GetCrowdSlot());
    const float dx = record.position.x - kDestination.x, dz = record.position.z - kDestination.z;
    // The limit is on the squared distance, so it means 0.01 units: 0.005 off passes, 0.02 off
    // does not. Height is ignored. The velocity must be exactly zero, so an agent still moving
    // over the spot has not arrived.
    if (dx * dx + dz * dz > 1e-4f || record.velocity.x != 0.0f || record.velocity.z != 0.0f)
        return;
    m_Reported = true;
    char line[128];
    std::snprintf(line, sizeof(line), "Demo navigation: agent arrived at (%.2f, %.2f, %.2f) after %d frames",
                  record.position.x, record.position.y, record.position.z, m_Frames);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void ArrivalReporter::RegisterClass(Runtime::ClassBuilder<ArrivalReporter>& builder)
{
    builder.Method<&ArrivalReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoNavigationScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoArrivalReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::ArrivalReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                 kDemoArrivalReporterClassName);
}

bool StartDemoNavigation(std::string& error)
{
    using NuvraEngine::GameObject;
    using NuvraEngine::Vector3;
    GameObject* cube = GameObject::Find(System::String::NewUtf8("Cube"));
    if (cube == nullptr)
    {
        error = "the scene has no Cube for the navigation demo";
        return false;
    }
    auto* walker = Runtime::New<GameObject>(System::String::NewUtf8("Demo Walker"));
    auto* shown = NuvraEngine::Object::Instantiate(cube);
    if (walker == nullptr || shown == nullptr || walker->GetCachedPtr() == nullptr)
    {
        error = "cannot make the navigation demo's walker";
        return false;
    }
    // Placed before the agent component is added, so that the agent starts from this point of the
    // mesh.
    walker->get_transform()->set_position(Vector3{kStart.x, kStart.y, kStart.z});
    // False keeps the local values instead of the world ones; the three lines after it replace
    // them, so the scene cube's own placement does not carry over.
    shown->get_transform()->SetParent(walker->get_transform(), false);
    // Half the scaled height of a one-unit cube, so its underside sits at the walker's origin on
    // the ground.
    shown->get_transform()->set_localPosition(Vector3{0, 0.2f, 0});
    shown->get_transform()->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    shown->get_transform()->set_localScale(Vector3{0.4f, 0.4f, 0.4f});

    auto& native = *static_cast<Nuvra::GameObject*>(walker->GetCachedPtr());
    auto* agent = static_cast<Nuvra::NavMeshAgent*>(
        AddComponentWithClassID(native, Nuvra::NavMeshAgent::kClassID, nullptr, nullptr, nullptr));
    if (agent == nullptr)
    {
        error = "cannot give the navigation demo's walker its agent";
        return false;
    }
    agent->m_Radius = 0.25f;
    agent->m_Height = 0.5f;
    agent->m_Speed = 2.0f;
    // The fields above are written directly, so this call is what puts them into effect.
    agent->ApplyParameters();
    if (!agent->SetDestination(kDestination) || walker->AddComponent<Demo::ArrivalReporter>() == nullptr)
    {
        error = "the navigation demo's walker found no navigation mesh";
        return false;
    }
    return true;
}
