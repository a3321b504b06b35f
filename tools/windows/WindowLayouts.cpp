/*
 * Turns window layouts, tables of rows that describe widgets and the window fields they fill, into
 * prefab specs and packs these into a bundle. BuildWindowLayoutBundle makes the sprites, runs
 * CheckLayout and then WindowLayoutPrefab on the layouts in turn, and stops at the first error.
 * WindowLayoutPrefab appends nodes and stores setup callbacks that refer to nodes by index; the
 * window's own callback later fills its fields by reflection. CheckLayout has to come first,
 * because the filling code passes over a missing field or a malformed path without a word. Node 0
 * is the root and carries the window component, and the stored control calls look for their window
 * there.
 */
#include "tools/windows/WindowLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/Contrast.h"
#include "tools/windows/PrefabParts.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
namespace UI = NuvraEngine::UI;

constexpr int32_t kLayoutTextCentred = 4;
constexpr int32_t kLayoutTextOverflow = 1;

// Maps byte channels from 0..255 to 0..1: a channel of 51 becomes 0.2 and 255 becomes 1.
NuvraEngine::Color ColourOf(ColorRGBA32 colour)
{
    return NuvraEngine::Color{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
}

// The values are copied out of the row before the callback is made, since AddList and
// CellPartComponents pass a local row that no longer exists when the callback runs.
UIComponentSpec LayoutText(const LayoutField& row)
{
    const NuvraEngine::Color colour = ColourOf(row.colour);
    const int32_t size = row.fontSize;
    const uint32_t label = row.labelText;
    const std::string shown = row.labelShown;
    const bool wraps = row.wraps;
    return UIComponent<UI::Text>([colour, size, label, shown, wraps](UI::Text& text, const UIPrefabParts&) {
        text.set_color(colour);
        text.set_fontSize(size);
        text.set_alignment(kLayoutTextCentred);
        // 0 wraps the text at the node's width, while kLayoutTextOverflow lets it run past the
        // sides. Vertically the text may overflow in both cases, so a label taller than its node
        // is not cut off by the text itself.
        text.set_horizontalOverflow(wraps ? 0 : kLayoutTextOverflow);
        text.set_verticalOverflow(kLayoutTextOverflow);
        text.set_raycastTarget(false);
        // A literal labelShown wins over the id. Otherwise id 20757 is stored as "@20757@", to be
        // resolved through the text table, and id 0 leaves the text empty.
        if (!shown.empty())
            text.set_text(System::String::NewUtf8(shown.c_str()));
        else
            text.set_text(label != 0 ? System::String::NewUtf8(("@" + std::to_string(label) + "@").c_str()) : System::String::GetEmpty());
    });
}

// The height of a captioned toggle's check bar.
constexpr float kCheckBarHeight = 5.0f;

// A control's caption: the text table's row, resolved as the window loads, in the ink (black or
// white) that reads on the control's tint; a caption longer than the control is shrunk to fit
// down to half its size.
UIComponentSpec LayoutCaption(const LayoutField& row)
{
    UIComponentSpec caption = prefabparts::TextIdCaption(row.fontSize, nullptr, row.captionText);
    // The tint's alpha plays no part in choosing the ink, and the ink itself is opaque, so a
    // caption on a translucent control is still drawn at full strength.
    const uint8_t tint[3] = {row.tint.r, row.tint.g, row.tint.b};
    uint8_t ink[3];
    ReadableInk(tint, ink);
    const NuvraEngine::Color colour = ColourOf(ColorRGBA32(ink[0], ink[1], ink[2], 255));
    const int32_t size = row.fontSize;
    const std::string shown = row.captionShown;
    // Wraps the setup that TextIdCaption made. The capture copies the old setup before the
    // assignment replaces it, and the old one runs first so that the colour and size settings
    // below have the last word.
    caption.setup = [setup = caption.setup, colour, size, shown](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<UI::Text*>(made))
        {
            // A literal caption replaces the table id that the wrapped setup has just stored; an
            // empty one leaves the id in place.
            if (!shown.empty())
                text->set_text(System::String::NewUtf8(shown.c_str()));
            text->set_color(colour);
            text->set_bestFit(true);
            // Size 34 may shrink to 17. The lower bound of 1 matters for size 1, where the integer
            // half would be 0.
            text->set_minSize(std::max(1, size / 2));
            text->set_maxSize(size);
        }
    };
    return caption;
}

// Shared by plates, icons, fills and check marks. The raycast flag decides whether the image takes
// pointer hits, so controls pass true and decoration passes false to let clicks through to what
// lies behind.
UIComponentSpec LayoutImage(const std::string& sprite, bool raycast, ColorRGBA32 tint, bool filled = false)
{
    const NuvraEngine::Color colour = ColourOf(tint);
    return UIComponent<UI::Image>([sprite, raycast, colour, filled](UI::Image& image, const UIPrefabParts& parts) {
        image.set_color(colour);
        if (!sprite.empty())
        {
            // A row without a sprite name skips this and stays a plain rectangle of its tint, with
            // its image type untouched.
            image.set_sprite(parts.Sprite(sprite));
            image.set_type(filled ? UI::ImageType::Filled : UI::ImageType::Sliced);
        }
        if (filled)
        {
            // A filled image is a bar that grows from one side. It starts at 0, so it shows empty
            // until something sets its amount.
            image.set_fillMethod(UI::FillMethod::Horizontal);
            image.set_fillOrigin(0);
            image.set_fillAmount(0.0f);
        }
        image.set_raycastTarget(raycast);
    });
}

// Sets no texture, so the image is a tinted rectangle until one is given; it takes no pointer
// hits.
UIComponentSpec LayoutRawImage(ColorRGBA32 tint)
{
    const NuvraEngine::Color colour = ColourOf(tint);
    return UIComponent<UI::RawImage>([colour](UI::RawImage& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(false);
    });
}

// The window's method `call` as a prefab stores a control's call: without an argument, with the
// integer it passes, or with the control itself (`control`, of the UI class `controlClass`).
NuvraEngine::Events::PersistentListener* StoredCall(NuvraEngine::Object* window, const std::string& call,
                                                    std::optional<int32_t> argument, NuvraEngine::Object* control = nullptr,
                                                    const char* controlClass = nullptr)
{
    using Mode = NuvraEngine::Events::ListenerArgumentMode;
    auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
    // A control outranks an integer when both are given. The test on the argument asks whether it
    // is present, not whether it is nonzero, so a stored argument of 0 still calls the method with
    // an integer.
    stored->Set(window, System::String::NewUtf8(call.c_str()),
                control != nullptr ? Mode::ObjectArgument : argument ? Mode::IntArgument : Mode::NoArgument);
    if (control != nullptr)
    {
        stored->get_arguments()->set_objectArgument(control);
        // The argument's class is stored as "class, assembly": for a button,
        // "NuvraEngine.UI.Button, NuvraEngine.UI". The caller's controlClass must match the
        // control it passes.
        stored->get_arguments()->set_objectArgumentAssemblyTypeName(
            System::String::NewUtf8((std::string("NuvraEngine.UI.") + controlClass + ", NuvraEngine.UI").c_str()));
    }
    else if (argument)
        stored->get_arguments()->set_intArgument(*argument);
    return stored;
}

