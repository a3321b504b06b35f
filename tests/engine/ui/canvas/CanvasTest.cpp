// Canvases, canvas renderers and canvas groups in a scene: effective values through nesting,
// sorting order cut to 16 bits, canvas-list order, group alphas, the renderer setters (with the
// mends: a negative material count, NaN alpha and reference pixels per unit), and the frame step
// that rebuilds, synchronises and batches, and the release of batch data when the device goes.
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/ui/canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Each test gets a new scene and two distinct materials, so that elements can be made that may
// share a batch (same material) or may not (different ones). The raw pointers own nothing except
// `scene`, whose destructor destroys whatever was made or kept through it.
class CanvasFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCanvasTestEnvironment();
        scene = new CanvasTestScene();
        material = Nuvra::Material::CreateMaterial(nullptr, 0);
        other = Nuvra::Material::CreateMaterial(nullptr, 0);
        // The materials are listed before any game object. The scene destroys its list from the
        // back, so the canvases and renderers go before the materials they use.
        scene->Keep(material->GetInstanceID());
        scene->Keep(other->GetInstanceID());
    }
    void TearDown() override { delete scene; }

    UI::Canvas& MakeCanvas(const char* name, Nuvra::GameObject* parent = nullptr)
    {
        return scene->Add<UI::Canvas>(scene->Make(name, parent));
    }
    static std::string Shape(const UI::Canvas& canvas)
    {
        // The batch list becomes a short text to compare: a marker gives "M ", any other batch its
        // sub-batch count, so a batch, a nested canvas and another batch read "1 M 1 ". An empty
        // string means that there are no batches.
        std::string s;
        for (const UI::MaterialBatch& b : const_cast<UI::Canvas&>(canvas).GetBatchData().GetResult().materialBatches)
            s += b.marker ? std::string("M ") : std::to_string(b.subBatchCount) + " ";
        return s;
    }

    CanvasTestScene* scene = nullptr;
    Nuvra::Material* material = nullptr;
    Nuvra::Material* other = nullptr;
};

TEST_F(CanvasFixture, NestedCanvasesReadTheirRootsValues)
{
    UI::Canvas& root = MakeCanvas("root");
    UI::Canvas& nested = MakeCanvas("nested", &root.GetGameObject());
    ASSERT_EQ(nested.GetParentCanvas(), &root);
    EXPECT_FALSE(nested.IsRootCanvas());
    // IndexOf answers with the size of the list for a canvas that is not in it, so equality here
    // means "not listed" and a smaller value means "listed".
    EXPECT_EQ(UI::CanvasManager::Get()->IndexOf(nested), int(UI::CanvasManager::Get()->GetCanvases().size()))
        << "a nested canvas is drawn at its marker, not listed";
    nested.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
    EXPECT_EQ(root.GetRenderMode(), UI::Canvas::kScreenSpaceOverlay);
    nested.SetScaleFactor(2.0f);
    EXPECT_EQ(root.GetScaleFactor(), 2.0f);
    EXPECT_EQ(nested.GetScaleFactor(), 2.0f);
    nested.SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    // Zero is raised to the smallest scale allowed, 0.0001, and as with the other values set on
    // the nested canvas, it is the root that receives it.
    nested.SetScaleFactor(0.0f);
    EXPECT_EQ(root.GetScaleFactor(), 0.0001f);
    // A NaN reference pixels per unit is ignored like a NaN scale factor.
    root.SetReferencePixelsPerUnit(std::numeric_limits<float>::quiet_NaN());
    // 100 is the initial value, which the NaN left in place.
    EXPECT_EQ(nested.GetReferencePixelsPerUnit(), 100.0f);
    root.SetReferencePixelsPerUnit(-3.0f);
    EXPECT_EQ(nested.GetReferencePixelsPerUnit(), 0.0001f);
    // Sorting comes from the sorting root: a nested canvas that does not override changes nothing.
    nested.SetSortingOrder(7);
    EXPECT_EQ(root.GetSortingOrder(), 0);
    root.SetSortingOrder(40000);
    // Only the low 16 bits are kept, read as signed: 40000 - 65536 = -25536.
    EXPECT_EQ(root.GetSortingOrder(), -25536);
    EXPECT_EQ(nested.GetSortingOrder(), -25536);
    // Overriding makes the nested canvas its own sorting root, so the order set next stays with it
    // and the canvas enters the manager's list. Set the other way round, the order would meet a
    // canvas that does not override yet, as the 7 above did.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(3);
    EXPECT_EQ(nested.GetSortingOrder(), 3);
    EXPECT_LT(UI::CanvasManager::Get()->IndexOf(nested), int(UI::CanvasManager::Get()->GetCanvases().size()));
    EXPECT_EQ(nested.GetSortingKey(), 0x80008003u);
    // A mode-1 root whose camera does not resolve draws as an overlay.
    root.SetRenderMode(UI::Canvas::kScreenSpaceCamera);
    EXPECT_EQ(nested.GetRenderMode(), UI::Canvas::kScreenSpaceOverlay);
}

