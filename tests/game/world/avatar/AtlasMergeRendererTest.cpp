// The atlas renderer's merge on the null device: parts without part 0 still drawn, a 512 layout
// halved into a 256 target, the camera's target and the quads' pool as they were after the merge,
// and the quads and job records reused by the next merge; the prefab pool's order.
#include "game/world/avatar/AtlasMergeRenderer.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/lib/generic/PrefabPool.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/shaders/ScopedShaderMap.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Rect;
using NuvraEngine::Vector3;

// Builds one renderer with its camera and quad template by hand. The checks read transforms,
// materials and the pool's count, not pixels, which is why the null device and a shader with
// nothing but properties are enough.
class AtlasMergeTest : public ApiTest
{
protected:
    AtlasMergeTest()
    {
        m_Shaders.Add(AtlasRenderer::kBlitShaderName,
                      "Properties { _ScaleOffset (\"Scale offset\", Color) = (1, 1, 0, 0) _MainTex (\"Channel\", "
                      "2D) = \"white\" {} _Color (\"Tint\", Color) = (1, 1, 1, 1) }\n");
        // Another test may have left a scheduler running. The flag makes the destructor take down
        // only one that was created here.
        m_OwnsScheduler = GetJobScheduler() == nullptr;
        if (m_OwnsScheduler)
            CreateJobScheduler(1);
        AtlasRenderer::ResetStatics();

        GameObject* holder = Object("AtlasRenderer");
        renderer = holder->AddComponent<AtlasMergeRenderer>();
        // Called by hand, before the camera and the quad template exist. Init comes last, once
        // both are assigned.
        renderer->Awake();
        GameObject* eye = Object("AtlasCamera");
        eye->get_transform()->SetParent(holder->get_transform(), false);
        renderer->Camera = eye->AddComponent<NuvraEngine::Camera>();
        // A target of 16 x 16, distinct from the one a merge draws into, so the tests can tell
        // whether the camera got its own target back.
        own = Keep(Runtime::New<NuvraEngine::RenderTexture>(16, 16, 0, 0, 0));
        renderer->Camera->set_targetTexture(own);
        GameObject* quad = Object("Quad");
        quad->AddComponent<NuvraEngine::MeshFilter>();
        renderer->QuadTemplate = quad->AddComponent<NuvraEngine::MeshRenderer>();
        renderer->Init();
    }
    ~AtlasMergeTest() override
    {
        // Has to come before the loop: the renderer that holds the pool is a component of a kept
        // object and goes with it, and so does the template the pool clones.
        renderer->QuadPool->Clear();
        for (NuvraEngine::Object* wrapper : m_Wrappers)
            NuvraEngine::Object::DestroyImmediate(wrapper);
        AtlasRenderer::ResetStatics();
        if (m_OwnsScheduler)
            DestroyJobScheduler();
    }
    template <class T>
    T* Keep(T* wrapper)
    {
        // Takes over the destruction of the object at the end of the test and returns it
        // unchanged, so that creations can be wrapped in place.
        m_Wrappers.push_back(wrapper);
        return wrapper;
    }
    GameObject* Object(const char* name) { return Keep(Runtime::New<GameObject>(System::String::NewUtf8(name))); }
    // A part without a texture, enough for a recipe that only supplies rectangles; Part adds the
    // texture a merge draws.
    AvatarMeshPart* NewPart()
    {
        return Keep(static_cast<AvatarMeshPart*>(NuvraEngine::ScriptableObject::CreateInstance(NuvraEngine::TypeOf<AvatarMeshPart>())));
    }
    AvatarMeshPart* Part()
    {
        AvatarMeshPart* part = NewPart();
        part->Texture = Keep(Runtime::New<NuvraEngine::Texture2D>(8, 8));
        return part;
    }
    // Runs a merge's two steps; the quads drawn, in entry order, as they were between the steps.
    std::vector<NuvraEngine::Transform*> Merge(NuvraEngine::RenderTexture* target, AtlasRequest* request)
    {
        System::Collections::IEnumerator* merge = renderer->MergeTextures(target, request);
        // The first step places the quads under the renderer and ends at the wait; the second
        // gives them back to the pool. They have to be collected in between, as afterwards they
        // are no longer the renderer's children.
        EXPECT_TRUE(merge->MoveNext()) << "a frame's wait after the first step";
        std::vector<NuvraEngine::Transform*> quads;
        for (int32_t i = 0; i < renderer->get_transform()->get_childCount(); ++i)
        {
            NuvraEngine::Transform* child = renderer->get_transform()->GetChild(i);
            // The camera's object is a child of the renderer too; it has no Renderer component and
            // is left out.
            if (child->get_gameObject()->GetComponent<NuvraEngine::Renderer>() != nullptr)
                quads.push_back(child);
        }
        // The quads are hidden by the end of the first step already, while still parented here.
        for (NuvraEngine::Transform* quad : quads)
            EXPECT_FALSE(quad->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(merge->MoveNext());
        return quads;
    }
    static NuvraEngine::Texture* MainTexture(NuvraEngine::Transform* quad)
    {
        // Also works after the merge, because a quad given back keeps its material and the texture
        // set on it.
        return quad->get_gameObject()->GetComponent<NuvraEngine::Renderer>()->get_sharedMaterial()->GetTexture(
            NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(AtlasRenderer::kMainTextureProperty)));
    }

    // Declared first and so destroyed last. The destructor's body runs before any member goes, so
    // the kept objects are destroyed while the device and the shader map still exist.
    ScopedShaderTestDevice m_Device;
    ScopedShaderMap m_Shaders;
    std::vector<NuvraEngine::Object*> m_Wrappers;
    bool m_OwnsScheduler = false;
    AtlasMergeRenderer* renderer = nullptr;
    NuvraEngine::RenderTexture* own = nullptr;
};