// The toggle of a row on its node (its image the target graphic), its check mark the image of
// the node `check`; the row's value call stored on the toggle's change event, the window the
// component of node 0.
// A toggle over its check; in the group of node `group` when that is not -1.
UIComponentSpec LayoutToggle(const LayoutField& row, int check, int group, Runtime::Class* windowClass)
{
    const bool on = row.on;
    // A null valueCall becomes an empty string, because a std::string must not be made from null;
    // the empty string then means that no call is stored.
    const std::string call = row.valueCall != nullptr ? row.valueCall : "";
    const std::optional<int32_t> argument = row.callArgument;
    const bool passesControl = row.callPassesControl;
    return UIComponent<UI::Toggle>([on, call, argument, passesControl, check, group, windowClass](UI::Toggle& toggle,
                                                                                                  const UIPrefabParts& parts) {
        prefabparts::TargetOwnImage(toggle);
        // Joining the group redraws the check: before the check is set, so that the writer's
        // toggles draw nothing.
        if (group >= 0)
            toggle.set_group(parts.Get<UI::ToggleGroup>(static_cast<size_t>(group)));
        // The check's node has to be made before this component is added to the spec, since its
        // index is captured here. The callers make the check first and pass its index in.
        toggle.set_checkGraphic(parts.Get<UI::Image>(static_cast<size_t>(check)));
        // The initial state is set before the window's call is stored below, so setting it cannot
        // reach the window's method.
        toggle.SetState(on, false);
        // The window is looked up by class on node 0. Without a window or a call name, the toggle
        // still works but tells nobody.
        auto* window = dynamic_cast<NuvraEngine::Object*>(parts.Find(0, windowClass));
        if (call.empty() || window == nullptr)
            return;
        toggle.get_onValueChanged()->GetPersistentListeners()->AddListener(
            StoredCall(window, call, argument, passesControl ? &toggle : nullptr, "Toggle"));
        // The listener went straight into the stored list, so the event gets the step it would get
        // after loading such a list from a prefab.
        toggle.get_onValueChanged()->OnAfterDeserialize();
    });
}

// A button whose click calls the window's method of the row's value call (none: no call), or the
// method of the companion beside it.
UIComponentSpec LayoutButton(const LayoutField& row, Runtime::Class* windowClass)
{
    const std::string call = row.valueCall != nullptr ? row.valueCall : "";
    const std::optional<int32_t> argument = row.callArgument;
    const bool passesControl = row.callPassesControl;
    // A row may have a companion and still call the window: the companion is the target when
    // callsCompanion is set, and null here selects the window.
    Runtime::Class* companion = row.callsCompanion ? row.companion : nullptr;
    return UIComponent<UI::Button>([call, argument, passesControl, windowClass, companion](UI::Button& button,
                                                                                           const UIPrefabParts& parts) {
        prefabparts::TargetOwnImage(button);
        // The companion is searched on the button's own node, the window on node 0. If the chosen
        // target is not found, the button is left without a stored call.
        auto* target = companion != nullptr ? dynamic_cast<NuvraEngine::Object*>(button.GetComponent(companion->GetTypeObject()))
                                            : dynamic_cast<NuvraEngine::Object*>(parts.Find(0, windowClass));
        if (call.empty() || target == nullptr)
            return;
        button.get_onClick()->GetPersistentListeners()->AddListener(
            StoredCall(target, call, argument, passesControl ? &button : nullptr, "Button"));
        button.get_onClick()->OnAfterDeserialize();
    });
}

