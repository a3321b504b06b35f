// Mirroring and transposing rect layouts, and the controls that apply them when their direction
// changes: the slider (also with a filled image as its fill) and the scrollbar.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <gmock/gmock.h>

namespace ControlFlipTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::ImageType;
using NuvraEngine::UI::Scrollbar;
using NuvraEngine::UI::ScrollbarOrientation;
using NuvraEngine::UI::Slider;
using NuvraEngine::UI::SliderDirection;
using testing::ElementsAre;

namespace
{
MATCHER_P2(IsVector, x, y, "")
{
    return std::abs(arg.x - x) < 1e-5f && std::abs(arg.y - y) < 1e-5f;
}

class ControlFlipTest : public ControlTest
{
protected:
    RectTransform* Rect(GameObject* object) { return object->GetComponent<RectTransform>(); }
};

TEST_F(ControlFlipTest, MirroringAndTransposingRewriteTheLayoutValuesAndTwiceRestoresThem)
{
    RectTransform* rect = Rect(MakeElement("rect", canvas, 30, 10, 100, 20));
    RectTransform* child = Rect(MakeElement("child", rect->get_gameObject(), 4, 6, 10, 10));
    rect->set_pivot(Vector2{0.2f, 0.5f});
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{0.25f, 1.0f});
    RectTransformUtility::MirrorLayoutAlongAxis(rect, 0, false, false);
    EXPECT_THAT(rect->get_pivot(), IsVector(0.8f, 0.5f));
    EXPECT_THAT(rect->get_anchoredPosition(), IsVector(-30.0f, 10.0f));
    EXPECT_THAT(rect->get_anchorMin(), IsVector(0.75f, 0.0f));
    EXPECT_THAT(rect->get_anchorMax(), IsVector(1.0f, 1.0f));
    RectTransformUtility::MirrorLayoutAlongAxis(rect, 0, false, false);
    EXPECT_THAT(rect->get_pivot(), IsVector(0.2f, 0.5f));
    EXPECT_THAT(rect->get_anchoredPosition(), IsVector(30.0f, 10.0f));
    EXPECT_THAT(rect->get_anchorMax(), IsVector(0.25f, 1.0f));
    EXPECT_THAT(child->get_anchoredPosition(), IsVector(4.0f, 6.0f));

    // Keeping the place changes only the element's pivot; the children are always done in full.
    RectTransformUtility::MirrorLayoutAlongAxis(rect, 1, true, true);
    EXPECT_THAT(rect->get_pivot(), IsVector(0.2f, 0.5f));
    EXPECT_THAT(rect->get_anchoredPosition(), IsVector(30.0f, 10.0f));
    EXPECT_THAT(child->get_anchoredPosition(), IsVector(4.0f, -6.0f));

    RectTransformUtility::TransposeLayout(rect, true, true);
    EXPECT_THAT(rect->get_sizeDelta(), IsVector(20.0f, 100.0f));
    EXPECT_THAT(rect->get_pivot(), IsVector(0.5f, 0.2f));
    EXPECT_THAT(rect->get_anchoredPosition(), IsVector(30.0f, 10.0f));
    EXPECT_THAT(child->get_anchoredPosition(), IsVector(-6.0f, 4.0f));
    RectTransformUtility::TransposeLayout(rect, false, false);
    EXPECT_THAT(rect->get_sizeDelta(), IsVector(100.0f, 20.0f));
    EXPECT_THAT(rect->get_anchoredPosition(), IsVector(10.0f, 30.0f));
    EXPECT_THAT(rect->get_anchorMax(), IsVector(1.0f, 0.25f));

    // Another axis raises before anything changes; a null rect is ignored.
    EXPECT_THROW(RectTransformUtility::MirrorLayoutAlongAxis(rect, 2, false, true), System::IndexOutOfRangeException*);
    EXPECT_THAT(child->get_anchoredPosition(), IsVector(-6.0f, 4.0f));
    EXPECT_THAT(rect->get_pivot(), IsVector(0.2f, 0.5f));
    RectTransformUtility::MirrorLayoutAlongAxis(nullptr, 0, false, true);
    RectTransformUtility::TransposeLayout(nullptr, false, true);
}

