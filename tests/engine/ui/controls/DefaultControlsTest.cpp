// The default control builders with a record of null sprites: every control builds with its root
// name, size and control; the hierarchies (names, components, anchors and sizes) of the button,
// slider, scrollbar, toggle, input field, scroll view and dropdown; the layer given to a tree
// attached under a parent; the built selectables keep the default colours.
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include <gmock/gmock.h>

namespace DefaultControlsTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::DefaultControlFactory;
using NuvraEngine::UI::DefaultControlResources;

// Adds path lookups to the control fixture. Paths start below the given root, so they leave out
// the root's own name.
class DefaultControlsTest : public ControlsTest
{
protected:
    // Builders return parentless trees that no canvas clean-up would reach. Passing the root
    // through Keep has it destroyed even when an assertion ends the test early.
    GameObject* Build(GameObject* (*builder)(const DefaultControlResources&))
    {
        return Keep(builder(DefaultControlResources{}));
    }
    // Gives null for a path that doesn't exist, so a test can assert on the node before using it.
    static GameObject* Child(GameObject* root, const char* path)
    {
        Transform* found = root->get_transform()->Find(Text(path));
        return found != nullptr ? found->get_gameObject() : nullptr;
    }
    // Passes a missing node on as null. Callers that read the rect directly rely on the node being
    // there.
    static RectTransform* Rect(GameObject* root, const char* path)
    {
        GameObject* node = Child(root, path);
        return node != nullptr ? RectOf(node) : nullptr;
    }
    static RectTransform* RectOf(GameObject* node) { return Runtime::As<RectTransform>(node->get_transform()); }
    // The marker text keeps a missing node or component apart from a label that exists but holds
    // no characters.
    static std::string TextOf(GameObject* root, const char* path)
    {
        GameObject* node = Child(root, path);
        UI::Text* text = node != nullptr ? node->GetComponent<UI::Text>() : nullptr;
        return text != nullptr ? Utf8(text->get_text()) : "<none>";
    }
};

// Compares exactly, without tolerance. It works on anything with x and y, and the sizes and
// anchors used here, such as 0.25 or -0.5, have exact float values.
MATCHER_P2(IsVec, x, y, "")
{
    return arg.x == x && arg.y == y;
}

TEST_F(DefaultControlsTest, NullSpritesBuildEveryControl)
{
    // One row per builder. `size` is the root's size delta, not its final size: the panel has {0,
    // 0} because it stretches with its parent, while the button's {160, 30} is a real extent.
    struct Case
    {
        GameObject* (*builder)(const DefaultControlResources&);
        const char* name;
        Vector2 size;
        Runtime::Class* control;
    };
    const Case cases[] = {
        {&DefaultControlFactory::CreatePanel, "Panel", {0, 0}, Runtime::ClassOf<UI::Image>()},
        {&DefaultControlFactory::CreateButton, "Button", {160, 30}, Runtime::ClassOf<UI::Button>()},
        {&DefaultControlFactory::CreateText, "Text", {160, 30}, Runtime::ClassOf<UI::Text>()},
        {&DefaultControlFactory::CreateImage, "Image", {100, 100}, Runtime::ClassOf<UI::Image>()},
        {&DefaultControlFactory::CreateRawImage, "RawImage", {100, 100}, Runtime::ClassOf<UI::RawImage>()},
        {&DefaultControlFactory::CreateSlider, "Slider", {160, 20}, Runtime::ClassOf<UI::Slider>()},
        {&DefaultControlFactory::CreateScrollbar, "Scrollbar", {160, 20}, Runtime::ClassOf<UI::Scrollbar>()},
        {&DefaultControlFactory::CreateToggle, "Toggle", {160, 20}, Runtime::ClassOf<UI::Toggle>()},
        {&DefaultControlFactory::CreateInputField, "InputField", {160, 30}, Runtime::ClassOf<UI::InputField>()},
        {&DefaultControlFactory::CreateDropdown, "Dropdown", {160, 30}, Runtime::ClassOf<UI::Dropdown>()},
        {&DefaultControlFactory::CreateScrollView, "Scroll View", {200, 200}, Runtime::ClassOf<UI::ScrollRect>()},
    };
    for (const Case& c : cases)
    {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        GameObject* root = Build(c.builder);
        // Stops the whole test, not just this row, because the lines below read from the root.
        ASSERT_TRUE(Object::op_Implicit(root));
        EXPECT_EQ(Utf8(root->get_name()), c.name);
        EXPECT_EQ(root->get_transform()->get_parent(), nullptr);
        EXPECT_THAT(RectOf(root)->get_sizeDelta(), IsVec(c.size.x, c.size.y));
        // The class is only known at run time here, so the lookup goes through a type object
        // instead of the template form.
        EXPECT_NE(root->GetComponent(TypeOf(c.control)), nullptr);
    }
    EXPECT_EQ(CountLogged(""), 0) << "nothing logged";
}

