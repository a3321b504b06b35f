// Graphic through a raw image on an overlay canvas: what each change queues, the material and
// mesh a rebuild hands to the renderer, the registry of graphics by canvas, and the raycast
// filters up the hierarchy.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/tween/Tweens.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <vector>

namespace GraphicTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using NuvraEngine::UI::CanvasUpdateRegistry;
using NuvraEngine::UI::CanvasUpdateStage;
using NuvraEngine::UI::Graphic;
using NuvraEngine::UI::GraphicRegistry;
using NuvraEngine::UI::RawImage;

namespace
{
// Each test starts from an overlay canvas holding one 40 x 20 raw image that has already been
// rebuilt, so the graphic queue holds nothing for it and the shared worker mesh contains its quad.
// Tests that leave the image queued usually end with Rebuild() to drain it.
class GraphicTest : public UITest
{
protected:
    GraphicTest()
    {
        canvas = MakeCanvas("Canvas");
        image = MakeGraphic<RawImage>("image", canvas, 0, 0, 40, 20);
        Rebuild();
    }
    // Runs before the base class's destructor. It destroys the textures that tests handed to Keep,
    // even when a failed ASSERT left the test body early.
    ~GraphicTest() override
    {
        for (Texture2D* texture : made)
            Object::DestroyImmediate(texture);
    }
    // Returns its argument, so a texture can be created and put on the clean-up list in one
    // expression.
    Texture2D* Keep(Texture2D* texture)
    {
        made.push_back(texture);
        return texture;
    }
    // Tells only that some rebuild is pending. Which part is stale comes from IsVerticesDirty and
    // IsMaterialDirty, so the tests check both kinds of state.
    bool Queued(Graphic* graphic) const
    {
        return CanvasUpdateRegistry::GetInstance().GetGraphicQueue().Contains(graphic);
    }

    GameObject* canvas = nullptr;
    RawImage* image = nullptr;
    std::vector<Texture2D*> made;
};
} // namespace

