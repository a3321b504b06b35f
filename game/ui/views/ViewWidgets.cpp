/*
 * Puts a liveness test in front of calls on widgets and objects, so callers can pass one that was
 * never found: reads then give null or false, and writes do nothing.
 */
#include "game/ui/views/ViewWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ViewWidgets
{
NuvraEngine::GameObject* ObjectOf(NuvraEngine::Component* component)
{
    return IsLive(component) ? component->get_gameObject() : nullptr;
}

void Show(NuvraEngine::GameObject* object, bool shown)
{
    if (IsLive(object))
        object->SetActive(shown);
}

bool IsShown(NuvraEngine::GameObject* object)
{
    return IsLive(object) && object->get_activeSelf();
}

System::String* GetText(NuvraEngine::UI::Text* text)
{
    return IsLive(text) ? text->get_text() : nullptr;
}

// Only the widget is tested; a null value is passed on to a live text unchanged.
void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (IsLive(text))
        text->set_text(value);
}

NuvraEngine::Sprite* GetSprite(NuvraEngine::UI::Image* image)
{
    return IsLive(image) ? image->get_sprite() : nullptr;
}

void SetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (IsLive(image))
        image->set_sprite(sprite);
}
} // namespace ViewWidgets