// The label is a child that fills the button, while the image sits on the button itself.
TEST_F(DefaultControlsTest, ButtonAndTextCarryTheirLabels)
{
    GameObject* button = Build(&DefaultControlFactory::CreateButton);
    auto* image = button->GetComponent<UI::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get_type(), UI::ImageType::Sliced);
    // The same image object is expected, so the button's state colours tint its own background.
    EXPECT_EQ(button->GetComponent<UI::Button>()->get_highlightGraphic(), image);
    GameObject* label = Child(button, "Text");
    ASSERT_NE(label, nullptr);
    UI::Text* text = label->GetComponent<UI::Text>();
    EXPECT_EQ(Utf8(text->get_text()), "Button");
    EXPECT_EQ(text->get_alignment(), 4);
    EXPECT_EQ(text->get_color(), DefaultControlFactory::kTextColor);
    // An upper anchor at the parent's far corner with a size delta of 0 means the label adds
    // nothing to the area its anchors span, so it follows the button when that is resized.
    EXPECT_THAT(RectOf(label)->get_anchorMax(), IsVec(1.0f, 1.0f));
    EXPECT_THAT(RectOf(label)->get_sizeDelta(), IsVec(0.0f, 0.0f));
    EXPECT_NE(label->GetComponent<CanvasRenderer>(), nullptr);

    GameObject* textRoot = Build(&DefaultControlFactory::CreateText);
    EXPECT_EQ(Utf8(textRoot->GetComponent<UI::Text>()->get_text()), DefaultControlFactory::kDefaultText);

    // The panel is a plain image, told apart by its colour and its stretched anchors.
    GameObject* panel = Build(&DefaultControlFactory::CreatePanel);
    EXPECT_EQ(panel->GetComponent<UI::Image>()->get_color(), DefaultControlFactory::kPanelColor);
    EXPECT_THAT(RectOf(panel)->get_anchorMax(), IsVec(1.0f, 1.0f));
}

// Both controls move a handle inside an inset area, and the references they hold must be the very
// nodes of their own tree.
TEST_F(DefaultControlsTest, SliderAndScrollbarHierarchies)
{
    GameObject* root = Build(&DefaultControlFactory::CreateSlider);
    auto* slider = root->GetComponent<UI::Slider>();
    EXPECT_EQ(slider->get_fillRect(), Rect(root, "Fill Area/Fill"));
    EXPECT_EQ(slider->get_handleRect(), Rect(root, "Handle Slide Area/Handle"));
    // The handle, not the background, shows the highlight.
    EXPECT_EQ(slider->get_highlightGraphic(), Child(root, "Handle Slide Area/Handle")->GetComponent<UI::Image>());
    EXPECT_EQ(slider->get_direction(), UI::SliderDirection::LeftToRight);
    // The anchors span y from 0.25 to 0.75, the middle half of the root: 10 of its 20 units, as
    // long as the size delta adds nothing.
    EXPECT_THAT(Rect(root, "Background")->get_anchorMin(), IsVec(0.0f, 0.25f));
    EXPECT_THAT(Rect(root, "Background")->get_anchorMax(), IsVec(1.0f, 0.75f));
    // With anchors stretched over the 160 wide root, the size delta of -20 leaves 140. For a
    // centred pivot the shift of -5 then puts the edges 5 units from the left and 15 from the
    // right.
    EXPECT_THAT(Rect(root, "Fill Area")->get_anchoredPosition(), IsVec(-5.0f, 0.0f));
    EXPECT_THAT(Rect(root, "Fill Area")->get_sizeDelta(), IsVec(-20.0f, 0.0f));
    // Same width as the fill area but without the shift, which leaves 10 units free at either end
    // when centred.
    EXPECT_THAT(Rect(root, "Handle Slide Area")->get_sizeDelta(), IsVec(-20.0f, 0.0f));
    EXPECT_EQ(Child(root, "Handle Slide Area/Handle")->GetComponent<UI::Image>()->get_type(), UI::ImageType::Simple);

    GameObject* bar = Build(&DefaultControlFactory::CreateScrollbar);
    auto* scrollbar = bar->GetComponent<UI::Scrollbar>();
    EXPECT_EQ(scrollbar->get_handle(), Rect(bar, "Sliding Area/Handle"));
    EXPECT_EQ(scrollbar->get_highlightGraphic(), Child(bar, "Sliding Area/Handle")->GetComponent<UI::Image>());
    EXPECT_NE(bar->GetComponent<UI::Image>(), nullptr);
    // On a stretched area in the 160 x 20 root, -20 on both axes leaves 140 x 0. The handle's own
    // +20 on both axes gives back the full thickness of 20 and lets it reach the ends of the bar.
    EXPECT_THAT(Rect(bar, "Sliding Area")->get_sizeDelta(), IsVec(-20.0f, -20.0f));
    EXPECT_THAT(Rect(bar, "Sliding Area/Handle")->get_sizeDelta(), IsVec(20.0f, 20.0f));
}

