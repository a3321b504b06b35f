// The scroll view on an overlay canvas: content smaller than the view, the elastic spring, the hard
// clamp, inertia and its stop, the wheel, the scrollbars (following and moving the content, shown
// by need, giving up their room), the value-changed report, and a scroll view without content.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <cmath>
#include <vector>

namespace ScrollRectTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::ContentMovement;
using NuvraEngine::UI::PointerEventData;
using NuvraEngine::UI::Scrollbar;
using NuvraEngine::UI::ScrollbarMode;
using NuvraEngine::UI::ScrollbarOrientation;
using NuvraEngine::UI::ScrollRect;

namespace
{
std::vector<Vector2>& Reported()
{
    static std::vector<Vector2> positions;
    return positions;
}

void RecordPosition(Vector2 position)
{
    Reported().push_back(position);
}

// A scroll view of 200 x 200 at the canvas centre (screen x 60..260, y 140..340 on the 320 x 480
// screen); its own rect is the view unless a test sets a viewport.
class ScrollRectTest : public ControlTest
{
protected:
    ScrollRectTest()
    {
        Reported().clear();
        root = MakeElement("scroll", canvas, 0, 0, 200, 200);
        scroll = Add<ScrollRect>(root);
    }

    // Content of w x h centred at (x, y) of its parent (the scroll view by default).
    RectTransform* MakeContent(float w, float h, float x = 0, float y = 0, GameObject* parent = nullptr)
    {
        RectTransform* rect = MakeElement("content", parent != nullptr ? parent : root, x, y, w, h)
                                  ->GetComponent<RectTransform>();
        scroll->set_content(rect);
        return rect;
    }
    void ListenToPositions()
    {
        scroll->get_onValueChanged()->AddListener(static_cast<Events::EngineAction1<Vector2>*>(
            System::Delegate::Of<&RecordPosition>(Runtime::ClassOf<Events::EngineAction1<Vector2>>(), nullptr)));
    }
    // One frame of dt seconds with the scroll view's late update.
    void Step(double dt = 0.02)
    {
        Frame(dt);
        scroll->LateUpdate();
    }
    // A left-button drag from one screen point to another (begin, one drag step, end).
    void Drag(Vector2 from, Vector2 to, NuvraEngine::UI::InputButton button = NuvraEngine::UI::InputButton::Left)
    {
        PointerEventData* pointer = Pointer(button);
        pointer->position = from;
        scroll->OnInitializePotentialDrag(pointer);
        scroll->OnBeginDrag(pointer);
        pointer->position = to;
        scroll->OnDrag(pointer);
        scroll->OnEndDrag(pointer);
    }
    void Wheel(Vector2 delta)
    {
        PointerEventData* pointer = Pointer();
        pointer->scrollDelta = delta;
        scroll->OnScroll(pointer);
    }
    // The content box's edges in the view: min x, max x, min y, max y.
    struct Edges
    {
        float minX, maxX, minY, maxY;
    };
    Edges ContentEdges()
    {
        (void)scroll->get_normalizedPosition();
        const Bounds& box = scroll->get_contentBounds();
        return Edges{box.min().x, box.max().x, box.min().y, box.max().y};
    }