TEST_F(CanvasFixture, OverlayCanvasesAreListedBySortingOrderInEnableOrder)
{
    auto overlay = [&](const char* name, int order) -> UI::Canvas& {
        Nuvra::GameObject& go = scene->Make(name);
        // The object is inactive while the mode and order are set, so the canvas is enabled once,
        // with its final values. The order of the calls below is therefore the order of enabling.
        go.SetActive(false);
        UI::Canvas& c = scene->Add<UI::Canvas>(go);
        c.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
        c.SetSortingOrder(order);
        go.SetActive(true);
        return c;
    };
    UI::Canvas& a = overlay("a", 5);
    UI::Canvas& b = overlay("b", 1);
    UI::Canvas& c = overlay("c", 5);
    UI::Canvas& d = overlay("d", 3);
    // With orders a 5, b 1, c 5 and d 3 the list runs b, d, a, c; a precedes c only because it was
    // enabled first.
    EXPECT_LT(b.GetRenderOrder(), d.GetRenderOrder());
    EXPECT_LT(d.GetRenderOrder(), a.GetRenderOrder());
    EXPECT_LT(a.GetRenderOrder(), c.GetRenderOrder()) << "equal orders keep the order they were enabled in";
}

TEST_F(CanvasFixture, GroupAlphasMultiplyDownTheHierarchy)
{
    UI::Canvas& canvas = MakeCanvas("canvas");
    Nuvra::GameObject& outer = scene->Make("outer", &canvas.GetGameObject());
    Nuvra::GameObject& inner = scene->Make("inner", &outer);
    UI::CanvasGroup& g1 = scene->Add<UI::CanvasGroup>(outer);
    UI::CanvasGroup& g2 = scene->Add<UI::CanvasGroup>(inner);
    g1.SetAlpha(0.5f);
    g2.SetAlpha(0.5f);
    Nuvra::Transform* stop = canvas.GetTransformPtr();
    // The factors on the way up are multiplied into the starting value: 1 x 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(UI::GetGroupAlpha(inner.GetTransformPtr(), stop, 1.0f), 0.25f);
    g2.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(UI::GetGroupAlpha(inner.GetTransformPtr(), stop, 1.0f), 0.5f);
    // The flag is cleared first, so that the 0.5 below can only come from the outer group being
    // disabled.
    g2.SetIgnoreParentGroups(false);
    g1.SetEnabled(false);
    EXPECT_FLOAT_EQ(UI::GetGroupAlpha(inner.GetTransformPtr(), stop, 1.0f), 0.5f) << "a disabled group does not count";
    g1.SetAlpha(1.7f);
    EXPECT_EQ(g1.GetAlpha(), 1.0f);
    g1.SetAlpha(-1.0f);
    EXPECT_EQ(g1.GetAlpha(), 0.0f);
    // The alpha is 0 beforehand, which shows that the setter keeps the old value; the consistency
    // check, in contrast, turns a stored NaN into 1.
    g1.SetAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(g1.GetAlpha(), 0.0f) << "NaN alpha is ignored";
}

TEST_F(CanvasFixture, RendererSettersRecordOnlyChanges)
{
    UI::Canvas& canvas = MakeCanvas("canvas");
    UI::CanvasRenderer& r = scene->Element(canvas.GetGameObject(), 0, 0, 10, 10, material->GetInstanceID());
    EXPECT_EQ(r.GetAbsoluteDepth(), -1) << "before the first rebuild";
    r.SetMaterialCount(-5);
    EXPECT_EQ(r.GetMaterialCount(), 0) << "a negative count sets 0 slots";
    r.SetMaterialCount(3);
    // With 3 slots the valid indices are 0 to 2, so 3 is the first one out of bounds.
    r.SetMaterial(other->GetInstanceID(), 3);
    EXPECT_EQ(r.GetMaterial(0), 0) << "an index out of bounds changes nothing";
    // No value is checked for the negative index; the call only has to return.
    r.SetMaterial(other->GetInstanceID(), -1);
    r.SetCull(true);
    EXPECT_TRUE(r.GetCull());
}

