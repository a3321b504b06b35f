/*
 * Keeps the choices in two parallel containers, the ids in display order and a lookup from id to
 * entry, and paints text lines from them. SetEntries fills both; FillTextLine goes from line
 * number to id to entry, then sets text, tint and click. The click object bound there carries its
 * id back to SelectEntry, which records it and asks the window to refresh both lists.
 */
#include "game/features/activities/SelectionListMgr.h"

#include "game/features/activities/Window88Mgr.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

using EntryIds = System::Collections::Generic::List<uint8_t>;
using EntryMap = System::Collections::Generic::Dictionary<uint8_t, SelectionEntry*>;

SelectionEntry* SelectionEntry::New(uint8_t id, System::String* name, int32_t kind)
{
    auto* entry = Runtime::New<SelectionEntry>();
    entry->id = id;
    entry->name = name;
    entry->kind = kind;
    return entry;
}

SelectionListMgr::SelectionListMgr()
{
    ids = Runtime::New<EntryIds>();
    entries = Runtime::New<EntryMap>();
}

// Both containers are rebuilt together, so every id in ids has its entry in entries. Null items
// and repeated ids are skipped: ids 5, null, 5, 2 give the order 5, 2. A null list leaves both
// empty. selectedId is not touched, so it may name an id the new list lacks.
void SelectionListMgr::SetEntries(System::ArrayOf<SelectionEntry*>* list)
{
    ids = Runtime::New<EntryIds>();
    entries = Runtime::New<EntryMap>();
    for (int32_t i = 0; list != nullptr && i < list->GetLength(); ++i)
    {
        SelectionEntry* entry = list->At(i);
        if (entry == nullptr || entries->ContainsKey(entry->id))
            continue;
        ids->Add(entry->id);
        entries->Set(entry->id, entry);
    }
}

int32_t SelectionListMgr::GetCount() const
{
    return ids->GetCount();
}

// An entry may itself have id 0, so a caller that must tell it from an index outside the list
// checks against GetCount first, as FillTextLine does.
uint8_t SelectionListMgr::GetIdAt(int32_t index) const
{
    return index >= 0 && index < ids->GetCount() ? ids->Get(index) : 0;
}

SelectionEntry* SelectionListMgr::FindEntry(uint8_t id) const
{
    SelectionEntry* entry = nullptr;
    return entries->TryGetValue(id, entry) ? entry : nullptr;
}

void SelectionListMgr::SelectEntry(uint8_t id)
{
    const Window88View& view = Window88Mgr::GetView();
    if (view.isVisible == nullptr || !view.isVisible())
        return;
    // Choosing the selected id again sends nothing, but the refresh below still runs. selectedId
    // is set before that refresh so that the lines redraw with the new choice.
    if (id != selectedId)
    {
        selectedId = id;
        NetClient::SetStateFlag(1);
        NetClient::Send(kRequestGroup, kRequestSubtype, false);
    }
    if (view.refreshList != nullptr)
    {
        view.refreshList(0);
        view.refreshList(1);
    }
}

void SelectionListMgr::FillTextLine(int32_t line, const SelectableTextLineRecord& record)
{
    if (line < 0 || line >= GetCount())
        return;
    SelectionEntry* entry = FindEntry(GetIdAt(line));
    if (entry == nullptr)
        return;
    if (NuvraEngine::Object::op_Implicit(record.text))
        record.text->set_text(entry->name);
    if (!NuvraEngine::Object::op_Implicit(record.button))
        return;
    NuvraEngine::UI::Image* image = record.button->get_image();
    // Kind 1 is tested before the selection, so its tint stays 3 even when selected. With
    // selectedId 7, a kind 0 entry gets 0 if its id is 7 and 45 if it is 9.
    if (NuvraEngine::Object::op_Implicit(image) && (entry->kind == 0 || entry->kind == 1))
        image->set_color(ColorTable::Entry(entry->kind == 1 ? kOtherKindColour : entry->id == selectedId ? kSelectedColour : kPlainColour));
    SelectionLineClick::Bind(record.button, entry->id);
}

void SelectionLineClick::Click()
{
    SelectionListMgr::get_Instance()->SelectEntry(id);
}

void SelectionLineClick::Bind(NuvraEngine::UI::Button* button, uint8_t id)
{
    auto* click = Runtime::New<SelectionLineClick>();
    click->id = id;
    // Without this removal, a button bound a second time would also select the id of its earlier
    // binding on one press.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&SelectionLineClick::Click>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void SelectableTextLineRecord::RegisterClass(Runtime::ClassBuilder<SelectableTextLineRecord>& builder)
{
    builder.Field("button", &SelectableTextLineRecord::button, Runtime::kFieldPublic);
    builder.Field("text", &SelectableTextLineRecord::text, Runtime::kFieldPublic);
}

void SelectionLineClick::RegisterClass(Runtime::ClassBuilder<SelectionLineClick>& builder)
{
    builder.Field("id", &SelectionLineClick::id);
}

void SelectionEntry::RegisterClass(Runtime::ClassBuilder<SelectionEntry>& builder)
{
    builder.Field("id", &SelectionEntry::id, Runtime::kFieldPublic);
    builder.Field("name", &SelectionEntry::name, Runtime::kFieldPublic);
    builder.Field("kind", &SelectionEntry::kind, Runtime::kFieldPublic);
}

void SelectionListMgr::RegisterClass(Runtime::ClassBuilder<SelectionListMgr>& builder)
{
    builder.Field("ids", &SelectionListMgr::ids);
    builder.Field("entries", &SelectionListMgr::entries);
    builder.Field("selectedId", &SelectionListMgr::selectedId);
}
