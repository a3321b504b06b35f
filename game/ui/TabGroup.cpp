#include "game/ui/TabGroup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

void TabGroup::Gather()
{
    if (tabs != nullptr)
        return;
    NuvraEngine::Transform* self = get_transform();
    const int32_t count = self->get_childCount();
    tabs = System::ArrayOf<GameObject*>::New(count);
    buttons = System::ArrayOf<NuvraEngine::UI::Button*>::New(count);
    labels = System::ArrayOf<NuvraEngine::UI::Text*>::New(count);
    System::String* labelName = System::String::NewUtf8(kLabelName);
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::Transform* tab = self->GetChild(i);
        tabs->At(i) = tab->get_gameObject();
        buttons->At(i) = tab->GetComponent<NuvraEngine::UI::Button>();
        NuvraEngine::Transform* label = tab->Find(labelName);
        labels->At(i) = Object::op_Implicit(label) ? label->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    }
}

int32_t TabGroup::GetTabCount()
{
    Gather();
    return tabs->GetLength();
}

GameObject* TabGroup::GetTabObject(int32_t index)
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    GameObject* tab = tabs->At(index);
    return Object::op_Implicit(tab) ? tab : nullptr;
}

void TabGroup::Select(int32_t index)
{
    if (index >= 0 && index < GetTabCount())
        selected = index;
}

void TabGroup::SetTabInteractable(int32_t index, bool interactable)
{
    if (index < 0 || index >= GetTabCount())
        return;
    if (NuvraEngine::UI::Button* button = buttons->At(index); Object::op_Implicit(button))
        button->set_interactable(interactable);
}

bool TabGroup::IsTabInteractable(int32_t index)
{
    if (index < 0 || index >= GetTabCount())
        return false;
    NuvraEngine::UI::Button* button = buttons->At(index);
    return !Object::op_Implicit(button) || button->get_interactable();
}

void TabGroup::SetTabLabel(int32_t index, System::String* text)
{
    if (index < 0 || index >= GetTabCount())
        return;
    if (NuvraEngine::UI::Text* label = labels->At(index); Object::op_Implicit(label))
        label->set_text(text);
}

System::String* TabGroup::GetTabLabel(int32_t index)
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    NuvraEngine::UI::Text* label = labels->At(index);
    return Object::op_Implicit(label) ? label->get_text() : nullptr;
}

void TabGroup::RegisterClass(Runtime::ClassBuilder<TabGroup>& builder)
{
    builder.Field("tabs", &TabGroup::tabs);
    builder.Field("buttons", &TabGroup::buttons);
    builder.Field("labels", &TabGroup::labels);
    builder.Field("selected", &TabGroup::selected);
}

void RegisterTabGroupClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TabGroup, NuvraEngine::MonoBehaviour>(game, "", "TabGroup");
}
