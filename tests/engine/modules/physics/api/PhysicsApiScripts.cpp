/*
 * Turns physics messages into lines of text that a test can compare. Both message handlers of the
 * probe append to one static log, shared by all probe instances in the process, so a test clears
 * it before relying on its contents. RegisterPhysicsApiScripts adds the probe's class to the
 * runtime, and RegisterClass binds the handlers by name.
 */
#include "tests/engine/modules/physics/api/PhysicsApiScripts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace
{
std::string ObjectName(NuvraEngine::Component* component)
{
    // A component that converts to false is logged as "null", and get_gameObject is not called on
    // it.
    if (!NuvraEngine::Object::op_Implicit(component))
        return "null";
    return System::String::ToUtf8(Runtime::Ref<NuvraEngine::GameObject>(component->get_gameObject())->get_name());
}
} // namespace

std::vector<std::string>& CollisionProbe::Log()
{
    static std::vector<std::string> log;
    return log;
}

void CollisionProbe::OnCollisionEnter(NuvraEngine::Collision* collision)
{
    if (collision == nullptr)
    {
        Log().push_back("enter null");
        return;
    }
    System::ArrayOf<NuvraEngine::ContactPoint>* contacts = collision->get_contacts();
    // A null contact array is logged as -1, apart from an empty one at 0; either way the own
    // collider reads "none", as element 0 is read only for a count above 0.
    const int32_t count = contacts != nullptr ? contacts->GetLength() : -1;
    Log().push_back("enter " + ObjectName(collision->get_collider()) + " contacts " + std::to_string(count) + " this " +
                    (count > 0 ? ObjectName(contacts->Data()[0].get_thisCollider()) : std::string("none")));
}

void CollisionProbe::OnControllerColliderHit(NuvraEngine::ControllerColliderHit* hit)
{
    Log().push_back("hit " + (hit != nullptr ? ObjectName(hit->get_collider()) : std::string("null")));
}

void CollisionProbe::RegisterClass(Runtime::ClassBuilder<CollisionProbe>& builder)
{
    builder.Method<&CollisionProbe::OnCollisionEnter>("OnCollisionEnter");
    builder.Method<&CollisionProbe::OnControllerColliderHit>("OnControllerColliderHit");
}

void RegisterPhysicsApiScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("PhysicsApiTests.dll");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "CollisionProbe") == nullptr)
        Runtime::RegisterClass<CollisionProbe, NuvraEngine::MonoBehaviour>(tests, "Tests", "CollisionProbe");
}
