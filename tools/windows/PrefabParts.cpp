/*
 * Builds the component recipes and node rows that window prefabs are described with. A
 * UIComponentSpec carries a setup function that runs later, when the prefab's objects are made, so
 * the recipes capture their values now and touch components only then. The richer captions and the
 * sprite plate wrap an earlier recipe's setup and run it first, then override part of its result.
 * The click binders and PoseModelChild work on live objects instead, so they belong inside a setup
 * or after the objects exist.
 */
#include "tools/windows/PrefabParts.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/runtime/System/String.h"

namespace prefabparts
{
namespace UI = NuvraEngine::UI;

// Text alignment: the middle of the middle row.
constexpr int32_t kMiddleCentre = 4;

namespace
{
// Reads exactly three bytes, so the pointer must not be null; Caption checks for that before
// calling. Dividing by a float avoids integer division: {40, 40, 60} becomes about (0.157, 0.157,
// 0.235) with alpha 1.
NuvraEngine::Color ColourAt(const uint8_t* rgb)
{
    return NuvraEngine::Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}
} // namespace

namespace
{
// The shared first half of the three binders. It returns the listener so that a caller can still
// fill in its argument, and leaves OnAfterDeserialize to the caller for the same reason.
NuvraEngine::Events::PersistentListener* AddStoredClick(UI::Button* button, NuvraEngine::Object* target, const char* method,
                                                        NuvraEngine::Events::ListenerArgumentMode mode)
{
    auto* listener = Runtime::New<NuvraEngine::Events::PersistentListener>();
    listener->Set(target, System::String::NewUtf8(method), mode);
    button->get_onClick()->GetPersistentListeners()->AddListener(listener);
    return listener;
}
} // namespace

void BindStoredClick(UI::Button* button, NuvraEngine::Object* target, const char* method)
{
    AddStoredClick(button, target, method, NuvraEngine::Events::ListenerArgumentMode::NoArgument);
    button->get_onClick()->OnAfterDeserialize();
}

void BindStoredClick(UI::Button* button, NuvraEngine::Object* target, const char* method, int32_t argument)
{
    AddStoredClick(button, target, method, NuvraEngine::Events::ListenerArgumentMode::IntArgument)
        ->get_arguments()
        ->set_intArgument(argument);
    // Runs last, once the listener already holds its mode and argument, so the event takes in a
    // complete entry.
    button->get_onClick()->OnAfterDeserialize();
}

void BindStoredClick(UI::Button* button, NuvraEngine::Object* target, const char* method, NuvraEngine::GameObject* argument)
{
    auto* arguments = AddStoredClick(button, target, method, NuvraEngine::Events::ListenerArgumentMode::ObjectArgument)->get_arguments();
    arguments->set_objectArgument(argument);
    // The object argument is stored together with its type, written as type name, comma, assembly
    // name.
    arguments->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
    button->get_onClick()->OnAfterDeserialize();
}

NuvraEngine::Color Colour(const uint8_t (&rgb)[3])
{
    return ColourAt(rgb);
}

UIComponentSpec Plate(NuvraEngine::Color colour, bool raycast)
{
    return UIComponent<UI::Image>([colour, raycast](UI::Image& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(raycast);
    });
}

UIComponentSpec Plate(const uint8_t (&rgb)[3], bool raycast)
{
    return Plate(Colour(rgb), raycast);
}

UIComponentSpec Caption(int32_t size, const uint8_t* rgb)
{
    // The bytes are turned into a colour here rather than in the setup, so the caller's array need
    // not outlive this call. With a null rgb the setup never sets a colour.
    const bool coloured = rgb != nullptr;
    const NuvraEngine::Color colour = coloured ? ColourAt(rgb) : NuvraEngine::Color{};
    return UIComponent<UI::Text>([size, coloured, colour](UI::Text& text, const UIPrefabParts&) {
        if (coloured)
            text.set_color(colour);
        text.set_fontSize(size);
        text.set_alignment(kMiddleCentre);
        text.set_raycastTarget(false);
        text.set_text(System::String::GetEmpty());
    });
}

UIComponentSpec TextIdCaption(int32_t size, const uint8_t* rgb, uint32_t id)
{
    UIComponentSpec caption = Caption(size, rgb);
    // The capture copies the old setup before the assignment replaces it, so the new function
    // calls the caption's setup and not itself. That setup writes an empty text, which is why the
    // id goes in afterwards: id 960011 gives "@960011@".
    caption.setup = [setup = caption.setup, id](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<UI::Text*>(made))
            text->set_text(System::String::NewUtf8(("@" + std::to_string(id) + "@").c_str()));
    };
    return caption;
}

UIComponentSpec ShownCaption(int32_t size, const uint8_t* rgb, const std::string& shown)
{
    UIComponentSpec caption = Caption(size, rgb);
    // The string is captured as a copy, so the caller's may be gone when the setup runs.
    caption.setup = [setup = caption.setup, shown](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<UI::Text*>(made))
            text->set_text(System::String::NewUtf8(shown.c_str()));
    };
    return caption;
}

void TargetOwnImage(UI::Selectable& button)
{
    // Looks on the button's own object only, so the node needs an Image beside the button;
    // PlateButton lists the plate ahead of the button for this.
    button.set_image(button.get_gameObject()->GetComponent<UI::Image>());
}

int NodeTable::Add(const std::string& name, int parent, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                   std::vector<UIComponentSpec> parts)
{
    UIRectSpec rect;
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return AddRect(name, parent, rect, std::move(parts));
}

int NodeTable::AddRect(const std::string& name, int parent, const UIRectSpec& rect, std::vector<UIComponentSpec> parts)
{
    prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(parts)});
    // The index is the node's position in the table, which later nodes pass as their parent, so
    // nodes must not be reordered or removed once indices are handed out.
    return static_cast<int>(prefab.nodes.size()) - 1;
}

bool PoseModelChild(System::Object* window, const char* path, float scale, float yaw, float depth)
{
    auto* component = dynamic_cast<NuvraEngine::Component*>(window);
    NuvraEngine::Transform* child =
        component != nullptr ? component->get_transform()->Find(System::String::NewUtf8(path)) : nullptr;
    // Covers both a window that is not a Component and a path that finds nothing; nothing has been
    // changed at this point.
    if (!NuvraEngine::Object::op_Implicit(child))
        return false;
    // Only z is replaced, so the child keeps its x and y from the layout.
    NuvraEngine::Vector3 at = child->get_localPosition();
    at.z = depth;
    child->set_localPosition(at);
    child->set_localScale(NuvraEngine::Vector3{scale, scale, scale});
    child->set_localEulerAngles(NuvraEngine::Vector3{0.0f, yaw, 0.0f});
    return true;
}

void OnSpriteWhenShipped(UIComponentSpec& plate, const char* spriteName)
{
    // The name is captured as a pointer, not copied, so it must stay valid until the setup runs,
    // as a string literal does. The plate's own setup runs first, and its colour stays when no
    // sprite is found.
    plate.setup = [setup = plate.setup, spriteName](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        auto* image = dynamic_cast<UI::Image*>(made);
        if (NuvraEngine::Sprite* sprite = image != nullptr ? parts.Sprite(spriteName) : nullptr)
        {
            image->set_sprite(sprite);
            image->set_type(UI::ImageType::Sliced);
            // The image's colour multiplies the sprite, so white shows the sprite's own colours.
            image->set_color(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    };
}
} // namespace prefabparts