// Covers two controls whose graphics sit on child nodes, so the references matter as much as the
// rects.
TEST_F(DefaultControlsTest, ToggleAndInputFieldHierarchies)
{
    GameObject* root = Build(&DefaultControlFactory::CreateToggle);
    auto* toggle = root->GetComponent<UI::Toggle>();
    EXPECT_TRUE(toggle->get_isOn());
    // The check mark is nested in the background box. The box takes the highlight and the mark
    // shows the on state, so the two references must not be swapped.
    EXPECT_EQ(toggle->get_checkGraphic(), Child(root, "Background/Checkmark")->GetComponent<UI::Image>());
    EXPECT_EQ(toggle->get_highlightGraphic(), Child(root, "Background")->GetComponent<UI::Image>());
    // Measured from the root's top left corner, as the anchor (0, 1) below says: 10 units to the
    // right and 10 down.
    EXPECT_THAT(Rect(root, "Background")->get_anchoredPosition(), IsVec(10.0f, -10.0f));
    EXPECT_THAT(Rect(root, "Background")->get_anchorMin(), IsVec(0.0f, 1.0f));
    EXPECT_EQ(TextOf(root, "Label"), "Toggle");
    // Label offsets (23, 1) and (-5, -2) inside the 160 x 20 root.
    EXPECT_THAT(Rect(root, "Label")->get_sizeDelta(), IsVec(-28.0f, -3.0f));

    GameObject* field = Build(&DefaultControlFactory::CreateInputField);
    auto* input = field->GetComponent<UI::InputField>();
    UI::Text* text = Child(field, "Text")->GetComponent<UI::Text>();
    UI::Text* prompt = Child(field, "Placeholder")->GetComponent<UI::Text>();
    // The typed text and the hint are two separate children, and swapping them would show the
    // hint's style on typed text.
    EXPECT_EQ(input->get_labelText(), text);
    EXPECT_EQ(input->get_emptyHint(), prompt);
    EXPECT_FALSE(text->get_richText());
    EXPECT_EQ(Utf8(text->get_text()), "");
    EXPECT_EQ(prompt->get_fontStyle(), 2);
    // 0.19607843 is 50 / 255, here at half opacity.
    EXPECT_EQ(prompt->get_color(), (Color{0.19607843f, 0.19607843f, 0.19607843f, 0.5f}));
    // Both nodes need the same rect so that the hint lies where the typed text will appear. For
    // stretched anchors and a centred pivot the numbers mean insets of 10 left and right, 6 below
    // and 7 above: 6 + 7 = 13, and (6 - 7) / 2 = -0.5. In the 160 x 30 field that leaves 140 x 17.
    for (const char* node : {"Text", "Placeholder"})
    {
        SCOPED_TRACE(node);
        EXPECT_THAT(Rect(field, node)->get_sizeDelta(), IsVec(-20.0f, -13.0f));
        EXPECT_THAT(Rect(field, node)->get_anchoredPosition(), IsVec(0.0f, -0.5f));
    }
}

