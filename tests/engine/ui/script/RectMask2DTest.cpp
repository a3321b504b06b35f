// Rect masks over real rect transforms under a canvas: nested masks intersect, disjoint or
// touching ones cull their targets, a mask without a canvas culls; the clipping arithmetic and
// the clipper registry's order.
#include "engine/ui/RectMask2D.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/RawImage.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

using namespace NuvraEngine;
using NuvraEngine::UI::ClipperRegistry;
using NuvraEngine::UI::Clipping;
using NuvraEngine::UI::RawImage;
using NuvraEngine::UI::RectMask2D;

namespace
{
void ExpectRect(Rect actual, Rect expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Moves the graphic's rect away and back, so that its renderer has moved and culls afresh.
void Nudge(NuvraEngine::UI::Graphic* graphic)
{
    RectTransform* rect = graphic->get_rectTransform();
    const Vector2 at = rect->get_anchoredPosition();
    rect->set_anchoredPosition(Vector2{at.x + 1, at.y});
    rect->set_anchoredPosition(at);
}

class RecordingClipper : public NuvraEngine::UI::IClipper
{
public:
    explicit RecordingClipper(std::vector<int>& log, int id) : m_Log(log), m_Id(id) {}
    void PerformClipping() override { m_Log.push_back(m_Id); }

private:
    std::vector<int>& m_Log;
    int m_Id;
};
} // namespace

class RectMaskTest : public UIScriptTest
{
protected:
    // An outer mask over (-50, -50)..(50, 50) of the canvas, an inner mask centred at (x, 0) of
    // size 60 inside it, and a graphic inside each.
    void Build(float innerX)
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* outerObject = MakeElement("Outer", canvas, 0, 0, 100, 100);
        outer = Add<RectMask2D>(outerObject);
        outerGraphic = Add<RawImage>(MakeElement("OuterGraphic", outerObject, 0, 0, 20, 20));
        GameObject* innerObject = MakeElement("Inner", outerObject, innerX, 0, 60, 60);
        inner = Add<RectMask2D>(innerObject);
        innerGraphic = Add<RawImage>(MakeElement("InnerGraphic", innerObject, 0, 0, 60, 60));
    }
    void Clip()
    {
        Nudge(outerGraphic);
        Nudge(innerGraphic);
        ASSERT_TRUE(innerGraphic->get_canvasRenderer()->get_hasMoved());
        outer->PerformClipping();
        inner->PerformClipping();
    }

    RectMask2D* outer = nullptr;
    RectMask2D* inner = nullptr;
    RawImage* outerGraphic = nullptr;
    RawImage* innerGraphic = nullptr;
};

TEST_F(RectMaskTest, NestedMasksIntersectAndEachGraphicBelongsToItsNearestMask)
{
    Build(40);
    EXPECT_EQ(outer->GetTargetCount(), 1);
    EXPECT_EQ(inner->GetTargetCount(), 1);
    EXPECT_EQ(innerGraphic->GetClipMask(), inner);
    Clip();
    ExpectRect(outer->GetAppliedClipRect(), Rect{-50, -50, 100, 100});
    EXPECT_TRUE(outer->IsAppliedClipRectValid());
    ExpectRect(inner->get_rectInCanvas(), Rect{10, -30, 60, 60});
    ExpectRect(inner->GetAppliedClipRect(), Rect{10, -30, 40, 60});
    EXPECT_TRUE(inner->IsAppliedClipRectValid());
    EXPECT_FALSE(innerGraphic->get_canvasRenderer()->get_cull());
    EXPECT_FALSE(outerGraphic->get_canvasRenderer()->get_cull());
}

TEST_F(RectMaskTest, DisjointOrTouchingNestedMasksCullTheInnerTargets)
{
    struct Case
    {
        const char* name;
        float innerX;
    };
    for (const Case& c : {Case{"disjoint", 200}, Case{"touching edges", 80}})
    {
        SCOPED_TRACE(c.name);
        Build(c.innerX);
        Clip();
        EXPECT_FALSE(inner->IsAppliedClipRectValid());
        ExpectRect(inner->GetAppliedClipRect(), Rect{});
        EXPECT_TRUE(innerGraphic->get_canvasRenderer()->get_cull());
        EXPECT_FALSE(outerGraphic->get_canvasRenderer()->get_cull());
    }
}

