// The avatar part assembly over the scene test host: the part assets loaded by name into their
// caches (whole prefabs for kinds 7 and 8 without the shader service; the shaders, controller,
// texture and part data for the others; nothing for other kinds when the kind is checked), parts
// built from the caches (null while an asset is missing), the bones of an assembled part (names,
// parents, a repeated name given back, skin bones by 1-based index, an index beyond the bones
// left empty), the effect bone's effect, and a release that gives bones and part back.
#include "game/world/avatar/AvatarPartMgr.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/ShaderMgr.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/BodyWatch.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// The assets a test offers, by request name. The map holds plain pointers and owns nothing; the
// fixture empties it at both ends so no entry outlives its objects.
std::map<std::string, NuvraEngine::Object*>& PartAssets()
{
    static std::map<std::string, NuvraEngine::Object*> assets;
    return assets;
}
// The names asked for, in order. Tests compare this list to prove that a cached asset is not
// requested again.
std::vector<std::string>& PartAssetRequests()
{
    static std::vector<std::string> names;
    return names;
}

// Answers one request in a single step. The lookup happens in MoveNext, so an asset entered after
// the request but before the routine is stepped is still found.
class PartAssetServeRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PartAssetServeRoutine() {}
    PartAssetServeRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}
    bool MoveNext() override
    {
        auto found = PartAssets().find(System::String::ToUtf8(name));
        // The holder is set in either case: an unknown name finishes normally with null, which is
        // how a missing asset looks to the loader.
        holder->set_Value(found != PartAssets().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<PartAssetServeRoutine>& builder)
    {
        builder.Field("name", &PartAssetServeRoutine::name);
        builder.Field("holder", &PartAssetServeRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PartAssetServeRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PartAssetServeRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

System::Collections::IEnumerator* ServePartAsset(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    // Logged when the routine is made, not when it runs, so the log shows the order in which the
    // loader asked, and includes names that have no asset.
    PartAssetRequests().push_back(System::String::ToUtf8(name));
    return Runtime::New<PartAssetServeRoutine>(name, holder);
}

// Builds the runtime string array the part data uses. In a list of parents an empty string stands
// for "no parent bone", which hangs the bone on the part itself.
System::ArrayOf<System::String*>* Names(std::initializer_list<const char*> names)
{
    auto* array = System::ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        array->At(i++) = System::String::NewUtf8(name);
    return array;
}

// Accepts null, so a failed lookup shows up as a readable mismatch and not as a crash in the
// middle of the test.
std::string NameOf(NuvraEngine::Object* object)
{
    return object != nullptr ? System::String::ToUtf8(object->get_name()) : "(none)";
}

// Sets up the services a part is loaded and built through, and starts each test with empty caches
// and fresh singletons, because caches, log and instances are static and would otherwise carry
// over.
class AvatarPartMgrTest : public SceneTest
{
protected:
    AvatarPartMgrTest()
    {
        RefreshClassTables();
        // The part template is cloned into its pool: its scripts and their fields come along.
        InstallScriptFieldSerialization();
        for (Runtime::Class* type : {Runtime::ClassOf<AvatarPart>(), Runtime::ClassOf<BodyWatch>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(type)->GetInstanceID());
        PartAssets().clear();
        PartAssetRequests().clear();
        mapper = static_cast<ScriptMapper*>(Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        errorShader = MakeShader("Hidden/InternalErrorShader");
        ::Shader::SetDefault(errorShader);
        // Both character shaders are registered under their parsed names, so the shader service
        // can resolve the normal and the alternative one. They are also kept in a list, since this
        // fixture destroys them itself.
        for (const char* name : {ShaderMgr::kCharacterShaderName, ShaderMgr::kCharacterShaderAltName})
        {
            ::Shader* made = MakeShader(name);
            mapper->AddShader(made->GetInstanceID(), made->GetParsedName());
            shaders.push_back(made);
        }
        ResUpdateMgr::SetAssetRoutineSource(&ServePartAsset);
        SceneFx::Attach(NewObject("Effects"));
        DisplayOptions::get_Instance()->SetOptionBits(1u << DisplayOptions::kAllEffectsBit);
        ActorViewPool::Attach(NewObject("Bodies"));
        // Done after the services are attached and before a test body runs. The first test relies
        // on it: it expects that no shader service exists until something asks for one.
        AvatarPartMgr::ClearCaches();
        ShaderMgr::DestroyInstance();
        AvatarPartMgr::DestroyInstance();
    }
    ~AvatarPartMgrTest() override
    {
        // Caches and singletons are dropped first, while the objects they point to still exist.
        // The shaders follow after the test objects, whose materials use them, and the mapper
        // leaves the context before it is destroyed.
        AvatarPartMgr::ClearCaches();
        AvatarPartMgr::DestroyInstance();
        ShaderMgr::DestroyInstance();
        SceneFx::GetActive()->Clear();
        SceneFx::ClearAssetCache();
        SceneFx::DestroyInstance();
        DisplayOptions::DestroyInstance();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        DestroyTestObjects();
        for (::Shader* made : shaders)
            DestroySingleObject(made);
        ::Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(errorShader);
        ::Shader::SetDefault(nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        // An id whose object no longer exists gives null here and is passed over.
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        PartAssets().clear();
    }
    ::Shader* MakeShader(const std::string& name)
    {
        // The source declares _MainTex because the part's texture is read back from the material
        // through that property.
        auto* made = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        const std::string text = "Shader \"" + name +
                                 "\" {\nProperties { _MainTex (\"Texture\", 2D) = \"white\" {} }\nSubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { "
                                 "SubProgram { \"ok fp\" } } } }\n}\n";
        made->SetScript(EngineString(text.data(), text.size()));
        return made;
    }
    void Run(System::Collections::IEnumerator* routine)
    {
        // Starts the routine and gives it twelve frames. Nothing here waits for the end, so tests
        // also check that the loading set is empty, which would catch a load that needs longer.
        CoroutineMgr::StartRoutine(routine);
        for (int i = 0; i < 12; ++i)
            Frame();
    }
    // The assets of model 5 with part data 40: bones Root, Spine, Fx_520 (an effect bone) and
    // Spine again under Root; the skin's indices 1, 3 and 9 (beyond the three bones).
    void ServeAssembledPart()
    {
        auto* controllerAsset = static_cast<AvatarControllerAsset*>(
            NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarControllerAsset>()));
        // The native controller is made by hand and wrapped for the asset. The fixture's teardown
        // does not destroy it, so each test that calls this method does so at its end.
        controllerNative = Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault);
        controllerAsset->controller = static_cast<NuvraEngine::RuntimeAnimatorController*>(
            Scripting::WrapperForObject(controllerNative));
        texture = Runtime::New<NuvraEngine::Texture2D>(4, 4);
        auto* data =
            static_cast<AvatarPartData*>(NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarPartData>()));
        data->mesh = NuvraEngine::Mesh::New();
        data->bounds = NuvraEngine::Bounds{{0, 1, 0}, {0.5f, 1, 0.5f}};
        // boneNames and parentNames run in parallel, entry by entry, and must have the same
        // length. The second Spine is there to show that a repeated name adds no bone.
        data->boneNames = Names({"Root", "Spine", "Fx_520", "Spine"});
        data->parentNames = Names({"", "Root", "Spine", "Root"});
        data->boneIndices = System::ArrayOf<int32_t>::New(3);
        // Indices count from 1 into the bones actually kept, here Root, Spine, Fx_520. So 1 means
        // Root, 3 means Fx_520, and 9 has no bone to name.
        data->boneIndices->At(0) = 1;
        data->boneIndices->At(1) = 3;
        data->boneIndices->At(2) = 9;
        data->effectBone = System::String::NewUtf8("Fx_520");
        // The cache ends up with this same object, so a test can change its fields after the load
        // and the next BuildPart sees the change.
        partData = data;
        // Controller and texture are named by the model id 5, the part data by its own id 40. A
        // load therefore asks for three names in this scheme.
        PartAssets()["avatar_controller_5"] = controllerAsset;
        PartAssets()["avatar_texture_5"] = texture;
        PartAssets()["avatar_part_40"] = data;
    }

    ScopedShaderTestDevice device;
    ScriptMapper* mapper = nullptr;
    ::Shader* errorShader = nullptr;
    std::vector<::Shader*> shaders;
    std::vector<int32_t> scripts;
    Nuvra::Object* controllerNative = nullptr;
    NuvraEngine::Texture2D* texture = nullptr;
    AvatarPartData* partData = nullptr;
};
} // namespace

// Has to run before a test creates a PartAssetServeRoutine, since the runtime makes the object
// from the class registered here.
void RegisterAvatarPartTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ModelTests.dll");
    Runtime::RegisterClass<PartAssetServeRoutine>(tests, "Tests", "PartAssetServeRoutine");
    RegisterAvatarPartClasses();
}

TEST_F(AvatarPartMgrTest, WholePrefabKindsLoadOnlyTheirPrefabAndCheckedKindsLoadNothingElse)
{
    GameObject* prefab = NewObject("horse");
    prefab->AddComponent<NuvraEngine::Animator>();
    GameObject* body = NewObject("HorseBody");
    body->get_transform()->SetParent(prefab->get_transform(), false);
    // A plain mesh renderer, not a skinned one. That is what makes the built part report no active
    // skin and offer a fallback renderer instead.
    body->AddComponent<NuvraEngine::MeshRenderer>();
    PartAssets()["avatar_model_7"] = prefab;
    AvatarPartMgr* parts = AvatarPartMgr::get_Instance();

    const struct
    {
        uint8_t kind;
        bool check;
        // The rows share one cache and depend on their order: kind 8 requests nothing only because
        // kind 7 has just loaded the prefab of the same model 7.
        std::vector<std::string> requested;
    } kCases[] = {
        {1, true, {}},
        {7, true, {"avatar_model_7"}},
        {8, false, {}},  // the prefab of model 7 is cached already
    };
    for (const auto& c : kCases)
    {
        // Cleared for each row so the comparison sees the requests of that row alone.
        PartAssetRequests().clear();
        Run(parts->LoadPartAssets(PartRequest{c.kind, 7, 40, 9}, c.check));
        EXPECT_EQ(PartAssetRequests(), c.requested) << int(c.kind);
        EXPECT_FALSE(ShaderMgr::HasInstance()) << "whole prefabs never ask the shader service";
    }
    EXPECT_EQ(AvatarPartMgr::GetLoading()->GetCount(), 0);

    // Kind 8, model 7, no part data, layer 9. The prefab comes from the cache, so the part is
    // built at once without running a frame.
    AvatarPart* part = parts->BuildPart(PartRequest{8, 7, 0, 9}, false);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->GetModelInstance(), nullptr);
    EXPECT_EQ(part->GetModelInstance()->get_transform()->get_parent(), part->get_CachedTransform());
    EXPECT_EQ(part->GetActiveAnimator(), part->GetModelInstance()->GetComponent<NuvraEngine::Animator>());
    EXPECT_EQ(part->GetActiveSkin(), nullptr);
    ASSERT_NE(part->GetFallbackRenderer(), nullptr);
    EXPECT_NE(part->GetFallbackRenderer()->get_gameObject()->GetComponent<BodyWatch>(), nullptr);
    // A part may have no list or an empty one. Both mean the same, so callers need to handle
    // either.
    EXPECT_TRUE(part->GetBones() == nullptr || part->GetBones()->GetCount() == 0) << "no bones for a prefab";
    EXPECT_EQ(parts->BuildPart(PartRequest{7, 8, 0, 9}, false), nullptr) << "model 8's prefab was never loaded";
    parts->ReleasePart(part);
    // A released part is deactivated and kept, so its pointer may still be read here. Its model
    // instance is let go.
    EXPECT_FALSE(part->get_gameObject()->get_activeSelf());
    EXPECT_EQ(part->GetModelInstance(), nullptr);

    // A scene change empties the caches.
    SceneMgr::get_Instance()->RunResetSteps();
    EXPECT_EQ(AvatarPartMgr::GetCache(AvatarPartMgr::kPrefabs)->GetCount(), 0);
    SceneMgr::DestroyInstance();
}