    GameObject* root;
    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, ContentSmallerThanTheViewDoesNotScrollOnThatAxis)
{
    // 100 wide and 400 high in the 200 x 200 view, its top on the view's top.
    RectTransform* content = MakeContent(100, 400, 0, -100);
    scroll->set_movement(ContentMovement::Clamped);
    Rebuild();
    const Vector2 start = content->get_anchoredPosition();
    // Sideways and up: only the vertical part moves (the content is padded to the view's width).
    Drag(Vector2{160, 240}, Vector2{210, 290});
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, start.x);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().y, start.y + 50.0f);
    Wheel(Vector2{-30, 0});
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, start.x);
    // On the padded axis the position reads 0: the padded box starts where the view does.
    EXPECT_EQ(scroll->get_horizontalNormalizedPosition(), 0.0f);
    const Edges edges = ContentEdges();
    EXPECT_FLOAT_EQ(edges.minX, -100.0f);
    EXPECT_FLOAT_EQ(edges.maxX, 100.0f);

    // Smaller on both axes, elastic: a pull shows a rubber-band overshoot, the spring takes it
    // back, and the position reads 0 or 1 by where the padded box lies.
    RectTransform* small = MakeContent(100, 100, 0, 0);
    small->set_pivot(Vector2{0.5f, 1.0f});
    small->set_anchoredPosition(Vector2{0.0f, 100.0f});
    scroll->set_movement(ContentMovement::Elastic);
    Drag(Vector2{160, 240}, Vector2{160, 140});
    EXPECT_LT(small->get_anchoredPosition().y, 100.0f);
    EXPECT_GT(small->get_anchoredPosition().y, 0.0f);
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_NEAR(small->get_anchoredPosition().y, 100.0f, 1e-3f);
    small->set_anchoredPosition(Vector2{0.0f, 100.0f});
    EXPECT_EQ(scroll->get_normalizedPosition(), (Vector2{0.0f, 0.0f}));
    small->set_anchoredPosition(Vector2{0.0f, 50.0f});
    // The top pivot grows the box downwards: it starts below the view's bottom.
    EXPECT_EQ(scroll->get_verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ElasticOvershootFollowsTheRubberBandAndSettlesWithinTheElasticityTime)
{
    // 400 high, its top on the view's top; a pull of 100 down past the top edge.
    RectTransform* content = MakeContent(200, 400, 0, -100);
    Rebuild();
    ListenToPositions();
    Drag(Vector2{160, 240}, Vector2{160, 140});
    const float band = ScrollRect::RubberBand(100.0f, 200.0f);
    EXPECT_NEAR(band, 200.0f * (1.0f - 1.0f / 1.275f), 1e-3f);
    EXPECT_NEAR(content->get_anchoredPosition().y, -100.0f - band, 1e-3f);
    EXPECT_GT(ScrollRect::RubberBand(-1e9f, 200.0f), -200.0f);
    EXPECT_EQ(ScrollRect::RubberBand(0.0f, 200.0f), 0.0f);

    // Released: the spring (smoothing time 0.1 s) brings it back without passing the edge.
    std::vector<float> overshoot;
    for (int i = 0; i < 100; ++i)
    {
        Step();
        overshoot.push_back(-100.0f - content->get_anchoredPosition().y);
    }
    for (size_t i = 1; i < overshoot.size(); ++i)
    {
        EXPECT_LE(overshoot[i], overshoot[i - 1] + 1e-4f) << i;
        EXPECT_GE(overshoot[i], -1e-4f) << i;
    }
    // Within the elasticity time (5 frames) most of it is gone, within five times it is settled.
    EXPECT_LT(overshoot[4], 0.45f * band);
    EXPECT_LT(overshoot[24], 0.05f);
    // It stops: the spring is left with a speed of a few thousandths of a unit a second on the
    // last float step of the position, and the content neither moves nor reports any more.
    EXPECT_LT(std::fabs(scroll->get_velocity().y), 0.01f);
    const size_t reports = Reported().size();
    const float settled = content->get_anchoredPosition().y;
    Step();
    Step();
    EXPECT_EQ(Reported().size(), reports);
    EXPECT_EQ(content->get_anchoredPosition().y, settled);
    EXPECT_NEAR(Reported().back().y, 1.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ClampedNeverPassesAnEdgeInDragsWheelOrInertia)
{
    RectTransform* content = MakeContent(400, 400, 100, -100);
    scroll->set_movement(ContentMovement::Clamped);
    Rebuild();
    struct Gesture
    {
        const char* name;
        Vector2 from, to, wheel, velocity;
    };
    const Gesture gestures[] = {
        {"drag down past the top", {160, 240}, {160, 40}, {0, 0}, {0, 0}},
        {"drag up past the bottom", {160, 240}, {160, 900}, {0, 0}, {0, 0}},
        {"drag right past the left", {160, 240}, {500, 240}, {0, 0}, {0, 0}},
        {"drag left past the right", {160, 240}, {-400, 240}, {0, 0}, {0, 0}},
        {"wheel far down", {}, {}, {0, 900}, {0, 0}},
        {"wheel far up", {}, {}, {0, -900}, {0, 0}},
        {"fling up", {}, {}, {0, 0}, {0, 5000}},
        {"fling left", {}, {}, {0, 0}, {-5000, 0}},
    };
    for (const Gesture& g : gestures)
    {
        if (g.from != g.to)
            Drag(g.from, g.to);
        if (g.wheel != Vector2{0, 0})
            Wheel(g.wheel);
        scroll->set_velocity(g.velocity);
        for (int i = 0; i < 30; ++i)
        {
            Step();
            const Edges e = ContentEdges();
            ASSERT_LE(e.minX, -100.0f + 1e-3f) << g.name;
            ASSERT_GE(e.maxX, 100.0f - 1e-3f) << g.name;
            ASSERT_LE(e.minY, -100.0f + 1e-3f) << g.name;
            ASSERT_GE(e.maxY, 100.0f - 1e-3f) << g.name;
        }
    }
    // The last fling ended on the right end's edge.
    EXPECT_NEAR(content->get_anchoredPosition().x, -100.0f, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaDeceleratesAndAVelocityUnderOneUnitPerSecondStops)
{
    RectTransform* content = MakeContent(4000, 4000);
    scroll->set_movement(ContentMovement::Unrestricted);
    Rebuild();
    scroll->set_velocity(Vector2{50.0f, 0.99f});
    Step(0.02);
    // One frame keeps 0.135^0.02 of the speed; the slow axis stops at once, without moving.
    EXPECT_NEAR(scroll->get_velocity().x, 50.0f * std::pow(0.135f, 0.02f), 1e-3f);
    EXPECT_EQ(scroll->get_velocity().y, 0.0f);
    EXPECT_EQ(content->get_anchoredPosition().y, 0.0f);
    EXPECT_NEAR(content->get_anchoredPosition().x, scroll->get_velocity().x * 0.02f, 1e-3f);
    int frames = 0;
    while (scroll->get_velocity().x != 0.0f && frames < 1000)
    {
        Step(0.02);
        ++frames;
    }
    // 50 falls under 1 after ln(50) / ln(1 / 0.135) = 1.95 s, then the content stays.
    EXPECT_NEAR(frames * 0.02, 1.95, 0.05);
    const float stopped = content->get_anchoredPosition().x;
    Step();
    EXPECT_EQ(content->get_anchoredPosition().x, stopped);

    // Without inertia a release leaves no speed.
    scroll->set_inertia(false);
    scroll->set_velocity(Vector2{500.0f, 500.0f});
    Step();
    EXPECT_EQ(scroll->get_velocity(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(content->get_anchoredPosition().x, stopped);
}

TEST_F(ScrollRectTest, ADragMeasuresItsSpeedAndTheReleaseCarriesTheContent)
{
    RectTransform* content = MakeContent(200, 4000, 0, -1900);
    Rebuild();
    PointerEventData* pointer = Pointer();
    pointer->position = Vector2{160, 150};
    scroll->OnBeginDrag(pointer);
    for (int i = 1; i <= 10; ++i)
    {
        pointer->position = Vector2{160, 150.0f + 10.0f * i};
        scroll->OnDrag(pointer);
        Step(0.02);
    }
    // Following the pointer exactly, and moving at about 500 units a second (the average creeps
    // towards the measured speed by ten times the frame time).
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().y, -1900.0f + 100.0f);
    EXPECT_GT(scroll->get_velocity().y, 300.0f);
    EXPECT_LT(scroll->get_velocity().y, 500.0f);
    scroll->OnEndDrag(pointer);
    Step(0.02);
    EXPECT_GT(content->get_anchoredPosition().y, -1800.0f + 5.0f);

    // Another button neither starts, moves nor ends a drag; a new press stops the content.
    const Vector2 before = content->get_anchoredPosition();
    Drag(Vector2{160, 150}, Vector2{160, 300}, NuvraEngine::UI::InputButton::Right);
    EXPECT_EQ(content->get_anchoredPosition(), before);
    EXPECT_FALSE(scroll->get_dragging());
    EXPECT_NE(scroll->get_velocity().y, 0.0f);
    scroll->OnInitializePotentialDrag(Pointer());
    EXPECT_EQ(scroll->get_velocity(), (Vector2{0.0f, 0.0f}));
}

// A frame of no time (the clock did not move) measures no drag speed: the measure would divide by
// zero and leave a velocity that is not a number, which the release would carry into the content.
TEST_F(ScrollRectTest, AFrameWithoutTimeLeavesTheDragSpeedAlone)
{
    RectTransform* content = MakeContent(200, 4000, 0, -1900);
    Rebuild();
    PointerEventData* pointer = Pointer();
    pointer->position = Vector2{160, 150};
    scroll->OnBeginDrag(pointer);
    pointer->position = Vector2{160, 170};
    scroll->OnDrag(pointer);
    Step(0.0);
    EXPECT_EQ(scroll->get_velocity().y, 0.0f);
    pointer->position = Vector2{160, 180};
    scroll->OnDrag(pointer);
    Step(0.02);
    // 10 units in 0.02 s, a fifth of the way from rest.
    EXPECT_NEAR(scroll->get_velocity().y, 100.0f, 1.0f);
    scroll->OnEndDrag(pointer);
    Step(0.02);
    EXPECT_TRUE(std::isfinite(content->get_anchoredPosition().y));
    EXPECT_GT(content->get_anchoredPosition().y, -1870.0f);
}

TEST_F(ScrollRectTest, TheWheelScrollsAlongTheOneAllowedAxis)
{
    RectTransform* content = MakeContent(4000, 4000);
    scroll->set_movement(ContentMovement::Unrestricted);
    scroll->set_scrollSensitivity(2.0f);
    Rebuild();
    struct Case
    {
        bool horizontal, vertical;
        Vector2 wheel, moved;
    };
    // The wheel's y grows downwards; on a one-axis view the larger component scrolls that axis.
    for (const Case& c : {Case{true, true, {3, 4}, {6, -8}},
                          Case{false, true, {5, 1}, {0, 10}},
                          Case{false, true, {1, 5}, {0, -10}},
                          Case{true, false, {1, 5}, {-10, 0}},
                          Case{true, false, {-4, 1}, {-8, 0}}})
    {
        scroll->set_horizontal(c.horizontal);
        scroll->set_vertical(c.vertical);
        content->set_anchoredPosition(Vector2{0, 0});
        Wheel(c.wheel);
        EXPECT_EQ(content->get_anchoredPosition(), c.moved) << c.wheel.x << ", " << c.wheel.y;
    }
    // The wheel leaves the velocity alone.
    scroll->set_velocity(Vector2{7, 7});
    Wheel(Vector2{0, 1});
    EXPECT_EQ(scroll->get_velocity(), (Vector2{7, 7}));
}

TEST_F(ScrollRectTest, ScrollbarsFollowTheContentMoveItAndReportOncePerChange)
{
    RectTransform* content = MakeContent(400, 200, 100, 0);
    auto makeBar = [this](const char* name, ScrollbarOrientation orientation) {
        Scrollbar* bar = Add<Scrollbar>(MakeElement(name, canvas, 0, -150, 200, 20));
        bar->set_orientation(orientation);
        return bar;
    };
    Scrollbar* horizontal = makeBar("horizontal bar", ScrollbarOrientation::Rightward);
    scroll->set_horizontalScrollbar(horizontal);
    Rebuild();
    ListenToPositions();
    EXPECT_FLOAT_EQ(horizontal->get_handleSize(), 0.5f);
    EXPECT_FLOAT_EQ(horizontal->get_position(), 0.0f);

    // Dragged half-way, the bar's position follows at the next late update, which reports once.
    Drag(Vector2{160, 240}, Vector2{60, 240});
    Step();
    EXPECT_FLOAT_EQ(horizontal->get_position(), 0.5f);
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_FLOAT_EQ(Reported()[0].x, 0.5f);
    scroll->set_velocity(Vector2{0, 0});
    Step();
    EXPECT_EQ(Reported().size(), 1u);

    // The bar moves the content; a move of 0.01 units or less does nothing, the velocity stays.
    horizontal->set_position(1.0f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, -100.0f);
    scroll->set_velocity(Vector2{3, 0});
    scroll->set_horizontalNormalizedPosition(1.0f + 0.005f / 200.0f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, -100.0f);
    EXPECT_EQ(scroll->get_velocity().x, 3.0f);
    // Values past the ends place the content past them.
    scroll->set_horizontalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, -200.0f);
    EXPECT_EQ(scroll->get_velocity().x, 0.0f);

    // Disabled, the scroll view no longer listens; a replaced bar is let go at once.
    scroll->set_horizontalNormalizedPosition(0.0f);
    scroll->set_enabled(false);
    horizontal->set_position(0.5f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, 100.0f);
    scroll->set_enabled(true);
    Scrollbar* other = makeBar("other bar", ScrollbarOrientation::Rightward);
    scroll->set_horizontalScrollbar(other);
    horizontal->set_position(1.0f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, 100.0f);
    other->set_position(1.0f);
    EXPECT_FLOAT_EQ(content->get_anchoredPosition().x, -100.0f);
}

// Both bars on auto-hide-and-resize-view, children of the scroll view with a stretched viewport;
// the content hangs from the viewport's top-left corner.
class ScrollbarVisibilityTest : public ScrollRectTest
{
protected:
    ScrollbarVisibilityTest()
    {
        viewport = MakeElement("viewport", root, 0, 0, 0, 0)->GetComponent<RectTransform>();
        viewport->set_anchorMin(Vector2{0, 0});
        viewport->set_anchorMax(Vector2{1, 1});
        viewport->set_sizeDelta(Vector2{0, 0});
        scroll->set_viewport(viewport);
        content = MakeContent(10, 10, 0, 0, viewport->get_gameObject());
        content->set_anchorMin(Vector2{0, 1});
        content->set_anchorMax(Vector2{0, 1});
        content->set_pivot(Vector2{0, 1});
        content->set_anchoredPosition(Vector2{0, 0});
        horizontalRect = MakeElement("horizontal bar", root, 0, 0, 0, 20)->GetComponent<RectTransform>();
        horizontalRect->set_anchorMin(Vector2{0, 0});
        horizontalRect->set_anchorMax(Vector2{1, 0});
        horizontalRect->set_pivot(Vector2{0, 0});
        verticalRect = MakeElement("vertical bar", root, 0, 0, 20, 0)->GetComponent<RectTransform>();
        verticalRect->set_anchorMin(Vector2{1, 0});
        verticalRect->set_anchorMax(Vector2{1, 1});
        verticalRect->set_pivot(Vector2{1, 1});
        scroll->set_horizontalScrollbar(Add<Scrollbar>(horizontalRect->get_gameObject()));
        scroll->set_verticalScrollbar(Add<Scrollbar>(verticalRect->get_gameObject()));
        scroll->get_horizontalScrollbar()->set_orientation(ScrollbarOrientation::Rightward);
        scroll->get_verticalScrollbar()->set_orientation(ScrollbarOrientation::Upward);
        scroll->set_horizontalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
        scroll->set_verticalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
    }
    RectTransform* viewport;
    RectTransform* content;
    RectTransform* horizontalRect;
    RectTransform* verticalRect;
};

TEST_F(ScrollbarVisibilityTest, BothBarsShowWhenTheHorizontalOneCausesTheVerticalOverflow)
{
    struct Case
    {
        const char* name;
        Vector2 contentSize;
        bool horizontalShown, verticalShown;
        Vector2 viewSizeDelta;
    };
    const Case cases[] = {
        {"190 high fits 200, not the 180 left by the horizontal bar", {300, 190}, true, true, {-20, -20}},
        {"170 high fits beside the horizontal bar", {300, 170}, true, false, {0, -20}},
        {"taller only", {150, 250}, false, true, {-20, 0}},
        {"fits", {150, 190}, false, false, {0, 0}},
    };
    for (const Case& c : cases)
    {
        horizontalRect->get_gameObject()->SetActive(!c.horizontalShown);
        verticalRect->get_gameObject()->SetActive(!c.verticalShown);
        content->set_sizeDelta(c.contentSize);
        scroll->set_verticalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
        Rebuild();
        Step();
        EXPECT_EQ(horizontalRect->get_gameObject()->get_activeSelf(), c.horizontalShown) << c.name;
        EXPECT_EQ(verticalRect->get_gameObject()->get_activeSelf(), c.verticalShown) << c.name;
        EXPECT_EQ(viewport->get_sizeDelta(), c.viewSizeDelta) << c.name;
        // Each bar leaves the other's room free.
        EXPECT_EQ(horizontalRect->get_sizeDelta().x, c.verticalShown ? -20.0f : 0.0f) << c.name;
        EXPECT_EQ(verticalRect->get_sizeDelta().y, c.horizontalShown ? -20.0f : 0.0f) << c.name;
    }
    // Permanent bars are left as they are: hidden while needed, shown while not.
    scroll->set_horizontalScrollbarMode(ScrollbarMode::Permanent);
    scroll->set_verticalScrollbarMode(ScrollbarMode::Permanent);
    horizontalRect->get_gameObject()->SetActive(false);
    verticalRect->get_gameObject()->SetActive(true);
    content->set_sizeDelta(Vector2{300, 100});
    Rebuild();
    Step();
    EXPECT_FALSE(horizontalRect->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(verticalRect->get_gameObject()->get_activeSelf());
}

TEST_F(ScrollRectTest, TheFirstViewRectIsKeptWhenAViewportIsAssignedLater)
{
    MakeContent(400, 400);
    Rebuild();
    RectTransform* own = root->GetComponent<RectTransform>();
    EXPECT_EQ(scroll->get_viewRect(), own);
    scroll->set_viewport(MakeElement("late viewport", root, 0, 0, 50, 50)->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->get_viewRect(), own);
    // The scroll view asks nothing of a parent layout.
    EXPECT_EQ(scroll->get_minWidth(), -1.0f);
    EXPECT_EQ(scroll->get_preferredHeight(), -1.0f);
    EXPECT_EQ(scroll->get_flexibleWidth(), -1.0f);
    EXPECT_EQ(scroll->get_priority(), -1);
}

TEST_F(ScrollRectTest, WithoutContentNothingMovesAndNothingFails)
{
    scroll->set_viewport(MakeElement("viewport", root, 0, 0, 200, 200)->GetComponent<RectTransform>());
    GameObject* bar = MakeElement("bar", root, 0, 0, 20, 200);
    Scrollbar* vertical = Add<Scrollbar>(bar);
    scroll->set_verticalScrollbar(vertical);
    scroll->set_verticalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
    EXPECT_FALSE(scroll->IsActive());
    ListenToPositions();
    Drag(Vector2{160, 240}, Vector2{160, 100});
    Wheel(Vector2{0, 5});
    scroll->LateUpdate();
    EXPECT_FALSE(scroll->get_dragging());
    // The layout pass and a moved scrollbar find no content to place.
    scroll->Rebuild(NuvraEngine::UI::CanvasUpdateStage::BeforeLayout);
    scroll->ApplyHorizontal();
    scroll->ApplyVertical();
    vertical->set_position(0.7f);
    scroll->set_normalizedPosition(Vector2{0.3f, 0.3f});
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(CountLogged("Exception"), 0);
}
} // namespace
} // namespace ScrollRectTestCases