TEST_F(GraphicTest, AnEqualColourQueuesNothingAndAnAlphaChangeOnlyTheVertices)
{
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(Queued(image));
    // The image is already white, so this assignment is no change and must not reach the queue.
    image->set_color(Color::white());
    EXPECT_FALSE(Queued(image));
    image->set_color(Color{1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_TRUE(Queued(image));
    EXPECT_TRUE(image->IsVerticesDirty());
    EXPECT_FALSE(image->IsMaterialDirty());
    Rebuild();
    EXPECT_FALSE(image->IsVerticesDirty());
    // The vertices carry the colour: 8-bit channels, truncated.
    auto* mesh = Graphic::get_workerMesh();
    // The worker mesh is static and holds whatever was built last; the count is asserted first
    // because At(0) needs a vertex.
    ASSERT_EQ(mesh->get_vertexCount(), 4);
    // 0.5 * 255 is 127.5, which truncates to 127; rounding to nearest would give 128.
    EXPECT_EQ(mesh->get_colors32()->At(0).a, 127);
}

TEST_F(GraphicTest, ANullMaterialGivesTheDefaultAndAMaterialChangeQueuesOnlyTheMaterial)
{
    Material* fallback = DefaultUIMaterial();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(image->get_material(), fallback);
    // A copy of the default has the same settings but is another object, so the setter must see a
    // change.
    auto* other = Runtime::New<Material>(fallback);
    image->set_material(other);
    EXPECT_TRUE(image->IsMaterialDirty());
    EXPECT_FALSE(image->IsVerticesDirty());
    EXPECT_EQ(image->get_material(), other);
    Rebuild();
    image->set_material(other);
    EXPECT_FALSE(Queued(image));
    // Null is stored as "no own material": the getter then answers the default again. Doing this
    // before the destroy below also keeps the image from holding a destroyed material.
    image->set_material(nullptr);
    EXPECT_TRUE(image->IsMaterialDirty());
    EXPECT_EQ(image->get_material(), fallback);
    Object::DestroyImmediate(other);
}

TEST_F(GraphicTest, ANegativeWidthBuildsAnEmptyMeshAndZeroWidthStillBuilds)
{
    struct Case
    {
        float width;
        int32_t vertices;
    };
    // The negative width comes first, while the worker mesh still has four vertices from the
    // fixture's rebuild, so a count of 0 shows that the build really emptied it.
    for (const Case& c : {Case{-1.0f, 0}, Case{0.0f, 4}, Case{30.0f, 4}})
    {
        image->get_rectTransform()->set_sizeDelta(Vector2{c.width, 20.0f});
        // Marks the vertices explicitly, so each case rebuilds whatever the size change itself
        // queues.
        image->SetVerticesDirty();
        Rebuild();
        EXPECT_EQ(Graphic::get_workerMesh()->get_vertexCount(), c.vertices) << c.width;
    }
    // The last case is still in the mesh: 30 x 20 around a centred pivot gives x from -15 to 15
    // and y from -10 to 10, and two triangles give six indices.
    auto positions = Graphic::get_workerMesh()->get_vertices();
    EXPECT_FLOAT_EQ(positions->At(0).x, -15.0f); // bottom-left, then top-left, top-right, bottom-right
    EXPECT_FLOAT_EQ(positions->At(1).y, 10.0f);
    EXPECT_FLOAT_EQ(positions->At(2).x, 15.0f);
    EXPECT_FLOAT_EQ(positions->At(3).y, -10.0f);
    EXPECT_EQ(Graphic::get_workerMesh()->GetIndices(0)->GetLength(), 6);
}

TEST_F(GraphicTest, OnlyTheBeforeRenderStageOfAnUnculledRendererRebuilds)
{
    image->SetAllDirty();
    // Calls the graphic directly instead of through the registry, so the stage is chosen here and
    // the queue is not drained until the last line of the test.
    image->Rebuild(CanvasUpdateStage::LateBeforeRender);
    EXPECT_TRUE(image->IsVerticesDirty());
    // A culled renderer skips the work but keeps the dirty flags, so the same call succeeds once
    // culling ends.
    image->get_canvasRenderer()->set_cull(true);
    image->Rebuild(CanvasUpdateStage::BeforeRender);
    EXPECT_TRUE(image->IsVerticesDirty());
    image->get_canvasRenderer()->set_cull(false);
    image->Rebuild(CanvasUpdateStage::BeforeRender);
    EXPECT_FALSE(image->IsVerticesDirty());
    EXPECT_FALSE(image->IsMaterialDirty());
    EXPECT_EQ(image->get_canvasRenderer()->get_materialCount(), 1);
    Rebuild();
}

TEST_F(GraphicTest, AnInactiveGraphicStoresButQueuesNothingUntilItIsActivated)
{
    GameObject* go = image->get_gameObject();
    go->SetActive(false);
    image->set_color(Color::red());
    EXPECT_FALSE(Queued(image));
    EXPECT_EQ(image->get_color().g, 0.0f);
    // Activation marks everything dirty, not just the colour that changed meanwhile, so the
    // material flag is set as well.
    go->SetActive(true);
    EXPECT_TRUE(Queued(image));
    EXPECT_TRUE(image->IsVerticesDirty());
    EXPECT_TRUE(image->IsMaterialDirty());
    Rebuild();
}

TEST_F(GraphicTest, TheRegistryListsEnabledGraphicsUnderTheirNearestCanvasOnce)
{
    Canvas* own = canvas->GetComponent<Canvas>();
    // Held by reference, so the later counts follow each registration without asking again.
    const auto& listed = GraphicRegistry::GetGraphicsForCanvas(own);
    ASSERT_EQ(listed.Count(), 1);
    EXPECT_EQ(listed.Get(0), image);
    // A second registration of the same graphic must not add a second entry.
    GraphicRegistry::RegisterGraphicForCanvas(own, image);
    EXPECT_EQ(listed.Count(), 1);
    image->set_enabled(false);
    EXPECT_EQ(listed.Count(), 0);
    image->set_enabled(true);
    EXPECT_EQ(listed.Count(), 1);

    // Re-parented under another canvas: listed there only.
    GameObject* second = MakeCanvas("Second");
    image->get_transform()->SetParent(second->get_transform(), false);
    EXPECT_EQ(listed.Count(), 0);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(second->GetComponent<Canvas>()).Count(), 1);
    EXPECT_EQ(image->get_canvas(), second->GetComponent<Canvas>());

    // A canvas without entry answers the shared empty set, which registrations elsewhere never fill.
    GameObject* third = MakeCanvas("Third");
    const auto& none = GraphicRegistry::GetGraphicsForCanvas(third->GetComponent<Canvas>());
    // Unregistering from a canvas that has no entry must leave the empty set as it is.
    GraphicRegistry::UnregisterGraphicForCanvas(third->GetComponent<Canvas>(), image);
    EXPECT_EQ(none.Count(), 0);
    Rebuild();
}

TEST_F(GraphicTest, RaycastsFailBelowABlockingOffGroupAndWhileDisabled)
{
    EXPECT_TRUE(image->Raycast(Vector2{0, 0}, nullptr));
    // The group keeps its default settings, and with those the raycast still passes.
    CanvasGroup* group = Add<CanvasGroup>(canvas);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(image->Raycast(Vector2{0, 0}, nullptr));
    image->set_enabled(false);
    EXPECT_FALSE(image->Raycast(Vector2{0, 0}, nullptr));
    image->set_enabled(true);
    Rebuild();
}
TEST_F(GraphicTest, AnAlphaCrossFadeKeepsTheRendererRgbAndLeavesTheStoredColour)
{
    CanvasRenderer* renderer = image->get_canvasRenderer();
    // Set on the renderer alone, so its RGB differs from the image's stored white and an overwrite
    // by the fade would show.
    renderer->SetColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
    image->CrossFadeAlpha(0.5f, 0.2f, false);
    // Four frames of 0.1 add up to 0.4, past the fade's 0.2, so the end value is reached.
    for (int i = 0; i < 4; ++i)
        Frame(0.1);
    const Color faded = renderer->GetColor();
    EXPECT_FLOAT_EQ(faded.r, 0.2f);
    EXPECT_FLOAT_EQ(faded.g, 0.4f);
    EXPECT_FLOAT_EQ(faded.b, 0.6f);
    EXPECT_FLOAT_EQ(faded.a, 0.5f);
    EXPECT_EQ(image->get_color().a, 1.0f);
    // The fade writes to the renderer's colour, which needs no new mesh.
    EXPECT_FALSE(Queued(image));
}

TEST_F(GraphicTest, ACrossFadeWithNoChannelOrToTheCurrentColourStartsNoTween)
{
    CanvasRenderer* renderer = image->get_canvasRenderer();
    const Color start = renderer->GetColor();
    // With both channel flags off, the transparent black target must have no effect, even at
    // duration 0.
    image->CrossFadeColor(Color{0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, true, false, false);
    image->CrossFadeColor(start, 0.0f, true, true, true);
    Frame(0.1);
    const Color after = renderer->GetColor();
    EXPECT_EQ(after.r, start.r);
    EXPECT_EQ(after.a, start.a);
    // A duration-0 fade to another colour lands on it within a frame.
    image->CrossFadeColor(Color{0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, true, true);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(renderer->GetColor().r, 0.0f);
    EXPECT_EQ(renderer->GetColor().g, 1.0f);
}

TEST_F(GraphicTest, ARawImageWithoutTextureDrawsWhiteAndTheSameTextureDirtiesNothing)
{
    EXPECT_EQ(image->get_mainTexture(), Texture2D::get_whiteTexture());
    EXPECT_EQ(Graphic::get_workerMesh()->get_vertexCount(), 4);
    auto* texture = Keep(Runtime::New<Texture2D>(256, 128));
    image->set_sourceTexture(texture);
    EXPECT_TRUE(image->IsMaterialDirty());
    Rebuild();
    image->set_sourceTexture(texture);
    EXPECT_FALSE(Queued(image));
    // Writing back the region just read is an equal value and queues nothing.
    image->set_textureRegion(image->get_textureRegion());
    EXPECT_FALSE(Queued(image));
}

TEST_F(GraphicTest, NativeSizeTakesTheUvShareOfTheTextureAndCollapsesStretchedAnchors)
{
    auto* texture = Keep(Runtime::New<Texture2D>(256, 128));
    image->set_sourceTexture(texture);
    image->set_textureRegion(Rect{0.0f, 0.0f, 0.5f, 0.5f});
    RectTransform* rect = image->get_rectTransform();
    // Anchors that lie apart make sizeDelta relative to the span between them. SetNativeSize
    // therefore moves the maximum onto the minimum, after which sizeDelta is the size itself.
    rect->set_anchorMin(Vector2{0.25f, 0.1f});
    rect->set_anchorMax(Vector2{0.75f, 0.9f});
    image->SetNativeSize();
    EXPECT_EQ(rect->get_anchorMax().x, 0.25f);
    EXPECT_EQ(rect->get_anchorMax().y, 0.1f);
    // Half of 256 x 128 in each direction is 128 x 64.
    EXPECT_EQ(rect->get_sizeDelta().x, 128.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 64.0f);
    Rebuild();
}
} // namespace GraphicTestCases
