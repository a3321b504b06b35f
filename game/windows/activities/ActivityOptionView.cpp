/*
 * Serves as a list's option row that leaves its filling to Window88Mgr, passing along the index
 * and itself.
 */
#include "game/windows/activities/ActivityOptionView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/windows/activities/Window88Mgr.h"
#include "platform/runtime/ClassBuilder.h"

void ActivityOptionView::Fill(int32_t index)
{
    Window88Mgr::get_Instance()->FillOption(index, this);
}

NuvraEngine::GameObject* ActivityOptionView::GetGameObject()
{
    return get_gameObject();
}

void ActivityOptionView::RegisterClass(Runtime::ClassBuilder<ActivityOptionView>& builder)
{
    // The list interface is declared to the runtime here, separately from the two widget fields.
    builder.Implements<IListItem>();
    builder.Field("button", &ActivityOptionView::button);
    builder.Field("label", &ActivityOptionView::label);
}
