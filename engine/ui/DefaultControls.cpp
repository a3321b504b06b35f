/*
 * Builds the standard controls as trees of game objects. A builder makes the root and its
 * children, adds graphics through AddGraphic, sets the rects with Place, Stretch or StretchInset,
 * and gives the control component its rects and graphics once they exist. RectOf is of use only
 * after an object has its rect transform, which fixes the order of several steps. CreateDropdown
 * and CreateScrollView reuse CreateScrollbar and attach its finished tree, so AttachToParent has
 * to pass the layer down a whole tree. No state is kept between calls.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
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
#include "engine/ui/UIClasses.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
namespace
{
using Factory = DefaultControlFactory;

// Null while the object has only a plain transform; AddGraphic uses that to decide whether a rect
// transform must be added.
RectTransform* RectOf(GameObject* gameObject)
{
    return Runtime::As<RectTransform>(gameObject->get_transform());
}

// A graphic brings the rect transform and the canvas renderer it draws through.
template <class T>
T* AddGraphic(GameObject* gameObject)
{
    // Objects from CreateRootObject and CreateChildObject already have a rect transform. The label
    // in CreateButton does not, and gets its own here.
    if (RectOf(gameObject) == nullptr)
        gameObject->AddComponent<RectTransform>();
    if (!Object::op_Implicit(gameObject->GetComponent<CanvasRenderer>()))
        gameObject->AddComponent<CanvasRenderer>();
    return gameObject->AddComponent<T>();
}

// Used where the sprite, type and colour are all given. Builders that want the image's own default
// type or colour call AddGraphic directly instead.
Image* AddImage(GameObject* gameObject, Sprite* sprite, ImageType type, Color color)
{
    Image* image = AddGraphic<Image>(gameObject);
    image->set_sprite(sprite);
    image->set_type(type);
    image->set_color(color);
    return image;
}

Image* AddSlicedImage(GameObject* gameObject, Sprite* sprite)
{
    return AddImage(gameObject, sprite, ImageType::Sliced, Factory::kDefaultSelectableColor);
}

// Leaves alignment, font style and placement to the caller, which gets the graphic back for that
// purpose. The text is taken as UTF-8.
Text* AddText(GameObject* gameObject, const char* text)
{
    Text* graphic = AddGraphic<Text>(gameObject);
    graphic->set_text(System::String::NewUtf8(text));
    Factory::ApplyDefaultTextColor(graphic);
    return graphic;
}

// The size delta is added to the span between the anchors. On a parent 20 high, y anchors 0.25 and
// 0.75 with a delta of 0 give a height of 10; with equal anchors the delta is the size itself.
// Position and pivot are not touched, so callers set them separately where they matter.
void Place(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta)
{
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
    rect->set_sizeDelta(sizeDelta);
}

// Stretched over the parent, then inset by the offsets.
void Stretch(RectTransform* rect)
{
    Place(rect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, 0.0f});
}

// The offsets are measured from the parent's lower left and upper right corners, so an inset needs
// a positive minimum and a negative maximum. In a 160 by 30 parent, (10, 6) and (-10, -7) leave
// 140 by 17.
void StretchInset(RectTransform* rect, Vector2 offsetMin, Vector2 offsetMax)
{
    Stretch(rect);
    rect->set_offsetMin(offsetMin);
    rect->set_offsetMax(offsetMax);
}

// A built scrollbar renamed, attached and turned bottom to top along the right edge.
Scrollbar* AttachVerticalScrollbar(GameObject* scrollbarObject, const char* name, GameObject* parent)
{
    // Expects an object made by CreateScrollbar: the Scrollbar component is looked up below and
    // used without a check.
    scrollbarObject->set_name(System::String::NewUtf8(name));
    Factory::AttachToParent(scrollbarObject, parent);
    Scrollbar* scrollbar = scrollbarObject->GetComponent<Scrollbar>();
    scrollbar->SetOrientation(ScrollbarOrientation::Upward, true);
    RectTransform* rect = RectOf(scrollbarObject);
    // The width is read from the rect as SetOrientation leaves it, so this has to come after the
    // turn. The zero y delta makes the height follow the parent.
    Place(rect, Vector2{1.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{rect->get_sizeDelta().x, 0.0f});
    // With both x anchors at 1, a pivot on the right edge keeps the bar inside the parent instead
    // of half across its border.
    rect->set_pivot(Vector2{1.0f, 1.0f});
    return scrollbar;
}

// A viewport that clips to its mask image without drawing it.
void MakeViewport(GameObject* viewport, Sprite* maskSprite)
{
    // The image goes on before the Mask, so that the mask has a graphic on its own object to take
    // its shape from.
    AddImage(viewport, maskSprite, ImageType::Sliced, Factory::kDefaultSelectableColor);
    viewport->AddComponent<Mask>()->set_drawMaskGraphic(false);
}
} // namespace

// The names are paired with the members by hand; a sprite added to the record needs its own line
// here to be visible to the runtime.
void DefaultControlResources::RegisterClass(Runtime::ClassBuilder<DefaultControlResources>& builder)
{
    builder.Field("standard", &DefaultControlResources::standard, Runtime::kFieldPublic);
    builder.Field("background", &DefaultControlResources::background, Runtime::kFieldPublic);
    builder.Field("inputField", &DefaultControlResources::inputField, Runtime::kFieldPublic);
    builder.Field("knob", &DefaultControlResources::knob, Runtime::kFieldPublic);
    builder.Field("checkmark", &DefaultControlResources::checkmark, Runtime::kFieldPublic);
    builder.Field("dropdown", &DefaultControlResources::dropdown, Runtime::kFieldPublic);
    builder.Field("mask", &DefaultControlResources::mask, Runtime::kFieldPublic);
}

// ---- Helpers ----

GameObject* DefaultControlFactory::CreateRootObject(const char* name, Vector2 size)
{
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8(name));
    // This is the real size only while the anchors coincide. CreatePanel stretches its root
    // afterwards and so gives this size up.
    root->AddComponent<RectTransform>()->set_sizeDelta(size);
    return root;
}

GameObject* DefaultControlFactory::CreateChildObject(const char* name, GameObject* parent)
{
    auto* child = Runtime::New<GameObject>(System::String::NewUtf8(name));
    // Added before the parenting, so the child already has a rect transform when it joins the tree
    // and the builder can place it at once.
    child->AddComponent<RectTransform>();
    AttachToParent(child, parent);
    return child;
}

void DefaultControlFactory::AttachToParent(GameObject* child, GameObject* parent)
{
    if (parent == nullptr)
        return;
    child->get_transform()->SetParent(parent->get_transform(), false);
    // The child may already be a finished tree, such as a scrollbar with its sliding area and
    // handle, so setting the layer of its root alone would leave the rest behind.
    SetLayerDeep(child, parent->get_layer());
}

void DefaultControlFactory::SetLayerDeep(GameObject* gameObject, int32_t layer)
{
    gameObject->set_layer(layer);
    Transform* transform = gameObject->get_transform();
    // Recurses to the leaves; an object without children ends the descent.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        SetLayerDeep(transform->GetChild(i)->get_gameObject(), layer);
}

// The one source of the default text colour, an opaque grey of 50/255, about 0.196, in each colour
// channel. CreateInputField derives its prompt colour from the result.
void DefaultControlFactory::ApplyDefaultTextColor(Text* text)
{
    text->set_color(kTextColor);
}

// ---- Simple controls ----

GameObject* DefaultControlFactory::CreatePanel(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject("Panel", kThickElementSize);
    RectTransform* rect = RectOf(root);
    // Replaces the fixed 160 by 30 with a zero delta between full anchors, so the panel takes the
    // size of whatever parent the caller attaches it to.
    Stretch(rect);
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    AddImage(root, resources.background, ImageType::Sliced, kPanelColor);
    return root;
}

GameObject* DefaultControlFactory::CreateButton(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject(kButtonName, kThickElementSize);
    // Made without a rect transform, unlike the objects from CreateChildObject; AddText supplies
    // it below.
    auto* label = Runtime::New<GameObject>(System::String::NewUtf8("Text"));
    AttachToParent(label, root);
    Image* image = AddSlicedImage(root, resources.standard);
    // The button's own background serves as the graphic that shows its highlight states.
    root->AddComponent<Button>()->set_highlightGraphic(image);
    Text* text = AddText(label, kButtonName);
    text->set_alignment(4);
    // Has to follow AddText: before that the label has no rect transform, and RectOf would give
    // null to Stretch.
    Stretch(RectOf(label));
    return root;
}

// The record is left unnamed because no sprite is needed; the signature matches that of the other
// builders.
GameObject* DefaultControlFactory::CreateText(const DefaultControlResources&)
{
    GameObject* root = CreateRootObject("Text", kThickElementSize);
    AddText(root, kDefaultText);
    return root;
}

GameObject* DefaultControlFactory::CreateImage(const DefaultControlResources&)
{
    GameObject* root = CreateRootObject("Image", kImageElementSize);
    // No sprite, type or colour is set, so the image keeps the defaults of its component. The raw
    // image below is treated the same way.
    AddGraphic<Image>(root);
    return root;
}

GameObject* DefaultControlFactory::CreateRawImage(const DefaultControlResources&)
{
    GameObject* root = CreateRootObject("RawImage", kImageElementSize);
    AddGraphic<RawImage>(root);
    return root;
}

// ---- Slider and scrollbar ----

GameObject* DefaultControlFactory::CreateSlider(const DefaultControlResources& resources)
{
    // The fill and the handle each sit in an area of their own, because the two areas are inset
    // differently. The numbers below are for the initial width of 160.
    GameObject* root = CreateRootObject("Slider", kThinElementSize);
    GameObject* background = CreateChildObject("Background", root);
    GameObject* fillArea = CreateChildObject("Fill Area", root);
    GameObject* fill = CreateChildObject("Fill", fillArea);
    GameObject* handleArea = CreateChildObject("Handle Slide Area", root);
    GameObject* handle = CreateChildObject("Handle", handleArea);

    AddImage(background, resources.background, ImageType::Sliced, kDefaultSelectableColor);
    // Half the height of the root, centred: on 20 units the bar covers y 5 to 15.
    Place(RectOf(background), Vector2{0.0f, 0.25f}, Vector2{1.0f, 0.75f}, Vector2{0.0f, 0.0f});

    RectTransform* fillAreaRect = RectOf(fillArea);
    // The area is 160 - 20 = 140 wide, and the shift of -5 below moves its centre from 80 to 75,
    // so it covers x 5 to 145.
    Place(fillAreaRect, Vector2{0.0f, 0.25f}, Vector2{1.0f, 0.75f}, Vector2{-20.0f, 0.0f});
    fillAreaRect->set_anchoredPosition(Vector2{-5.0f, 0.0f});

    AddSlicedImage(fill, resources.standard);
    // The 10 extra units reach 5 beyond the anchors on both sides. Anchored across the whole area,
    // the fill covers x 0 to 150 and ends under the centre of a handle at the far end.
    RectOf(fill)->set_sizeDelta(Vector2{10.0f, 0.0f});

    // Covers x 10 to 150. A 20 wide handle centred on either end therefore reaches exactly 0 or
    // 160 and stays inside the root.
    Place(RectOf(handleArea), Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-20.0f, 0.0f});

    // The knob is drawn whole, as a Simple image, where the bar and the fill are sliced so that
    // their borders survive stretching.
    Image* handleImage = AddImage(handle, resources.knob, ImageType::Simple, kDefaultSelectableColor);
    RectOf(handle)->set_sizeDelta(Vector2{20.0f, 0.0f});

    // The component comes last, when the fill and handle rects it is given exist and have their
    // sizes.
    Slider* slider = root->AddComponent<Slider>();
    slider->set_fillRect(RectOf(fill));
    slider->set_handleRect(RectOf(handle));
    slider->set_highlightGraphic(handleImage);
    slider->set_direction(SliderDirection::LeftToRight);
    return root;
}

// Also the source of the scrollbars in CreateDropdown and CreateScrollView, which rename and
// re-anchor the root. A change to the size or structure here shows in those controls too.
GameObject* DefaultControlFactory::CreateScrollbar(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject("Scrollbar", kThinElementSize);
    GameObject* slidingArea = CreateChildObject("Sliding Area", root);
    GameObject* handle = CreateChildObject("Handle", slidingArea);

    AddSlicedImage(root, resources.background);
    Image* handleImage = AddSlicedImage(handle, resources.standard);
    // Takes 20 off both axes, leaving 140 by 0 in the initial 160 by 20 root. The handle adds the
    // same 20 back, so with full anchors it covers the whole bar, and with anchors drawn together
    // it is still 20 units long.
    Place(RectOf(slidingArea), Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-20.0f, -20.0f});
    RectOf(handle)->set_sizeDelta(Vector2{20.0f, 20.0f});

    Scrollbar* scrollbar = root->AddComponent<Scrollbar>();
    scrollbar->set_handle(RectOf(handle));
    scrollbar->set_highlightGraphic(handleImage);
    return root;
}

// ---- Toggle and input field ----

GameObject* DefaultControlFactory::CreateToggle(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject(kToggleName, kThinElementSize);
    GameObject* background = CreateChildObject("Background", root);
    GameObject* checkmark = CreateChildObject("Checkmark", background);
    GameObject* label = CreateChildObject("Label", root);

    Image* backgroundImage = AddSlicedImage(background, resources.standard);
    RectTransform* backgroundRect = RectOf(background);
    // The box is fixed to the top left corner. Its centre goes to (10, -10) below, half its size,
    // which puts its edges flush with that corner.
    Place(backgroundRect, Vector2{0.0f, 1.0f}, Vector2{0.0f, 1.0f}, Vector2{20.0f, 20.0f});
    backgroundRect->set_anchoredPosition(Vector2{10.0f, -10.0f});

    Image* checkImage = AddGraphic<Image>(checkmark);
    checkImage->set_sprite(resources.checkmark);
    RectTransform* checkRect = RectOf(checkmark);
    // Centred in the box and of the same size, so the mark moves with the box and needs no
    // placement against the root.
    Place(checkRect, Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{20.0f, 20.0f});
    checkRect->set_anchoredPosition(Vector2{0.0f, 0.0f});

    AddText(label, kToggleName);
    RectTransform* labelRect = RectOf(label);
    labelRect->set_anchorMin(Vector2{0.0f, 0.0f});
    labelRect->set_anchorMax(Vector2{1.0f, 1.0f});
    // The left edge at 23 leaves a gap of 3 beside the 20 wide box. In the initial 160 by 20 root
    // the label measures 132 by 17.
    labelRect->set_offsetMin(Vector2{23.0f, 1.0f});
    labelRect->set_offsetMax(Vector2{-5.0f, -2.0f});

    Toggle* toggle = root->AddComponent<Toggle>();
    toggle->set_isOn(true);
    toggle->set_checkGraphic(checkImage);
    toggle->set_highlightGraphic(backgroundImage);
    return root;
}

GameObject* DefaultControlFactory::CreateInputField(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject("InputField", kThickElementSize);
    GameObject* placeholder = CreateChildObject("Placeholder", root);
    GameObject* textObject = CreateChildObject("Text", root);

    Image* image = AddSlicedImage(root, resources.inputField);
    InputField* field = root->AddComponent<InputField>();
    field->set_highlightGraphic(image);

    Text* text = AddText(textObject, "");
    // Typed text is shown literally; with rich text on, markup entered by the user would be
    // interpreted.
    text->set_richText(false);

    Text* prompt = AddText(placeholder, kInputPrompt);
    prompt->set_fontStyle(2);
    // Starts from the colour AddText gave the typed text and halves only the alpha, from 1 to 0.5,
    // so the prompt looks fainter in the same hue.
    Color promptColor = text->get_color();
    promptColor.a *= 0.5f;
    prompt->set_color(promptColor);

    // Both texts get the same insets, so the prompt stands exactly where the typed text will
    // appear.
    StretchInset(RectOf(textObject), Vector2{10.0f, 6.0f}, Vector2{-10.0f, -7.0f});
    StretchInset(RectOf(placeholder), Vector2{10.0f, 6.0f}, Vector2{-10.0f, -7.0f});

    // Both graphics are complete with text, colour and rect by the time the field receives them.
    field->set_labelText(text);
    field->set_emptyHint(prompt);
    return root;
}

// ---- Dropdown and scroll view ----

GameObject* DefaultControlFactory::CreateDropdown(const DefaultControlResources& resources)
{
    // The tree must keep the shape that Dropdown relies on: one item with a Toggle below the
    // template's root, its text inside that item, and the item as the first child of the content,
    // since option indices are counted from there.
    GameObject* root = CreateRootObject("Dropdown", kThickElementSize);
    GameObject* label = CreateChildObject("Label", root);
    GameObject* arrow = CreateChildObject("Arrow", root);
    GameObject* templateObject = CreateChildObject("Template", root);
    GameObject* viewport = CreateChildObject("Viewport", templateObject);
    GameObject* content = CreateChildObject("Content", viewport);
    GameObject* item = CreateChildObject("Item", content);
    GameObject* itemBackground = CreateChildObject("Item Background", item);
    GameObject* itemCheckmark = CreateChildObject("Item Checkmark", item);
    GameObject* itemLabel = CreateChildObject("Item Label", item);

    // Attached to the template, not to the viewport, so the mask does not clip it and it is copied
    // along with each opened list.
    Scrollbar* scrollbar = AttachVerticalScrollbar(CreateScrollbar(resources), "Scrollbar", templateObject);

    Text* itemText = AddText(itemLabel, kOptionTexts[0]);
    itemText->set_alignment(3);
    // The left inset of 20 is the width of the check mark placed below, so the mark and the text
    // do not overlap.
    StretchInset(RectOf(itemLabel), Vector2{20.0f, 1.0f}, Vector2{-10.0f, -2.0f});

    // About 0.961, slightly darker than the white of the template behind the items.
    constexpr float kItemGrey = 245.0f / 255.0f;
    Image* itemBackgroundImage = AddGraphic<Image>(itemBackground);
    itemBackgroundImage->set_color(Color{kItemGrey, kItemGrey, kItemGrey, 1.0f});
    Stretch(RectOf(itemBackground));

    Image* itemCheckImage = AddGraphic<Image>(itemCheckmark);
    itemCheckImage->set_sprite(resources.checkmark);
    RectTransform* checkRect = RectOf(itemCheckmark);
    // Anchored at the middle of the left edge. With its centre at x 10, the 20 wide mark covers 0
    // to 20.
    Place(checkRect, Vector2{0.0f, 0.5f}, Vector2{0.0f, 0.5f}, Vector2{20.0f, 20.0f});
    checkRect->set_anchoredPosition(Vector2{10.0f, 0.0f});

    Toggle* itemToggle = item->AddComponent<Toggle>();
    itemToggle->set_highlightGraphic(itemBackgroundImage);
    itemToggle->set_checkGraphic(itemCheckImage);
    itemToggle->set_isOn(true);
    // Full width and 20 high at the middle of the content. The content is 28 high, so 4 units stay
    // free above and below; Dropdown::Show measures these margins and keeps them around the real
    // items.
    Place(RectOf(item), Vector2{0.0f, 0.5f}, Vector2{1.0f, 0.5f}, Vector2{0.0f, 20.0f});

    AddSlicedImage(templateObject, resources.standard);
    ScrollRect* scroll = templateObject->AddComponent<ScrollRect>();
    scroll->set_content(RectOf(content));
    scroll->set_viewport(RectOf(viewport));
    scroll->set_horizontal(false);
    // Clamped movement stops the list at its ends. Horizontal scrolling is off because the content
    // is as wide as the viewport.
    scroll->set_movement(ContentMovement::Clamped);
    scroll->set_verticalScrollbar(scrollbar);
    scroll->set_verticalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
    scroll->set_verticalScrollbarSpacing(-3.0f);
    RectTransform* templateRect = RectOf(templateObject);
    // Anchored to the bottom edge of the dropdown with the pivot at its own top, so the list hangs
    // below. The position of 2 makes it overlap the dropdown by 2 units.
    Place(templateRect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, Vector2{0.0f, 150.0f});
    templateRect->set_pivot(Vector2{0.5f, 1.0f});
    templateRect->set_anchoredPosition(Vector2{0.0f, 2.0f});

    MakeViewport(viewport, resources.mask);
    RectTransform* viewportRect = RectOf(viewport);
    // Pinned to the left by its pivot and 18 narrower than the template, which leaves a strip on
    // the right for the scrollbar.
    Place(viewportRect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-18.0f, 0.0f});
    viewportRect->set_pivot(Vector2{0.0f, 1.0f});

    RectTransform* contentRect = RectOf(content);
    // The height of 28 is only a starting value from which the margins are measured; Show replaces
    // it in the copied list with the height the options need.
    Place(contentRect, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, 28.0f});
    contentRect->set_pivot(Vector2{0.5f, 1.0f});
    contentRect->set_anchoredPosition(Vector2{0.0f, 0.0f});

    Text* caption = AddText(label, kOptionTexts[0]);
    caption->set_alignment(3);
    // The right inset of 25 ends the caption where the arrow begins: in a 160 wide root the text
    // stops at 135 and the arrow covers 135 to 155.
    StretchInset(RectOf(label), Vector2{10.0f, 6.0f}, Vector2{-25.0f, -7.0f});

    Image* arrowImage = AddGraphic<Image>(arrow);
    arrowImage->set_sprite(resources.dropdown);
    RectTransform* arrowRect = RectOf(arrow);
    Place(arrowRect, Vector2{1.0f, 0.5f}, Vector2{1.0f, 0.5f}, Vector2{20.0f, 20.0f});
    arrowRect->set_anchoredPosition(Vector2{-15.0f, 0.0f});

    Image* rootImage = AddSlicedImage(root, resources.standard);
    Dropdown* dropdown = root->AddComponent<Dropdown>();
    dropdown->set_highlightGraphic(rootImage);
    // The three setters from here on refresh the caption, but the option list is still empty and
    // the refresh returns early, so the caption keeps the text given above.
    dropdown->set_template(templateRect);
    dropdown->set_captionText(caption);
    dropdown->set_itemText(itemText);
    // Added to the list itself: the caption keeps the label's text until it is next refreshed.
    Runtime::Ref<Dropdown::OptionList> options = dropdown->get_options();
    for (const char* option : kOptionTexts)
        options->Add(Runtime::New<DropdownOption>(System::String::NewUtf8(option)));

    // Switched off last, after its rects and references are set. Dropdown activates it only while
    // it is being checked or copied.
    templateObject->SetActive(false);
    return root;
}

GameObject* DefaultControlFactory::CreateScrollView(const DefaultControlResources& resources)
{
    GameObject* root = CreateRootObject("Scroll View", Vector2{200.0f, 200.0f});
    GameObject* viewport = CreateChildObject("Viewport", root);
    GameObject* content = CreateChildObject("Content", viewport);

    // Renamed and placed by hand, because the helper for attached scrollbars handles only vertical
    // ones.
    GameObject* horizontalObject = CreateScrollbar(resources);
    horizontalObject->set_name(System::String::NewUtf8("Scrollbar Horizontal"));
    AttachToParent(horizontalObject, root);
    RectTransform* horizontalRect = RectOf(horizontalObject);
    // Runs along the bottom edge: the width follows the root, while the height stays at the 20
    // that CreateScrollbar gave it.
    Place(horizontalRect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, Vector2{0.0f, horizontalRect->get_sizeDelta().y});
    horizontalRect->set_pivot(Vector2{0.0f, 0.0f});
    Scrollbar* horizontal = horizontalObject->GetComponent<Scrollbar>();

    Scrollbar* vertical = AttachVerticalScrollbar(CreateScrollbar(resources), "Scrollbar Vertical", root);

    MakeViewport(viewport, resources.mask);
    RectTransform* viewportRect = RectOf(viewport);
    // Covers the whole root. No strip is set aside for the bars here, unlike in the dropdown
    // template.
    Stretch(viewportRect);
    viewportRect->set_pivot(Vector2{0.0f, 1.0f});

    RectTransform* contentRect = RectOf(content);
    // As wide as the viewport and 300 high against a root of 200, so a new scroll view has 100
    // units to scroll vertically.
    Place(contentRect, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, 300.0f});
    contentRect->set_pivot(Vector2{0.0f, 1.0f});

    ScrollRect* scroll = root->AddComponent<ScrollRect>();
    scroll->set_content(contentRect);
    scroll->set_viewport(viewportRect);
    scroll->set_horizontalScrollbar(horizontal);
    scroll->set_verticalScrollbar(vertical);
    scroll->set_horizontalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
    scroll->set_verticalScrollbarMode(ScrollbarMode::AutoHideAndResizeView);
    scroll->set_horizontalScrollbarSpacing(-3.0f);
    scroll->set_verticalScrollbarSpacing(-3.0f);
    AddImage(root, resources.background, ImageType::Sliced, kPanelColor);
    return root;
}

void RegisterDefaultControlClasses(Runtime::Image* ui)
{
    Runtime::RegisterValueType<DefaultControlResources>(ui, "NuvraEngine.UI", "DefaultControlResources");
    // Abstract together with sealed marks a static class: it can be neither instantiated nor
    // derived from, which fits a type with static members only.
    Runtime::RegisterClass<DefaultControlFactory, System::Object>(ui, "NuvraEngine.UI", "DefaultControlFactory",
                                                                 Runtime::kClassPublic | Runtime::kClassAbstract |
                                                                     Runtime::kClassSealed);
}
} // namespace NuvraEngine::UI
