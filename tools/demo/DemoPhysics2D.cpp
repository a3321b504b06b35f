/*
 * Builds a small 2D physics scene from script objects at run time and reports when its box has
 * settled. The start hook copies the scene's cube twice under new parent objects, gives the
 * parents their 2D colliders and the box a rigid body and a reporter, then adds a second camera
 * that looks at them. The reporter times how long its position has stayed the same from frame to
 * frame. Its class is registered separately from the start hook.
 */
#include "tools/demo/DemoPhysics2D.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics2D.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cmath>
#include <cstdio>

const char* const kDemoRestReporterClassName = "RestReporter";

namespace
{
// Where the 2D corner of the demo lies: far to the side of the 3D scene.
constexpr float kCornerX = 100.0f;
constexpr float kPlatformY = 0.0f;
constexpr float kBoxDrop = 0.35f;
constexpr float kRestSeconds = 0.25f;

// A physics object at the position and scale, drawn by a copy of the scene's cube as its child
// (the colliders go on the parent, which has no renderer to fit them to).
NuvraEngine::GameObject* MakeShownObject(const char* name, NuvraEngine::GameObject* cube, NuvraEngine::Vector3 position,
                                         NuvraEngine::Vector3 scale)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    auto* shown = NuvraEngine::Object::Instantiate(cube);
    if (holder == nullptr || shown == nullptr)
        return nullptr;
    holder->get_transform()->set_position(position);
    holder->get_transform()->set_localScale(scale);
    // The copy brings the source cube's own local placement with it. Clearing position, rotation
    // and scale after parenting makes it coincide with the holder, so the holder's position and
    // scale alone decide what is drawn.
    shown->get_transform()->SetParent(holder->get_transform(), false);
    shown->get_transform()->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    shown->get_transform()->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    shown->get_transform()->set_localScale(NuvraEngine::Vector3{1, 1, 1});
    return holder;
}
} // namespace

namespace Demo
{
void RestReporter::Update()
{
    if (m_Reported)
        return;
    const NuvraEngine::Vector3 now = get_transform()->get_position();
    const float time = NuvraEngine::Time::get_time();
    // Only x and y are compared, each with the previous frame's value; z plays no part in the 2D
    // test.
    const bool moved = std::fabs(now.x - m_Last.x) > 1e-5f || std::fabs(now.y - m_Last.y) > 1e-5f;
    m_Last = now;
    // The negative start value makes the first update begin the timing even if the box has not
    // moved from the initial m_Last. After that, each movement restarts it.
    if (moved || m_StillSince < 0)
    {
        m_StillSince = time;
        return;
    }
    // If the box last moved at 2.0 s, the report comes in the first update at or after 2.25 s,
    // provided that no frame in between saw movement.
    if (time - m_StillSince < kRestSeconds)
        return;
    m_Reported = true;
    char line[96];
    std::snprintf(line, sizeof(line), "Demo 2D physics: box at rest at (%.2f, %.2f)", now.x, now.y);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void RestReporter::RegisterClass(Runtime::ClassBuilder<RestReporter>& builder)
{
    builder.Method<&RestReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoPhysics2DScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoRestReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::RestReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                              kDemoRestReporterClassName);
}

bool StartDemoPhysics2D(std::string& error)
{
    using NuvraEngine::GameObject;
    using NuvraEngine::Vector3;
    GameObject* cube = GameObject::Find(System::String::NewUtf8("Cube"));
    if (cube == nullptr)
    {
        error = "the scene has no Cube for the 2D physics demo";
        return false;
    }
    GameObject* platform = MakeShownObject("Demo 2D Platform", cube, Vector3{kCornerX, kPlatformY, 0}, Vector3{0.7f, 0.2f, 1});
    // The height adds half the platform's 0.2, half the box's 0.4 and the drop: 0 + 0.1 + 0.2 +
    // 0.35 = 0.65. Sideways the box reaches from -0.1 to 0.3 around the platform's centre, inside
    // the platform's 0.35 half width, so it lands fully on it.
    GameObject* box = MakeShownObject("Demo 2D Box", cube, Vector3{kCornerX + 0.1f, kPlatformY + 0.1f + 0.2f + kBoxDrop, 0},
                                      Vector3{0.4f, 0.4f, 0.4f});
    // The tests run from left to right and stop at the first failure, so the rigid body is added
    // before the box's collider and the reporter comes last.
    if (platform == nullptr || box == nullptr || platform->AddComponent<NuvraEngine::BoxCollider2D>() == nullptr ||
        box->AddComponent<NuvraEngine::Rigidbody2D>() == nullptr ||
        box->AddComponent<NuvraEngine::BoxCollider2D>() == nullptr || box->AddComponent<Demo::RestReporter>() == nullptr)
    {
        error = "cannot make the 2D physics demo's platform and box";
        return false;
    }
    // The overlay camera: orthographic, over the scene's view, with the platform in the lower
    // right corner of the screen (around window point (275, 440)).
    auto* eye = Runtime::New<GameObject>(System::String::NewUtf8("Demo 2D Camera"));
    auto* camera = eye != nullptr ? eye->AddComponent<NuvraEngine::Camera>() : nullptr;
    if (camera == nullptr)
    {
        error = "cannot make the 2D physics demo's camera";
        return false;
    }
    // The offset works in reverse on the screen: a camera 0.96 to the left of the platform and
    // 1.67 above it shows the platform to the right and low. Changing the orthographic size moves
    // that screen point too.
    eye->get_transform()->set_position(Vector3{kCornerX - 0.96f, kPlatformY + 1.67f, -10});
    camera->set_orthographic(true);
    camera->set_orthographicSize(2.0f);
    // The scene's picture has to survive under this camera, so it clears depth only.
    camera->set_clearFlags(3);
    camera->set_depth(1);
    return true;
}
