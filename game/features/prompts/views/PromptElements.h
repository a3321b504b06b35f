// Small helpers of the prompt windows over their layout elements: each skips an element that
// is missing or destroyed. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"

namespace PromptElements
{
inline bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

inline void SetText(NuvraEngine::UI::Text* element, System::String* value)
{
    if (Alive(element))
        element->set_text(value);
}
} // namespace PromptElements