// A track of 200 x 20 (pivot 0.3) with a padded fill area and a handle area.
class SliderFlipTest : public ControlFlipTest
{
protected:
    SliderFlipTest()
    {
        GameObject* track = MakeElement("slider", canvas, 0, 0, 200, 20);
        Rect(track)->set_pivot(Vector2{0.3f, 0.5f});
        fillArea = Rect(MakeElement("fill area", track, 5, 0, 0, 0));
        fillArea->set_anchorMin(Vector2{0.0f, 0.0f});
        fillArea->set_anchorMax(Vector2{1.0f, 1.0f});
        fillArea->set_sizeDelta(Vector2{-20.0f, 0.0f});
        fillArea->set_pivot(Vector2{0.25f, 0.5f});
        fillObject = MakeElement("fill", fillArea->get_gameObject(), 0, 0, 0, 0);
        GameObject* handleArea = MakeElement("handle area", track, 0, 0, 200, 20);
        handle = Rect(MakeElement("handle", handleArea, 0, 0, 10, 20));
        slider = Add<Slider>(track);
        slider->set_handleRect(handle);
        Listen(slider->get_onValueChanged(), "value");
    }
    RectTransform* fillArea;
    GameObject* fillObject;
    RectTransform* handle;
    Slider* slider;
};

TEST_F(SliderFlipTest, AFilledImageShowsTheValueAsItsFillAmountWithTheFillSpanningItsArea)
{
    Image* image = Add<Image>(fillObject);
    image->set_type(ImageType::Filled);
    slider->set_fillRect(Rect(fillObject));
    slider->set_value(0.3f);
    EXPECT_FLOAT_EQ(image->get_fillAmount(), 0.3f);
    EXPECT_THAT(Rect(fillObject)->get_anchorMin(), IsVector(0.0f, 0.0f));
    EXPECT_THAT(Rect(fillObject)->get_anchorMax(), IsVector(1.0f, 1.0f));
    slider->set_direction(SliderDirection::TopToBottom);
    EXPECT_FLOAT_EQ(image->get_fillAmount(), 0.3f);
    EXPECT_THAT(Rect(fillObject)->get_anchorMin(), IsVector(0.0f, 0.0f));

    // An animation that wrote the fill amount: placed back and reported with the stored value.
    image->set_fillAmount(0.8f);
    RecordingCall::Log().clear();
    slider->OnDidApplyAnimationProperties();
    EXPECT_FLOAT_EQ(image->get_fillAmount(), 0.3f);
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("value 0.3"));

    // Not of the filled type: the anchors show the value again.
    image->set_type(ImageType::Sliced);
    slider->set_direction(SliderDirection::LeftToRight);
    EXPECT_THAT(Rect(fillObject)->get_anchorMax(), IsVector(0.3f, 1.0f));
}

TEST_F(SliderFlipTest, ReversingWithLayoutsMirrorsTheChildrenAndTheValueKeepsItsPlaceFromTheStart)
{
    slider->set_fillRect(Rect(fillObject));
    slider->set_value(0.25f);
    slider->SetDirectionAndFlip(SliderDirection::RightToLeft, true);
    EXPECT_EQ(slider->get_direction(), SliderDirection::RightToLeft);
    // The slider keeps its own place (only its pivot turns); its children are mirrored.
    RectTransform* own = Rect(slider->get_gameObject());
    EXPECT_THAT(own->get_pivot(), IsVector(0.7f, 0.5f));
    EXPECT_THAT(own->get_sizeDelta(), IsVector(200.0f, 20.0f));
    EXPECT_THAT(fillArea->get_anchoredPosition(), IsVector(-5.0f, 0.0f));
    EXPECT_THAT(fillArea->get_pivot(), IsVector(0.75f, 0.5f));
    // The value stays a quarter of the way from the start edge, now the right one.
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.75f, 0.0f));
    EXPECT_THAT(handle->get_anchorMax(), IsVector(0.75f, 1.0f));
    EXPECT_THAT(Rect(fillObject)->get_anchorMin(), IsVector(0.75f, 0.0f));
    EXPECT_THAT(Rect(fillObject)->get_anchorMax(), IsVector(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(slider->get_value(), 0.25f);

    // Without layouts only the direction changes.
    slider->SetDirectionAndFlip(SliderDirection::LeftToRight, false);
    EXPECT_THAT(fillArea->get_anchoredPosition(), IsVector(-5.0f, 0.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.25f, 0.0f));

    // A centred pivot does not move on the flip (no size change reaches the slider): the fill and
    // handle the flip turned are placed again all the same.
    own->set_pivot(Vector2{0.5f, 0.5f});
    slider->SetDirectionAndFlip(SliderDirection::RightToLeft, true);
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.75f, 0.0f));
    EXPECT_THAT(Rect(fillObject)->get_anchorMin(), IsVector(0.75f, 0.0f));
    EXPECT_THAT(fillArea->get_anchoredPosition(), IsVector(5.0f, 0.0f));
}