// Compares each component with a tolerance of a thousandth, because positions and scales pass
// through float arithmetic and transforms.
bool Near(Vector3 a, Vector3 b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}
} // namespace

TEST_F(AtlasMergeTest, APartlessSlotZeroStillDrawsTheOthersHalvedIntoASmallerTarget)
{
    EXPECT_EQ(AtlasMergeRenderer::GetInstance(), renderer);
    auto* recipe = Runtime::New<AvatarRecipe>();
    // Starts at 1, leaving slot 0 empty. The layout has to be applied before SetFrom, which copies
    // the rectangles it gives.
    for (int32_t k = 1; k < AvatarRecipe::kPartCount; ++k)
        recipe->SetPart(k, NewPart());
    recipe->ApplyLayout();
    auto* request = Runtime::New<AtlasRequest>();
    request->SetFrom(recipe);
    EXPECT_EQ(request->Width, 512);
    EXPECT_EQ(request->Part1, nullptr) << "the recipe gives the rectangles only";
    std::vector<AvatarMeshPart*> parts;
    for (int32_t k = 1; k < AtlasRequest::kPartCount; ++k)
    {
        parts.push_back(Part());
        // Passes the slot's own rectangle back in, so only the part changes and the layout's place
        // is kept.
        request->SetPart(k, parts.back(), request->GetRect(k));
    }
    auto* target = Keep(Runtime::New<NuvraEngine::RenderTexture>(256, 256, 0, AtlasRenderer::kAtlasFormat, 0));

    const std::vector<NuvraEngine::Transform*> quads = Merge(target, request);
    ASSERT_EQ(quads.size(), 3u) << "parts 1-3";
    // An orthographic size is half the visible height: 256 / 2 = 128, one unit per pixel of the
    // target, not of the 512 layout.
    EXPECT_FLOAT_EQ(renderer->Camera->get_orthographicSize(), 128.0f);
    EXPECT_EQ(renderer->Camera->get_targetTexture(), own);
    // All three quads are back, so none was lost to the empty slot or left with the renderer.
    EXPECT_EQ(renderer->QuadPool->GetFreeCount(), 3);
    for (size_t i = 0; i < quads.size(); ++i)
    {
        // Layout rectangles of parts 1-3 halved: 134 wide, then 80.25, 78.75 and 97 high.
        const Rect r = AvatarRecipe::LayoutRect(0, int32_t(i) + 1);
        // The scale is the rectangle's size times 256 / 512, as a quad is one unit wide before
        // scaling.
        EXPECT_TRUE(Near(quads[i]->get_localScale(), Vector3{r.width * 0.5f, r.height * 0.5f, 1})) << i;
        // Rectangles start at a corner while quads are placed by their centre, measured from the
        // target's centre. A rectangle at x 0 and 268 wide is halved to 134, and its quad sits at
        // 0 + (134 - 256) / 2 = -61.
        EXPECT_TRUE(Near(quads[i]->get_localPosition(),
                         Vector3{r.x * 0.5f + (r.width * 0.5f - 256) * 0.5f, r.y * 0.5f + (r.height * 0.5f - 256) * 0.5f, 3}))
            << i;
        EXPECT_EQ(MainTexture(quads[i]), parts[i]->Texture) << i;
        EXPECT_EQ(quads[i]->get_parent(), nullptr) << "back under the pool's parent";
        EXPECT_FALSE(quads[i]->get_gameObject()->get_activeSelf());
    }

    // The next merge takes the same quads again (last given back first).
    request->SetPart(0, Part(), Rect{268, 0, 244, 512});
    // Four parts now, with three quads free, so the pool has to make one more; the count of 4
    // afterwards shows that the other three were reused.
    const std::vector<NuvraEngine::Transform*> again = Merge(target, request);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(renderer->QuadPool->GetFreeCount(), 4);
    // The quads follow the slots' order, so the part added last but into slot 0 comes first.
    EXPECT_EQ(MainTexture(again[0]), request->Part0->Texture);
    EXPECT_EQ(renderer->Camera->get_targetTexture(), own);
}

TEST_F(AtlasMergeTest, APrefabPoolHandsOutClonesLastGivenBackFirstAndKeepsItsTemplateHidden)
{
    GameObject* prefab = Object("Template");
    GameObject* home = Object("Home");
    auto* pool = Runtime::New<PrefabPool>(prefab, home->get_transform(), Vector3{0, 0, 3},
                                       NuvraEngine::Quaternion{0, 0, 0, 1});
    // Making the pool is enough to hide the template; it serves only as the source of clones and
    // is not handed out itself.
    EXPECT_FALSE(prefab->get_activeSelf());
    GameObject* a = Keep(pool->Get());
    GameObject* b = Keep(pool->Get());
    EXPECT_NE(a, prefab);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->get_activeSelf());
    // The position given to the pool's constructor, applied to the clone when it is handed out.
    EXPECT_TRUE(Near(a->get_transform()->get_position(), Vector3{0, 0, 3}));
    pool->Release(a);
    pool->Release(b);
    EXPECT_FALSE(a->get_activeSelf());
    EXPECT_EQ(a->get_transform()->get_parent(), home->get_transform());
    // The free quads form a stack: a went in before b, so b comes out first.
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_TRUE(a->get_activeSelf());
    // Here b is still handed out, so the count of 2 is a entered twice, and the next two calls of
    // Get would both return it. Callers have to give each object back exactly once.
    pool->Release(a);
    pool->Release(a);
    EXPECT_EQ(pool->GetFreeCount(), 2) << "the pool does not check";
    pool->Clear();
    EXPECT_EQ(pool->GetFreeCount(), 0);
}
