/*
 * Turns prefab tables into live node trees, and supplies the tables for several controls.
 * BuildUIPrefab makes the nodes and components in a first pass and runs the set-ups in a second,
 * when UIPrefabParts can look up nodes by index and sprites by name. The table builders rely on
 * this: their set-ups hold plain node indexes, so inserting or moving a node means updating those
 * numbers as well as the parent indexes.
 */
#include "tools/ui/UIPrefab.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Type.h"
#include "tools/ui/UISpriteSet.h"

#include <cstring>

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;

NuvraEngine::RectTransform* UIPrefabParts::Rect(size_t index) const
{
    GameObject* node = Node(index);
    return node != nullptr ? node->GetComponent<NuvraEngine::RectTransform>() : nullptr;
}

System::Object* UIPrefabParts::Find(size_t index, Runtime::Class* klass) const
{
    GameObject* node = Node(index);
    // A bad index, a null class and a missing component all end as null, which the set-ups below
    // hand on to the setters unchecked.
    return node != nullptr && klass != nullptr ? node->GetComponent(klass->GetTypeObject()) : nullptr;
}

NuvraEngine::Sprite* UIPrefabParts::Sprite(const std::string& name) const
{
    return m_Sprites.Find(name);
}

UIRectSpec UIStretch(Vector2 offsetMin, Vector2 offsetMax)
{
    UIRectSpec rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // With the default centred pivot, the position is the midpoint of the two offsets and the size
    // delta is their difference. Offsets {10, 10} and {-10, -10} give position 0 and size delta
    // -20, so a parent 160 wide gets a child 140 wide.
    rect.anchoredPosition = {(offsetMin.x + offsetMax.x) * 0.5f, (offsetMin.y + offsetMax.y) * 0.5f};
    rect.sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    return rect;
}

GameObject* BuildUIPrefab(const UIPrefabSpec& prefab, const UISpriteSet& sprites, GameObject* parent,
                          std::string& error, std::vector<GameObject*>* nodesOut)
{
    std::vector<GameObject*> ownNodes;
    // Nodes go straight into the caller's vector when there is one, so after a failure it holds
    // those made so far. It is cleared first because table indexes must equal vector positions.
    std::vector<GameObject*>& nodes = nodesOut != nullptr ? *nodesOut : ownNodes;
    nodes.clear();
    // Runs parallel to the table: components[n][c] is the live object for component c of node n.
    std::vector<std::vector<System::Object*>> components;
    for (const UINodeSpec& node : prefab.nodes)
    {
        // nodes.size() is the index of the node being made, so its parent must be lower. The first
        // node needs a negative parent, since 0 >= 0 already fails, and a later node may not have
        // one, which keeps a single root.
        if (node.parent >= int(nodes.size()) || (node.parent < 0 && !nodes.empty()))
        {
            error = prefab.name + ": node \"" + node.name + "\" names no earlier parent";
            return nodes.empty() ? nullptr : nodes[0];
        }
        GameObject* above = node.parent < 0 ? parent : nodes[size_t(node.parent)];
        GameObject* object = Runtime::New<GameObject>(System::String::NewUtf8(node.name.c_str()));
        if (above != nullptr)
            object->get_transform()->SetParent(above->get_transform(), false);
        nodes.push_back(object);
        NuvraEngine::RectTransform* rect = object->AddComponent<NuvraEngine::RectTransform>();
        if (rect == nullptr || object->AddComponent<NuvraEngine::CanvasRenderer>() == nullptr)
        {
            error = prefab.name + ": node \"" + node.name + "\" has no rect transform or canvas renderer";
            return nodes[0];
        }
        rect->set_anchorMin(node.rect.anchorMin);
        rect->set_anchorMax(node.rect.anchorMax);
        rect->set_pivot(node.rect.pivot);
        rect->set_sizeDelta(node.rect.sizeDelta);
        rect->set_anchoredPosition(node.rect.anchoredPosition);
        components.emplace_back();
        for (const UIComponentSpec& component : node.components)
        {
            System::Object* added =
                component.klass != nullptr ? object->AddComponent(component.klass->GetTypeObject()) : nullptr;
            if (added == nullptr)
            {
                error = prefab.name + ": node \"" + node.name + "\" refused a component";
                return nodes[0];
            }
            // A refused component has already ended the build, so the positions here never shift
            // against the table.
            components.back().push_back(added);
        }
    }
    // The parts keep references to the node list and the sprite set, so the list must be complete
    // by now and both must outlive the set-ups.
    const UIPrefabParts parts(nodes, sprites);
    // Parents come first in the table, so their set-ups run before their children's: the slider is
    // wired to its handle image before that image gets its sprite.
    for (size_t n = 0; n < prefab.nodes.size(); ++n)
        for (size_t c = 0; c < prefab.nodes[n].components.size(); ++c)
            if (prefab.nodes[n].components[c].setup)
                prefab.nodes[n].components[c].setup(components[n][c], parts);
    return nodes.empty() ? nullptr : nodes[0];
}

