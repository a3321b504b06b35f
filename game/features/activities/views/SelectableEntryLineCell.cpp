/*
 * Draws one line of the selection list each time the list asks for it, and registers the classes
 * the selection lists use. Fill turns the line number into an id and the id into an entry through
 * SelectionListMgr, then writes the entry's state to the widgets. The cell keeps the widgets
 * between fills but no copy of the entry, so a new selection shows once the lines are filled
 * again.
 */
#include "game/features/activities/views/SelectableEntryLineCell.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/activities/views/SelectableTextLineCell.h"
#include "game/features/activities/SelectionListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;

namespace
{
// Gives null both when the child is missing and when it has no such component, so callers test a
// single result.
template <class T>
T* ChildPart(NuvraEngine::GameObject* line, const char* name)
{
    NuvraEngine::Transform* child = line->get_transform()->Find(System::String::NewUtf8(name));
    return Object::op_Implicit(child) ? child->GetComponent<T>() : nullptr;
}
} // namespace

// Looks up just the parts that are still unset: references set in the prefab are kept and later
// fills skip the search. A part that was not found stays null and is looked for again at the next
// fill.
void SelectableEntryLineCell::TakeParts()
{
    NuvraEngine::GameObject* line = get_gameObject();
    if (!Object::op_Implicit(nameText))
        nameText = ChildPart<NuvraEngine::UI::Text>(line, kNameChild);
    if (!Object::op_Implicit(selectedMarker))
    {
        NuvraEngine::Transform* child = line->get_transform()->Find(System::String::NewUtf8(kSelectedChild));
        selectedMarker = Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
    }
    if (!Object::op_Implicit(kindMarker))
        kindMarker = ChildPart<NuvraEngine::UI::Image>(line, kMarkedChild);
    if (!Object::op_Implicit(button))
        button = line->GetComponent<NuvraEngine::UI::Button>();
}

void SelectableEntryLineCell::Fill(int32_t line)
{
    SelectionListMgr* mgr = SelectionListMgr::get_Instance();
    if (line < 0 || line >= mgr->GetCount())
        return;
    SelectionEntry* entry = mgr->FindEntry(mgr->GetIdAt(line));
    if (entry == nullptr)
        return;
    TakeParts();
    if (Object::op_Implicit(nameText))
        nameText->set_text(entry->name);
    // Compared by id rather than by line, so the marker follows the entry when the order changes.
    if (Object::op_Implicit(selectedMarker))
        selectedMarker->SetActive(entry->id == mgr->GetSelectedId());
    if (Object::op_Implicit(kindMarker))
        kindMarker->get_gameObject()->SetActive(entry->kind == SelectionEntry::kMarkedKind);
    if (!Object::op_Implicit(button))
        return;
    // The click carries the entry's id, not the line number, and is bound at each fill because a
    // recycled line may now stand for another entry.
    SelectionLineClick::Bind(button, entry->id);
}

NuvraEngine::GameObject* SelectableEntryLineCell::GetGameObject()
{
    return get_gameObject();
}

void SelectableEntryLineCell::RegisterClass(Runtime::ClassBuilder<SelectableEntryLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("nameText", &SelectableEntryLineCell::nameText);
    builder.Field("selectedMarker", &SelectableEntryLineCell::selectedMarker);
    builder.Field("kindMarker", &SelectableEntryLineCell::kindMarker);
    builder.Field("button", &SelectableEntryLineCell::button);
}

// The static flag makes a repeated call harmless to the registry: the classes are registered at
// the first one.
void RegisterSelectionListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SelectionEntry, System::Object>(game, "", "SelectionEntry");
    Runtime::RegisterClass<SelectionListMgr, System::Object>(game, "", "SelectionListMgr");
    Runtime::RegisterClass<SelectionLineClick, System::Object>(game, "", "SelectionLineClick");
    Runtime::RegisterClass<SelectableEntryLineCell, NuvraEngine::MonoBehaviour>(game, "", "SelectableEntryLineCell");
    Runtime::RegisterValueType<SelectableTextLineRecord>(game, "", "SelectableTextLineRecord");
    Runtime::RegisterClass<SelectableTextLineCell, NuvraEngine::MonoBehaviour>(game, "", "SelectableTextLineCell");
}