UIRectSpec TopLine(float width, float height)
{
    // Anchor and pivot both lie at the middle of the top edge, so the rectangle hangs from its
    // parent's top and grows downwards: with height 40 it spans 0 to -40 from that edge.
    UIRectSpec rect;
    rect.anchorMin = {0.5f, 1.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {width, height};
    return rect;
}

// The scroll view of a list row; answers the content's node (the list's).
int AddList(prefabparts::NodeTable& nodes, int view, const LayoutField& row)
{
    // The nodes nest as view, "Viewport", "Content", "Line". The viewport clips, the content is
    // what moves, and the one line made here is the pattern with its parts.
    const int viewport = nodes.AddRect("Viewport", view, UIStretch(), {UIComponent<UI::RectMask2D>()});
    UIRectSpec contentRect = TopLine(0.0f, 0.0f);
    // Spreading the anchors over the full width turns the width of 0 into a difference from the
    // viewport's width, so the content is as wide as the viewport. Its height starts at 0.
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    const int content = nodes.AddRect("Content", viewport, contentRect);
    std::vector<UIComponentSpec> line = {LayoutText(row)};
    if (row.lineItem != nullptr)
        line.push_back(UIComponentSpec{row.lineItem, nullptr});
    // Points at the component added last: with a line item the line holds its text and the item,
    // so this is 1. It must be read before the vector is moved into the node below. Without a line
    // item it is 0 and stays unused.
    const size_t itemSpec = line.size() - 1;
    const int lineNode = nodes.AddRect("Line", content, TopLine(row.size.x, row.lineHeight), std::move(line));
    std::vector<int> partNodes;
    for (const LayoutLinePart& part : row.lineParts)
    {
        // A stand-alone row that carries the part's text settings into LayoutText; images and
        // buttons take their sprite and tint from the part directly.
        LayoutField look{"", part.kind, part.name, part.centre, part.size};
        look.fontSize = part.fontSize;
        look.colour = part.colour;
        look.labelText = part.labelText;
        std::vector<UIComponentSpec> parts;
        // A part of a kind not named here gets no components and becomes a bare node, which still
        // can serve as the parent of later parts.
        if (part.kind == LayoutWidget::Text)
            parts = {LayoutText(look)};
        else if (part.kind == LayoutWidget::Image)
            parts = {LayoutImage(part.sprite, false, part.tint)};
        else if (part.kind == LayoutWidget::Button)
            parts = {LayoutImage(part.sprite, true, part.tint),
                     UIComponent<UI::Button>([](UI::Button& button, const UIPrefabParts&) { prefabparts::TargetOwnImage(button); })};
        else if (part.kind == LayoutWidget::Toggle)
            parts = {LayoutImage(part.sprite, true, part.tint)};
        else if (part.kind == LayoutWidget::RawImage)
            parts = {LayoutRawImage(part.tint)};
        // A part's parent is an index into the parts made so far. Part 2 can go under part 0 or 1;
        // -1, its own index or a later one puts it directly under the line.
        const bool known = part.parent >= 0 && static_cast<size_t>(part.parent) < partNodes.size();
        const int parent = known ? partNodes[static_cast<size_t>(part.parent)] : lineNode;
        const int node = nodes.Add(part.name, parent, part.centre, part.size, std::move(parts));
        partNodes.push_back(node);
        if (part.kind == LayoutWidget::Toggle)
        {
            // A line's toggle: its check inset in the part's colour, off at first; the line's
            // wiring stores its call.
            const int check = nodes.AddRect(part.name + "Check", node, UIStretch({8, 8}, {-8, -8}), {LayoutImage({}, false, part.colour)});
            // The toggle is added after its check because the setup needs the check's node index.
            // It goes behind the image already on the node, which TargetOwnImage uses.
            nodes.prefab.nodes[static_cast<size_t>(node)].components.push_back(
                UIComponent<UI::Toggle>([check](UI::Toggle& toggle, const UIPrefabParts& parts) {
                    prefabparts::TargetOwnImage(toggle);
                    toggle.set_checkGraphic(parts.Get<UI::Image>(static_cast<size_t>(check)));
                    toggle.SetState(false, false);
                }));
        }
    }
    if (row.lineItem != nullptr && row.lineWire)
    {
        // The wiring can be set up at this point and not earlier, since it needs the nodes of all
        // parts. They are handed over in the order of row.lineParts, so reordering the parts
        // changes what the row's lineWire receives.
        const std::vector<size_t> wired(partNodes.begin(), partNodes.end());
        nodes.prefab.nodes[static_cast<size_t>(lineNode)].components[itemSpec].setup =
            [wire = row.lineWire, wired](System::Object* item, const UIPrefabParts& parts) { wire(item, parts, wired); };
    }
    const int32_t pool = row.poolSize;
    // Assigns the content's whole component list, which is empty up to here because the node was
    // added without components. Anything added to the content earlier would be lost.
    nodes.prefab.nodes[static_cast<size_t>(content)].components = {
        UIComponent<LoopScrollSource>(),
        UIComponent<LoopScrollList>([pool](LoopScrollList& list, const UIPrefabParts&) { list.Configure(nullptr, pool); }),
    };
    // The scroll rectangle sits on the view, beside its background image, and moves the content
    // vertically. Viewport and content are given by index and resolved when the objects exist.
    nodes.prefab.nodes[static_cast<size_t>(view)].components.push_back(
        UIComponent<UI::ScrollRect>([viewport, content](UI::ScrollRect& scroll, const UIPrefabParts& parts) {
            scroll.set_horizontal(false);
            scroll.set_vertical(true);
            scroll.set_viewport(parts.Rect(static_cast<size_t>(viewport)));
            scroll.set_content(parts.Rect(static_cast<size_t>(content)));
        }));
    // The LoopScrollList lives on the content, so the caller stores this index as the row's
    // referent; with the view's index, Referent would look for the list on the wrong node.
    return content;
}

// The scroll view of a scroll row: a clipped viewport, its content at the top and the content's
// one row, a plate with its wrapping text.
void AddTextScroll(prefabparts::NodeTable& nodes, int view, const LayoutField& row)
{
    const int viewport = nodes.AddRect("Viewport", view, UIStretch(), {UIComponent<UI::RectMask2D>()});
    // Content, plate and text all take the row's own size, so the content is as tall as the view
    // it starts in.
    const int content = nodes.AddRect("Content", viewport, TopLine(row.size.x, row.size.y));
    const int plate = nodes.AddRect("Row", content, TopLine(row.size.x, row.size.y), {LayoutImage({}, false, row.tint)});
    UIComponentSpec text = LayoutText(row);
    // Wrapping is forced after the row's own text setup, whatever row.wraps says, because this
    // view does not scroll sideways and a longer line would be clipped.
    text.setup = [setup = text.setup](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* label = dynamic_cast<UI::Text*>(made))
            label->set_horizontalOverflow(0);
    };
    nodes.AddRect("Text", plate, TopLine(row.size.x, row.size.y), {std::move(text)});
    nodes.prefab.nodes[static_cast<size_t>(view)].components.push_back(
        UIComponent<UI::ScrollRect>([viewport, content](UI::ScrollRect& scroll, const UIPrefabParts& parts) {
            scroll.set_horizontal(false);
            scroll.set_vertical(true);
            scroll.set_viewport(parts.Rect(static_cast<size_t>(viewport)));
            scroll.set_content(parts.Rect(static_cast<size_t>(content)));
        }));
}

// What the field of a row refers to, from the nodes made.
System::Object* Referent(const LayoutField& row, int node, const UIPrefabParts& parts)
{
    const size_t index = static_cast<size_t>(node);
    // A companion takes the widget's place in the window's field. addWidget clears the companion
    // in a copy of the row when it wants the widget under it instead.
    if (row.companion != nullptr)
        return parts.Find(index, row.companion);
    switch (row.kind)
    {
    case LayoutWidget::Text: return parts.Get<UI::Text>(index);
    case LayoutWidget::Image: return parts.Get<UI::Image>(index);
    case LayoutWidget::Button: return parts.Get<UI::Button>(index);
    case LayoutWidget::Node:
    // A ButtonObject row is built like a Button row, yet its field receives the game object, which
    // suits windows that show or hide the button as a whole.
    case LayoutWidget::ButtonObject: return parts.Node(index);
    case LayoutWidget::Rect: return parts.Rect(index);
    case LayoutWidget::List: return parts.Get<LoopScrollList>(index);
    case LayoutWidget::Input: return parts.Get<UI::InputField>(index);
    case LayoutWidget::Plate: return parts.Node(index);
    case LayoutWidget::RawImage: return parts.Get<UI::RawImage>(index);
    case LayoutWidget::Toggle: return parts.Get<UI::Toggle>(index);
    case LayoutWidget::Scroll: return parts.Get<UI::ScrollRect>(index);
    case LayoutWidget::Slider: return parts.Get<UI::Slider>(index);
    // A sprites row makes no node and its referent is -1, so the converted index must not be used.
    // The window's callback handles such rows before it would ask here.
    case LayoutWidget::Sprites: return nullptr;
    }
    return nullptr;
}

// The components of a cell's part.
std::vector<UIComponentSpec> CellPartComponents(const LayoutCellPart& part)
{
    // Carries the part's text settings into LayoutText; labelShown stays at its default, so a
    // part's text comes from its id.
    LayoutField look{"", part.kind, part.name, part.centre, part.size};
    look.fontSize = part.fontSize;
    look.colour = part.colour;
    look.labelText = part.labelText;
    switch (part.kind)
    {
    case LayoutWidget::Text: return {LayoutText(look)};
    case LayoutWidget::Image: return {LayoutImage(part.sprite, false, part.tint)};
    case LayoutWidget::RawImage: return {LayoutRawImage(part.tint)};
    case LayoutWidget::Button:
    case LayoutWidget::ButtonObject:
    case LayoutWidget::Plate:
        // The three kinds are built alike: an image that takes pointer hits and a button that uses
        // it as its target graphic. No call is stored on it, unlike a row's own button.
        return {LayoutImage(part.sprite, true, part.tint),
                UIComponent<UI::Button>([](UI::Button& button, const UIPrefabParts&) { prefabparts::TargetOwnImage(button); })};
    // Other kinds give a bare node, for example one that groups later parts or is filled in as a
    // game object.
    default: return {};
    }
}

// The cell's name: the row's child and its index.
std::string CellName(const LayoutField& row, int32_t cell)
{
    // Row "Slot" names its cell 3 "Slot3". MakesChild and the lookup for cells under cells rely on
    // the same form.
    return row.child + std::to_string(cell);
}

