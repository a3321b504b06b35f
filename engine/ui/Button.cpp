#include "engine/ui/Button.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

namespace NuvraEngine::UI
{
void Selectable::RegisterClass(Runtime::ClassBuilder<Selectable>& builder)
{
    builder.Field("m_Interactable", &Selectable::m_Interactable);
}

Button::Button() : m_OnClick(Runtime::New<ButtonClickEvent>())
{
}

void Button::Press()
{
    if (!get_isActiveAndEnabled() || !get_interactable())
        return;
    m_OnClick->Invoke();
}

void Button::RegisterClass(Runtime::ClassBuilder<Button>& builder)
{
    builder.Field("m_OnClick", &Button::m_OnClick);
}
} // namespace NuvraEngine::UI
