// The skinned model builder: the bone hierarchy from bone and parent names (root -> A -> B -> C; a
// parent that names no bone hangs under the root), the renderer's first skin-bone-count bones,
// its root bone, mesh, bounds and material clone with the texture, the animator's controller, the
// attachment on its bone, the warnings of missing arguments and the null answer without model
// data or material.
#include "game/lib/misc/avatar/SkinnedModelBuilder.h"

#include "engine/gfx/materials/Material.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Transform;

// Builds the managed string array that the model data takes. A null entry in the list becomes a
// null element instead of going through NewUtf8.
System::ArrayOf<System::String*>* Names(std::initializer_list<const char*> names)
{
    auto* array = System::ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        array->At(i++) = name != nullptr ? System::String::NewUtf8(name) : nullptr;
    return array;
}

// Gets the scripting wrapper of a native object. The cast is unchecked, so T has to be the wrapper
// type that belongs to the native object's class.
template <class T>
T* Wrap(Nuvra::Object* native)
{
    return reinterpret_cast<T*>(Scripting::WrapperForObject(native));
}

// Holds one small model and the native objects that the tests hand to the builder. What a build
// creates is noted in roots and clones, so the destructor can release it.
class SkinnedModelBuilderTest : public ApiTest
{
protected:
    SkinnedModelBuilderTest()
    {
        nativeMaterial = Nuvra::Object::Produce(Nuvra::Material::kClassID, 0, kMemShader, kCreateObjectDefault);
        nativeController = Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault);
        mesh = NuvraEngine::Mesh::New();
        model = Runtime::New<SkinnedModelData>();
        model->mesh = mesh;
        model->bounds = NuvraEngine::Bounds{{0, 1, 0}, {0.5f, 1, 0.5f}};
        // The two name arrays run in parallel: parentNames[i] is the parent of boneNames[i]. C at
        // index 3 asks for "Nowhere", which is not among the four bones.
        model->boneNames = Names({"Hips", "A", "B", "C"});
        model->parentNames = Names({"", "Hips", "A", "Nowhere"});
        // No element is filled in here, because the tests rely on the array's length alone. Length
        // 2 has the renderer take Hips and A out of the four bones.
        model->skinBones = System::ArrayOf<Transform*>::New(2);
    }
    // The built objects go first, while the mesh and materials their renderers use still exist.
    // The mesh and the material clones are separate objects and need their own calls, and the two
    // native objects made in the constructor go last.
    ~SkinnedModelBuilderTest() override
    {
        for (GameObject* built : roots)
            NuvraEngine::Object::DestroyImmediate(built);
        NuvraEngine::Object::DestroyImmediate(mesh);
        for (NuvraEngine::Material* clone : clones)
            NuvraEngine::Object::DestroyImmediate(clone);
        DestroySingleObject(nativeMaterial);
        DestroySingleObject(nativeController);
    }
    // Notes a built root for the destructor and hands it back, so a call to Build can be wrapped
    // in place. The root is noted before the test asserts anything, so a failed assertion still
    // leaves it to be destroyed. Null passes through for the caller to check.
    GameObject* Keep(GameObject* root)
    {
        if (root != nullptr)
            roots.push_back(root);
        return root;
    }

    Nuvra::Object* nativeMaterial = nullptr;
    Nuvra::Object* nativeController = nullptr;
    NuvraEngine::Mesh* mesh = nullptr;
    SkinnedModelData* model = nullptr;
    std::vector<GameObject*> roots;
    std::vector<NuvraEngine::Material*> clones;
};
} // namespace