TEST_F(AvatarPartMgrTest, AnAssembledPartHangsItsBonesByTheirParentsAndSkinsByIndex)
{
    ServeAssembledPart();
    AvatarPartMgr* parts = AvatarPartMgr::get_Instance();
    const PartRequest request{1, 5, 40, 9};
    // BuildPart never starts a load. With an asset missing from the caches it returns null, and
    // the caller has to load first and ask again.
    EXPECT_EQ(parts->BuildPart(request, false), nullptr) << "nothing cached yet";
    // Two loads of one model: the second waits for the first and then finds everything cached.
    CoroutineMgr::StartRoutine(parts->LoadPartAssets(request, false));
    Run(parts->LoadPartAssets(PartRequest{2, 5, 40, 9}, false));
    EXPECT_EQ(PartAssetRequests(), (std::vector<std::string>{"avatar_controller_5", "avatar_texture_5", "avatar_part_40"}));
    EXPECT_EQ(AvatarPartMgr::GetLoading()->GetCount(), 0);
    ASSERT_TRUE(ShaderMgr::HasInstance());
    ASSERT_NE(ShaderMgr::get_Instance()->GetShader(ShaderMgr::kCharacterShader), nullptr);

    AvatarPart* part = parts->BuildPart(request, false);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->GetBones(), nullptr);
    ASSERT_EQ(part->GetBones()->GetCount(), 3) << "the second Spine went back to the pool";
    // The list keeps the order in which the bones were made, the same order the skin's indices
    // count in.
    GameObject* root = (*part->GetBones())[0];
    GameObject* spine = (*part->GetBones())[1];
    GameObject* fx = (*part->GetBones())[2];
    EXPECT_EQ(NameOf(root), "Root");
    EXPECT_EQ(root->get_transform()->get_parent(), part->get_CachedTransform());
    EXPECT_EQ(spine->get_transform()->get_parent(), root->get_transform());
    EXPECT_EQ(fx->get_transform()->get_parent(), spine->get_transform());
    EXPECT_EQ(fx->get_layer(), 9);
    // Four bones were taken from the pool and three kept. The one left over is the second Spine.
    EXPECT_EQ(parts->GetBonePool()->GetFreeCount(), 1);

    NuvraEngine::SkinnedMeshRenderer* skin = part->GetActiveSkin();
    ASSERT_EQ(skin, part->GetOwnSkin());
    // The array keeps its length of three, with an empty slot for the index that has no bone. A
    // mesh refers to bones by their position in this array, so closing the gap would bind later
    // vertices to the wrong bones.
    auto* skinBones = skin->get_bones();
    ASSERT_NE(skinBones, nullptr);
    ASSERT_EQ(skinBones->GetLength(), 3);
    EXPECT_EQ(skinBones->At(0), root->get_transform()) << "index 1 is the first bone made";
    EXPECT_EQ(skinBones->At(1), fx->get_transform());
    EXPECT_EQ(skinBones->At(2), nullptr) << "index 9 is beyond the bones";
    EXPECT_EQ(skin->get_sharedMesh(), partData->mesh);
    EXPECT_EQ(skin->get_gameObject()->get_layer(), 9);
    ASSERT_NE(skin->get_sharedMaterial(), nullptr);
    EXPECT_EQ(skin->get_sharedMaterial()->get_shader(), ShaderMgr::get_Instance()->GetShader(ShaderMgr::kCharacterShader));
    EXPECT_EQ(skin->get_sharedMaterial()->GetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex"))),
              texture);
    // The part comes out of BuildPart with its skin hidden although its animator already runs, so
    // a caller that wants to show it has to enable the renderer.
    EXPECT_FALSE(skin->get_enabled());
    EXPECT_EQ(part->GetActiveAnimator(), part->GetOwnAnimator());
    EXPECT_TRUE(part->GetActiveAnimator()->get_enabled());
    EXPECT_NE(part->GetActiveAnimator()->get_runtimeAnimatorController(), nullptr);
    ASSERT_NE(part->GetEffect(), nullptr);
    // The id is the number after the underscore in "Fx_520". The effect hangs on the bone of that
    // name, so it moves with the pose.
    EXPECT_EQ(part->GetEffect()->Id, 520);
    EXPECT_EQ(part->GetEffect()->Parent, fx->get_transform());
    EXPECT_TRUE(part->GetEffect()->Has(FxHandle::kLoop));

    // The alternative shader; the release gives the bones and the part back.
    AvatarPart* other = parts->BuildPart(request, true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetActiveSkin()->get_sharedMaterial()->get_shader(),
              ShaderMgr::get_Instance()->GetShader(ShaderMgr::kCharacterShaderAlt));
    // Fetched before the release, because the part lets go of its effect there and the handle is
    // needed to see that it was stopped.
    FxHandle* effect = part->GetEffect();
    parts->ReleasePart(part);
    // With both parts released, the six bones in use join the free one, which gives the 7 expected
    // below. A smaller number would mean that a bone was lost.
    parts->ReleasePart(other);
    // The repeated Spine of each part, then three bones of each.
    EXPECT_EQ(parts->GetBonePool()->GetFreeCount(), 7);
    EXPECT_TRUE(effect->IsStopped());
    // The part's own skin and animator outlive the release. They are only emptied and switched
    // off, so a part taken from the pool again does not show the previous mesh.
    EXPECT_EQ(part->GetActiveSkin(), nullptr);
    EXPECT_EQ(part->GetOwnSkin()->get_sharedMesh(), nullptr);
    EXPECT_FALSE(part->GetOwnAnimator()->get_enabled());
    DestroySingleObject(controllerNative);
}

