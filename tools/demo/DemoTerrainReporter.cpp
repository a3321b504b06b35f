/*
 * Logs once what the terrain manager drew for the main camera. From the third frame on, Update
 * goes from the script object to its native one and on to the Camera component, then asks the
 * manager for that camera's counts. Registration and start are separate steps:
 * RegisterDemoTerrainScripts makes the class known before StartDemoTerrain adds it to a new
 * object.
 */
#include "tools/demo/DemoTerrain.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kDemoTerrainReporterClassName = "TerrainReporter";

namespace Demo
{
void TerrainReporter::Update()
{
    // Once reported, the short circuit leaves the frame count alone; before that, calls 1 and 2
    // end here.
    if (m_Reported || ++m_Frames < 3)
        return;
    const Nuvra::TerrainManager* manager = Nuvra::GetTerrainManager();
    NuvraEngine::GameObject* eye = NuvraEngine::GameObject::Find(System::String::NewUtf8("Main Camera"));
    // Null is carried along each step, so one test below covers a missing object, native side or
    // camera.
    auto* native = eye != nullptr ? static_cast<Nuvra::GameObject*>(eye->GetCachedPtr()) : nullptr;
    const Nuvra::Camera* camera = native != nullptr ? native->QueryComponent<Nuvra::Camera>() : nullptr;
    // m_Reported is still false here, so the next frame tries again.
    if (manager == nullptr || camera == nullptr)
        return;
    m_Reported = true;
    // One set of counts feeds both lines, so patches and trees belong to the same cull.
    const Nuvra::TerrainManager::DrawnCounts drawn = manager->GetDrawnCounts(*camera);
    char line[96];
    std::snprintf(line, sizeof(line), "Demo terrain: %d patches drawn", drawn.patches);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
    std::snprintf(line, sizeof(line), "Demo trees: %zu full, %zu billboards", drawn.fullTrees, drawn.billboardTrees);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void TerrainReporter::RegisterClass(Runtime::ClassBuilder<TerrainReporter>& builder)
{
    builder.Method<&TerrainReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoTerrainScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kDemoTerrainReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::TerrainReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                 kDemoTerrainReporterClassName);
}

bool StartDemoTerrain(std::string& error)
{
    auto* reporter = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Terrain Reporter"));
    if (reporter == nullptr || reporter->GetCachedPtr() == nullptr || reporter->AddComponent<Demo::TerrainReporter>() == nullptr)
    {
        error = "cannot make the terrain demo's reporter";
        return false;
    }
    return true;
}
