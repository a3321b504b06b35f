// The small widget steps of window 15's sources: a live test, a slot's widget of a list (a null
// list skips it, a short one raises the range error) and a text or object shown when live.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace UnitTrainingWidgets
{
template <class T>
inline bool Live(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

template <class T>
inline T* At(System::ArrayOf<T*>* widgets, int32_t slot)
{
    return widgets == nullptr ? nullptr : widgets->At(slot);
}

inline void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value);
}

inline void Show(NuvraEngine::GameObject* object, bool active)
{
    if (Live(object))
        object->SetActive(active);
}
} // namespace UnitTrainingWidgets
