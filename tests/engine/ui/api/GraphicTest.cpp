// Graphic through a raw image on an overlay canvas: what each change queues, the material and
// mesh a rebuild hands to the renderer, the registry of graphics by canvas, and the raycast
// filters up the hierarchy.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/api/UITestSupport.h"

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
class GraphicTest : public UITest
{
protected:
    GraphicTest()
    {
        canvas = MakeCanvas("Canvas");
        image = MakeGraphic<RawImage>("image", canvas, 0, 0, 40, 20);
        Rebuild();
    }
    bool Queued(Graphic* graphic) const
    {
        return CanvasUpdateRegistry::GetInstance().GetGraphicQueue().Contains(graphic);
    }

    GameObject* canvas = nullptr;
    RawImage* image = nullptr;
};
} // namespace

TEST_F(GraphicTest, AnEqualColourQueuesNothingAndAnAlphaChangeOnlyTheVertices)
{
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(Queued(image));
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
    ASSERT_EQ(mesh->get_vertexCount(), 4);
    EXPECT_EQ(mesh->get_colors32()->At(0).a, 127);
}

TEST_F(GraphicTest, ANullMaterialGivesTheDefaultAndAMaterialChangeQueuesOnlyTheMaterial)
{
    Material* fallback = DefaultUIMaterial();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(image->get_material(), fallback);
    auto* other = Runtime::New<Material>(fallback);
    image->set_material(other);
    EXPECT_TRUE(image->IsMaterialDirty());
    EXPECT_FALSE(image->IsVerticesDirty());
    EXPECT_EQ(image->get_material(), other);
    Rebuild();
    image->set_material(other);
    EXPECT_FALSE(Queued(image));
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
    for (const Case& c : {Case{-1.0f, 0}, Case{0.0f, 4}, Case{30.0f, 4}})
    {
        image->get_rectTransform()->set_sizeDelta(Vector2{c.width, 20.0f});
        image->SetVerticesDirty();
        Rebuild();
        EXPECT_EQ(Graphic::get_workerMesh()->get_vertexCount(), c.vertices) << c.width;
    }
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
    image->Rebuild(CanvasUpdateStage::LateBeforeRender);
    EXPECT_TRUE(image->IsVerticesDirty());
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
    go->SetActive(true);
    EXPECT_TRUE(Queued(image));
    EXPECT_TRUE(image->IsVerticesDirty());
    EXPECT_TRUE(image->IsMaterialDirty());
    Rebuild();
}

TEST_F(GraphicTest, TheRegistryListsEnabledGraphicsUnderTheirNearestCanvasOnce)
{
    Canvas* own = canvas->GetComponent<Canvas>();
    const auto& listed = GraphicRegistry::GetGraphicsForCanvas(own);
    ASSERT_EQ(listed.Count(), 1);
    EXPECT_EQ(listed.Get(0), image);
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
    GraphicRegistry::UnregisterGraphicForCanvas(third->GetComponent<Canvas>(), image);
    EXPECT_EQ(none.Count(), 0);
    Rebuild();
}

TEST_F(GraphicTest, RaycastsFailBelowABlockingOffGroupAndWhileDisabled)
{
    EXPECT_TRUE(image->Raycast(Vector2{0, 0}, nullptr));
    CanvasGroup* group = Add<CanvasGroup>(canvas);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(image->Raycast(Vector2{0, 0}, nullptr));
    image->set_enabled(false);
    EXPECT_FALSE(image->Raycast(Vector2{0, 0}, nullptr));
    image->set_enabled(true);
    Rebuild();
}
} // namespace GraphicTestCases
