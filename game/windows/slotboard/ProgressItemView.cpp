/*
 * Ties one row of the progress list to the open progress window: both filling and clicking look
 * the window up afresh through Find and hand the work to it, so the row does nothing while no
 * window is found.
 */
#include "game/windows/slotboard/ProgressItemView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/windows/slotboard/EntryProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void ProgressItemView::Fill(int32_t line)
{
    if (EntryProgressWindow* window = EntryProgressWindow::Find())
        window->FillProgressItem(line, this);
}

NuvraEngine::GameObject* ProgressItemView::GetGameObject() { return get_gameObject(); }

void ProgressItemView::OnClick()
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    // A negative index marks a row without an entry, so its click selects nothing.
    if (window != nullptr && index >= 0)
        window->SelectProgressEntry(index, entry);
}

void ProgressItemView::RegisterClass(Runtime::ClassBuilder<ProgressItemView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("index", &ProgressItemView::index);
    builder.Field("entry", &ProgressItemView::entry);
    builder.Field("timeText", &ProgressItemView::timeText);
}
