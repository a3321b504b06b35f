/*
 * Draws simple test panels whose buttons play an effect or start coroutines that load, build and
 * time game content. The shared Start first runs DevScenePrelude, and no button is drawn or
 * accepted until that marks the scene ready. Each timed test keeps a pointer to its scene and
 * waits either by yielding a nested coroutine or by polling a pending count that the scene's asset
 * callbacks lower. The callbacks also store what was loaded: the model test builds from those
 * fields, and the Place methods read the mesh and material dictionaries, so the preloads have to
 * finish before they are called.
 */
#include "game/world/devscenes/DevTestScene.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/imgui/GUI.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/lib/misc/avatar/SkinnedModelBuilder.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <cstdio>

namespace
{
System::String* Managed(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// Starts the routine under CoroutineMgr and returns its coroutine object. A MoveNext puts that
// object in current and returns true, so that it is resumed only when the nested routine has
// ended.
System::Object* CoroutineOf(System::Collections::IEnumerator* routine)
{
    return CoroutineMgr::StartRoutine(routine)->get_Coroutine();
}

// Store is a template argument, so each callback method gets a delegate of its own, bound to the
// given scene. The static_cast holds because the delegate is made with the class of
// AssetLoadedCallback.
template <class Scene, void (Scene::*Store)(NuvraEngine::Object*)>
AssetLoadedCallback* CallbackOf(Scene* scene)
{
    return static_cast<AssetLoadedCallback*>(System::Delegate::Of<Store>(Runtime::ClassOf<AssetLoadedCallback>(), scene));
}

// Shared by the three timed tests: the time a routine began.
float Now()
{
    return NuvraEngine::Time::get_realtimeSinceStartup();
}
} // namespace

// The assembled-model test: four loads with callbacks, a frame at a time until all delivered,
// then the build.
class ModelAssemblyTest final : public System::Object, public System::Collections::IEnumerator
{
public:
    ModelAssemblyTest() {}
    explicit ModelAssemblyTest(ModelLoadTestScene* owner) : scene(owner) {}
    // The first call starts the loads and goes straight on to the count, so the build can follow
    // in the same call if everything has been delivered by then.
    bool MoveNext() override
    {
        if (state == 0)
        {
            start = Now();
            ResUpdateMgr::LoadAsset<SkinnedModelData>(
                Managed(ModelLoadTestScene::Path(ModelLoadTestScene::kModelDataPattern, scene->modelId)),
                CallbackOf<ModelLoadTestScene, &ModelLoadTestScene::OnModelData>(scene));
            ResUpdateMgr::LoadAsset<NuvraEngine::Texture>(
                Managed(ModelLoadTestScene::Path(ModelLoadTestScene::kTexturePattern, scene->modelId)),
                CallbackOf<ModelLoadTestScene, &ModelLoadTestScene::OnTexture>(scene));
            // The controller path is filled with controllerId, while the model data and texture
            // paths use modelId; the material path takes no id.
            ResUpdateMgr::LoadAsset<NuvraEngine::RuntimeAnimatorController>(
                Managed(ModelLoadTestScene::Path(ModelLoadTestScene::kControllerPattern, scene->controllerId)),
                CallbackOf<ModelLoadTestScene, &ModelLoadTestScene::OnController>(scene));
            ResUpdateMgr::LoadAsset<NuvraEngine::Material>(Managed(ModelLoadTestScene::kMaterialPath),
                                                           CallbackOf<ModelLoadTestScene, &ModelLoadTestScene::OnMaterial>(scene));
            state = 1;
        }
        // The scene's four callbacks each take one off this count. While, say, one load is still
        // out, the count is 1 and the routine asks for another frame.
        if (scene->pendingLoads != 0)
            return true;
        // These fields are filled by the callbacks, so they must not be read before the count is
        // 0.
        SkinnedModelBuilder::Build(scene->modelData, scene->texture, scene->animatorController, scene->material, nullptr);
        // Taken after the build, so the time covers the loads, the frames spent waiting and the
        // build itself.
        scene->ShowElapsed(Now() - start);
        state = 2;
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ModelAssemblyTest>& builder)
    {
        builder.Field("scene", &ModelAssemblyTest::scene);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ModelAssemblyTest::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ModelAssemblyTest::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelLoadTestScene* scene = nullptr;
    int32_t state = 0;
    float start = 0;
};

// The prefab test: one load, waited for, then a clone of a live prefab.
class ModelPrefabTest final : public System::Object, public System::Collections::IEnumerator
{
public:
    ModelPrefabTest() {}
    explicit ModelPrefabTest(ModelLoadTestScene* owner) : scene(owner) {}
    // The first call yields the load, the second clones the result and ends, and a call after that
    // returns false with no effect.
    bool MoveNext() override
    {
        // Cleared on entry so that get_Current offers the load coroutine for one step only.
        current = nullptr;
        if (state == 0)
        {
            start = Now();
            // The load routine puts its result in this holder, which the next step reads; it is a
            // field because it must live across the two calls.
            holder = Runtime::New<ObjectHolder>();
            current = CoroutineOf(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(
                Managed(ModelLoadTestScene::Path(ModelLoadTestScene::kPrefabPattern, scene->modelId)), holder));
            state = 1;
            return true;
        }
        if (state != 1)
            return false;
        state = 2;
        // An empty holder means there is nothing to clone; the elapsed time is shown even so.
        if (NuvraEngine::Object::op_Implicit(holder->get_Value()))
            scene->spawnedModel = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(holder->get_Value()));
        scene->ShowElapsed(Now() - start);
        return false;
    }
    System::Object* get_Current() override { return current; }
    static void RegisterClass(Runtime::ClassBuilder<ModelPrefabTest>& builder)
    {
        builder.Field("scene", &ModelPrefabTest::scene);
        builder.Field("holder", &ModelPrefabTest::holder);
        builder.Field("current", &ModelPrefabTest::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ModelPrefabTest::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ModelPrefabTest::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelLoadTestScene* scene = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    float start = 0;
};

// The scene-build test: the scene manager's build of the next scene id, waited for.
class SceneBuildTest final : public System::Object, public System::Collections::IEnumerator
{
public:
    SceneBuildTest() {}
    explicit SceneBuildTest(SceneLoadTestScene* owner) : scene(owner) {}
    // Works in two steps like the prefab test: yield the scene manager's routine, then report the
    // time when resumed.
    bool MoveNext() override
    {
        current = nullptr;
        if (state == 0)
        {
            start = Now();
            // Taking the id also advances the scene's counter, so the next run builds the other
            // scene.
            const uint16_t id = scene->TakeNextSceneId();
            // The cast turns -1 into 4294967295, the largest uint32_t value.
            current = CoroutineOf(SceneMgr::get_Instance()->EnterScene(id, 10, static_cast<uint32_t>(-1), false, 10.0f, 0.0f));
            state = 1;
            return true;
        }
        if (state != 1)
            return false;
        state = 2;
        // The time runs from just before the id is taken to the resume after EnterScene has ended,
        // so it can include part of a frame of waiting.
        scene->ShowElapsed(Now() - start);
        return false;
    }
    System::Object* get_Current() override { return current; }
    static void RegisterClass(Runtime::ClassBuilder<SceneBuildTest>& builder)
    {
        builder.Field("scene", &SceneBuildTest::scene);
        builder.Field("current", &SceneBuildTest::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&SceneBuildTest::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&SceneBuildTest::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    SceneLoadTestScene* scene = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    float start = 0;
};

// A preload of SceneLoadTestScene: retains the group, starts one load a name, waits a frame at a
// time until the kind's pending count is 0, releases the group and logs.
class ScenePreloadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    // Pending, Start and the final log all test for kMeshes and kTextures and treat any other
    // value as materials, so a new kind needs a branch in each of the three.
    static constexpr int32_t kMeshes = 0;
    static constexpr int32_t kTextures = 1;
    static constexpr int32_t kMaterials = 2;

    ScenePreloadRoutine() {}
    ScenePreloadRoutine(SceneLoadTestScene* owner, int32_t what) : scene(owner), kind(what) {}
    bool MoveNext() override
    {
        // Without this test a call after the end would release the group a second time for a
        // single Retain.
        if (state == 2)
            return false;
        if (state == 0)
        {
            // The group is retained before the first load is asked for and stays so until the
            // count reaches 0.
            ResUpdateMgr::Retain(Managed(SceneLoadTestScene::kPreloadGroup));
            Start();
            state = 1;
        }
        // Tested in the first call too: if the count is already 0 there, the routine releases the
        // group and logs without waiting a frame.
        if (Pending() != 0)
            return true;
        ResUpdateMgr::Release(Managed(SceneLoadTestScene::kPreloadGroup));
        NuvraEngine::Debug::Log(Managed(kind == kMeshes     ? SceneLoadTestScene::kMeshesDoneText
                                        : kind == kTextures ? SceneLoadTestScene::kTexturesDoneText
                                                            : SceneLoadTestScene::kMaterialsDoneText));
        state = 2;
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ScenePreloadRoutine>& builder)
    {
        builder.Field("scene", &ScenePreloadRoutine::scene);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ScenePreloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ScenePreloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    // The counts belong to the scene, so this reads the live value that OnMesh, OnTexture or
    // OnMaterial has lowered.
    int32_t Pending() const
    {
        return kind == kMeshes ? scene->meshesPending : kind == kTextures ? scene->texturesPending : scene->materialsPending;
    }
    void Start()
    {
        // Meshes are loaded as GameObjects, because OnMesh takes the mesh from the MeshFilter of a
        // clone; textures and materials are loaded as their own types.
        if (kind == kMeshes)
            for (const char* name : SceneLoadTestScene::kMeshNames)
                ResUpdateMgr::LoadAsset<NuvraEngine::GameObject>(Managed(name),
                                                                 CallbackOf<SceneLoadTestScene, &SceneLoadTestScene::OnMesh>(scene));
        else if (kind == kTextures)
            for (const char* name : SceneLoadTestScene::kTextureNames)
                ResUpdateMgr::LoadAsset<NuvraEngine::Texture>(Managed(name),
                                                              CallbackOf<SceneLoadTestScene, &SceneLoadTestScene::OnTexture>(scene));
        else
            for (const char* name : SceneLoadTestScene::kMaterialNames)
                ResUpdateMgr::LoadAsset<NuvraEngine::Material>(Managed(name),
                                                               CallbackOf<SceneLoadTestScene, &SceneLoadTestScene::OnMaterial>(scene));
    }

    SceneLoadTestScene* scene = nullptr;
    int32_t kind = kMeshes;
    int32_t state = 0;
};

// SceneLoadTestScene::LoadOneAsset: the asset at the fixed path, waited for; its name logged.
class OneAssetLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    // Needs no scene pointer: the path is a constant and the result goes only to the log.
    bool MoveNext() override
    {
        current = nullptr;
        if (state == 0)
        {
            holder = Runtime::New<ObjectHolder>();
            current = CoroutineOf(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(Managed(SceneLoadTestScene::kOneAssetPath), holder));
            state = 1;
            return true;
        }
        // The state test keeps a repeated call from logging the name again. If nothing was loaded,
        // the routine ends without a message.
        if (state == 1 && NuvraEngine::Object::op_Implicit(holder->get_Value()))
            NuvraEngine::Debug::Log(holder->get_Value()->get_name());
        state = 2;
        return false;
    }
    System::Object* get_Current() override { return current; }
    static void RegisterClass(Runtime::ClassBuilder<OneAssetLoad>& builder)
    {
        builder.Field("holder", &OneAssetLoad::holder);
        builder.Field("current", &OneAssetLoad::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&OneAssetLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&OneAssetLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};

// Lays out the panel as plain data, apart from the drawing. Control 0 is the label at y 50, and
// caption i becomes button i + 1 at y 100 * (i + 1). Two captions therefore give buttons 1 and 2
// at y 100 and 200.
std::vector<DevTestScene::Control> DevTestScene::Controls(bool ready, const std::string& label,
                                                          const std::vector<std::string>& captions)
{
    std::vector<Control> controls;
    // An empty list makes OnGUI draw nothing at all, not even the label.
    if (!ready)
        return controls;
    controls.push_back({0, 100, 50, 100, 50, label});
    for (size_t i = 0; i < captions.size(); ++i)
        controls.push_back({static_cast<int32_t>(i + 1), 100, 100 * static_cast<int32_t>(i + 1), 100, 50, captions[i]});
    return controls;
}

// The prelude is given this scene so that its last step can call SetReady on it.
void DevTestScene::Start()
{
    CoroutineMgr::StartRoutine(Runtime::New<DevScenePrelude>(this));
}

// The controls are built anew on each call, so a label changed by ShowElapsed appears the next
// time the panel is drawn.
void DevTestScene::OnGUI()
{
    for (const Control& control : Controls(ready, label, Captions()))
    {
        const NuvraEngine::Rect rect{float(control.x), float(control.y), float(control.width), float(control.height)};
        // Number 0 is reserved for the label, so OnButton is never called with it from here.
        if (control.button == 0)
            NuvraEngine::GUI::Label(rect, Managed(control.text));
        else if (NuvraEngine::GUI::Button(rect, Managed(control.text)))
            OnButton(control.button);
    }
}

// Triggers a button from code under the same conditions as the panel: the scene must be ready and
// the number must belong to a caption. With three captions, 1 to 3 are passed on, while 0 and 4
// are ignored.
void DevTestScene::Press(int32_t button)
{
    if (ready && button >= 1 && button <= static_cast<int32_t>(Captions().size()))
        OnButton(button);
}

void DevTestScene::ShowElapsed(double seconds)
{
    char text[64];
    // Three decimals are kept, so 1.23456 becomes "Elapsed: 1.235 s". The size argument cuts
    // longer text to fit the buffer.
    std::snprintf(text, sizeof text, "Elapsed: %.3f s", seconds);
    label = text;
    NuvraEngine::Debug::Log(Managed(label));
}

// Runs one preparation step per call and yields its coroutine, so each step begins only when the
// one before has ended: server list, then update, then data tables.
bool DevScenePrelude::MoveNext()
{
    current = nullptr;
    // The state moves on before the step runs, so the next call takes the next case; once past
    // case 3, each call lands in default and returns false.
    switch (state++)
    {
    case 0:
        current = CoroutineOf(ResPath::FetchServerList());
        return true;
    case 1:
        current = CoroutineOf(ResUpdateMgr::EnsureUpdated());
        return true;
    case 2:
        current = CoroutineOf(DataMgr::get_Instance()->LoadTablesRoutine());
        return true;
    case 3:
        // Reached only after all three steps have ended; from here on the panel is drawn and Press
        // is accepted.
        scene->SetReady();
        return false;
    default:
        return false;
    }
}

void DevScenePrelude::RegisterClass(Runtime::ClassBuilder<DevScenePrelude>& builder)
{
    builder.Field("scene", &DevScenePrelude::scene);
    builder.Field("current", &DevScenePrelude::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&DevScenePrelude::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DevScenePrelude::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void EffectTestScene::OnButton(int32_t button)
{
    switch (button)
    {
    case 1:
        // The handle is kept for buttons 2 and 3, which stop the effect and report on it. With no
        // anchor set, a null transform is passed.
        handle = SceneFx::PlayEffect(kEffectKind, kEffectId, true,
                                     NuvraEngine::Object::op_Implicit(anchor) ? anchor->get_transform() : nullptr);
        break;
    case 2:
        SceneFx::StopEffect(handle);
        break;
    case 3:
        // Reports only whether the pointer is null, not whether the effect is still playing.
        NuvraEngine::Debug::Log(Managed(std::string(kHandleNullText) + (handle == nullptr ? "true" : "false")));
        break;
    default:
        break;
    }
}

void EffectTestScene::LogNote()
{
    NuvraEngine::Debug::Log(Managed(kNoteText));
}

void EffectTestScene::RegisterClass(Runtime::ClassBuilder<EffectTestScene>& builder)
{
    // The attribute marks the anchor as a value stored with the scene; OnButton copes with it
    // being unset.
    builder.Field("anchor", &EffectTestScene::anchor).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("handle", &EffectTestScene::handle);
    // Both methods are written once in DevTestScene; naming them here lists them on the concrete
    // class as well.
    builder.Method<&EffectTestScene::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&EffectTestScene::OnGUI>("OnGUI", Runtime::kMethodPrivate);
}

// Puts the id in place of the first "{0}": "a/{0}/b" with id 7 gives "a/7/b". A second "{0}" would
// stay as it is, and a pattern without one is returned unchanged.
std::string ModelLoadTestScene::Path(const char* pattern, int32_t id)
{
    std::string path = pattern;
    const size_t at = path.find("{0}");
    // The 3 is the length of "{0}"; without the npos test, replace would throw for a pattern that
    // has no placeholder.
    if (at != std::string::npos)
        path.replace(at, 3, std::to_string(id));
    return path;
}

void ModelLoadTestScene::OnButton(int32_t button)
{
    switch (button)
    {
    case 1:
        CoroutineMgr::StartRoutine(Runtime::New<ModelAssemblyTest>(this));
        break;
    case 2:
        CoroutineMgr::StartRoutine(Runtime::New<ModelPrefabTest>(this));
        break;
    case 3:
        // The clone is destroyed before the unload is started, because assets it still uses would
        // not count as unused. With no clone, the button just unloads.
        if (NuvraEngine::Object::op_Implicit(spawnedModel))
            NuvraEngine::Object::Destroy(spawnedModel);
        CoroutineMgr::StartRoutine(ResUpdateMgr::UnloadUnused());
        break;
    default:
        break;
    }
}

// This and the next three callbacks store one part for ModelAssemblyTest and then take one off the
// count. The store comes first, so that the part is in place when the count reaches 0. The count
// drops whatever was delivered.
void ModelLoadTestScene::OnModelData(NuvraEngine::Object* asset)
{
    modelData = Runtime::As<SkinnedModelData>(asset);
    --pendingLoads;
}

void ModelLoadTestScene::OnTexture(NuvraEngine::Object* asset)
{
    texture = Runtime::As<NuvraEngine::Texture>(asset);
    --pendingLoads;
}

void ModelLoadTestScene::OnController(NuvraEngine::Object* asset)
{
    animatorController = Runtime::As<NuvraEngine::RuntimeAnimatorController>(asset);
    --pendingLoads;
}

void ModelLoadTestScene::OnMaterial(NuvraEngine::Object* asset)
{
    material = Runtime::As<NuvraEngine::Material>(asset);
    --pendingLoads;
}

void ModelLoadTestScene::RegisterClass(Runtime::ClassBuilder<ModelLoadTestScene>& builder)
{
    builder.Field("modelId", &ModelLoadTestScene::modelId);
    builder.Field("controllerId", &ModelLoadTestScene::controllerId);
    builder.Field("spawnedModel", &ModelLoadTestScene::spawnedModel);
    builder.Field("modelData", &ModelLoadTestScene::modelData);
    builder.Field("texture", &ModelLoadTestScene::texture);
    builder.Field("animatorController", &ModelLoadTestScene::animatorController);
    builder.Field("material", &ModelLoadTestScene::material);
    builder.Field("pendingLoads", &ModelLoadTestScene::pendingLoads);
    builder.Method<&ModelLoadTestScene::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&ModelLoadTestScene::OnGUI>("OnGUI", Runtime::kMethodPrivate);
    // These four are the methods that ModelAssemblyTest binds its load callbacks to.
    builder.Method<&ModelLoadTestScene::OnModelData>("OnModelData", Runtime::kMethodPrivate);
    builder.Method<&ModelLoadTestScene::OnTexture>("OnTexture", Runtime::kMethodPrivate);
    builder.Method<&ModelLoadTestScene::OnController>("OnController", Runtime::kMethodPrivate);
    builder.Method<&ModelLoadTestScene::OnMaterial>("OnMaterial", Runtime::kMethodPrivate);
}

// The dictionaries exist from construction on, so the callbacks can add to them without a null
// test. Entries are looked up with newly made strings, which relies on keys being compared by
// their text and not by pointer.
SceneLoadTestScene::SceneLoadTestScene()
    : meshes(Runtime::New<System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Mesh*>>()),
      textures(Runtime::New<System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Texture*>>()),
      materials(Runtime::New<System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>>())
{
}

// Hands out the ids 1 and 2 in turn. Starting from 1, the second call returns 2 and leaves the
// counter at 3, which the third call sets back to 1.
uint16_t SceneLoadTestScene::TakeNextSceneId()
{
    if (nextSceneId > 2)
        nextSceneId = 1;
    // The id given out is also kept in lastSceneId, since the counter has already moved past it.
    lastSceneId = nextSceneId++;
    return lastSceneId;
}

// The button number is ignored: whichever button is pressed starts the same build.
void SceneLoadTestScene::OnButton(int32_t)
{
    CoroutineMgr::StartRoutine(Runtime::New<SceneBuildTest>(this));
}

// Only creates the routine, as do the next three methods. Nothing is retained or loaded until the
// caller runs it and MoveNext is first called.
System::Collections::IEnumerator* SceneLoadTestScene::PreloadMeshes()
{
    return Runtime::New<ScenePreloadRoutine>(this, ScenePreloadRoutine::kMeshes);
}

System::Collections::IEnumerator* SceneLoadTestScene::PreloadTextures()
{
    return Runtime::New<ScenePreloadRoutine>(this, ScenePreloadRoutine::kTextures);
}

System::Collections::IEnumerator* SceneLoadTestScene::PreloadMaterials()
{
    return Runtime::New<ScenePreloadRoutine>(this, ScenePreloadRoutine::kMaterials);
}

System::Collections::IEnumerator* SceneLoadTestScene::LoadOneAsset()
{
    return Runtime::New<OneAssetLoad>();
}

// Takes the mesh out of a temporary clone of the loaded object and stores it under the object's
// shortened name, where Place can find it by key.
void SceneLoadTestScene::OnMesh(NuvraEngine::Object* asset)
{
    if (!NuvraEngine::Object::op_Implicit(asset))
    {
        NuvraEngine::Debug::LogError(Managed(kMissingMeshText));
        return;
    }
    auto* clone = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(asset));
    if (clone == nullptr)
        return;
    auto* filter = Runtime::As<NuvraEngine::MeshFilter>(clone->GetComponent(NuvraEngine::TypeOf<NuvraEngine::MeshFilter>()));
    // A clone without a MeshFilter gives a null mesh, which is still stored and counted under its
    // name.
    NuvraEngine::Mesh* mesh = filter != nullptr ? filter->get_sharedMesh() : nullptr;
    std::string name = System::String::ToUtf8(clone->get_name());
    // The name is cut at the first marker, dropping the marker and all that follows; a name
    // without it is kept whole.
    if (const size_t at = name.find(kPartMarker); at != std::string::npos)
        name.erase(at);
    System::String* key = Managed(name);
    // The count drops only when a new name is added, so two objects whose names shorten to the
    // same key count as one.
    if (!meshes->ContainsKey(key))
    {
        meshes->Add(key, mesh);
        --meshesPending;
    }
    // Only the shared mesh and the name are wanted, so the clone goes at once and does not stay
    // visible in the scene.
    NuvraEngine::Object::Destroy(clone);
}

void SceneLoadTestScene::OnTexture(NuvraEngine::Object* asset)
{
    if (!NuvraEngine::Object::op_Implicit(asset))
    {
        NuvraEngine::Debug::LogError(Managed(kMissingTextureText));
        return;
    }
    auto* texture = Runtime::Cast<NuvraEngine::Texture>(asset);
    // The texture's own name is the key, unshortened. A name already stored keeps its first
    // texture and leaves the count as it is.
    if (!textures->ContainsKey(texture->get_name()))
    {
        textures->Add(texture->get_name(), texture);
        --texturesPending;
    }
}

void SceneLoadTestScene::OnMaterial(NuvraEngine::Object* asset)
{
    if (!NuvraEngine::Object::op_Implicit(asset))
    {
        NuvraEngine::Debug::LogError(Managed(kMissingMaterialText));
        return;
    }
    auto* loaded = Runtime::Cast<NuvraEngine::Material>(asset);
    // Follows the same rule as textures: the first material of a name is stored and counted, later
    // ones change nothing.
    if (!materials->ContainsKey(loaded->get_name()))
    {
        materials->Add(loaded->get_name(), loaded);
        --materialsPending;
    }
}

// Gives the named object the mesh and material that share one index, creating the object if it is
// not found. The index must be valid for both kMeshKeys and kMaterialKeys.
void SceneLoadTestScene::Place(const char* objectName, int32_t key)
{
    NuvraEngine::GameObject* target = NuvraEngine::GameObject::Find(Managed(objectName));
    if (!NuvraEngine::Object::op_Implicit(target))
        target = Runtime::New<NuvraEngine::GameObject>(Managed(objectName));
    // Components already present are reused, so placing on the same object again swaps its mesh
    // and material without adding a second filter or renderer.
    auto* filter = Runtime::As<NuvraEngine::MeshFilter>(target->GetComponent(NuvraEngine::TypeOf<NuvraEngine::MeshFilter>()));
    if (filter == nullptr)
        filter = target->AddComponent<NuvraEngine::MeshFilter>();
    auto* renderer =
        Runtime::As<NuvraEngine::MeshRenderer>(target->GetComponent(NuvraEngine::TypeOf<NuvraEngine::MeshRenderer>()));
    if (renderer == nullptr)
        renderer = target->AddComponent<NuvraEngine::MeshRenderer>();
    // The entries are fetched with no ContainsKey test, so the mesh and material preloads must
    // have stored these keys before any Place call.
    filter->set_sharedMesh(meshes->Get(Managed(kMeshKeys[key])));
    renderer->set_sharedMaterial(materials->Get(Managed(kMaterialKeys[key])));
}

// Object 0 gets mesh and material 0, and object 1 gets mesh and material 1.
void SceneLoadTestScene::PlaceOnExisting()
{
    Place(kExistingObjects[0], 0);
    Place(kExistingObjects[1], 1);
}

// Uses entry 0, like the first existing object, but under a name from kNewObjects; Place creates
// the object if the search finds none.
void SceneLoadTestScene::PlaceFirstNew()
{
    Place(kNewObjects[0], 0);
}

// The counterpart for entry 1, kept separate so that the two new objects can be placed at
// different times.
void SceneLoadTestScene::PlaceSecondNew()
{
    Place(kNewObjects[1], 1);
}

void SceneLoadTestScene::RegisterClass(Runtime::ClassBuilder<SceneLoadTestScene>& builder)
{
    builder.Field("meshes", &SceneLoadTestScene::meshes);
    builder.Field("textures", &SceneLoadTestScene::textures);
    builder.Field("materials", &SceneLoadTestScene::materials);
    builder.Field("nextSceneId", &SceneLoadTestScene::nextSceneId);
    builder.Field("meshesPending", &SceneLoadTestScene::meshesPending);
    builder.Field("texturesPending", &SceneLoadTestScene::texturesPending);
    builder.Field("materialsPending", &SceneLoadTestScene::materialsPending);
    builder.Method<&SceneLoadTestScene::Start>("Start", Runtime::kMethodPrivate);
    builder.Method<&SceneLoadTestScene::OnGUI>("OnGUI", Runtime::kMethodPrivate);
    builder.Method<&SceneLoadTestScene::OnMesh>("OnMesh", Runtime::kMethodPrivate);
    builder.Method<&SceneLoadTestScene::OnTexture>("OnTexture", Runtime::kMethodPrivate);
    builder.Method<&SceneLoadTestScene::OnMaterial>("OnMaterial", Runtime::kMethodPrivate);
}

// Puts the scene base, the prelude, the three test scenes and their coroutine classes into one
// runtime image.
void RegisterDevTestSceneClasses()
{
    // The flag lets this be called more than once: later calls return before an image is created
    // or a class is registered.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    // The abstract base goes first, because the three scene classes below name it as their parent.
    Runtime::RegisterClass<DevTestScene, NuvraEngine::MonoBehaviour>(game, "", "DevTestScene",
                                                                      Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<DevScenePrelude, System::Object>(game, "", "DevScenePrelude", kSealed);
    Runtime::RegisterClass<EffectTestScene, DevTestScene>(game, "", "EffectTestScene", kSealed);
    Runtime::RegisterClass<ModelLoadTestScene, DevTestScene>(game, "", "ModelLoadTestScene", kSealed);
    Runtime::RegisterClass<SceneLoadTestScene, DevTestScene>(game, "", "SceneLoadTestScene", kSealed);
    // The coroutine classes are defined in this source file alone, so they have to be registered
    // from here.
    Runtime::RegisterClass<ModelAssemblyTest, System::Object>(game, "", "ModelAssemblyTest", kSealed);
    Runtime::RegisterClass<ModelPrefabTest, System::Object>(game, "", "ModelPrefabTest", kSealed);
    Runtime::RegisterClass<SceneBuildTest, System::Object>(game, "", "SceneBuildTest", kSealed);
    Runtime::RegisterClass<ScenePreloadRoutine, System::Object>(game, "", "ScenePreloadRoutine", kSealed);
    Runtime::RegisterClass<OneAssetLoad, System::Object>(game, "", "OneAssetLoad", kSealed);
}
