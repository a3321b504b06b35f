/*
 * Reads a walk graph from disk, makes it the pathfinding kit's active graph and sets up a main
 * actor, its drawing and the player's movement controller. Registration has to come first, because
 * the start hook adds components of the classes it registers. A missing graph ends the hook
 * quietly, a refused graph or a missing actor part ends it with an error, and an avatar that
 * cannot be made only changes how the actor is drawn. Afterwards the reporter drives the kit and
 * reads the main actor back through the scene actor manager.
 */
#include "tools/demo/walk/DemoWalk.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/serialize/DataFileFailures.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"
#include "tools/demo/walk/DemoAvatar.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

const char* const kDemoWalkGraphName = "walk.graph";

namespace
{
const char* const kReporterClassName = "MainActorReporter";

// The kit is given the address of this object, so it is a static that outlives the start hook; a
// local there would leave the active graph dangling.
AstarPath& WalkPathfinding()
{
    static AstarPath path;
    return path;
}
} // namespace

namespace Demo
{
void MainActorReporter::Update()
{
    // Runs ahead of the one-second gate below, since path work must go on in the frames that log
    // nothing.
    AstarPath::UpdatePaths();
    m_Elapsed += NuvraEngine::Time::get_deltaTime();
    if (m_Elapsed < 1.0f || !SceneActorMgr::HasInstance())
        return;
    // One second is taken off instead of clearing the sum, so the remainder counts towards the
    // next line: 0.99 plus a frame of 0.03 gives 1.02 and leaves 0.02.
    m_Elapsed -= 1.0f;
    SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor();
    if (actor == nullptr)
        return;
    // Once the model is in and its aura shows.
    CharacterModel* character = actor->IsCharacterModelReady() ? actor->GetCharacterModel() : nullptr;
    FxHandle* aura = character != nullptr ? character->GetAura() : nullptr;
    // This sits behind the one-second gate, so the avatar line can come up to about a second after
    // the aura shows. The flag keeps it to one line for this reporter.
    if (!m_AvatarReported && aura != nullptr && NuvraEngine::Object::op_Implicit(aura->Instance) &&
        aura->Instance->get_activeInHierarchy())
    {
        m_AvatarReported = true;
        char text[96];
        std::snprintf(text, sizeof(text), "Demo avatar: model %d shown, aura %d", character->GetLoadedModelId(),
                      int(aura->Id));
        NuvraEngine::Debug::Log(System::String::NewUtf8(text));
    }
    const NuvraEngine::Vector3 at = actor->GetPosition();
    char line[96];
    std::snprintf(line, sizeof(line), "Main actor at (%.2f, %.2f)", at.x, at.z);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void MainActorReporter::RegisterClass(Runtime::ClassBuilder<MainActorReporter>& builder)
{
    builder.Field("m_Elapsed", &MainActorReporter::m_Elapsed);
    builder.Field("m_AvatarReported", &MainActorReporter::m_AvatarReported);
    builder.Method<&MainActorReporter::Update>("Update");
}
} // namespace Demo

void RegisterDemoWalkScripts()
{
    RegisterWorldSceneClasses();
    RegisterPlayerMoveClasses();
    RegisterWorldModelClasses();
    RegisterWorldAvatarClasses();
    DeclareDemoAvatarLook();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // The lookup makes a repeated call harmless for the reporter class: once it is in the image it
    // is not registered again.
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kReporterClassName) == nullptr)
        Runtime::RegisterClass<Demo::MainActorReporter, NuvraEngine::MonoBehaviour>(game, kDemoNamespace, kReporterClassName);
}