TEST_F(RectMaskTest, MaskWithoutCanvasGetsAnEmptyInvalidRectangleAndCulls)
{
    GameObject* root = NewObject("NoCanvas");
    Add<RectTransform>(root);
    GameObject* maskObject = MakeElement("Mask", root, 0, 0, 100, 100);
    auto* mask = Add<RectMask2D>(maskObject);
    auto* graphic = Add<RawImage>(MakeElement("Graphic", maskObject, 0, 0, 20, 20));
    ExpectRect(mask->get_rectInCanvas(), Rect{});
    Nudge(graphic);
    mask->PerformClipping();
    EXPECT_FALSE(mask->IsAppliedClipRectValid());
    EXPECT_TRUE(graphic->get_canvasRenderer()->get_cull());
}

TEST_F(RectMaskTest, DisablingTheInnerMaskMovesItsTargetsToTheOuterMask)
{
    Build(200);
    Clip();
    ASSERT_TRUE(innerGraphic->get_canvasRenderer()->get_cull());
    inner->set_enabled(false);
    // Its graphic leaves it (clipping off) and joins the enclosing mask.
    EXPECT_EQ(innerGraphic->GetClipMask(), outer);
    EXPECT_EQ(inner->GetTargetCount(), 0);
    EXPECT_EQ(outer->GetTargetCount(), 2);
}

TEST_F(RectMaskTest, AGraphicCulledBeforeItsMaskFirstClippedDrawsOnceTheMaskClips)
{
    // The mask has no area until its page is laid out: its empty rectangle culls the graphic, and
    // the canvas draws that, so the graphic has not moved when the mask's first rectangle arrives.
    Build(0);
    RectTransform* innerRect = inner->get_cachedRectTransform();
    innerRect->set_sizeDelta(Vector2{0, 0});
    Nudge(innerGraphic);
    ::UI::CanvasManager::WillRenderCanvases();
    outer->PerformClipping();
    inner->PerformClipping();
    ASSERT_FALSE(inner->IsAppliedClipRectValid());
    ASSERT_TRUE(innerGraphic->get_canvasRenderer()->get_cull());
    ::UI::CanvasManager::WillRenderCanvases();
    innerRect->set_sizeDelta(Vector2{60, 60});
    ASSERT_FALSE(innerGraphic->get_canvasRenderer()->get_hasMoved());
    inner->PerformClipping();
    EXPECT_TRUE(inner->IsAppliedClipRectValid());
    EXPECT_FALSE(innerGraphic->get_canvasRenderer()->get_cull());

    // Culled outside the mask, then moved back inside while away from it (a pooled line): joining
    // again measures it against the mask's rectangle, though the canvas drew its move already.
    Clip();
    innerGraphic->get_gameObject()->SetActive(false);
    RectTransform* rect = innerGraphic->get_rectTransform();
    rect->set_anchoredPosition(Vector2{500, 0});
    innerGraphic->get_gameObject()->SetActive(true);
    inner->PerformClipping();
    ASSERT_TRUE(innerGraphic->get_canvasRenderer()->get_cull());
    innerGraphic->get_gameObject()->SetActive(false);
    rect->set_anchoredPosition(Vector2{0, 0});
    ::UI::CanvasManager::WillRenderCanvases();
    innerGraphic->get_gameObject()->SetActive(true);
    inner->PerformClipping();
    EXPECT_FALSE(innerGraphic->get_canvasRenderer()->get_cull());
}

TEST(ClippingTest, IntersectionsAndValidity)
{
    struct Case
    {
        const char* name;
        Rect a, b, expected;
    };
    const Case cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {"touching edge: zero width", {0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},
        {"disjoint: all zero", {0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectRect(Clipping::RectIntersect(c.a, c.b), c.expected);
    }
    bool valid = true;
    auto* none = Runtime::New<System::Collections::Generic::List<RectMask2D*>>();
    ExpectRect(Clipping::FindCullAndClipWorldRect(none, valid), Rect{});
    EXPECT_FALSE(valid);
}

TEST(ClippingTest, RegistryKeepsOneEntryAndMovesTheLastIntoAFreedPlace)
{
    std::vector<int> log;
    RecordingClipper a(log, 1), b(log, 2), c(log, 3);
    ClipperRegistry::Register(&a);
    ClipperRegistry::Register(&a);
    ClipperRegistry::Register(&b);
    ClipperRegistry::Register(&c);
    ClipperRegistry::Register(nullptr);
    ClipperRegistry::instance().Cull();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    ClipperRegistry::Unregister(&a);
    log.clear();
    ClipperRegistry::instance().Cull();
    EXPECT_EQ(log, (std::vector<int>{3, 2}));
    ClipperRegistry::Unregister(&b);
    ClipperRegistry::Unregister(&c);
}
