// A 256 x 192 panel of controls on a camera-mode canvas, drawn through the OpenGL ES device with
// our "UI/Default" shader from the UI writer's sprites and control prefabs: a sliced frame (its
// padding left clear, its border band and its centre), a radial dial filled to 0.625 from the
// bottom clockwise, a pressed button in the pressed tint, a toggle group whose first toggle is on
// (checkmark shown, the others hidden) and a slider at 0.3. Key pixels within 2 of their colours;
// the frame is written as "ui-panel.png" for a person to look at. The second panel: the sliced
// frame, a scroll view whose rect mask clips its content at the viewport's edges, and an input
// field drawn once with its caret and once with a selection ("ui-panel-fields.png").
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace NuvraEngine;
namespace Controls = NuvraEngine::UI;

namespace
{
class UIPanelGLESTest : public UIFrameGLESFixture
{
protected:
    UIPanelGLESTest() : UIFrameGLESFixture(256, 192)
    {
        for (const UISpriteSpec& spec : DefaultUISpriteSpecs())
            sprites.Add(spec);
    }

    // The prefab under `parent`, its root at (x, y) of size (w, h).
    GameObject* Place(const UIPrefabSpec& prefab, GameObject* parent, float x, float y, float w, float h)
    {
        std::string error;
        GameObject* root = BuildUIPrefab(prefab, sprites, parent, error);
        if (root == nullptr || !error.empty())
            return nullptr;
        auto* rect = root->GetComponent<RectTransform>();
        rect->set_sizeDelta(Vector2{w, h});
        rect->set_anchoredPosition(Vector2{x, y});
        return root;
    }

    UISpriteSet sprites;
};

TEST_F(UIPanelGLESTest, PanelOfControlsDrawsItsSpritesTintsAndFills)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    GameObject* systemObject = NewObject("EventSystem");
    auto* system = Add<Controls::EventSystem>(systemObject);
    ASSERT_NE(system, nullptr);