bool StartDemoWalk(std::string& error)
{
    using NuvraEngine::GameObject;
    using NuvraEngine::Vector3;
    // The bundle's raw files, from the data folder the player runs in, else the engine's raw folder.
    std::string path = std::string("Raw/") + kDemoWalkGraphName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        // The stream is reused for the second place. A successful open clears the failure left by
        // the first try, so the next test speaks for this path, and path names the file really
        // read if its graph is refused.
        path = System::String::ToUtf8(NuvraEngine::Application::get_streamingAssetsPath()) + "/" + kDemoWalkGraphName;
        in.open(path, std::ios::binary);
    }
    // No graph in either place is not an error: the hook reports success, leaves error alone and
    // has made no object yet.
    if (!in)
        return true;
    // Stream buffer iterators copy every byte as it is, whitespace included, and the empty braces
    // stand for the end of the stream.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    AstarPath& pathfinding = WalkPathfinding();
    // The graph is read before the kit is made active, so refused data stops the start with no
    // actor made and this object not set as active.
    if (!pathfinding.get_data().DeserializeGraphs(bytes.data(), static_cast<int32_t>(bytes.size())))
    {
        // A graph the data ships that does not read is a damaged data file of the run.
        ReportDataFileFailure(path, "the pathfinding kit refused its graph (damaged or cut short)");
        error = "the demo's walk graph was refused";
        return false;
    }
    AstarPath::set_active(&pathfinding);
    // Taps are cast from the main camera: the scene's camera gets the tag.
    if (GameObject* eye = GameObject::Find(System::String::NewUtf8("Main Camera")))
        eye->set_tag(System::String::NewUtf8("MainCamera"));

    GameObject* bodyObject = ActorBody::CreateObject();
    auto* body = bodyObject->GetComponent<ActorBody>();
    auto* info = Runtime::New<ActorInfo>();
    info->BodyHeight = 1.0f;
    info->BodyRadius = 0.3f;
    info->MoveSpeed = 4.0f;
    body->SetInfo(info);
    // The info is filled and handed over before these calls. ApplySpeed takes no value, so the
    // speed of 4 has to be in the body's info by then.
    body->SetCollider(true, info->BodyHeight);
    body->ApplySpeed();
    bodyObject->SetActive(true);
    // On an 8 x 8 grid of unit cells centred on the origin, -3.5 is the middle of the first cell,
    // which runs from -4 to -3 on each axis.
    body->PlaceAt(0, 45000, Vector3{-3.5f, 0.0f, -3.5f});
    // The actor is drawn as an assembled avatar; without its shaders, as a small copy of the cube.
    std::string avatarError;
    // A failed avatar is only a warning. The cube copy takes its place, and if the scene has no
    // cube either, the actor still walks but nothing is drawn for it here.
    if (!MakeDemoAvatar(bodyObject, avatarError))
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(avatarError.c_str()));
        GameObject* cube = GameObject::Find(System::String::NewUtf8("Cube"));
        auto* shown = cube != nullptr ? Runtime::As<GameObject>(NuvraEngine::Object::Instantiate(cube)) : nullptr;
        if (shown != nullptr)
        {
            shown->get_transform()->SetParent(bodyObject->get_transform(), false);
            // For a unit cube centred on its pivot, a height of 0.7 raised by 0.5 reaches from
            // 0.15 to 0.85, within the body height of 1.
            shown->get_transform()->set_localPosition(Vector3{0, 0.5f, 0});
            shown->get_transform()->set_localScale(Vector3{0.4f, 0.7f, 0.4f});
        }
    }

    GameObject* actors = Runtime::New<GameObject>(System::String::NewUtf8("Scene Actors"));
    SceneActorMgr* manager = SceneActorMgr::Attach(actors);
    auto* actor = Runtime::New<SceneActor>(0, nullptr);
    actor->SetBody(body);
    // The order of the tests matters: the manager is checked before it is used, and the reporter
    // is added only once the actor, already holding its body, has been kept. The actor becomes the
    // main actor after all three succeed.
    if (manager == nullptr || !manager->KeepActor(actor) || actors->AddComponent<Demo::MainActorReporter>() == nullptr)
    {
        error = "cannot make the demo's main actor";
        return false;
    }
    manager->SetMainActor(actor);
    // The controller's own capsule stays out of the scene's way.
    GameObject* input = Runtime::New<GameObject>(System::String::NewUtf8("Player Input"));
    input->get_transform()->set_position(Vector3{0, -50, 0});
    if (input->AddComponent<PlayerMoveController>() == nullptr)
    {
        error = "cannot make the demo's movement controller";
        return false;
    }
    return true;
}
