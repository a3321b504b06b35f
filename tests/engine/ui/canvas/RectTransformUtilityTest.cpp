// The rect transform helpers of UI input and layout: the screen-space containment test (edges
// count as inside) and pixel snapping of points and rectangles on a canvas's grid.
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "tests/engine/ui/canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class RectTransformUtilityTest : public testing::Test
{
protected:
    void SetUp() override { scene = new CanvasTestScene(); }
    void TearDown() override { delete scene; }

    static UI::RectTransform& RectOf(Nuvra::GameObject& go)
    {
        // The cast holds for objects from CanvasTestScene::Make, which gives each one a
        // RectTransform as its transform.
        return static_cast<UI::RectTransform&>(go.GetTransform());
    }
    // A 100 x 50 element centred on (x, y).
    UI::RectTransform& Element(float x, float y, Nuvra::GameObject* parent = nullptr)
    {
        UI::RectTransform& rect = RectOf(scene->Make("element", parent));
        rect.SetSizeDelta(Vector2f(100.0f, 50.0f));
        rect.SetLocalPosition(Vector3f(x, y, 0.0f));
        return rect;
    }
    // How far the point (local to `element`) lies from the canvas's pixel grid, in pixels.
    static float GridError(UI::Canvas& canvas, UI::RectTransform& element, const Vector2f& p, float axisX)
    {
        // The point goes from the element's space to world space and then into the canvas's. There
        // it is measured from the x, y corner of the canvas's rectangle and multiplied by the
        // scale factor to give pixels. `axisX` is only a switch: nonzero measures x, zero measures
        // y.
        auto& canvasRect = static_cast<UI::RectTransform&>(canvas.GetTransform());
        const Vector3f local = canvasRect.InverseTransformPoint(element.TransformPoint(Vector3f(p.x, p.y, 0.0f)));
        const UI::RectTransform::Rectf r = canvasRect.GetRect();
        const float s = canvas.GetScaleFactor();
        const float pixels = axisX != 0.0f ? s * (local.x - r.x) : s * (local.y - r.y);
        // The distance to the nearest whole pixel lies between 0 and 0.5; 7.25 pixels, for
        // example, gives 0.25.
        return std::fabs(pixels - std::round(pixels));
    }

    CanvasTestScene* scene = nullptr;
};
} // namespace

TEST_F(RectTransformUtilityTest, ScreenPointsInsideOnEdgesAndOutside)
{
    UI::RectTransform& rect = Element(200.0f, 100.0f);
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The element spans x 150 to 250 and y 75 to 125. The second to fourth points lie on an edge
    // or a corner, and the next two miss by 1 and by 0.5.
    const Case cases[] = {{200, 100, true}, {250, 100, true}, {150, 75, true}, {200, 125, true},
                          {251, 100, false}, {200, 74.5f, false}, {0, 0, false}};
    // With a null camera, screen coordinates are compared directly with the element's world
    // position.
    for (const Case& c : cases)
        EXPECT_EQ(UI::RectangleContainsScreenPoint(&rect, Vector2f(c.x, c.y), nullptr), c.inside) << c.x << ", " << c.y;
    EXPECT_FALSE(UI::RectangleContainsScreenPoint(nullptr, Vector2f(200, 100), nullptr));
    // A turned rectangle: its corners, not its box, decide.
    rect.SetLocalRotation(EulerToQuaternion(Vector3f(0.0f, 0.0f, 3.14159265f / 4.0f)));
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(&rect, Vector2f(200, 100), nullptr));
    // The point is (40, -20) from the centre. Turned back by 45 degrees it is about (14.1, -42.4),
    // beyond the half height of 25, although the unturned rectangle would contain it.
    EXPECT_FALSE(UI::RectangleContainsScreenPoint(&rect, Vector2f(240, 80), nullptr));
}

TEST_F(RectTransformUtilityTest, PixelAdjustSnapsToTheCanvasGrid)
{
    Nuvra::GameObject& canvasObject = scene->Make("canvas");
    UI::Canvas& canvas = scene->Add<UI::Canvas>(canvasObject);
    canvas.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
    // At scale 2 a pixel is half a unit wide.
    canvas.SetScaleFactor(2.0f);
    // The fractional position makes the result depend on where the element sits in the canvas, and
    // not on the point alone.
    UI::RectTransform& element = Element(10.3f, -4.6f, &canvasObject);

    for (const Vector2f p : {Vector2f(0.0f, 0.0f), Vector2f(3.37f, 1.11f), Vector2f(-7.9f, 12.26f)})
    {
        const Vector2f snapped = UI::PixelAdjustPoint(p, &element, &canvas);
        EXPECT_LT(GridError(canvas, element, snapped, 1.0f), 1e-3f) << p.x;
        EXPECT_LT(GridError(canvas, element, snapped, 0.0f), 1e-3f) << p.y;
        // Snapping to the nearest pixel moves a coordinate by at most half a pixel, 0.5 / 2 = 0.25
        // units; the rest is room for rounding.
        EXPECT_LE(std::fabs(snapped.x - p.x), 0.5f / 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(snapped.y - p.y), 0.5f / 2.0f + 1e-4f);
    }
    const Rectf rect = UI::PixelAdjustRect(&element, &canvas);
    EXPECT_LT(GridError(canvas, element, Vector2f(rect.x, rect.y), 1.0f), 1e-3f);
    EXPECT_LT(GridError(canvas, element, Vector2f(rect.x, rect.y), 0.0f), 1e-3f);
    EXPECT_LT(GridError(canvas, element, Vector2f(rect.x + rect.width, rect.y + rect.height), 1.0f), 1e-3f);
    // Opposite edges each move by up to 0.25 units, so the size may change by up to 0.5.
    EXPECT_NEAR(rect.width, 100.0f, 0.5f);
    EXPECT_NEAR(rect.height, 50.0f, 0.5f);

    // Left as they are: no canvas, no element, a world-space canvas; no rect transform gives zeros.
    const Vector2f p(3.37f, 1.11f);
    EXPECT_EQ(UI::PixelAdjustPoint(p, &element, nullptr), p);
    EXPECT_EQ(UI::PixelAdjustPoint(p, nullptr, &canvas), p);
    EXPECT_EQ(UI::PixelAdjustRect(nullptr, &canvas), Rectf(0, 0, 0, 0));
    // This is the unadjusted rectangle in the element's own space, with the origin at its centre:
    // -100 / 2 and -50 / 2.
    EXPECT_EQ(UI::PixelAdjustRect(&element, nullptr), Rectf(-50, -25, 100, 50));
    // The mode changes last, because the snapping checks above need the canvas as an overlay.
    canvas.SetRenderMode(UI::Canvas::kWorldSpace);
    EXPECT_EQ(UI::PixelAdjustPoint(p, &element, &canvas), p);
    EXPECT_EQ(UI::PixelAdjustRect(&element, &canvas), Rectf(-50, -25, 100, 50));
}
