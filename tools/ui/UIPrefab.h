// Control prefabs for fixtures, described as tables: a prefab is a list of nodes, each a game
// object with a rect transform and a canvas renderer under an earlier node (the first node is the
// root), carrying components in order; each component has a set-up that sets its fields once
// every node and component exists, so references between them (a control's target graphic, a
// slider's fill rect, a toggle's group) are set by node index. A further control is a further
// table: a builder function of a few lines.
//
// `BuildUIPrefab` makes the prefab live under a parent (a test's canvas, or the holder the bundle
// writer writes from), through the scripting API: the components wake as any added component
// does when the parent is active. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassOf.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Sprite;
namespace UI
{
enum class ContentType : int32_t;
}
}
class UISpriteSet;
namespace Nuvra
{
class Object;
}

// Reaches the nodes and the sprites while the set-ups run.
class UIPrefabParts
{
public:
    UIPrefabParts(const std::vector<NuvraEngine::GameObject*>& nodes, const UISpriteSet& sprites)
        : m_Nodes(nodes), m_Sprites(sprites)
    {
    }
    NuvraEngine::GameObject* Node(size_t index) const { return index < m_Nodes.size() ? m_Nodes[index] : nullptr; }
    NuvraEngine::RectTransform* Rect(size_t index) const;
    // The node's first component of the class (or derived from it); null when none.
    System::Object* Find(size_t index, Runtime::Class* klass) const;
    template <class T>
    T* Get(size_t index) const
    {
        return dynamic_cast<T*>(Find(index, Runtime::ClassOf<T>()));
    }
    // The sprite of that name in the set (null when none).
    NuvraEngine::Sprite* Sprite(const std::string& name) const;

private:
    const std::vector<NuvraEngine::GameObject*>& m_Nodes;
    const UISpriteSet& m_Sprites;
};

struct UIComponentSpec
{
    // The script or engine component class added to the node's game object.
    Runtime::Class* klass = nullptr;
    std::function<void(System::Object* component, const UIPrefabParts& parts)> setup;
};

struct UIRectSpec
{
    NuvraEngine::Vector2 anchorMin{0.5f, 0.5f};
    NuvraEngine::Vector2 anchorMax{0.5f, 0.5f};
    NuvraEngine::Vector2 anchoredPosition{0.0f, 0.0f};
    NuvraEngine::Vector2 sizeDelta{100.0f, 100.0f};
    NuvraEngine::Vector2 pivot{0.5f, 0.5f};
};

struct UINodeSpec
{
    std::string name;
    // Index of an earlier node; -1 for the root.
    int parent = -1;
    UIRectSpec rect;
    std::vector<UIComponentSpec> components;
};

struct UIPrefabSpec
{
    std::string name;
    std::vector<UINodeSpec> nodes;
    // Live engine assets its components refer to (meshes, materials and their shaders): the
    // bundle writer writes each once, before the prefabs, and puts them in the prefab's preload
    // slice. The caller keeps them alive while the bundle is written (MeshPrefabAssets does).
    std::vector<Nuvra::Object*> assets = {};
    // Those of `assets` that the bundle's container also names (its lower-case name of each), for
    // loads by name of the asset itself (a table's text asset, say).
    std::vector<std::pair<std::string, Nuvra::Object*>> namedAssets = {};
};

// A component of class T whose set-up gets the component itself.
template <class T>
UIComponentSpec UIComponent(std::function<void(T&, const UIPrefabParts&)> setup = nullptr)
{
    UIComponentSpec spec;
    spec.klass = Runtime::ClassOf<T>();
    if (setup)
        spec.setup = [setup](System::Object* component, const UIPrefabParts& parts) {
            if (T* typed = dynamic_cast<T*>(component))
                setup(*typed, parts);
        };
    return spec;
}

// Stretched over the parent, inset by the offsets (left, bottom) and (right, top).
UIRectSpec UIStretch(NuvraEngine::Vector2 offsetMin = {0, 0}, NuvraEngine::Vector2 offsetMax = {0, 0});

// Makes the nodes under `parent` (null: the root has no parent) and runs the set-ups in node
// and component order. Answers the root, or null with `error` when a node or component could
// not be made (what was made stays, under the root). `nodes`, when given, receives the node
// objects in table order.
NuvraEngine::GameObject* BuildUIPrefab(const UIPrefabSpec& prefab, const UISpriteSet& sprites,
                                       NuvraEngine::GameObject* parent, std::string& error,
                                       std::vector<NuvraEngine::GameObject*>* nodes = nullptr);

// Writes a float field as stored data holds it, past the setter (older data that a setter would
// have clamped). False when the class has no such float field.
bool SetStoredFloat(System::Object* component, const char* fieldName, float value);

// ---- The control prefabs (drawn with `DefaultUISpriteSpecs`' sprites) ----
// "Button": 160 x 30, a sliced "UISprite" image and a button (its target graphic the image).
UIPrefabSpec UIButtonPrefab();
// "Toggle Group": 160 x 90, a toggle group and three toggles ("Toggle 1" to "Toggle 3", 20 high,
// 30 apart from the top), each a sliced "UISprite" background with a "Checkmark" image; the
// first is on, all three in the group.
UIPrefabSpec UIToggleGroupPrefab();
// "Slider": 160 x 20, a sliced "Track" background, a fill area with a sliced "UISprite" fill, a handle
// area with a "Knob" handle; value 0, range 0..1, left to right.
UIPrefabSpec UISliderPrefab();
// "Scrollbar": 160 x 20, a sliced "Track" image and a scrollbar over a sliding area with a
// sliced "UISprite" handle; handle size 0.2, left to right.
UIPrefabSpec UIScrollbarPrefab();
// "Scroll View": 160 x 100, a sliced "Track" background, a viewport clipped by a rect mask over a
// 240 x 200 content of four 100 x 60 items (two sliced "UISprite", two "Checkmark"), a vertical
// scrollbar on the right; both axes scroll, clamped.
UIPrefabSpec UIScrollViewPrefab();
// "Input Field <content type>": 160 x 30, a sliced "UISprite" image, a placeholder text
// ("Enter text...") and an empty label (14 points, no font stored: the reader's default), an
// input field of that content type and character limit (0: none).
UIPrefabSpec UIInputFieldPrefab(NuvraEngine::UI::ContentType type, int32_t characterLimit);
// The content type's member name ("PlainText" ... "UserDefined").
const char* UIContentTypeName(NuvraEngine::UI::ContentType type);
// The five above, in that order, then an input field of each content type in member order (the
// "HiddenDigits" one limited to 4 characters).
std::vector<UIPrefabSpec> UIControlPrefabs();
