#include "engine/ui/UIClasses.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
void Graphic::set_color(Color color)
{
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a)
        return;
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::RegisterClass(Runtime::ClassBuilder<Graphic>& builder)
{
    builder.Field("m_Color", &Graphic::m_Color);
}

Text::Text() : m_Text(System::String::GetEmpty())
{
}

void Text::set_text(System::String* text)
{
    if (text == nullptr)
        text = System::String::GetEmpty();
    if (System::String::Equals(text, m_Text))
        return;
    m_Text = text;
    SetVerticesDirty();
}

void Text::RegisterClass(Runtime::ClassBuilder<Text>& builder)
{
    builder.Field("m_Text", &Text::m_Text);
}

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

void RegisterNuvraEngineUIClasses()
{
    Runtime::Image* ui = Runtime::MetadataRegistry::CreateImage("NuvraEngine.UI.dll");
    if (Runtime::MetadataRegistry::FindClass(ui, "NuvraEngine.UI", "Button") != nullptr)
        return;
    using namespace NuvraEngine::UI;
    Runtime::RegisterClass<UIBehaviour, NuvraEngine::MonoBehaviour>(ui, "NuvraEngine.EventSystems", "UIBehaviour",
                                                                   Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Graphic, UIBehaviour>(ui, "NuvraEngine.UI", "Graphic", Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Text, Graphic>(ui, "NuvraEngine.UI", "Text");
    Runtime::RegisterClass<Selectable, UIBehaviour>(ui, "NuvraEngine.UI", "Selectable");
    Runtime::RegisterClass<ButtonClickEvent, NuvraEngine::EngineEvent>(ui, "NuvraEngine.UI", "ButtonClickEvent");
    Runtime::RegisterClass<Button, Selectable>(ui, "NuvraEngine.UI", "Button");
}