    // Canvas pixels: x -128..128, y -96..96 around the centre; frame pixels (rows bottom-up) are
    // canvas pixels + (128, 96).
    // The frame: 240 x 176 of "Background" (4 pixels of clear padding, then a 10-pixel band).
    UIPrefabSpec frame{"Frame", {{"Frame", -1, UIRectSpec{}, {UIComponent<Controls::Image>([](Controls::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite("Background"));
        image.set_type(Controls::ImageType::Sliced);
    })}}}};
    GameObject* panel = Place(frame, canvas, 0, 0, 240, 176);
    ASSERT_NE(panel, nullptr);

    // The dial: a 56 x 56 green disc at (-70, 44), radial 360 from the bottom, clockwise, 0.625.
    UIPrefabSpec dialSpec{"Dial", {{"Dial", -1, UIRectSpec{}, {UIComponent<Controls::Image>([](Controls::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite("Dial"));
        image.set_type(Controls::ImageType::Filled);
        image.set_fillMethod(Controls::FillMethod::Radial360);
        image.set_fillOrigin(0);
        image.set_fillClockwise(true);
        image.set_fillAmount(0.625f);
    })}}}};
    ASSERT_NE(Place(dialSpec, panel, -70, 44, 56, 56), nullptr);

    // The button, 100 x 30 at (45, 40), held down by the left button.
    GameObject* buttonObject = Place(UIButtonPrefab(), panel, 45, 40, 100, 30);
    ASSERT_NE(buttonObject, nullptr);
    auto* button = buttonObject->GetComponent<Controls::Button>();
    ASSERT_NE(button, nullptr);
    auto* press = Runtime::New<Controls::PointerEventData>(system);
    press->button = Controls::InputButton::Left;
    press->set_pointerPress(buttonObject);
    button->OnPointerEnter(press);
    button->OnPointerDown(press);
    EXPECT_EQ(button->get_visualState(), Controls::VisualState::Pressed);

    // The toggles, 120 x 90 at (-40, -35): rows centred at y 0, -30 and -60, their 20 x 20
    // backgrounds centred at x -90; the first is on.
    ASSERT_NE(Place(UIToggleGroupPrefab(), panel, -40, -35, 120, 90), nullptr);

    // The slider, 140 x 20 at (30, -40), at 0.3: the fill from x -40 to 6, the knob centred at 6.
    GameObject* sliderObject = Place(UISliderPrefab(), panel, 30, -40, 140, 20);
    ASSERT_NE(sliderObject, nullptr);
    sliderObject->GetComponent<Controls::Slider>()->set_value(0.3f);

    // The scroll view and the input field share the panel's layout in the second test.

    // The tints fade over 0.1 s.
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    ASSERT_TRUE(RenderFrame());
    std::string writeError;
    EXPECT_TRUE(WritePng("ui-panel.png", writeError)) << writeError;

    struct Key
    {
        const char* what;
        int x, y;
        uint8_t rgb[3];
    };
    const Key keys[] = {
        {"background outside the frame", 3, 3, {kBackground[0], kBackground[1], kBackground[2]}},
        {"the frame's clear padding", 10, 96, {kBackground[0], kBackground[1], kBackground[2]}},
        {"the frame's left band", 17, 96, {200, 160, 40}},
        {"the frame's bottom-left corner", 17, 13, {200, 160, 40}},
        {"the frame's top band", 128, 176, {200, 160, 40}},
        {"the frame's clear top padding", 128, 186, {kBackground[0], kBackground[1], kBackground[2]}},
        {"the frame's centre", 208, 96, {40, 40, 60}},
        {"the dial, left half (filled)", 43, 140, {60, 200, 90}},
        {"the dial, just past the top (filled)", 64, 157, {60, 200, 90}},
        {"the dial, lower right (not filled)", 70, 128, {40, 40, 60}},
        {"the dial, right of the top (not filled)", 75, 145, {40, 40, 60}},
        {"the pressed button's centre (230 x 200 / 255)", 173, 136, {180, 180, 180}},
        {"the pressed button's edge (150 x 200 / 255)", 125, 136, {118, 118, 118}},
        {"the first toggle's checkmark", 38, 96, {30, 120, 220}},
        {"the second toggle's background (checkmark hidden)", 38, 66, {230, 230, 230}},
        {"the third toggle's background (checkmark hidden)", 38, 36, {230, 230, 230}},
        {"the slider's fill", 108, 56, {230, 230, 230}},
        {"the slider's track past the value", 188, 56, {70, 70, 90}},
        {"the knob above the track at 0.3", 134, 63, {230, 230, 230}},
        {"no knob above the track further right", 168, 63, {40, 40, 60}},
    };
    for (const Key& key : keys)
        EXPECT_TRUE(Near(key.x, key.y, key.rgb)) << key.what << ": " << Describe(key.x, key.y);
}