TEST_F(SkinnedModelBuilderTest, BonesFollowTheirParentNamesAndTheRendererBindsTheFirstOnes)
{
    auto* texture = Runtime::New<NuvraEngine::Texture2D>(4, 4);
    auto* material = Wrap<NuvraEngine::Material>(nativeMaterial);
    auto* controller = Wrap<NuvraEngine::RuntimeAnimatorController>(nativeController);
    GameObject* hat = NewObject("Hat");
    auto* attachment = Runtime::New<ModelAttachment>();
    // The attachment finds its bone by this name, so the hat has to turn up under B.
    attachment->set_name(System::String::NewUtf8("B"));
    attachment->prefab = hat;
    // The capture has to exist before Build runs, or warnings from the build would be missed.
    LogCapture log;
    GameObject* root = Keep(SkinnedModelBuilder::Build(model, texture, controller, material, attachment));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Messages().empty()) << "nothing missing";
    EXPECT_EQ(Utf8(root->get_name()), SkinnedModelBuilder::kRootName);
    // Each lookup starts at the transform found before it, so the chain checks the nesting link by
    // link and not just that the bones exist.
    Transform* hips = root->get_transform()->Find(Text("Hips"));
    ASSERT_NE(hips, nullptr);
    Transform* a = hips->Find(Text("A"));
    ASSERT_NE(a, nullptr) << "Hips -> A";
    Transform* b = a->Find(Text("B"));
    ASSERT_NE(b, nullptr) << "A -> B";
    Transform* c = root->get_transform()->Find(Text("C"));
    ASSERT_NE(c, nullptr) << "a parent that names no bone: under the root";
    EXPECT_EQ(c->get_parent(), root->get_transform());
    // No bone names B as its parent, so the single child counted here can only be the attachment.
    EXPECT_EQ(b->get_childCount(), 1) << "the attachment on its bone";
    EXPECT_EQ(b->GetChild(0)->get_localPosition(), (NuvraEngine::Vector3{0, 0, 0}));

    auto* animator = root->GetComponent<NuvraEngine::Animator>();
    ASSERT_NE(animator, nullptr);
    // This compares wrapper pointers: the getter has to answer the very wrapper that was passed to
    // Build.
    EXPECT_EQ(animator->get_runtimeAnimatorController(), controller);
    Transform* skin = root->get_transform()->Find(Text(SkinnedModelBuilder::kRendererName));
    ASSERT_NE(skin, nullptr);
    auto* renderer = skin->get_gameObject()->GetComponent<NuvraEngine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    System::ArrayOf<Transform*>* bones = renderer->get_bones();
    ASSERT_EQ(bones->GetLength(), 2) << "the skin bone array's length";
    EXPECT_EQ(bones->At(0), hips);
    EXPECT_EQ(bones->At(1), a);
    // The root bone is the first entry of the bone array, here Hips at index 0.
    EXPECT_EQ(renderer->get_rootBone(), hips);
    EXPECT_EQ(renderer->get_sharedMesh(), mesh);
    NuvraEngine::Material* clone = renderer->get_sharedMaterial();
    ASSERT_NE(clone, nullptr);
    // The clone is noted before the next check, so it is destroyed even if that check fails.
    clones.push_back(clone);
    EXPECT_NE(clone, material) << "a clone of the template";
}

// Covers three cases in turn: optional arguments left out, which still gives a model; required
// ones left out, which gives null; and two bones of one name, which throws.
TEST_F(SkinnedModelBuilderTest, MissingArgumentsAreWarnedAndDuplicateBonesRefused)
{
    auto* material = Wrap<NuvraEngine::Material>(nativeMaterial);
    {
        LogCapture log;
        GameObject* root = Keep(SkinnedModelBuilder::Build(model, nullptr, nullptr, material, nullptr));
        ASSERT_NE(root, nullptr);
        // The attachment is null as well, so a count of 2 also shows that a missing attachment is
        // not warned about.
        EXPECT_EQ(log.Messages().size(), 2u) << "texture and controller";
        EXPECT_EQ(root->GetComponent<NuvraEngine::Animator>()->get_runtimeAnimatorController(), nullptr);
        Transform* skin = root->get_transform()->Find(Text(SkinnedModelBuilder::kRendererName));
        // The material is cloned even when there is no texture to put on it, so this clone has to
        // be released too.
        clones.push_back(skin->get_gameObject()->GetComponent<NuvraEngine::SkinnedMeshRenderer>()->get_sharedMaterial());
        EXPECT_EQ(root->get_transform()->get_childCount(), 3) << "Hips, C and the renderer: no attachment";
    }
    {
        // A fresh capture in its own scope starts the count at zero, apart from the two warnings
        // above.
        LogCapture log;
        EXPECT_EQ(SkinnedModelBuilder::Build(nullptr, nullptr, nullptr, material, nullptr), nullptr);
        EXPECT_EQ(SkinnedModelBuilder::Build(model, nullptr, nullptr, nullptr, nullptr), nullptr);
        // The first call lacks model, texture and controller, the second texture, controller and
        // material: 3 + 3 = 6. Returning at the first missing argument would give fewer.
        EXPECT_EQ(log.Messages().size(), 6u) << "every missing argument warned first";
    }
    // Both arrays are replaced together to keep them the same length. Two bones still match the
    // two skin bone entries, so the repeated name is the only thing wrong with the model.
    model->boneNames = Names({"A", "A"});
    model->parentNames = Names({"", ""});
    // Managed exceptions are thrown as pointers, so the expected type is a pointer too.
    EXPECT_THROW(SkinnedModelBuilder::Build(model, nullptr, nullptr, material, nullptr), System::Exception*);
}
