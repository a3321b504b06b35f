/*
 * Fills the rows of the progress window's two lists and passes their clicks back to that window.
 * Fill takes a line number, has the window supply the line's data, then binds the row's button and
 * updates the row's named children. The button is bound only during Fill, so a row that was never
 * filled doesn't react to clicks. The window is looked up anew on each fill and click, and without
 * one both do nothing.
 */
#include "game/features/slotboard/views/EntryListItems.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIUtil.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Named inside: the library's sources are compiled together.
namespace entry_rows
{
// The row's button calls the line's OnClick, once.
template <class View>
void BindRowClick(View* view)
{
    // Fill runs again when a view is given another line, and a second listener would make one
    // click call OnClick twice. One binding is enough because OnClick reads the index at click
    // time: after Fill(3) and then Fill(7) on a slot row, a click reports 7.
    if (view->clickBound)
        return;
    if (NuvraEngine::UI::Button* button = view->get_gameObject()->template GetComponent<NuvraEngine::UI::Button>();
        NuvraEngine::Object::op_Implicit(button))
    {
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&View::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), view)));
        // Set only once a button was found, so a row without one is tried again at its next Fill.
        view->clickBound = true;
    }
}

void ShowRowChild(NuvraEngine::GameObject* row, const char* name, bool shown)
{
    NuvraEngine::GameObject* child = UIUtil::FindChildByName(row, System::String::NewUtf8(name));
    // A row without a child of this name is skipped, and SetActive is called only when the state
    // really changes.
    if (NuvraEngine::Object::op_Implicit(child) && child->get_activeSelf() != shown)
        child->SetActive(shown);
}
} // namespace entry_rows
} // namespace

void ProgressItemView::Fill(int32_t line)
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    if (window == nullptr)
        return;
    window->FillProgressItem(line, this);
    // The prefab's row: its button selects the line's entry, its "Time" text shows the countdown.
    entry_rows::BindRowClick(this);
    // Passes the view's own stored values back in, so this only redraws them on the row.
    ShowTime(timeText, timeLow);
}

void ProgressItemView::ShowTime(System::String* text, bool low)
{
    // Stored before the widget lookup, so a row whose "Time" text isn't found keeps the values for
    // the next Fill. A null text leaves the widget's text and colour as they are.
    timeText = text;
    timeLow = low;
    NuvraEngine::GameObject* time = UIUtil::FindChildByName(get_gameObject(), System::String::NewUtf8("Time"));
    if (NuvraEngine::UI::Text* widget = NuvraEngine::Object::op_Implicit(time) ? time->GetComponent<NuvraEngine::UI::Text>() : nullptr;
        NuvraEngine::Object::op_Implicit(widget) && timeText != nullptr)
    {
        widget->set_text(timeText);
        widget->set_color(EntryProgressWindow::CountdownColor(timeLow));
    }
}

NuvraEngine::GameObject* ProgressItemView::GetGameObject() { return get_gameObject(); }

void ProgressItemView::OnClick()
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    // A negative index stands for no line, so the click is dropped.
    if (window != nullptr && index >= 0)
        window->SelectProgressEntry(index, entry);
}

void ProgressItemView::RegisterClass(Runtime::ClassBuilder<ProgressItemView>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("index", &ProgressItemView::index);
    builder.Field("entry", &ProgressItemView::entry);
    builder.Field("timeText", &ProgressItemView::timeText);
    builder.Method<&ProgressItemView::OnClick>("OnClick");
}

void SlotItemView::Fill(int32_t line)
{
    EntryProgressWindow* window = EntryProgressWindow::Find();
    // The slot list is filled only in the window's mode 2. Leaving here keeps the previous index
    // and state.
    if (window == nullptr || window->GetMode() != 2 || line < 0 || line >= EntryProgressWindow::kSlotLines)
        return;
    // Must run before GetSlotItem, which reads the same line's state back from the window.
    window->FillSlotItem(line);
    index = line;
    state = window->GetSlotItem(line);
    entry_rows::BindRowClick(this);
    NuvraEngine::GameObject* row = get_gameObject();
    entry_rows::ShowRowChild(row, "Icon", state.iconShown);
    entry_rows::ShowRowChild(row, "Lock", state.lockMark);
    entry_rows::ShowRowChild(row, "Empty", state.emptyMark);
    entry_rows::ShowRowChild(row, "Selected", state.selected);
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
