/*
 * Binds a pooled option row to its widgets and hands the filling to FillOption. The list calls
 * Fill with an option index; the first call looks the widgets up and later calls reuse the stored
 * pointers.
 */
#include "game/features/activities/views/ActivityOptionView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void ActivityOptionView::Fill(int32_t index)
{
    // A pooled copy of the prefab's option row takes its own button and label at its first fill.
    if (button == nullptr && label == nullptr)
    {
        // The search runs only while both pointers are null, so a row with either one already set
        // keeps exactly what it was given.
        button = GetComponent<NuvraEngine::UI::Button>();
        // The child is tested before its component is read, so a row without "Label" ends up with
        // a null label.
        NuvraEngine::Transform* child = get_transform()->Find(System::String::NewUtf8("Label"));
        label = NuvraEngine::Object::op_Implicit(child) ? child->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    }
    FillOption(index);
}

NuvraEngine::GameObject* ActivityOptionView::GetGameObject()
{
    return get_gameObject();
}

void ActivityOptionView::RegisterClass(Runtime::ClassBuilder<ActivityOptionView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("button", &ActivityOptionView::button);
    builder.Field("label", &ActivityOptionView::label);
}