// The scroll view refers to four nodes of its own tree: viewport, content and the two bars.
TEST_F(DefaultControlsTest, ScrollViewHierarchy)
{
    GameObject* root = Build(&DefaultControlFactory::CreateScrollView);
    auto* scroll = root->GetComponent<UI::ScrollRect>();
    EXPECT_EQ(scroll->get_viewport(), Rect(root, "Viewport"));
    EXPECT_EQ(scroll->get_content(), Rect(root, "Viewport/Content"));
    // Looked up on the nodes by name, so the comparisons below also catch the two bars being
    // exchanged.
    UI::Scrollbar* horizontal = Child(root, "Scrollbar Horizontal")->GetComponent<UI::Scrollbar>();
    UI::Scrollbar* vertical = Child(root, "Scrollbar Vertical")->GetComponent<UI::Scrollbar>();
    EXPECT_EQ(scroll->get_horizontalScrollbar(), horizontal);
    EXPECT_EQ(scroll->get_verticalScrollbar(), vertical);
    EXPECT_EQ(scroll->get_horizontalScrollbarMode(), UI::ScrollbarMode::AutoHideAndResizeView);
    EXPECT_EQ(scroll->get_verticalScrollbarMode(), UI::ScrollbarMode::AutoHideAndResizeView);
    EXPECT_EQ(scroll->get_horizontalScrollbarSpacing(), -3.0f);
    EXPECT_EQ(scroll->get_verticalScrollbarSpacing(), -3.0f);
    EXPECT_EQ(root->GetComponent<UI::Image>()->get_color(), DefaultControlFactory::kPanelColor);
    EXPECT_EQ(vertical->get_orientation(), UI::ScrollbarOrientation::Upward);
    // The vertical bar is 20 wide and, with its pivot at the top right, keeps that corner when its
    // length changes.
    EXPECT_THAT(RectOf(vertical->get_gameObject())->get_sizeDelta(), IsVec(20.0f, 0.0f));
    EXPECT_THAT(RectOf(vertical->get_gameObject())->get_pivot(), IsVec(1.0f, 1.0f));
    // The horizontal bar is 20 high. Its upper anchor at y 0 holds it to the bottom edge.
    EXPECT_THAT(RectOf(horizontal->get_gameObject())->get_sizeDelta(), IsVec(0.0f, 20.0f));
    EXPECT_THAT(RectOf(horizontal->get_gameObject())->get_anchorMax(), IsVec(1.0f, 0.0f));
    EXPECT_FALSE(Child(root, "Viewport")->GetComponent<UI::Mask>()->get_drawMaskGraphic());
    // With the pivot at the top left, a change in size moves only the right and bottom edges,
    // which is where the bars are.
    EXPECT_THAT(Rect(root, "Viewport")->get_pivot(), IsVec(0.0f, 1.0f));
    // When the vertical anchors coincide, 300 is the content's height. That is more than the 200
    // high root, so a new view has something to scroll.
    EXPECT_THAT(Rect(root, "Viewport/Content")->get_sizeDelta(), IsVec(0.0f, 300.0f));
}

// The template is a complete scroll view kept inactive in the tree, and its single item is the
// pattern for the list's entries.
TEST_F(DefaultControlsTest, DropdownHierarchy)
{
    GameObject* root = Build(&DefaultControlFactory::CreateDropdown);
    auto* dropdown = root->GetComponent<UI::Dropdown>();
    GameObject* templateObject = Child(root, "Template");
    // Much of what follows reads from this node, so the test can't go on without it. The path
    // lookup reaches inactive children too.
    ASSERT_NE(templateObject, nullptr);
    EXPECT_FALSE(templateObject->get_activeSelf());
    EXPECT_EQ(dropdown->get_template(), RectOf(templateObject));
    EXPECT_EQ(dropdown->get_captionText(), Child(root, "Label")->GetComponent<UI::Text>());
    EXPECT_EQ(dropdown->get_itemText(), Child(root, "Template/Viewport/Content/Item/Item Label")->GetComponent<UI::Text>());
    EXPECT_EQ(dropdown->get_highlightGraphic(), root->GetComponent<UI::Image>());
    // Must hold before the options are read by index below.
    ASSERT_EQ(dropdown->get_options()->GetCount(), 3);
    EXPECT_EQ(Utf8(dropdown->get_options()->Get(2)->get_text()), "Option C");
    EXPECT_EQ(dropdown->get_options()->Get(0)->get_image(), nullptr);
    // The caption already shows the first option although the list was never opened.
    EXPECT_EQ(TextOf(root, "Label"), "Option A");
    EXPECT_EQ(Child(root, "Label")->GetComponent<UI::Text>()->get_alignment(), 3);

    // The template hangs below the control: anchored at the bottom edge with its pivot at the top,
    // it reaches 150 units down. The offset of 2 lifts it so that it overlaps the control by 2
    // units.
    RectTransform* templateRect = RectOf(templateObject);
    EXPECT_THAT(templateRect->get_anchorMax(), IsVec(1.0f, 0.0f));
    EXPECT_THAT(templateRect->get_pivot(), IsVec(0.5f, 1.0f));
    EXPECT_THAT(templateRect->get_anchoredPosition(), IsVec(0.0f, 2.0f));
    EXPECT_THAT(templateRect->get_sizeDelta(), IsVec(0.0f, 150.0f));
    auto* scroll = templateObject->GetComponent<UI::ScrollRect>();
    EXPECT_FALSE(scroll->get_horizontal());
    EXPECT_TRUE(scroll->get_vertical());
    EXPECT_EQ(scroll->get_movement(), UI::ContentMovement::Clamped);
    EXPECT_EQ(scroll->get_verticalScrollbar(), Child(root, "Template/Scrollbar")->GetComponent<UI::Scrollbar>());
    EXPECT_EQ(scroll->get_verticalScrollbar()->get_orientation(), UI::ScrollbarOrientation::Upward);
    EXPECT_EQ(scroll->get_content(), Rect(root, "Template/Viewport/Content"));
    // Keeps 18 units of the width free beside the items for the scrollbar.
    EXPECT_THAT(Rect(root, "Template/Viewport")->get_sizeDelta(), IsVec(-18.0f, 0.0f));
    // The content is 28 high for one item of 20, which leaves 8 units of margin. The opened list
    // derives its height from this difference.
    EXPECT_THAT(Rect(root, "Template/Viewport/Content")->get_sizeDelta(), IsVec(0.0f, 28.0f));

    // From here on, paths that start at `item` are relative to the item and not to the dropdown.
    GameObject* item = Child(root, "Template/Viewport/Content/Item");
    auto* itemToggle = item->GetComponent<UI::Toggle>();
    EXPECT_TRUE(itemToggle->get_isOn());
    EXPECT_EQ(itemToggle->get_checkGraphic(), Child(item, "Item Checkmark")->GetComponent<UI::Image>());
    UI::Image* background = Child(item, "Item Background")->GetComponent<UI::Image>();
    EXPECT_EQ(itemToggle->get_highlightGraphic(), background);
    EXPECT_EQ(background->get_color(), (Color{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f}));
    EXPECT_THAT(RectOf(item)->get_sizeDelta(), IsVec(0.0f, 20.0f));
    EXPECT_THAT(Rect(item, "Item Checkmark")->get_anchoredPosition(), IsVec(10.0f, 0.0f));
    EXPECT_THAT(Rect(root, "Arrow")->get_anchoredPosition(), IsVec(-15.0f, 0.0f));
}