TEST_F(AvatarPartMgrTest, MismatchedListsAndEffectBonesWithoutANumberOrABoneBuildNoBonesOrEffect)
{
    ServeAssembledPart();
    AvatarPartMgr* parts = AvatarPartMgr::get_Instance();
    const PartRequest request{1, 5, 40, 0};
    // One load serves all the rows. Each row then edits the cached part data in place, and no
    // further load is needed to see the effect.
    Run(parts->LoadPartAssets(request, false));
    const struct
    {
        std::vector<const char*> parents;
        const char* effectBone;
        // The bones expected to survive. In the first row the lists differ in length, so no bone
        // is made, and then even a well-formed "Fx_520" has nothing to hang on. In the others all
        // three distinct bones are built and only the effect is left out.
        int32_t bones;
    } kCases[] = {
        {{"", "Root"}, "Fx_520", 0},              // two parents for four bones
        {{"", "Root", "Spine", "Root"}, "Fx", 3},  // no id
        {{"", "Root", "Spine", "Root"}, "Fx_abc", 3},
        {{"", "Root", "Spine", "Root"}, "Wing_530", 3},  // names no bone
    };
    for (const auto& c : kCases)
    {
        auto* list = System::ArrayOf<System::String*>::New(static_cast<int32_t>(c.parents.size()));
        for (size_t i = 0; i < c.parents.size(); ++i)
            list->At(static_cast<int32_t>(i)) = System::String::NewUtf8(c.parents[i]);
        partData->parentNames = list;
        partData->effectBone = System::String::NewUtf8(c.effectBone);
        AvatarPart* part = parts->BuildPart(request, false);
        // Faulty part data does not make BuildPart fail. The part is still returned, just without
        // bones or effect.
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetBones() != nullptr ? part->GetBones()->GetCount() : 0, c.bones) << c.effectBone;
        EXPECT_EQ(part->GetEffect(), nullptr) << c.effectBone;
        // Releasing in each round returns the bones and the part to their pools, so the next row
        // does not build on top of leftovers.
        parts->ReleasePart(part);
    }
    DestroySingleObject(controllerNative);
}

// The part data's serialized fields (what a bundle's asset is read into) are all of its fields in
// declaration order: the bounds too, or a part from a bundle would skin into an empty box.
TEST_F(AvatarPartMgrTest, PartDataSerializesEveryFieldInDeclarationOrder)
{
    const Runtime::Class* type = Runtime::ClassOf<AvatarPartData>();
    std::vector<std::string> names;
    // Below any real offset, so the first field passes even at offset 0.
    int32_t lastOffset = -1;
    for (int32_t i = 0; i < type->GetFieldCount(); ++i)
    {
        names.emplace_back(type->GetField(i)->GetName());
        // Each offset must be strictly larger than the one before, which proves that the fields
        // are registered in the order they lie in memory and that none is registered twice.
        EXPECT_GT(type->GetField(i)->GetOffset(), lastOffset) << names.back();
        lastOffset = type->GetField(i)->GetOffset();
    }
    // The full list, so a field added to the type, left out or moved fails here until the names
    // are brought in line.
    EXPECT_EQ(names, (std::vector<std::string>{"mesh", "bounds", "boneIndices", "boneNames", "parentNames", "effectBone"}));
}
