// The small parts the window-prefab writers build their tables from: a colour of three bytes, a
// plain colour plate, a centred caption, a button over its own plate and a node table that adds
// nodes at a centre and size from their parent's centre. Main thread, while a prefab is made.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "tools/ui/UIPrefab.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NuvraEngine
{
class GameObject;
class Object;
class Transform;
}
namespace System
{
class Object;
}

namespace NuvraEngine::UI
{
class Button;
class Selectable;
}

namespace prefabparts
{
// The colour of three bytes (red, green, blue), opaque.
NuvraEngine::Color Colour(const uint8_t (&rgb)[3]);

// An image of the colour, taking taps only as a raycast target.
UIComponentSpec Plate(NuvraEngine::Color colour, bool raycast = false);
UIComponentSpec Plate(const uint8_t (&rgb)[3], bool raycast = false);

// An empty text of the size, centred, that takes no taps; in the colour of three bytes when one
// is given, else in the text's own.
UIComponentSpec Caption(int32_t size, const uint8_t* rgb = nullptr);
// The same caption showing the text table's row `id` ("@id@", resolved as the window loads).
UIComponentSpec TextIdCaption(int32_t size, const uint8_t* rgb, uint32_t id);
// The same caption holding its text (UTF-8) itself: for a caption under an object the prefab stores
// hidden, whose text ids the window's load does not resolve.
UIComponentSpec ShownCaption(int32_t size, const uint8_t* rgb, const std::string& text);

// The button's click calls the target's method of that name (a stored listener, kept by the
// bundle): without an argument, or with `argument` when one is given.
void BindStoredClick(NuvraEngine::UI::Button* button, NuvraEngine::Object* target, const char* method);
void BindStoredClick(NuvraEngine::UI::Button* button, NuvraEngine::Object* target, const char* method, int32_t argument);
// The same with an object argument (a tab's handler told which tab by its game object).
void BindStoredClick(NuvraEngine::UI::Button* button, NuvraEngine::Object* target, const char* method,
                     NuvraEngine::GameObject* argument);

// Makes the node's image the button's target graphic.
void TargetOwnImage(NuvraEngine::UI::Selectable& button);

// A plate taking taps that is the target graphic of the node's button of class T.
template <class T>
std::vector<UIComponentSpec> PlateButton(NuvraEngine::Color colour)
{
    return {Plate(colour, true), UIComponent<T>([](T& button, const UIPrefabParts&) { TargetOwnImage(button); })};
}
template <class T>
std::vector<UIComponentSpec> PlateButton(const uint8_t (&rgb)[3])
{
    return PlateButton<T>(Colour(rgb));
}

// The plate's image drawn with the bundle's sprite of that name, sliced and untinted, when the
// bundle holds it (the plate's own colour when it does not): a window that tints its buttons
// (white for a live one) keeps them readable.
void OnSpriteWhenShipped(UIComponentSpec& plate, const char* spriteName);

// The model slots' parents: a window's model slot takes its parent's pose, so the window
// component's child at `path` is stored (a layout's values, as the prefab is made) scaled by
// `scale` (a character's model stands about 1.8 units tall, its foot on the node's centre: at
// kModelScale about 300 canvas units), turned by `yaw` degrees about y (180: facing the player)
// and set `depth` canvas units off the window's plane (negative: toward the UI camera). The screen
// canvas's graphics are depth-tested, so a model standing in front of the window's plates stays
// drawn over them. False when there is no such child.
constexpr float kModelScale = 165.0f;
bool PoseModelChild(System::Object* window, const char* path, float scale = kModelScale, float yaw = 180.0f,
                    float depth = -150.0f);

// Adds nodes to the prefab's table; each answers the new node's index.
struct NodeTable
{
    UIPrefabSpec& prefab;

    // Centred on its parent's centre plus `centre`.
    int Add(const std::string& name, int parent, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
            std::vector<UIComponentSpec> parts = {});
    int At(const std::string& name, int parent, float x, float y, float width, float height,
           std::vector<UIComponentSpec> parts = {})
    {
        return Add(name, parent, {x, y}, {width, height}, std::move(parts));
    }
    // Of the rectangle given (stretched over the parent, say).
    int AddRect(const std::string& name, int parent, const UIRectSpec& rect, std::vector<UIComponentSpec> parts = {});
};
} // namespace prefabparts