// The element class of a cells row's field (null: the field holds no one-dimensional array).
Runtime::Class* CellElementClass(const Runtime::Field& field)
{
    Runtime::Class* array = field.GetType() != nullptr ? field.GetType()->GetClass() : nullptr;
    return array != nullptr && array->IsArray() && array->GetRank() == 1 ? array->GetElementClass() : nullptr;
}

// Separates engine objects, to which a field holds a reference, from plain records, which have to
// be created and filled member by member. The checks and the filling code both branch on it, so
// they must agree.
bool IsWidgetClass(Runtime::Class* klass)
{
    return klass->IsSubclassOf(Runtime::ClassOf<NuvraEngine::Object>(), false);
}

// The node's widget of the class: its game object, its transform or its component of the class.
System::Object* WidgetOfClass(Runtime::Class* klass, int node, const UIPrefabParts& parts)
{
    const size_t index = static_cast<size_t>(node);
    if (klass == Runtime::ClassOf<NuvraEngine::GameObject>())
        return parts.Node(index);
    // A node's transform is fetched as its rectangle, not searched among its components, so a
    // field of the base transform class is served as well.
    if (klass->IsSubclassOf(Runtime::ClassOf<NuvraEngine::Transform>(), false))
        return parts.Rect(index);
    return parts.Find(index, klass);
}

// What a cell part fills in its cell's record: "<field>" the record's field, "<field>.<member>"
// the member of the record the field holds, "<field>[<i>]" element i of the array the field
// holds, "<field>[<i>].<member>" the member of the record that element holds.
struct CellPath
{
    // "slots[2].icon" gives field "slots", element 2 and member "icon". "icon" alone gives that
    // field, leaves element at -1 for no index, and leaves member empty.
    std::string field;
    int32_t element = -1;
    std::string member;
};

// Answers false for a malformed path. The result is reset first, so callers may reuse one CellPath
// in a loop without an element or member left over from the previous name.
bool ParseCellPath(const std::string& name, CellPath& path)
{
    path = CellPath{};
    const size_t dot = name.find('.');
    // The first dot splits the name, so "a.b.c" has the member "b.c", which no field lookup will
    // match. Without a dot, npos makes the head the whole name.
    std::string head = name.substr(0, dot);
    if (dot != std::string::npos)
        path.member = name.substr(dot + 1);
    if (const size_t open = head.find('['); open != std::string::npos)
    {
        // The bracket must close at the end of the head and enclose something: "a[]" has open = 1
        // and size 3, and 1 + 2 >= 3 refuses it, while "a[0]" with size 4 passes.
        if (head.back() != ']' || open + 2 >= head.size())
            return false;
        const std::string digits = head.substr(open + 1, head.size() - open - 2);
        // Up to four decimal digits, which keeps atoi well inside its range and the highest index
        // at 9999. A sign, a space or a letter is refused.
        if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        path.element = std::atoi(digits.c_str());
        // Cuts the bracket off after its digits were copied, leaving the bare field name.
        head.resize(open);
    }
    path.field = head;
    // Refuses "[0]", which names no field, and "a.", whose dot is followed by no member.
    return !path.field.empty() && (dot == std::string::npos || !path.member.empty());
}

// The paths of a cells row's own widget and of its parts, in that order (null: none fills).
std::vector<const char*> CellPathNames(const LayoutField& row)
{
    // CheckCells and CellArrayLength both read the names from here, so what is checked and what
    // sizes the inner arrays come from the same list. An entry may be null and has to be skipped.
    std::vector<const char*> names = {row.cellField};
    for (const LayoutCellPart& part : row.cellParts)
        names.push_back(part.field);
    return names;
}

// The length of the array a cell's record holds in `field`: one past the highest element the
// row's paths name in it.
int32_t CellArrayLength(const LayoutField& row, const std::string& field)
{
    // With paths "slots[0].icon" and "slots[2].icon" the length is 3, and element 1 stays null as
    // nothing fills it. A field no path indexes gives 0.
    int32_t length = 0;
    CellPath path;
    for (const char* name : CellPathNames(row))
        if (name != nullptr && ParseCellPath(name, path) && path.field == field && path.element >= 0)
            length = std::max(length, path.element + 1);
    return length;
}

// The record of class `klass` made for `owner` when its field is still empty.
System::Object* HeldRecord(System::Object* owner, const Runtime::Field& field, Runtime::Class* klass)
{
    // A record already there is kept, whether an earlier part made it or the owner's constructor
    // did. Making a new one per part would drop the members filled before.
    System::Object* record = field.GetValueBoxed(owner);
    if (record != nullptr)
        return record;
    record = Runtime::CreateObject(klass);
    if (record == nullptr)
        return nullptr;
    // CreateObject yields the bare object, so the constructor is run separately, and before the
    // record is stored, so that the owner never holds one that is not yet constructed.
    Runtime::RunDefaultConstructor(record, nullptr);
    field.SetValueBoxed(owner, record);
    return record;
}

// The cell's record (of class `element`) gets the node's widget where the path names.
void FillCellPath(const LayoutField& row, System::Object* record, Runtime::Class* element, const char* name, int node,
                  const UIPrefabParts& parts)
{
    CellPath path;
    // A null name is a part that is drawn but fills nothing. Malformed paths and unknown fields
    // end quietly here, because CheckCells has already turned them into errors.
    if (name == nullptr || !ParseCellPath(name, path))
        return;
    const Runtime::Field* outer = element->FindField(path.field.c_str());
    if (outer == nullptr)
        return;
    // For a plain "<field>" these two stay as they are. The branches below move them one level
    // down, to the inner record and its member, and the last step stores the widget through
    // whatever pair is left.
    System::Object* owner = record;
    const Runtime::Field* target = outer;
    if (path.element >= 0)
    {
        // An element of the array the record holds, made as long as the row's parts need.
        Runtime::Class* kind = CellElementClass(*outer);
        if (kind == nullptr || kind->IsValueType())
            return;
        auto* array = static_cast<System::Array*>(outer->GetValueBoxed(record));
        if (array == nullptr)
        {
            // Whichever part comes first makes the array, so the length comes from all of the
            // row's paths and not from this part's index. A part for element 0 must leave room for
            // one for element 2.
            array = System::Array::New(kind, CellArrayLength(row, path.field));
            outer->SetValueBoxed(record, array);
        }
        // An array that the record's constructor made keeps its own length, and a part whose index
        // lies past its end is dropped.
        if (path.element >= array->GetLength())
            return;
        if (path.member.empty())
        {
            array->SetReference(path.element, WidgetOfClass(kind, node, parts));
            return;
        }
        // "slots[0].icon" and "slots[0].name" meet in the same element, so the second part must
        // find the record the first one made and not replace it.
        owner = array->GetReference(path.element);
        if (owner == nullptr)
        {
            owner = Runtime::CreateObject(kind);
            if (owner == nullptr)
                return;
            Runtime::RunDefaultConstructor(owner, nullptr);
            array->SetReference(path.element, owner);
        }
        target = kind->FindField(path.member.c_str());
    }
    else if (!path.member.empty())
    {
        Runtime::Class* inner = outer->GetType() != nullptr ? outer->GetType()->GetClass() : nullptr;
        // The owner moves to the inner record as part of the condition, once the class is known to
        // fit. Value types are left out: their boxed value is a copy, and filling it would not
        // change the record.
        if (inner == nullptr || inner->IsValueType() || (owner = HeldRecord(record, *outer, inner)) == nullptr)
            return;
        target = inner->FindField(path.member.c_str());
    }
    // The target field's class picks the widget, so one node can give its game object to one field
    // and its text to another.
    if (target != nullptr)
        target->SetValueBoxed(owner, WidgetOfClass(target->GetType()->GetClass(), node, parts));
}

