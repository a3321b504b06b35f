// The chat window's small part helpers, shared by its sources: liveness of an engine object,
// showing a game object or a component's object, and setting a text or a colour; each does
// nothing for a missing (or destroyed) part. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace ChatWindowParts
{
inline bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

inline void Show(NuvraEngine::GameObject* object, bool shown)
{
    if (Live(object))
        object->SetActive(shown);
}

template <class T>
void ShowPart(T* component, bool shown)
{
    if (Live(component))
        component->get_gameObject()->SetActive(shown);
}

inline void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value);
}

inline void SetColor(NuvraEngine::UI::Graphic* graphic, const NuvraEngine::Color& color)
{
    if (Live(graphic))
        graphic->set_color(color);
}
} // namespace ChatWindowParts
