/*
 * Watches a falling body from two engine messages that share state: collisions are counted in one,
 * and the fixed step uses that count to decide when stillness means rest. One log line follows,
 * and later steps only keep the counters up to date.
 */
#include "tools/demo/DemoPhysics.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cmath>
#include <cstdio>

const char* const kFallingCubeWatcherClassName = "FallingCubeWatcher";

namespace Demo
{
void FallingCubeWatcher::OnCollisionEnter()
{
    ++m_Collisions;
}

void FallingCubeWatcher::FixedUpdate()
{
    Runtime::Ref<NuvraEngine::Transform> transform = get_transform();
    const NuvraEngine::Vector3 position = transform->get_position();
    // Compared with the previous step, axis by axis, so this must run before m_Last is
    // overwritten. A drift of 0.00005 a step still counts as still.
    const bool still = std::fabs(position.x - m_Last.x) < 1e-4f && std::fabs(position.y - m_Last.y) < 1e-4f &&
                       std::fabs(position.z - m_Last.z) < 1e-4f;
    m_Last = position;
    // Stillness before the first collision does not count, and one moving step sets the run back
    // to 0. After nine still steps the value is 9 and the method returns below; the tenth makes it
    // 10 and reports.
    m_StillSteps = still && m_Collisions > 0 ? m_StillSteps + 1 : 0;
    if (m_Reported || m_StillSteps < 10)
        return;
    m_Reported = true;
    char line[160];
    std::snprintf(line, sizeof(line), "Demo physics: cube at rest at (%.2f, %.2f, %.2f), collisions %d", position.x,
                  position.y, position.z, int(m_Collisions));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void FallingCubeWatcher::RegisterClass(Runtime::ClassBuilder<FallingCubeWatcher>& builder)
{
    builder.Field("m_Collisions", &FallingCubeWatcher::m_Collisions);
    builder.Method<&FallingCubeWatcher::OnCollisionEnter>("OnCollisionEnter");
    builder.Method<&FallingCubeWatcher::FixedUpdate>("FixedUpdate");
}
} // namespace Demo

void RegisterDemoPhysicsScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kFallingCubeWatcherClassName) == nullptr)
        Runtime::RegisterClass<Demo::FallingCubeWatcher, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                    kFallingCubeWatcherClassName);
}