// The array a cells row's field holds: one element a cell, from the cells' nodes (each cell's own
// node, then its parts' nodes).
System::Array* CellArray(const LayoutField& row, Runtime::Class* element, const std::vector<int>& nodes, const UIPrefabParts& parts)
{
    System::Array* array = System::Array::New(element, row.cellCount);
    // A cell takes one entry for its own node and one per part. With two parts the stride is 3, so
    // cell 2 has its own node at 6 and its parts at 7 and 8; WindowLayoutPrefab must append them
    // in this order.
    const size_t stride = 1 + row.cellParts.size();
    for (int32_t cell = 0; cell < row.cellCount; ++cell)
    {
        const int own = nodes[static_cast<size_t>(cell) * stride];
        if (IsWidgetClass(element))
        {
            // An array of widgets holds the cells' own nodes and nothing of their parts, which
            // then exist on screen without being referred to from here.
            array->SetReference(cell, WidgetOfClass(element, own, parts));
            continue;
        }
        System::Object* record = Runtime::CreateObject(element);
        if (record == nullptr)
            continue;
        if (!element->IsValueType())
            Runtime::RunDefaultConstructor(record, nullptr);
        FillCellPath(row, record, element, row.cellField, own, parts);
        for (size_t part = 0; part < row.cellParts.size(); ++part)
            FillCellPath(row, record, element, row.cellParts[part].field, nodes[static_cast<size_t>(cell) * stride + 1 + part], parts);
        if (element->IsValueType())
        {
            const int32_t size = element->GetArrayElementSize();
            // An array of value types holds the values themselves, so the record is copied out of
            // its box. That has to come after the paths are filled, since later writes to the box
            // would not reach the array.
            std::memcpy(array->GetElementAddress(cell, size), Runtime::Unbox(record), static_cast<size_t>(size));
        }
        else
            array->SetReference(cell, record);
    }
    return array;
}

// The record the window's field holds (made when still empty) gets the node's widget of its
// field's class in its field `name`.
void SetRecordField(System::Object* window, const Runtime::Field& field, const char* name, int node, const UIPrefabParts& parts)
{
    Runtime::Class* klass = field.GetType() != nullptr ? field.GetType()->GetClass() : nullptr;
    if (klass == nullptr || klass->IsValueType())
        return;
    // Several rows may name the same window field with different recordField values; they all fill
    // the one record found or made here.
    System::Object* record = HeldRecord(window, field, klass);
    if (record == nullptr)
        return;
    if (const Runtime::Field* member = klass->FindField(name))
        member->SetValueBoxed(record, WidgetOfClass(member->GetType()->GetClass(), node, parts));
}

// False with error when a record row's field cannot hold its record as stored prefabs keep it.
bool CheckRecord(const WindowLayout& layout, const LayoutField& row, const Runtime::Field& field, std::string& error)
{
    const std::string where = "layout \"" + layout.windowName + "\": the row \"" + row.child + "\"";
    Runtime::Class* klass = field.GetType() != nullptr ? field.GetType()->GetClass() : nullptr;
    // The field must hold a serializable class instance. A value type is refused, and so is an
    // engine object, which a prefab stores as a reference and not as a record with members of its
    // own.
    if (klass == nullptr || klass->IsValueType() || IsWidgetClass(klass) || (klass->GetFlags() & Runtime::kClassSerializable) == 0)
    {
        error = where + " fills a record of \"" + row.field + "\", which the prefab does not store";
        return false;
    }
    // Reflection could fill a private or static member too, but a stored prefab would not keep it,
    // so this is an error instead of a value that vanishes.
    const Runtime::Field* member = klass->FindField(row.recordField);
    if (member == nullptr || member->IsStatic() || !member->IsPublic())
    {
        error = where + ": the record " + klass->GetName() + " stores no field \"" + row.recordField + "\"";
        return false;
    }
    return true;
}

// False with error when a cells row's field cannot hold its cells as stored prefabs keep them.
bool CheckCells(const WindowLayout& layout, const LayoutField& row, const Runtime::Field& field, std::string& error)
{
    const std::string where = "layout \"" + layout.windowName + "\": the cells \"" + row.child + "\"";
    Runtime::Class* element = CellElementClass(field);
    if (element == nullptr)
    {
        error = where + " fill \"" + row.field + "\", which holds no array";
        return false;
    }
    if (!field.IsPublic())
    {
        error = where + " fill \"" + row.field + "\", which the prefab does not store";
        return false;
    }
    // Widgets have no members to fill, so the paths of the row and its parts are not examined for
    // such an array.
    if (IsWidgetClass(element))
        return true;
    if ((element->GetFlags() & Runtime::kClassSerializable) == 0)
    {
        error = where + " hold records of " + element->GetName() + ", which the prefab does not store";
        return false;
    }
    // Looks up a field that a prefab keeps: public and belonging to an instance. Null stands for
    // both a missing field and one of the wrong sort.
    const auto stored = [](Runtime::Class* klass, const std::string& name) {
        const Runtime::Field* member = klass->FindField(name.c_str());
        return member != nullptr && !member->IsStatic() && member->IsPublic() ? member : nullptr;
    };
    // The inner class must be a serializable record. Null is accepted as input and answers false,
    // so callers need not test the class first.
    const auto storedRecord = [](Runtime::Class* klass) {
        return klass != nullptr && !klass->IsValueType() && !IsWidgetClass(klass) && (klass->GetFlags() & Runtime::kClassSerializable) != 0;
    };
    for (const char* name : CellPathNames(row))
    {
        if (name == nullptr)
            continue;
        CellPath path;
        if (!ParseCellPath(name, path))
        {
            error = where + ": \"" + name + "\" names no field, element or member of their record";
            return false;
        }
        const Runtime::Field* member = stored(element, path.field);
        if (member == nullptr)
        {
            error = where + ": their record " + element->GetName() + " stores no field \"" + path.field + "\"";
            return false;
        }
        // The class that a member path continues in: the field's own class for "a.b", replaced
        // below by the element class for "a[0].b".
        Runtime::Class* inner = member->GetType() != nullptr ? member->GetType()->GetClass() : nullptr;
        if (path.element >= 0)
        {
            // An element of an inner array: widgets, or records stored with the prefab whose member
            // the part fills.
            inner = CellElementClass(*member);
            if (inner == nullptr)
            {
                error = where + ": their record's field \"" + path.field + "\" holds no array";
                return false;
            }
            // The two forms need opposite element classes: "icons[1]" stores a widget in the
            // array, so its elements must be widgets, while "slots[1].icon" needs records to hold
            // the member.
            if (path.member.empty() && !IsWidgetClass(inner))
            {
                error = where + ": the elements of their record's field \"" + path.field + "\" are no widgets";
                return false;
            }
            if (!path.member.empty() && !storedRecord(inner))
            {
                error = where + ": the elements of their record's field \"" + path.field + "\" are no records the prefab stores";
                return false;
            }
        }
        else if (!path.member.empty() && !storedRecord(inner))
        {
            // A member of an inner record: the field holds a record stored with the prefab.
            error = where + ": their record's field \"" + path.field + "\" holds no record the prefab stores";
            return false;
        }
        // One test serves both "a.b" and "a[0].b", as inner was set to the class that matters in
        // each case. It is not null here, because storedRecord has accepted it above.
        if (!path.member.empty() && stored(inner, path.member) == nullptr)
        {
            error = where + ": the record " + inner->GetName() + " of their field \"" + path.field + "\" stores no field \"" +
                    path.member + "\"";
            return false;
        }
    }
    return true;
}

