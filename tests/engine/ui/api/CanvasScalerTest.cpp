// The canvas scaler: the scale factor and reference pixels per unit it writes to its root canvas
// in each mode (screen size against the reference resolution, physical density), the world-space
// rule, and when it writes nothing at all.
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/api/UITestSupport.h"

namespace CanvasScalerTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using NUI::CanvasScaleMode;
using NUI::CanvasScaler;
using NUI::PhysicalUnit;
using NUI::ScreenFit;

namespace
{
class SettableScreen : public ScreenManager
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    float GetDPI() const override { return dpi; }
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
};

class CanvasScalerTest : public UITest
{
protected:
    CanvasScalerTest() : m_Previous(GetScreenManagerPtr()) { SetScreenManager(&screen); }
    ~CanvasScalerTest() override { SetScreenManager(m_Previous); }

    // A root canvas of the mode with a scaler in its defaults (which write nothing).
    CanvasScaler* MakeScaler(RenderMode mode = RenderMode::ScreenSpaceOverlay)
    {
        GameObject* root = MakeCanvas("Canvas", mode);
        canvas = root->GetComponent<Canvas>();
        return Add<CanvasScaler>(root);
    }
    // Disables and enables the scaler: it computes in its enable hook.
    void Enable(CanvasScaler* scaler)
    {
        scaler->set_enabled(false);
        scaler->set_enabled(true);
    }

    SettableScreen screen;
    Canvas* canvas = nullptr;

private:
    ScreenManager* m_Previous;
};
} // namespace

TEST_F(CanvasScalerTest, ScreenSizeModeScalesByWidthHeightOrTheirLogarithmicBlend)
{
    struct Case
    {
        Vector2 reference;
        int width, height;
        ScreenFit fit;
        float blend;
        float factor;
    };
    const Case cases[] = {
        {{800, 600}, 1600, 1200, ScreenFit::BlendWidthHeight, 0.0f, 2.0f},
        {{800, 600}, 1600, 1200, ScreenFit::BlendWidthHeight, 0.7f, 2.0f},
        {{800, 600}, 1600, 1200, ScreenFit::Expand, 0.0f, 2.0f},
        {{800, 600}, 1600, 1200, ScreenFit::Shrink, 0.0f, 2.0f},
        {{960, 540}, 1136, 640, ScreenFit::BlendWidthHeight, 0.0f, 1136.0f / 960.0f},
        {{960, 540}, 1136, 640, ScreenFit::BlendWidthHeight, 1.0f, 640.0f / 540.0f},
        {{960, 540}, 1136, 640, ScreenFit::Expand, 1.0f, 1136.0f / 960.0f},
        {{960, 540}, 1136, 640, ScreenFit::Shrink, 0.0f, 640.0f / 540.0f},
        // The blend is clamped to [0, 1].
        {{960, 540}, 1136, 640, ScreenFit::BlendWidthHeight, 3.0f, 640.0f / 540.0f},
        {{960, 540}, 1136, 640, ScreenFit::BlendWidthHeight, -2.0f, 1136.0f / 960.0f},
        // Twice as wide and half as high, blended half way: 1.
        {{100, 100}, 200, 50, ScreenFit::BlendWidthHeight, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        screen.width = c.width;
        screen.height = c.height;
        CanvasScaler* scaler = MakeScaler();
        scaler->set_scaleMode(CanvasScaleMode::ScreenSizeRelative);
        scaler->set_referenceResolution(c.reference);
        scaler->set_screenMatchMode(c.fit);
        scaler->set_widthHeightBlend(c.blend);
        scaler->set_referencePixelsPerUnit(50.0f);
        scaler->Update();
        EXPECT_NEAR(canvas->get_scaleFactor(), c.factor, 1e-4f)
            << c.width << " x " << c.height << " fit " << int(c.fit) << " blend " << c.blend;
        EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 50.0f);
    }
    EXPECT_NEAR(1136.0f / 960.0f, 1.1833f, 1e-4f);
    EXPECT_NEAR(640.0f / 540.0f, 1.1852f, 1e-4f);
}