// The nodes checked lie at different depths and partly under the inactive template, so a walk that
// stopped at direct or active children would fail.
TEST_F(DefaultControlsTest, AttachingGivesTheWholeTreeTheParentsLayer)
{
    GameObject* host = NewObject("Host");
    host->set_layer(5);
    GameObject* root = Build(&DefaultControlFactory::CreateDropdown);
    // Before attaching, the deepest node is on layer 0. The 5 found later can therefore only come
    // from the host.
    EXPECT_EQ(Child(root, "Template/Viewport/Content/Item/Item Label")->get_layer(), 0);
    DefaultControlFactory::AttachToParent(root, host);
    EXPECT_EQ(root->get_transform()->get_parent(), host->get_transform());
    for (const char* path : {".", "Label", "Template", "Template/Scrollbar/Sliding Area/Handle",
                             "Template/Viewport/Content/Item/Item Label"})
    {
        SCOPED_TRACE(path);
        // The root has no path below itself, so "." stands for it in the list.
        GameObject* node = std::string(path) == "." ? root : Child(root, path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->get_layer(), 5);
    }
    // A null parent changes nothing: the tree stays under its host instead of being detached.
    DefaultControlFactory::AttachToParent(root, nullptr);
    EXPECT_EQ(root->get_transform()->get_parent(), host->get_transform());
}

// Guards against a builder that sets its own state colours.
TEST_F(DefaultControlsTest, BuiltSelectablesKeepTheDefaultColours)
{
    const UI::TransitionColors defaults = UI::TransitionColors::Default();
    // These are the builders whose root carries a Selectable. The lookup by that base type finds
    // the button, slider or other derived control.
    for (auto builder : {&DefaultControlFactory::CreateButton, &DefaultControlFactory::CreateSlider,
                         &DefaultControlFactory::CreateToggle, &DefaultControlFactory::CreateInputField,
                         &DefaultControlFactory::CreateDropdown, &DefaultControlFactory::CreateScrollbar})
    {
        GameObject* root = Build(builder);
        // Set after the build because the name is read from the finished root.
        SCOPED_TRACE(Utf8(root->get_name()));
        const UI::TransitionColors colors = root->GetComponent<UI::Selectable>()->get_colors();
        EXPECT_EQ(colors.m_NormalColor, defaults.m_NormalColor);
        EXPECT_EQ(colors.m_PressedColor, defaults.m_PressedColor);
        EXPECT_EQ(colors.m_DisabledColor, defaults.m_DisabledColor);
    }
}
} // namespace DefaultControlsTestCases