// False with error when a sprites row's field cannot hold its sprites as stored prefabs keep them.
bool CheckSprites(const WindowLayout& layout, const LayoutField& row, const Runtime::Field& field, std::string& error)
{
    // A field that is no one-dimensional array gives a null element class, which differs from the
    // sprite class and fails here too.
    if (CellElementClass(field) != Runtime::ClassOf<NuvraEngine::Sprite>() || !field.IsPublic())
    {
        error = "layout \"" + layout.windowName + "\": the sprites \"" + row.child + "\" fill \"" + row.field +
                "\", which holds no stored array of sprites";
        return false;
    }
    return true;
}

// A sprites row's array: its named sprites of the set, in order.
System::ArrayOf<NuvraEngine::Sprite*>* LayoutSprites(const LayoutField& row, const UIPrefabParts& parts)
{
    auto* sprites = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(row.spriteNames.size()));
    // The array keeps the order of spriteNames, so a window can pick a sprite by index.
    // BuildWindowLayoutBundle has made sure that the set holds each of these names.
    for (size_t i = 0; i < row.spriteNames.size(); ++i)
        sprites->At(static_cast<int32_t>(i)) = parts.Sprite(row.spriteNames[i]);
    return sprites;
}

// The row's child, or one of its cells, is named `name`.
bool MakesChild(const LayoutField& row, const std::string& name)
{
    // A cells row "Slot" with three cells answers to "Slot", "Slot0", "Slot1" and "Slot2". The
    // bare name is valid as a parent because another cells row under it is matched cell by cell.
    if (row.child == name)
        return true;
    for (int32_t cell = 0; cell < row.cellCount; ++cell)
        if (CellName(row, cell) == name)
            return true;
    return false;
}
} // namespace

// Stops at the first problem and describes it in error, which is left untouched when the layout
// passes. It creates nothing, so it can be run before any prefab is built.
bool CheckLayout(const WindowLayout& layout, std::string& error)
{
    if (WindowLayoutId(layout) < 0)
    {
        error = "layout \"" + layout.windowName + "\": the window name holds no id in its characters 2 to 4";
        return false;
    }
    if (layout.windowClass == nullptr)
    {
        error = "layout \"" + layout.windowName + "\" names no window class";
        return false;
    }
    for (size_t i = 0; i < layout.fields.size(); ++i)
    {
        const LayoutField& row = layout.fields[i];
        // The search covers rows 0 to i - 1. WindowLayoutPrefab resolves a parent while it appends
        // nodes, so a row placed before its parent would land under the root instead.
        if (!row.parent.empty() && std::none_of(layout.fields.begin(), layout.fields.begin() + long(i),
                                                [&row](const LayoutField& earlier) { return MakesChild(earlier, row.parent); }))
        {
            error = "layout \"" + layout.windowName + "\": the row \"" + row.child + "\" goes under \"" + row.parent +
                    "\", which no earlier row makes";
            return false;
        }
        // The method is looked up by name and parameter count: one parameter when the row passes
        // an integer or the control itself, none otherwise. A mismatch would otherwise show up as
        // a click that does nothing.
        const bool argued = row.callArgument || row.callPassesControl;
        // A row that calls its companion but has none gives null here, which the test below
        // reports in the same way as a missing method.
        Runtime::Class* called = row.callsCompanion ? row.companion : layout.windowClass;
        if (row.valueCall != nullptr && (called == nullptr || called->FindMethod(row.valueCall, argued ? 1 : 0) == nullptr))
        {
            error = "layout \"" + layout.windowName + "\": the control \"" + row.child + "\" calls \"" + row.valueCall +
                    (argued ? "\" with an argument" : "\"") + ", which " +
                    (row.callsCompanion ? "its companion lacks" : "its window class lacks");
            return false;
        }
        // A row without a field is drawn but fills nothing in the window, so the remaining checks
        // do not apply to it.
        if (row.field == nullptr)
            continue;
        const Runtime::Field* field = layout.windowClass->FindField(row.field);
        if (field == nullptr || field->IsStatic())
        {
            error = "layout \"" + layout.windowName + "\": its window class has no field \"" + row.field + "\"";
            return false;
        }
        // The specific checks are added on top of the field test: sprites rows, cells rows and
        // record rows have their own demands, while a plain row needs no more than an existing
        // instance field.
        if (row.kind == LayoutWidget::Sprites && !CheckSprites(layout, row, *field, error))
            return false;
        if (row.cellCount > 0 && !CheckCells(layout, row, *field, error))
            return false;
        if (row.recordField != nullptr && !CheckRecord(layout, row, *field, error))
            return false;
    }
    return true;
}

