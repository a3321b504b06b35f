/*
 * Fills one pooled menu row from the item its subclass answers for a line number, and turns a tap
 * on it into a BoardMenu click. Fill gathers the parts on its first run, then remembers the line,
 * which is what OnClick later looks up. The click hands over the row itself as the line's view,
 * and BoardMenuList takes such a view back to find where lines are inserted or removed.
 */
#include "game/features/boards/views/BoardMenuRow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Asks the engine's own conversion instead of comparing with null; the cast is there because that
// conversion takes a non-const pointer.
bool LiveRowPart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}
} // namespace

void BoardMenuRow::Gather()
{
    if (gathered)
        return;
    // Set before the search, so the parts are looked for once even if some are missing. Without it
    // each refill of the pooled row would add another listener, and a single tap would run OnClick
    // several times.
    gathered = true;
    // A label and a button the line's prefab gave it stay; else its child "Label" and its own button.
    NuvraEngine::Transform* child = LiveRowPart(label) ? nullptr : get_transform()->Find(System::String::NewUtf8(kLabelName));
    if (LiveRowPart(child))
        label = child->GetComponent<NuvraEngine::UI::Text>();
    NuvraEngine::Transform* markChild = LiveRowPart(mark) ? nullptr : get_transform()->Find(System::String::NewUtf8(kMarkName));
    if (LiveRowPart(markChild))
        mark = markChild->get_gameObject();
    if (!LiveRowPart(button))
        button = GetComponent<NuvraEngine::UI::Button>();
    if (LiveRowPart(button))
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&BoardMenuRow::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

void BoardMenuRow::Fill(int32_t value)
{
    Gather();
    line = value;
    // Fetched anew on every fill, since the same row shows different lines as the list recycles
    // it.
    const BoardMenuItem item = GetMenuItem(value);
    if (LiveRowPart(label))
        label->set_text(item.Label != nullptr ? item.Label : System::String::GetEmpty());
    // State 1 alone is not enough: a group line with state 1 keeps its mark hidden, and so does
    // the zeroed item of kind 0.
    if (LiveRowPart(mark))
        mark->SetActive(item.Kind != BoardMenuItem::kGroupLine && item.Kind != 0 && item.State == 1);
}

void BoardMenuRow::OnClick()
{
    // The line is -1 until the first fill. The item is asked for again here, so the click acts on
    // the line's state at the time of the tap, not on the one last drawn.
    if (line >= 0)
        BoardMenu::Click(GetMenuItem(line), this);
}

BoardMenuItem BoardMenuRow::GetMenuItem(int32_t) const
{
    return BoardMenuItem{};
}

void BoardMenuRow::RegisterClass(Runtime::ClassBuilder<BoardMenuRow>& builder)
{
    builder.Implements<IListItem>();
    // Kept by a copy of the line: a line template's prefab may give them.
    builder.Field("label", &BoardMenuRow::label, Runtime::kFieldPublic);
    builder.Field("button", &BoardMenuRow::button, Runtime::kFieldPublic);
    builder.Field("mark", &BoardMenuRow::mark, Runtime::kFieldPublic);
    builder.Field("line", &BoardMenuRow::line);
    builder.Field("gathered", &BoardMenuRow::gathered);
    builder.Method<&BoardMenuRow::OnClick>("OnClick");
}

bool BoardMenuList::IsBusy(LoopScrollList* list)
{
    return LiveRowPart(list) && list->IsAnimating();
}

void BoardMenuList::SetLineCount(LoopScrollList* list, int32_t count)
{
    if (LiveRowPart(list))
        list->SetLineCount(count);
}

void BoardMenuList::ScrollToLine(LoopScrollList* list, int32_t line)
{
    if (LiveRowPart(list))
        list->ScrollToLine(line);
}

void BoardMenuList::InsertAfter(LoopScrollList* list, System::Object* lineView, int32_t count)
{
    // The view arrives as a plain object; a null or a view of another class casts to null, and the
    // list is left alone.
    auto* row = dynamic_cast<BoardMenuRow*>(lineView);
    if (LiveRowPart(list) && LiveRowPart(row))
        list->InsertItems(row->get_gameObject(), count, nullptr);
}

void BoardMenuList::RemoveAfter(LoopScrollList* list, System::Object* lineView, int32_t count)
{
    auto* row = dynamic_cast<BoardMenuRow*>(lineView);
    if (LiveRowPart(list) && LiveRowPart(row))
        list->RemoveItems(row->get_gameObject(), count, nullptr);
}

void BoardMenuList::RefreshItems(LoopScrollList* list)
{
    if (LiveRowPart(list))
        list->RefreshItems();
}

void RegisterBoardMenuRowClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BoardMenuRow, NuvraEngine::MonoBehaviour>(game, "", "BoardMenuRow");
}