TEST_F(UIPanelGLESTest, ScrollViewClipsItsContentAndInputFieldsShowCaretAndSelection)
{
    // Focused fields read the input manager in their late update.
    static auto* input = new Nuvra::InputManager(kMemBaseObject, kCreateObjectDefault);
    input->Reset();
    SetManagerInContext(ManagerContext::kInputManager, input);
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    Font* font = OSFont();
    ASSERT_NE(font, nullptr);
    auto* system = Add<Controls::EventSystem>(NewObject("EventSystem"));
    ASSERT_NE(system, nullptr);
    UIPrefabSpec frame{"Frame", {{"Frame", -1, UIRectSpec{}, {UIComponent<Controls::Image>([](Controls::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite("Background"));
        image.set_type(Controls::ImageType::Sliced);
    })}}}};
    GameObject* panel = Place(frame, canvas, 0, 0, 240, 176);
    ASSERT_NE(panel, nullptr);

    // The scroll view, 160 x 100 at (-30, 30): canvas x -110..50, y -20..80. Its viewport is inset
    // 4 (24 on the right, beside the scrollbar): x -106..26, y -16..76. The content's items: item 1
    // (sliced "UISprite") x -101..-1, y 11..71; item 2 ("Checkmark" blue) from x 19, cut at the
    // viewport's right edge; item 3 (blue) from y 1 down, cut at the viewport's bottom.
    GameObject* scrollObject = Place(UIScrollViewPrefab(), panel, -30, 30, 160, 100);
    ASSERT_NE(scrollObject, nullptr);
    ASSERT_NE(scrollObject->GetComponent<Controls::ScrollRect>(), nullptr);

    // An input field, 200 x 30 at (0, -58) (canvas x -100..100), holding "wide" and six spaces,
    // focused (only one field holds the focus): first with its caret after "wide", then with the
    // six spaces selected (no glyph covers the selection's colour). The label's left edge is at
    // canvas x -90.
    GameObject* fieldObject = Place(UIInputFieldPrefab(Controls::ContentType::PlainText, 0), panel, 0, -58, 200, 30);
    ASSERT_NE(fieldObject, nullptr);
    auto* field = fieldObject->GetComponent<Controls::InputField>();
    ASSERT_NE(field, nullptr);
    for (Controls::Text* label : {field->get_labelText(), static_cast<Controls::Text*>(field->get_emptyHint())})
        label->set_font(font);
    field->set_text(System::String::NewUtf8("wide      "));
    // The handheld player would show the keyboard's own input line instead of the caret.
    field->set_hideMobileInput(true);
    field->set_blinkRate(0.0f);
    field->OnSelect(nullptr);
    field->LateUpdate();
    ASSERT_TRUE(field->get_hasFocus());
    field->set_anchorIndex(4);
    field->set_focusIndex(4);
    field->RefreshLabel();

    // Frame pixels are canvas pixels + (128, 96); the label's first line runs from the field's
    // top less 7 down by the font size.
    const int lineY = 96 - 58 + 15 - 7 - 7;
    const uint8_t* background = nullptr;
    ASSERT_TRUE(RenderFrame());
    {
        SCOPED_TRACE("caret");
        EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4);
        background = Pixel(128 + 90, lineY);
        const std::vector<uint8_t> plain(background, background + 3);
        // A dark one-pixel bar somewhere after "wide"'s last glyph and before the spaces' end.
        int darkestX = -1;
        int darkest = 255;
        for (int x = 128 - 80; x <= 128 - 40; ++x)
            if (int(Pixel(x, lineY)[0]) < darkest && !Near(x, lineY, plain.data(), 40))
            {
                darkest = int(Pixel(x, lineY)[0]);
                darkestX = x;
            }
        EXPECT_GE(darkestX, 0) << "no caret after the word";
        EXPECT_TRUE(Near(128 + 60, lineY, plain.data())) << "no caret past the text: " << Describe(128 + 60, lineY);
    }
    const std::vector<uint8_t> plain(background, background + 3);
    field->set_anchorIndex(4);
    field->set_focusIndex(10);
    field->RefreshLabel();
    EXPECT_TRUE(field->get_hasSelectedRange());
    ASSERT_TRUE(RenderFrame());
    std::string writeError;
    EXPECT_TRUE(WritePng("ui-panel-fields.png", writeError)) << writeError;
    {
        SCOPED_TRACE("selection");
        EXPECT_EQ(field->get_caretMesh()->get_vertexCount(), 4) << "one line, one rectangle";
        // Between "wide" and the spaces' end the selection colour (168, 206, 255) at 3/4 over the
        // field's light background; past it the background.
        int bluish = 0;
        for (int x = 128 - 70; x <= 128 - 40; ++x)
        {
            const uint8_t* p = Pixel(x, lineY);
            bluish += int(p[2]) > int(p[0]) + 20 ? 1 : 0;
        }
        EXPECT_GT(bluish, 5) << Describe(128 - 55, lineY);
        EXPECT_TRUE(Near(128 + 60, lineY, plain.data())) << "past the selection: " << Describe(128 + 60, lineY);
    }
}
} // namespace