// Expects a layout that CheckLayout has passed. Nodes are appended row by row, and the window
// component is added to node 0 at the end, when the indices it captures are all known.
UIPrefabSpec WindowLayoutPrefab(const WindowLayout& layout)
{
    UIPrefabSpec prefab;
    prefab.name = WindowPrefabName(layout.windowName);
    prefabparts::NodeTable nodes{prefab};
    // The first node gets index 0, on which the rest depends: rows without a parent go under it,
    // and controls look for the window on it.
    nodes.AddRect(prefab.name, -1, UIStretch());
    // referents and the later cells list run parallel to layout.fields, so each way through the
    // row loop has to push one entry to both. hidden and latest are filled as nodes are made.
    std::vector<int> referents;
    std::vector<int> hidden;
    std::map<std::string, int> latest;
    // The toggle groups' nodes by name.
    std::map<std::string, int> groups;
    // The widget of a row (or of one cell of it) under its parent; answers its node.
    const auto addWidget = [&](const LayoutField& row) {
        std::vector<UIComponentSpec> parts;
        switch (row.kind)
        {
        case LayoutWidget::Text: parts = {LayoutText(row)}; break;
        case LayoutWidget::Image: parts = {LayoutImage(row.sprite, false, row.tint, row.filled)}; break;
        case LayoutWidget::Button:
        case LayoutWidget::ButtonObject:
            parts = {LayoutImage(row.sprite, true, row.tint), LayoutButton(row, layout.windowClass)};
            break;
        case LayoutWidget::List:
        case LayoutWidget::Scroll:
        case LayoutWidget::Input:
        case LayoutWidget::Toggle:
        case LayoutWidget::Plate: parts = {LayoutImage(row.sprite, true, row.tint)}; break;
        case LayoutWidget::Slider: parts = {LayoutImage(row.sprite, false, row.tint)}; break;
        case LayoutWidget::RawImage: parts = {LayoutRawImage(row.tint)}; break;
        case LayoutWidget::Node:
        case LayoutWidget::Rect:
        case LayoutWidget::Sprites: break;
        }
        // An empty or unknown parent name puts the node under the root. When a name was used more
        // than once, the row goes under the node made last with it.
        const auto under = row.parent.empty() ? latest.end() : latest.find(row.parent);
        const int node = nodes.Add(row.child, under != latest.end() ? under->second : 0, row.centre, row.size, std::move(parts));
        // Entered after the parent was looked up, so a row that bears its parent's name goes under
        // the earlier node and then takes the name over for the rows that follow.
        latest[row.child] = node;
        if (row.kind == LayoutWidget::Scroll)
            AddTextScroll(nodes, node, row);
        if (row.kind == LayoutWidget::Input)
        {
            // The text is inset 10 units at the sides and 4 at top and bottom. It is made before
            // the input field component, whose setup needs its index.
            const int text = nodes.AddRect(row.child + "Text", node, UIStretch({10, 4}, {-10, -4}), {LayoutText(row)});
            nodes.prefab.nodes[static_cast<size_t>(node)].components.push_back(
                UIComponent<UI::InputField>([node, text](UI::InputField& field, const UIPrefabParts& parts) {
                    field.set_highlightGraphic(parts.Get<UI::Image>(static_cast<size_t>(node)));
                    field.set_labelText(parts.Get<UI::Text>(static_cast<size_t>(text)));
                }));
        }
        if (row.captionText != 0 && row.kind != LayoutWidget::Toggle)
            nodes.AddRect(row.child + "Caption", node, UIStretch({6, 2}, {-6, -2}), {LayoutCaption(row)});
        if (row.kind == LayoutWidget::Toggle)
        {
            // The check fills the toggle; under a caption it is a bar along the toggle's foot,
            // and the caption is drawn over the toggle after it.
            UIRectSpec mark = UIStretch({8, 8}, {-8, -8});
            if (row.captionText != 0)
            {
                // Turns the check into a bar at the foot: stretched sideways, 6 units narrower
                // than the toggle, 5 high and raised by 2. On a toggle 100 wide it is 94 wide,
                // with 3 free on either side.
                mark.anchorMin = {0.0f, 0.0f};
                mark.anchorMax = {1.0f, 0.0f};
                mark.pivot = {0.5f, 0.0f};
                mark.sizeDelta = {-6.0f, kCheckBarHeight};
                mark.anchoredPosition = {0.0f, 2.0f};
            }
            const int check = nodes.AddRect(row.child + "Check", node, mark, {LayoutImage({}, false, row.colour)});
            int group = -1;
            if (!row.toggleGroup.empty())
            {
                // The first toggle that names a group makes its node, an empty one under the root;
                // later toggles with the same name find it here and join. The node has no size, as
                // it only carries the group component.
                const auto known = groups.find(row.toggleGroup);
                group = known != groups.end() ? known->second
                                              : nodes.Add(row.toggleGroup, 0, {0.0f, 0.0f}, {0.0f, 0.0f},
                                                          {UIComponent<UI::ToggleGroup>()});
                groups[row.toggleGroup] = group;
            }
            nodes.prefab.nodes[static_cast<size_t>(node)].components.push_back(LayoutToggle(row, check, group, layout.windowClass));
            if (row.captionText != 0)
                nodes.AddRect(row.child + "Caption", node, UIStretch({2, kCheckBarHeight}, {-2, 0}), {LayoutCaption(row)});
        }
        if (row.kind == LayoutWidget::Slider)
        {
            // The fill inset in the track; the slider moves its right edge with the value.
            const int area = nodes.AddRect(row.child + "FillArea", node, UIStretch({4, 4}, {-4, -4}));
            const int fill = nodes.AddRect(row.child + "Fill", area, UIStretch(), {LayoutImage({}, false, row.colour)});
            nodes.prefab.nodes[static_cast<size_t>(node)].components.push_back(
                UIComponent<UI::Slider>([fill](UI::Slider& slider, const UIPrefabParts& parts) {
                    slider.set_fillRect(parts.Rect(static_cast<size_t>(fill)));
                    slider.set_direction(UI::SliderDirection::LeftToRight);
                    // The slider shows a value and does not take input; its track was made without
                    // pointer hits for the same effect.
                    slider.set_interactable(false);
                    slider.set_value(0.0f);
                }));
        }
        if (row.companion != nullptr)
        {
            // The copy without its companion makes Referent answer the control itself. With the
            // companion left in, the companion's target would become the companion.
            LayoutField widget = row;
            widget.companion = nullptr;
            nodes.prefab.nodes[static_cast<size_t>(node)].components.push_back(UIComponentSpec{
                row.companion, [widget, node](System::Object* companion, const UIPrefabParts& parts) {
                    // A companion whose class has no field "target" is added all the same and
                    // simply gets no reference to its control.
                    if (const Runtime::Field* target = companion->GetClass()->FindField("target"))
                        target->SetValueBoxed(companion, Referent(widget, node, parts));
                }});
        }
        // Nodes to hide are noted and not handled here, because they are switched off as the last
        // part of the window's setup.
        if (row.hidden)
            hidden.push_back(node);
        return node;
    };
    std::vector<std::vector<int>> cells;
    for (const LayoutField& row : layout.fields)
    {
        cells.emplace_back();
        if (row.kind == LayoutWidget::Sprites)
        {
            // A sprites row makes no node. The -1 keeps the lists parallel and must not be used as
            // an index.
            referents.push_back(-1);
            continue;
        }
        if (row.cellCount <= 0)
        {
            const int node = addWidget(row);
            // For a list the referent is the content that AddList returns, where the list
            // component sits, and not the view that addWidget made.
            referents.push_back(row.kind == LayoutWidget::List ? AddList(nodes, node, row) : node);
            continue;
        }
        // Without a column count all cells stand in one line. cellCount is above 0 here, so
        // columns is too and the division below cannot fail.
        const int32_t columns = row.cellColumns > 0 ? row.cellColumns : row.cellCount;
        for (int32_t cell = 0; cell < row.cellCount; ++cell)
        {
            // A copy per cell, so that name, text, argument, parent and place can differ while the
            // row stays the common pattern.
            LayoutField one = row;
            one.child = CellName(row, cell);
            // cellTexts may be shorter than the number of cells; the remaining cells keep the
            // row's own text. A text cell takes it as its label, other kinds as their caption.
            if (static_cast<size_t>(cell) < row.cellTexts.size())
                (row.kind == LayoutWidget::Text ? one.labelText : one.captionText) = row.cellTexts[static_cast<size_t>(cell)];
            // With a row argument of 10, cell 3 passes 13, so one window method can tell the cells
            // apart. Without cellArguments they all pass 10.
            if (row.cellArguments && row.callArgument)
                one.callArgument = *row.callArgument + cell;
            // Under a cells row, cell i goes under its cell i.
            if (const std::string own = row.parent + std::to_string(cell); !row.parent.empty() && latest.count(own) != 0)
                one.parent = own;
            one.centre = {row.centre.x + float(cell % columns) * row.cellStep.x, row.centre.y - float(cell / columns) * row.cellStep.y};
            const int own = addWidget(one);
            cells.back().push_back(own);
            std::vector<int> partNodes;
            for (const LayoutCellPart& part : row.cellParts)
            {
                // A part's parent counts among the parts of the same cell made so far, as
                // partNodes starts anew for each cell. Other values fall back to the cell's own
                // node.
                const bool known = part.parent >= 0 && static_cast<size_t>(part.parent) < partNodes.size();
                partNodes.push_back(nodes.Add(part.name, known ? partNodes[static_cast<size_t>(part.parent)] : own, part.centre,
                                              part.size, CellPartComponents(part)));
                if (part.hidden)
                    hidden.push_back(partNodes.back());
            }
            // The cell's own node comes first and its parts follow in row order, the layout that
            // CellArray's stride expects.
            cells.back().insert(cells.back().end(), partNodes.begin(), partNodes.end());
        }
        // The first cell's node stands for the whole row where a single node is wanted, such as a
        // record row's field.
        referents.push_back(cells.back().front());
    }
    // Copies for the callback, which is stored in the returned spec and may run after the caller's
    // layout is gone.
    const std::string windowName = layout.windowName;
    const std::vector<LayoutField> fields = layout.fields;
    const std::function<void(System::Object*)> values = layout.values;
    prefab.nodes[0].components.push_back(UIComponentSpec{
        layout.windowClass, [windowName, fields, referents, hidden, cells, values](System::Object* window, const UIPrefabParts& parts) {
            for (size_t i = 0; i < fields.size(); ++i)
            {
                const Runtime::Field* field = fields[i].field != nullptr ? window->GetClass()->FindField(fields[i].field) : nullptr;
                if (field == nullptr)
                    continue;
                Runtime::Class* element = fields[i].cellCount > 0 ? CellElementClass(*field) : nullptr;
                // Sprites rows are dealt with first, since their referent is -1. A record row
                // comes before the cells test, so a row with recordField fills that record even
                // when it has cells.
                if (fields[i].kind == LayoutWidget::Sprites)
                    field->SetValueBoxed(window, LayoutSprites(fields[i], parts));
                else if (fields[i].recordField != nullptr)
                    SetRecordField(window, *field, fields[i].recordField, referents[i], parts);
                else if (element != nullptr)
                    field->SetValueBoxed(window, CellArray(fields[i], element, cells[i], parts));
                else if (fields[i].cellCount <= 0)
                {
                    // A field of another class than the row's widget (a game object beside a
                    // behaviour, a button's image) gets the widget's part of its class.
                    System::Object* referent = Referent(fields[i], referents[i], parts);
                    // Referent goes by the row's kind, which need not be the field's class. The
                    // wanted class decides whether the same node has to be asked again for another
                    // of its objects.
                    Runtime::Class* wanted = field->GetType()->GetClass();
                    if (referent != nullptr && wanted != nullptr && IsWidgetClass(wanted) && !Runtime::IsInstanceOf(referent, wanted))
                        referent = WidgetOfClass(wanted, referents[i], parts);
                    field->SetValueBoxed(window, referent);
                }
            }
            // The layout's own values are set after the fields, so they can use the widgets just
            // assigned or overwrite what the rows put there.
            if (values)
                values(window);
            // Hiding comes after the fields and values are set, so both still work on active
            // objects.
            for (int node : hidden)
                parts.Node(static_cast<size_t>(node))->SetActive(false);
            // A FixtureWindow is one class shared by several layouts, so it has to be told which
            // window it is. For any other class the cast gives null and no name is set.
            if (auto* fixture = dynamic_cast<FixtureWindow*>(window))
                fixture->SetWindowName(System::String::NewUtf8(windowName.c_str()));
        }});
    return prefab;
}