TEST_F(SliderFlipTest, TurningVerticalWithLayoutsExchangesTheAxesOfTheSliderAndItsChildren)
{
    slider->set_fillRect(Rect(fillObject));
    slider->set_value(0.25f);
    slider->SetDirectionAndFlip(SliderDirection::BottomToTop, true);
    RectTransform* own = Rect(slider->get_gameObject());
    EXPECT_THAT(own->get_sizeDelta(), IsVector(20.0f, 200.0f));
    EXPECT_THAT(own->get_pivot(), IsVector(0.5f, 0.3f));
    EXPECT_THAT(fillArea->get_sizeDelta(), IsVector(0.0f, -20.0f));
    EXPECT_THAT(fillArea->get_anchoredPosition(), IsVector(0.0f, 5.0f));
    EXPECT_THAT(handle->get_sizeDelta(), IsVector(20.0f, 10.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.0f, 0.25f));
    EXPECT_THAT(handle->get_anchorMax(), IsVector(1.0f, 0.25f));
    // Top to bottom mirrors the vertical layout.
    slider->SetDirectionAndFlip(SliderDirection::TopToBottom, true);
    EXPECT_THAT(fillArea->get_anchoredPosition(), IsVector(0.0f, -5.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.0f, 0.75f));
}

TEST_F(ControlFlipTest, AVerticalScrollbarSwitchedToHorizontalSwapsItsAxes)
{
    GameObject* track = MakeElement("scrollbar", canvas, 0, 0, 20, 200);
    RectTransform* area = Rect(MakeElement("sliding area", track, 0, 3, 20, 200));
    RectTransform* handle = Rect(MakeElement("handle", area->get_gameObject(), 0, 0, 0, 0));
    auto* scrollbar = Add<Scrollbar>(track);
    scrollbar->set_handle(handle);
    scrollbar->set_orientation(ScrollbarOrientation::Upward);
    scrollbar->set_handleSize(0.2f);
    EXPECT_THAT(handle->get_anchorMax(), IsVector(1.0f, 0.2f));

    scrollbar->SetOrientation(ScrollbarOrientation::Rightward, true);
    EXPECT_THAT(Rect(track)->get_sizeDelta(), IsVector(200.0f, 20.0f));
    EXPECT_THAT(area->get_sizeDelta(), IsVector(200.0f, 20.0f));
    EXPECT_THAT(area->get_anchoredPosition(), IsVector(3.0f, 0.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.0f, 0.0f));
    EXPECT_THAT(handle->get_anchorMax(), IsVector(0.2f, 1.0f));

    // Leftward mirrors on x: the handle starts at the right end.
    scrollbar->SetOrientation(ScrollbarOrientation::Leftward, true);
    EXPECT_THAT(area->get_anchoredPosition(), IsVector(-3.0f, 0.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.8f, 0.0f));
    EXPECT_THAT(handle->get_anchorMax(), IsVector(1.0f, 1.0f));

    // Without layouts only the orientation changes.
    scrollbar->SetOrientation(ScrollbarOrientation::Downward, false);
    EXPECT_EQ(scrollbar->get_orientation(), ScrollbarOrientation::Downward);
    EXPECT_THAT(Rect(track)->get_sizeDelta(), IsVector(200.0f, 20.0f));
    EXPECT_THAT(handle->get_anchorMin(), IsVector(0.0f, 0.8f));
}
} // namespace
} // namespace ControlFlipTestCases