bool SetStoredFloat(System::Object* component, const char* fieldName, float value)
{
    // The kind check guards the raw copy below, which writes the bytes of a float whatever the
    // field holds. Static fields are refused because their value does not live in the object.
    const Runtime::Field* field = component != nullptr ? component->GetClass()->FindField(fieldName) : nullptr;
    if (field == nullptr || field->IsStatic() || field->GetType()->GetKind() != Runtime::TypeKind::Single)
        return false;
    std::memcpy(reinterpret_cast<char*>(component) + field->GetOffset(), &value, sizeof(value));
    return true;
}

namespace
{
UIRectSpec Sized(Vector2 size, Vector2 position = {0, 0})
{
    UIRectSpec rect;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

UIRectSpec Anchored(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 position = {0, 0})
{
    UIRectSpec rect;
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = position;
    return rect;
}

// An image drawing the named sprite, sliced or simple.
UIComponentSpec SpriteImage(const char* sprite, bool sliced)
{
    // The lambda keeps the pointer, not the text, so the name must live until the set-ups have
    // run; the string literals passed here do.
    return UIComponent<UI::Image>([sprite, sliced](UI::Image& image, const UIPrefabParts& parts) {
        image.set_sprite(parts.Sprite(sprite));
        image.set_type(sliced ? UI::ImageType::Sliced : UI::ImageType::Simple);
    });
}

// The toggle nodes under `parent` at `top` from the parent's top: a background with a checkmark.
void AddToggle(UIPrefabSpec& prefab, int parent, const std::string& name, float top, bool on, int group)
{
    // The nodes land at root, root + 1 and root + 2, which the set-up below counts on. In the
    // toggle group, whose own node is 0, the toggles start at 1, 4 and 7.
    const int root = int(prefab.nodes.size());
    // The position is that of the row's centre, hence the extra half height of 10: a top of 30
    // covers 30 to 50 below the parent's top edge.
    prefab.nodes.push_back({name, parent, Anchored({0, 1}, {1, 1}, {0, 20}, {0, -top - 10}), {}});
    prefab.nodes.push_back({name + " Background", root, Anchored({0, 1}, {0, 1}, {20, 20}, {10, -10}),
                            {SpriteImage("UISprite", true)}});
    prefab.nodes.push_back({name + " Checkmark", root + 1, Sized({12, 12}), {SpriteImage("Checkmark", false)}});
    // The root is reached by index again, since the pushes above may have moved the nodes in
    // memory.
    prefab.nodes[size_t(root)].components.push_back(
        UIComponent<UI::Toggle>([root, on, group](UI::Toggle& toggle, const UIPrefabParts& parts) {
            toggle.set_highlightGraphic(parts.Get<UI::Image>(size_t(root) + 1));
            toggle.set_checkGraphic(parts.Get<UI::Image>(size_t(root) + 2));
            // A negative group leaves the toggle without one.
            if (group >= 0)
                toggle.set_group(parts.Get<UI::ToggleGroup>(size_t(group)));
            // Set last, so that the graphics and the group are in place when the state is set.
            toggle.set_isOn(on);
        }));
}
} // namespace

UIPrefabSpec UIButtonPrefab()
{
    UIPrefabSpec prefab{"Button", {}};
    prefab.nodes.push_back({"Button", -1, Sized({160, 30}), {SpriteImage("UISprite", true)}});
    // Index 0 is the button's own node, whose image is component 0 and so already exists.
    prefab.nodes[0].components.push_back(UIComponent<UI::Button>([](UI::Button& button, const UIPrefabParts& parts) {
        button.set_highlightGraphic(parts.Get<UI::Image>(0));
    }));
    return prefab;
}

UIPrefabSpec UIToggleGroupPrefab()
{
    UIPrefabSpec prefab{"Toggle Group", {}};
    prefab.nodes.push_back({"Toggle Group", -1, Sized({160, 90}), {UIComponent<UI::ToggleGroup>()}});
    // Tops of 0, 30 and 60 with rows 20 high end at 80, inside the height of 90.
    for (int i = 0; i < 3; ++i)
        AddToggle(prefab, 0, "Toggle " + std::to_string(i + 1), 30.0f * float(i), i == 0, 0);
    return prefab;
}

UIPrefabSpec UISliderPrefab()
{
    UIPrefabSpec prefab{"Slider", {}};
    // The fill area is 140 wide and shifted by -5, so it spans 5 to 145; the fill, 10 wide and
    // centred on its left edge, starts at 0. The handle area spans 10 to 150, so a handle 20 wide
    // centred on either end stays within 0 to 160.
    prefab.nodes = {
        {"Slider", -1, Sized({160, 20}), {}},
        {"Background", 0, Anchored({0, 0.25f}, {1, 0.75f}, {0, 0}), {SpriteImage("Track", true)}},
        {"Fill Area", 0, Anchored({0, 0.25f}, {1, 0.75f}, {-20, 0}, {-5, 0}), {}},
        {"Fill", 2, Anchored({0, 0}, {0, 1}, {10, 0}), {SpriteImage("UISprite", true)}},
        {"Handle Slide Area", 0, Anchored({0, 0}, {1, 1}, {-20, 0}), {}},
        {"Handle", 4, Anchored({0, 0}, {0, 1}, {20, 0}), {SpriteImage("Knob", false)}},
    };
    prefab.nodes[0].components.push_back(UIComponent<UI::Slider>([](UI::Slider& slider, const UIPrefabParts& parts) {
        // Nodes 3 and 5 are the fill and the handle; both move within their parent areas, nodes 2
        // and 4.
        slider.set_fillRect(parts.Rect(3));
        slider.set_handleRect(parts.Rect(5));
        slider.set_highlightGraphic(parts.Get<UI::Image>(5));
        slider.set_direction(UI::SliderDirection::LeftToRight);
    }));
    return prefab;
}

UIPrefabSpec UIScrollbarPrefab()
{
    UIPrefabSpec prefab{"Scrollbar", {}};
    // The sliding area is inset by 10 on each side, and the handle grows by the same 10 beyond its
    // anchors. With the anchors at full stretch the handle is 140 + 20 = 160 wide, exactly the
    // scrollbar's width.
    prefab.nodes = {
        {"Scrollbar", -1, Sized({160, 20}), {SpriteImage("Track", true)}},
        {"Sliding Area", 0, UIStretch({10, 10}, {-10, -10}), {}},
        {"Handle", 1, UIStretch({-10, -10}, {10, 10}), {SpriteImage("UISprite", true)}},
    };
    prefab.nodes[0].components.push_back(
        UIComponent<UI::Scrollbar>([](UI::Scrollbar& scrollbar, const UIPrefabParts& parts) {
            scrollbar.set_handle(parts.Rect(2));
            scrollbar.set_highlightGraphic(parts.Get<UI::Image>(2));
            scrollbar.set_handleSize(0.2f);
        }));
    return prefab;
}

std::vector<UIPrefabSpec> UIControlPrefabs()
{
    return {UIButtonPrefab(), UIToggleGroupPrefab(), UISliderPrefab(), UIScrollbarPrefab()};
}