// Builds the bundle from the layouts alone, with no further prefabs.
std::vector<uint8_t> BuildWindowLayoutBundle(const std::string& bundleName, const std::vector<WindowLayout>& layouts,
                                             const std::vector<UISpriteSpec>& sprites, std::string& error)
{
    return BuildWindowLayoutBundle(bundleName, layouts, sprites, error, {});
}

// Makes the sprites, the layouts' prefabs and the bundle, in that order. An empty result from the
// checks here means failure, with the reason in error; a single bad layout stops the whole bundle.
std::vector<uint8_t> BuildWindowLayoutBundle(const std::string& bundleName, const std::vector<WindowLayout>& layouts,
                                             const std::vector<UISpriteSpec>& sprites, std::string& error,
                                             const std::vector<UIPrefabSpec>& extra)
{
    UISpriteSet set;
    // The sprite set must be complete before the layouts are read, since the names in sprites rows
    // are looked up in it below.
    for (const UISpriteSpec& spec : sprites)
        if (set.Add(spec) == nullptr)
        {
            error = "layout sprite not made: " + spec.name;
            return {};
        }
    std::vector<UIPrefabSpec> prefabs;
    for (const WindowLayout& layout : layouts)
    {
        // Checked before its prefab is built, because WindowLayoutPrefab itself reports no errors.
        // CheckLayout has already filled in error.
        if (!CheckLayout(layout, error))
            return {};
        for (const LayoutField& row : layout.fields)
            for (const std::string& name : row.kind == LayoutWidget::Sprites ? row.spriteNames : std::vector<std::string>{})
                if (set.Find(name) == nullptr)
                {
                    error = "layout \"" + layout.windowName + "\": the sprites \"" + row.child + "\" name \"" + name +
                            "\", which the sprites lack";
                    return {};
                }
        prefabs.push_back(WindowLayoutPrefab(layout));
    }
    // The extra prefabs come after those of the layouts and skip CheckLayout, as they are finished
    // specs without rows to check.
    prefabs.insert(prefabs.end(), extra.begin(), extra.end());
    return BuildUIPrefabBundle(bundleName, set, prefabs, error);
}

// Looks through all the rows, converts the text with this id to UTF-8, and answers an empty string
// when no row has it.
std::string LayoutRowText(const std::vector<std::pair<uint32_t, std::u16string>>& rows, uint32_t id)
{
    std::string shown;
    for (const auto& [row, text] : rows)
        if (row == id)
            System::String::Utf16ToUtf8(text.data(), static_cast<int32_t>(text.size()), shown);
    return shown;
}

// Reads the three digits after the first two characters: "UI014PlayerInfo" gives 0, 1, 14. A
// shorter name or another character there gives -1, which cannot be mistaken for an id, as three
// digits yield 0 to 999. The first two characters are not examined.
int32_t WindowLayoutId(const WindowLayout& layout)
{
    const std::string& name = layout.windowName;
    if (name.size() < 5)
        return -1;
    int32_t id = 0;
    for (size_t i = 2; i < 5; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        id = id * 10 + (name[i] - '0');
    }
    return id;
}