TEST_F(CanvasFixture, FrameStepBatchesElementsAndGroupAlphaZeroHidesTheCanvas)
{
    UI::Canvas& canvas = MakeCanvas("canvas");
    canvas.SetRenderMode(UI::Canvas::kWorldSpace);
    const int32_t m = material->GetInstanceID();
    UI::CanvasRenderer& a = scene->Element(canvas.GetGameObject(), 0, 0, 50, 50, m, "a");
    // This quad overlaps the first but has the same material, so the two can share a batch. The
    // third overlaps both with another material and needs its own.
    scene->Element(canvas.GetGameObject(), 25, 25, 75, 75, m, "b");
    UI::CanvasRenderer& c = scene->Element(canvas.GetGameObject(), 10, 10, 60, 60, other->GetInstanceID(), "c");
    UI::CanvasManager::WillRenderCanvases();
    // The batches may still be in the making when WillRenderCanvases returns, so each frame step
    // in these tests is followed by a wait before results are read.
    canvas.WaitForBatches();
    EXPECT_EQ(Shape(canvas), "1 1 ");
    EXPECT_EQ(a.GetAbsoluteDepth(), 0);
    EXPECT_EQ(c.GetAbsoluteDepth(), 2);
    // Three quads of 4 vertices each.
    EXPECT_EQ(canvas.GetInstructionList().totalVertices, 12);

    // Culling the third element takes its vertices out and lets the first two batch.
    c.SetCull(true);
    UI::CanvasManager::WillRenderCanvases();
    canvas.WaitForBatches();
    EXPECT_EQ(Shape(canvas), "1 ");
    EXPECT_EQ(canvas.GetInstructionList().totalVertices, 8);

    // A renderer with a pop instruction doubles its contributions.
    a.SetHasPopInstruction(true);
    UI::CanvasManager::WillRenderCanvases();
    canvas.WaitForBatches();
    // The first quad counts twice and the second once, 8 + 4 = 12; the third is still culled and
    // adds nothing.
    EXPECT_EQ(canvas.GetInstructionList().totalVertices, 12);
    EXPECT_EQ(canvas.GetInstructionList().instructions.size(), 4u);

    // Two groups of 0.5 over an element give it 0.25; a group of alpha 0 on the canvas builds nothing.
    Nuvra::GameObject& outer = scene->Make("outer", &canvas.GetGameObject());
    Nuvra::GameObject& inner = scene->Make("inner", &outer);
    scene->Add<UI::CanvasGroup>(outer).SetAlpha(0.5f);
    scene->Add<UI::CanvasGroup>(inner).SetAlpha(0.5f);
    UI::CanvasRenderer& d = scene->Element(inner, 200, 200, 210, 210, m, "d");
    (void)d;
    UI::CanvasManager::WillRenderCanvases();
    canvas.WaitForBatches();
    // The instruction is looked for by its alpha, so its place in the list does not matter. The
    // flag makes the test fail if no instruction has an alpha other than 1, when the loop would
    // check nothing.
    bool found = false;
    for (const UI::CanvasInstruction& in : canvas.GetInstructionList().instructions)
        if (in.inheritedAlpha != 1.0f)
        {
            EXPECT_FLOAT_EQ(in.inheritedAlpha, 0.25f);
            found = true;
        }
    EXPECT_TRUE(found);
    scene->Add<UI::CanvasGroup>(canvas.GetGameObject()).SetAlpha(0.0f);
    UI::CanvasManager::WillRenderCanvases();
    canvas.WaitForBatches();
    EXPECT_EQ(Shape(canvas), "");
}

TEST_F(CanvasFixture, NestedCanvasDrawsAtItsMarker)
{
    UI::Canvas& root = MakeCanvas("root");
    const int32_t m = material->GetInstanceID();
    scene->Element(root.GetGameObject(), 0, 0, 10, 10, m, "first");
    UI::Canvas& nested = MakeCanvas("nested", &root.GetGameObject());
    scene->Element(nested.GetGameObject(), 0, 0, 10, 10, m, "inside");
    scene->Element(root.GetGameObject(), 300, 0, 310, 10, m, "last");
    UI::CanvasManager::WillRenderCanvases();
    root.WaitForBatches();
    // "first" and "last" share a material but stay in separate batches, because the nested canvas
    // has to be drawn between them. Its own element appears in its own batch list, not in the
    // root's.
    EXPECT_EQ(Shape(root), "1 M 1 ");
    EXPECT_EQ(Shape(nested), "1 ");
}
} // namespace

TEST_F(CanvasFixture, DestroyingTheDeviceReleasesBatchDataAndTheNextBatchingRebuildsIt)
{
    // The test creates the process-wide device itself and destroys it again, so none may exist at
    // the start.
    ASSERT_FALSE(IsGfxDeviceCreated());
    ASSERT_NE(CpuBufferDevice::CreateGlobal(), nullptr);
    UI::Canvas& canvas = MakeCanvas("canvas");
    canvas.SetRenderMode(UI::Canvas::kWorldSpace);
    scene->Element(canvas.GetGameObject(), 0, 0, 50, 50, material->GetInstanceID());
    UI::CanvasManager::WillRenderCanvases();
    canvas.WaitForBatches();
    EXPECT_EQ(Shape(canvas), "1 ");
    EXPECT_NE(canvas.GetBatchData().GetVertexBuffer(), nullptr);
    EXPECT_NE(canvas.GetBatchData().GetIndexBuffer(), nullptr);

    // The canvas outlives the device. Both buffers and the batch results have to go with it, or
    // the canvas would keep pointers to buffers of a destroyed device.
    DestroyGfxDevice();
    EXPECT_EQ(canvas.GetBatchData().GetVertexBuffer(), nullptr);
    EXPECT_EQ(canvas.GetBatchData().GetIndexBuffer(), nullptr);
    EXPECT_EQ(Shape(canvas), "");
    // Marked for reorder: the next batching builds the batches again.
    UI::CanvasManager::WillRenderCanvases();
    // Nothing on the canvas was changed since the release, so the batches return only because the
    // release marked it. No device exists now, hence only the batch list is checked and not the
    // buffers.
    canvas.WaitForBatches();
    EXPECT_EQ(Shape(canvas), "1 ");
}