TEST_F(CanvasScalerTest, PhysicalModeDividesTheScreenDpiByTheUnitAndFallsBackWhenItIsZero)
{
    struct Case
    {
        float dpi;
        PhysicalUnit unit;
        float fallback;
        float factor;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {326.0f, PhysicalUnit::Points, 96.0f, 326.0f / 72.0f, 75.0f},
        {0.0f, PhysicalUnit::Points, 96.0f, 96.0f / 72.0f, 75.0f},
        {0.0f, PhysicalUnit::Inches, 160.0f, 160.0f, 100.0f / 96.0f},
        {254.0f, PhysicalUnit::Centimeters, 96.0f, 100.0f, 100.0f * 2.54f / 96.0f},
        {254.0f, PhysicalUnit::Millimeters, 96.0f, 10.0f, 100.0f * 25.4f / 96.0f},
        {132.0f, PhysicalUnit::Picas, 96.0f, 22.0f, 100.0f * 6.0f / 96.0f},
        // A unit outside the enumeration counts one per inch.
        {132.0f, PhysicalUnit(9), 96.0f, 132.0f, 100.0f / 96.0f},
    };
    for (const Case& c : cases)
    {
        screen.dpi = c.dpi;
        CanvasScaler* scaler = MakeScaler();
        scaler->set_scaleMode(CanvasScaleMode::FixedPhysicalSize);
        scaler->set_physicalUnit(c.unit);
        scaler->set_fallbackScreenDpi(c.fallback);
        Enable(scaler);
        EXPECT_NEAR(canvas->get_scaleFactor(), c.factor, 1e-4f) << "dpi " << c.dpi << " unit " << int(c.unit);
        EXPECT_NEAR(canvas->get_referencePixelsPerUnit(), c.pixelsPerUnit, 1e-4f)
            << "dpi " << c.dpi << " unit " << int(c.unit);
    }
    EXPECT_NEAR(326.0f / 72.0f, 4.528f, 1e-3f);
}

TEST_F(CanvasScalerTest, WritesOnlyChangedValuesAndNeverReadsTheCanvasBack)
{
    // The defaults compute 1 and 100, what the scaler starts out having written: nothing is
    // written, so a factor set by someone else stays.
    CanvasScaler* scaler = MakeScaler();
    canvas->set_scaleFactor(3.0f);
    canvas->set_referencePixelsPerUnit(20.0f);
    Enable(scaler);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 3.0f);
    EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 20.0f);

    // A change is written on the next update; an outside write is not corrected until the
    // scaler's own value changes.
    scaler->set_scaleFactor(2.0f);
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 3.0f);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 20.0f);
    canvas->set_scaleFactor(5.0f);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 5.0f);
    scaler->set_scaleFactor(1.5f);
    scaler->set_referencePixelsPerUnit(64.0f);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 64.0f);

    // Disabling resets the canvas to 1 and 100.
    scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 100.0f);
}

TEST_F(CanvasScalerTest, WorldCanvasesTakeTheDynamicPixelsPerUnitAndNestedCanvasesAreLeftAlone)
{
    screen.width = 1600;
    screen.height = 1200;
    CanvasScaler* scaler = MakeScaler(RenderMode::WorldSpace);
    scaler->set_scaleMode(CanvasScaleMode::ScreenSizeRelative);
    scaler->set_dynamicPixelsPerUnit(4.0f);
    scaler->set_referencePixelsPerUnit(32.0f);
    Enable(scaler);
    EXPECT_FLOAT_EQ(canvas->get_scaleFactor(), 4.0f);
    EXPECT_FLOAT_EQ(canvas->get_referencePixelsPerUnit(), 32.0f);

    // A scaler on a canvas below another canvas writes nothing, into neither canvas.
    GameObject* root = MakeCanvas("Root");
    Canvas* rootCanvas = root->GetComponent<Canvas>();
    GameObject* nested = MakeElement("Nested", root, 0, 0, 10, 10);
    Canvas* nestedCanvas = Add<Canvas>(nested);
    ASSERT_FALSE(nestedCanvas->get_isRootCanvas());
    CanvasScaler* inner = Add<CanvasScaler>(nested);
    inner->set_scaleFactor(3.0f);
    inner->Update();
    EXPECT_FLOAT_EQ(rootCanvas->get_scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(nestedCanvas->get_scaleFactor(), 1.0f);

    // Once its canvas is gone the scaler does nothing and raises nothing, also when disabled
    // after it had written other values.
    GameObject* other = MakeCanvas("Other");
    Canvas* otherCanvas = other->GetComponent<Canvas>();
    CanvasScaler* orphan = Add<CanvasScaler>(other);
    orphan->set_scaleFactor(3.0f);
    orphan->Update();
    ASSERT_FLOAT_EQ(otherCanvas->get_scaleFactor(), 3.0f);
    Object::DestroyImmediate(otherCanvas);
    ASSERT_FALSE(Object::op_Implicit(otherCanvas));
    orphan->set_scaleFactor(2.0f);
    EXPECT_NO_THROW(orphan->Update());
    EXPECT_NO_THROW(orphan->set_enabled(false));
    EXPECT_EQ(CountLogged("Exception"), 0);
}
} // namespace CanvasScalerTestCases
