/*
 * Connects the rows of the progress and slot lists to the entry progress window. Filling a row
 * asks the window for the line's content, and a click reports the row's stored index back to it.
 * The window is looked up on each call and may be null, in which case the row does nothing.
 */
#include "game/windows/slotboard/EntryListItems.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIUtil.h"
#include "game/windows/slotboard/EntryProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void ProgressItemView::Fill(int32_t line)
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window == nullptr)
        return;
    // The row passes itself to the window before timeText is read below, so the text is copied
    // only after the window has had its turn.
    window->FillProgressItem(line, this);
    // The prefab's row shows the countdown in its "Time" text.
    NuvraEngine::GameObject* time = UIUtil::FindChildByName(get_gameObject(), System::String::NewUtf8("Time"));
    // A missing child, a child without a Text component or a null timeText leaves the shown text
    // alone.
    if (NuvraEngine::UI::Text* text = NuvraEngine::Object::op_Implicit(time) ? time->GetComponent<NuvraEngine::UI::Text>() : nullptr;
        NuvraEngine::Object::op_Implicit(text) && timeText != nullptr)
        text->set_text(timeText);
}

NuvraEngine::GameObject* ProgressItemView::GetGameObject() { return get_gameObject(); }

void ProgressItemView::OnClick()
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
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

void SlotItemView::Fill(int32_t line)
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    // A line refused here leaves the row's index and state as they were.
    if (window == nullptr || window->GetMode() != 2 || line < 0 || line >= EntryProgressWindow::kSlotLines)
        return;
    window->FillSlotItem(line);
    index = line;
    // Read after FillSlotItem, so the state is the one the window holds once the line is filled.
    state = window->GetSlotItem(line);
}

NuvraEngine::GameObject* SlotItemView::GetGameObject() { return get_gameObject(); }

void SlotItemView::OnClick()
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window != nullptr && index >= 0)
        window->OnSlotItemClick(index);
}

void SlotItemView::RegisterClass(Runtime::ClassBuilder<SlotItemView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("index", &SlotItemView::index);
}
