/*
 * Edits a flat list of lines in which a group owns the unbroken run of entry lines after it; no
 * line stores its group, so order alone decides membership. ToggleGroup finds the group, flips its
 * state and, on closing, cuts that run. On opening it only marks the group and answers its row,
 * leaving the entries for the caller to insert.
 */
#include "game/features/boards/BoardMenuItem.h"

#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

void BoardMenuItem::RegisterClass(Runtime::ClassBuilder<BoardMenuItem>& builder)
{
    builder.Field("Kind", &BoardMenuItem::Kind, Runtime::kFieldPublic);
    builder.Field("Id", &BoardMenuItem::Id, Runtime::kFieldPublic);
    builder.Field("State", &BoardMenuItem::State, Runtime::kFieldPublic);
    builder.Field("Label", &BoardMenuItem::Label, Runtime::kFieldPublic);
    builder.Field("Click", &BoardMenuItem::Click, Runtime::kFieldPublic);
}

BoardMenuItem BoardMenu::GetItem(const BoardMenuItems* items, int32_t row)
{
    if (items == nullptr || row < 0 || row >= items->GetCount())
        return BoardMenuItem{};
    return items->Get(row);
}

int32_t BoardMenu::Find(const BoardMenuItems* items, uint8_t kind, uint16_t id)
{
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        const BoardMenuItem line = items->Get(i);
        // A group and an entry may share an id, so the kind tells them apart; with kind 0 the
        // earlier line wins.
        if ((kind == 0 || line.Kind == kind) && line.Id == id)
            return i;
    }
    return -1;
}

int32_t BoardMenu::RemoveEntriesAfter(BoardMenuItems* items, int32_t row)
{
    int32_t removed = 0;
    // Looks at row + 1 each time, since a removal shifts the next line into that place. With a
    // group at row 0, entries at 1 to 3 and a group at 4, three lines go.
    while (row + 1 < items->GetCount() && items->Get(row + 1).Kind == BoardMenuItem::kEntryLine)
    {
        items->RemoveAt(row + 1);
        ++removed;
    }
    return removed;
}

int32_t BoardMenu::ToggleGroup(BoardMenuItems* items, BoardListView* list, System::Object* lineView, uint16_t groupId,
                               uint8_t open)
{
    if (list != nullptr && list->IsBusy())
        return -1;
    const int32_t row = Find(items, BoardMenuItem::kGroupLine, groupId);
    if (row < 0)
        return -1;
    BoardMenuItem group = items->Get(row);
    // open is the state before the click: 1 stores 0 and closes, 0 stores 1 and opens. The line is
    // a copy, so it must be set back.
    group.State = open != 0 ? 0 : 1;
    items->Set(row, group);
    if (open == 0)
        return row;
    // The lines leave the data first, because their number is what the view has to be told.
    const int32_t removed = RemoveEntriesAfter(items, row);
    if (list != nullptr)
        list->RemoveAfter(lineView, removed);
    return -1;
}

void BoardMenu::Click(const BoardMenuItem& line, System::Object* view)
{
    if (line.Click != nullptr)
        line.Click->Invoke(view, line.Id, line.State);
}

void RegisterBoardMenuClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<BoardMenuItem>(game, "", "BoardMenuItem");
    Runtime::RegisterClass<BoardItemCallback, System::MulticastDelegate>(game, "", "BoardItemCallback");
}
