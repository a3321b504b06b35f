/*
 * Turns menu clicks and server replies into the leaderboard window's state, and fires a change
 * after each step the window must redraw. Open collects board rows in allRows and BuildMenu
 * derives the group lines; the lines' callbacks lead back to ToggleGroup and SelectBoard.
 * SelectBoard sets currentRow and sends both requests, whose replies come in through
 * ReadEntriesReply and OnOwnEntry. currentRow and askedFirstPlace tie a reply to its request, so
 * both must be set before the reply is read. The auto-select routine goes through the same clicks
 * a player would make.
 */
#include "game/features/boards/LeaderboardMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <string>

void LeaderboardEntry::RegisterClass(Runtime::ClassBuilder<LeaderboardEntry>& builder)
{
    builder.Field("Id", &LeaderboardEntry::Id, Runtime::kFieldPublic);
    builder.Field("Position", &LeaderboardEntry::Position, Runtime::kFieldPublic);
    builder.Field("Level", &LeaderboardEntry::Level, Runtime::kFieldPublic);
    builder.Field("Portrait", &LeaderboardEntry::Portrait, Runtime::kFieldPublic);
    builder.Field("Flag", &LeaderboardEntry::Flag, Runtime::kFieldPublic);
    builder.Field("Score", &LeaderboardEntry::Score, Runtime::kFieldPublic);
    builder.Field("Power", &LeaderboardEntry::Power, Runtime::kFieldPublic);
    builder.Field("Extra", &LeaderboardEntry::Extra, Runtime::kFieldPublic);
    builder.Field("Name", &LeaderboardEntry::Name, Runtime::kFieldPublic);
}

namespace
{
System::String* Decimal(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// Group and board lines share one callback type, so the menu can click a line without knowing
// which handler is behind it.
BoardItemCallback* LeaderboardClick(LeaderboardMgr* mgr, bool group)
{
    Runtime::Class* type = Runtime::ClassOf<BoardItemCallback>();
    return static_cast<BoardItemCallback*>(group ? System::Delegate::Of<&LeaderboardMgr::ToggleGroup>(type, mgr)
                                                 : System::Delegate::Of<&LeaderboardMgr::SelectBoard>(type, mgr));
}
} // namespace

// The three lists are created once and afterwards only cleared or edited, never replaced, which is
// why the methods use them without null tests. options is different: it stays null until
// SetOptions.
LeaderboardMgr::LeaderboardMgr()
    : allRows(Runtime::New<System::Collections::Generic::List<BoardRow>>()),
      menuItems(Runtime::New<BoardMenuItems>()),
      entries(Runtime::New<System::Collections::Generic::List<LeaderboardEntry>>())
{
}

System::String* LeaderboardMgr::FormatCountText(int32_t n)
{
    return n > 0 ? Decimal(n) : TextUtil::GetText(kNoCountText);
}

void LeaderboardMgr::RequestOwnEntry(uint8_t kind, uint16_t board)
{
    // Cleared before sending, so IsOwnEntryReceived does not report the previous board's reply as
    // this one's.
    ownEntryReceived = false;
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteUInt16(board);
    NetClient::Send(15, 101, true);
}

void LeaderboardMgr::RequestEntries(uint8_t kind, uint16_t board, uint16_t page)
{
    // The write order is the body's layout: kind, board number, first place. The writes must all
    // come before Send.
    PacketCodec::WriteByte(kind);
    PacketCodec::WriteUInt16(board);
    PacketCodec::WriteUInt16(page);
    // ReadEntriesReply takes its expected first place from here, not from the reply, so a later
    // request changes what the next reply is measured against.
    get_Instance()->askedFirstPlace = page;
    NetClient::Send(15, 102, true);
}

void LeaderboardMgr::Open(System::ArrayOf<int32_t>* args)
{
    // Reopening keeps the menu, the selection and the loaded entries, and asks from place 1 again.
    if (opened)
    {
        RequestEntries(currentRow.RequestKind, currentRow.BoardNumber, 1);
        return;
    }
    // Tested before opened is set, so a failed call leaves the manager closed and a later Open
    // still builds the menu.
    if (args == nullptr || args->GetLength() == 0)
        Runtime::ThrowIndexOutOfRange();
    opened = true;
    const BoardTable* table = BoardTable::get_Instance();
    allRows->Clear();
    const int32_t mode = args->At(0);
    if (mode == 1)
    {
        // Arguments {1, 5, 9} add board 5, then board 9. An id given twice is added twice.
        for (int32_t i = 1; i < args->GetLength(); ++i)
            allRows->Add(table->Get(static_cast<uint16_t>(args->At(i))));
    }
    else if (mode == 2)
    {
        // The arguments drive the outer loop, so {2, 7, 3} lists group 7's boards before group
        // 3's, whatever their order in the table.
        for (int32_t i = 1; i < args->GetLength(); ++i)
        {
            for (int32_t r = 0; r < table->GetCount(); ++r)
            {
                if (table->GetAt(r).GroupId == args->At(i))
                    allRows->Add(table->GetAt(r));
            }
        }
    }
    else
    {
        for (int32_t r = 0; r < table->GetCount(); ++r)
        {
            // The flag matters for mode 0 only; for other modes the first half of the test is
            // already true and each row is added.
            if (mode != 0 || table->GetAt(r).HasFlag(BoardRow::kFlagOpenMode0))
                allRows->Add(table->GetAt(r));
        }
    }
    BuildMenu();
}

void LeaderboardMgr::OpenBoardWindow(int32_t value, System::ArrayOf<int32_t>* extra)
{
    const int32_t more = extra != nullptr ? extra->GetLength() : 0;
    // Builds the layout Open expects, the mode first: value 1 with extra {5, 9} becomes {1, 5, 9}.
    // A null extra gives just {value}.
    auto* args = System::ArrayOf<int32_t>::New(1 + more);
    args->At(0) = value;
    for (int32_t i = 0; i < more; ++i)
        args->At(1 + i) = extra->At(i);
    UIMgr::get_Instance()->OpenWindow(kWindowId, args);
}

void LeaderboardMgr::RebuildMenuFromAllRows()
{
    // Works without Open's arguments and leaves opened, currentRow and the entries as they are.
    allRows->Clear();
    const BoardTable* table = BoardTable::get_Instance();
    for (int32_t r = 0; r < table->GetCount(); ++r)
        allRows->Add(table->GetAt(r));
    BuildMenu();
}

void LeaderboardMgr::BuildMenu()
{
    // The groups' own names (named texts) come with the data manager's named texts: until then
    // every group line shows the fixed format with its id.
    menuItems->Clear();
    for (int32_t i = 0; i < allRows->GetCount(); ++i)
    {
        const uint16_t group = allRows->Get(i).GroupId;
        if (BoardMenu::Find(menuItems, BoardMenuItem::kGroupLine, group) >= 0)
            continue;
        System::String* label = System::StringFormatter::Format(System::String::NewUtf8(kGroupLabelFormat), {Decimal(group)});
        menuItems->Add(BoardMenuItem{BoardMenuItem::kGroupLine, group, 0, label, LeaderboardClick(this, true)});
    }
    changes.Fire(LeaderboardChange{LeaderboardChange::Kind::MenuBuilt, GetMenuItemCount()});
}

void LeaderboardMgr::ToggleGroup(System::Object* lineView, uint16_t groupId, uint8_t open)
{
    // A negative result from BoardMenu::ToggleGroup covers both a group just closed and nothing
    // done; comparing the line count with this one tells them apart, so a change is fired only
    // when lines went away.
    const int32_t before = menuItems->GetCount();
    const int32_t row = BoardMenu::ToggleGroup(menuItems, nullptr, lineView, groupId, open);
    if (row < 0)
    {
        // A closed group's board lines are gone: the menu list loses as many lines.
        if (menuItems->GetCount() != before)
            changes.Fire(LeaderboardChange{LeaderboardChange::Kind::MenuLines, GetMenuItemCount()});
        return;
    }
    // Each board is inserted directly below the group line, pushing earlier ones down, so the walk
    // runs backwards: for boards A, B, C it inserts C, B, A and the menu reads A, B, C.
    for (int32_t i = allRows->GetCount() - 1; i >= 0; --i)
    {
        const BoardRow board = allRows->Get(i);
        if (board.GroupId != groupId)
            continue;
        // The current board's line comes back selected after its group was closed and reopened,
        // and SelectBoard then ignores a click on it.
        const uint8_t state = board.BoardId == currentRow.BoardId ? 1 : 0;
        menuItems->Insert(row + 1, BoardMenuItem{BoardMenuItem::kEntryLine, board.BoardId, state,
                                                 TextUtil::GetText(board.NameTextId), LeaderboardClick(this, false)});
    }
    changes.Fire(LeaderboardChange{LeaderboardChange::Kind::MenuLines, GetMenuItemCount()});
}

void LeaderboardMgr::SelectBoard(System::Object*, uint16_t boardId, uint8_t selected)
{
    if (selected != 0)
        return;
    // Get hands out a copy, so the new state has to be written back with Set. Group lines are
    // skipped because their State holds open or closed, and their ids are group ids that may equal
    // a board id.
    for (int32_t i = 0; i < menuItems->GetCount(); ++i)
    {
        BoardMenuItem line = menuItems->Get(i);
        if (line.Kind != BoardMenuItem::kEntryLine)
            continue;
        line.State = line.Id == boardId ? 1 : 0;
        menuItems->Set(i, line);
    }
    // Must run before the own entry is requested, because it replaces currentRow, from which the
    // request kind and board number are taken.
    LoadBoard(boardId);
    RequestOwnEntry(currentRow.RequestKind, currentRow.BoardNumber);
    // The marker and the description text are only for listeners, so their lookup is skipped when
    // nobody listens. The requests above have been sent by then.
    if (changes.GetListenerCount() == 0)
        return;
    LeaderboardChange chosen{LeaderboardChange::Kind::BoardSelected};
    chosen.marker = currentRow.HasFlag(BoardRow::kFlagMarker);
    chosen.description = currentRow.DescriptionTextId != 0 ? TextUtil::GetText(currentRow.DescriptionTextId) : nullptr;
    changes.Fire(chosen);
}

void LeaderboardMgr::LoadBoard(uint16_t boardId)
{
    // Loading the same board again keeps its entries on screen; the new reply then overwrites them
    // place by place in UpsertEntry.
    if (currentRow.BoardId != boardId)
    {
        currentRow = BoardTable::get_Instance()->Get(boardId);
        entries->Clear();
        RefreshWindow();
    }
    RequestEntries(currentRow.RequestKind, currentRow.BoardNumber, 1);
}

void LeaderboardMgr::OnOwnEntry(uint16_t position, uint32_t score)
{
    ownEntry.Position = static_cast<int16_t>(position);
    ownEntry.Score = score;
    if (currentRow.HasFlag(BoardRow::kFlagGuildEntry))
    {
        // The guild's record carries no portrait: a guild board's own line shows none.
        const GuildInfo& guild = GuildMgr::get_Instance()->GetGuildInfo();
        ownEntry.Name = guild.name;
        ownEntry.Level = guild.byte1;
        ownEntry.Portrait = 0;
    }
    else
    {
        const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        ownEntry.Power = static_cast<uint32_t>(player->GetFormationPower());
        ownEntry.Name = player->GetName();
        ownEntry.Level = static_cast<int16_t>(player->GetLevel());
        ownEntry.Id = static_cast<uint32_t>(player->GetPlayerId());
        // Before the character table is loaded there is no record to read the portrait from.
        const DataMgr* data = DataMgr::get_Instance();
        ownEntry.Portrait = data->GetCharacterTable() != nullptr
                                ? static_cast<int16_t>(data->GetCharacter(player->GetUnitRow(0).dataId).id)
                                : int16_t{0};
        ownEntry.Flag = 0;
    }
    // Set before the two notices, so a listener that asks IsOwnEntryReceived gets true and finds
    // the finished entry.
    ownEntryReceived = true;
    FireBoardEvent(ownEntry, BoardEvent::kOwnEntry);
    changes.Fire(LeaderboardChange{LeaderboardChange::Kind::OwnEntry});
}

void LeaderboardMgr::UpsertEntry(const LeaderboardEntry& entry)
{
    // The hub hears of the entry before the list holds it: a handler that reads the entries here
    // still sees the old ones.
    FireBoardEvent(entry, BoardEvent::kListEntry);
    for (int32_t i = 0; i < entries->GetCount(); ++i)
    {
        // The place is the key, not the player's id: a new entry for place 4 replaces whoever held
        // place 4.
        if (entries->Get(i).Position == entry.Position)
        {
            entries->Set(i, entry);
            return;
        }
    }
    entries->Add(entry);
}

void LeaderboardMgr::SetTrailingEntry(const LeaderboardEntry& entry)
{
    FireBoardEvent(entry, BoardEvent::kTrailingEntry);
    trailingEntry = entry;
}

void LeaderboardMgr::FireBoardEvent(const LeaderboardEntry& entry, uint8_t mode)
{
    GameEventHub::get_Instance()->Fire(BoardEvent{entry, mode});
}

LeaderboardEntry LeaderboardMgr::ReadEntry(PacketReader& body)
{
    // Each read moves the reader on, so these lines must keep the wire order. With an empty name
    // they use 29 bytes, the value of kLeastBytes.
    LeaderboardEntry entry{};
    entry.Id = PacketCodec::ReadUInt32(body);
    entry.Position = PacketCodec::ReadInt16(body);
    entry.Level = PacketCodec::ReadInt16(body);
    entry.Portrait = PacketCodec::ReadInt16(body);
    entry.Flag = PacketCodec::ReadByte(body);
    entry.Score = PacketCodec::ReadUInt32(body);
    entry.Power = PacketCodec::ReadUInt32(body);
    entry.Extra = static_cast<uint64_t>(PacketCodec::ReadInt64(body));
    entry.Name = PacketCodec::ReadString(body);
    return entry;
}

bool LeaderboardMgr::ReadEntriesReply(PacketReader& body)
{
    // Read only to move past it; the value is not used.
    PacketCodec::ReadByte(body);
    const uint16_t board = PacketCodec::ReadUInt16(body);
    LeaderboardMgr* mgr = get_Instance();
    // A late reply for a board selected before is not merged into the shown board's list.
    if (mgr->currentRow.BoardId != 0 && board != mgr->currentRow.BoardNumber)
        return false;
    const int32_t count = PacketCodec::ReadByte(body);
    // An empty page ends here: the loaded entries stay and no change is fired.
    if (count == 0)
        return true;
    // An entry is at least its fixed fields and an empty name: what the body cannot hold is not
    // invented from missing bytes.
    auto* read = Runtime::New<System::Collections::Generic::List<LeaderboardEntry>>();
    // With 60 bytes left and a count of 3, two entries with empty names take 58; the last 2 bytes
    // cannot hold a third, so the loop stops with two read.
    while (read->GetCount() < count && body.Remaining() >= LeaderboardEntry::kLeastBytes)
        read->Add(ReadEntry(body));
    // A later page must carry the places asked for, one after the other: a reply that repeats
    // or skips places would leave the last loaded place where it was and be asked for again.
    const int32_t asked = mgr->askedFirstPlace;
    if (asked > 1)
    {
        // With 20 entries loaded the request must have been for place 21, and the reply must hold
        // 21, 22, 23 and so on. A request for 21 while 18 are loaded fails at once.
        bool follows = asked == mgr->GetEntryCount() + 1;
        for (int32_t i = 0; follows && i < read->GetCount(); ++i)
            follows = read->Get(i).Position == asked + i;
        if (!follows)
            return false;
    }
    for (int32_t i = 0; i < read->GetCount(); ++i)
        mgr->UpsertEntry(read->Get(i));
    // A cut body still shows the entries it held.
    bool whole = read->GetCount() == count;
    // After a cut list the remaining bytes belong to a broken entry, so the trailing entry is
    // looked for only when all announced ones were read.
    if (whole)
    {
        PacketCodec::ReadByte(body);
        whole = body.Remaining() >= LeaderboardEntry::kLeastBytes;
        if (whole)
            mgr->SetTrailingEntry(ReadEntry(body));
    }
    // One refresh after all the entries are merged, not one per entry; a later page keeps the
    // scroll position.
    if (read->GetCount() > 0)
        mgr->RefreshWindow(asked > 1);
    return whole;
}

// Clicks the active pooled line of the menu list that shows the line; false when none does.
bool LeaderboardAutoSelectRoutine::ClickMenuLine(int32_t line)
{
    LeaderboardMgr* mgr = LeaderboardMgr::get_Instance();
    if (line < 0 || !NuvraEngine::Object::op_Implicit(menuList))
        return false;
    // The list draws many lines with few pooled views, so a line's number is not its view's
    // number: the view showing the line has to be searched for. A line scrolled out of sight has
    // none, and the click fails.
    for (int32_t p = 0; p < menuList->GetPoolSize(); ++p)
    {
        NuvraEngine::GameObject* view = menuList->GetRow(p);
        // An inactive view is passed over even if it still reports the wanted line.
        if (view == nullptr || !view->get_activeSelf() || menuList->LineOfRow(p) != line)
            continue;
        BoardMenu::Click(mgr->GetMenuItem(line), view);
        return true;
    }
    return false;
}

// Runs as a small state machine: step 0 waits, step 1 opens the first group, step 2 selects a
// board, and -1 falls to the default case and ends. Each call does one step and returns true while
// another is to follow.
bool LeaderboardAutoSelectRoutine::MoveNext()
{
    LeaderboardMgr* mgr = LeaderboardMgr::get_Instance();
    switch (step)
    {
    case 0:
        if (mgr->GetMenuItemCount() == 0)
            return false;
        step = 1;
        // The yielded wait gives the window time to put its menu lines into pooled views, which
        // ClickMenuLine needs.
        current = Runtime::New<NuvraEngine::WaitForSeconds>(0.1f);
        return true;
    case 1:
        // The list's lines do not animate: the opened group's lines are in place at once.
        step = ClickMenuLine(0) ? 2 : -1;
        // Yields nothing to wait for, but still leaves the board's click to the next resume
        // instead of making it in the same call as the group's.
        current = nullptr;
        return step == 2;
    case 2:
        // Set before the click, so the routine counts as finished whatever the click sets off.
        step = -1;
        for (int32_t i = 0; i < mgr->GetMenuItemCount(); ++i)
            if (mgr->GetMenuItem(i).Kind == BoardMenuItem::kEntryLine)
            {
                ClickMenuLine(i);
                break;
            }
        return false;
    default: return false;
    }
}

void LeaderboardAutoSelectRoutine::RegisterClass(Runtime::ClassBuilder<LeaderboardAutoSelectRoutine>& builder)
{
    builder.Field("menuList", &LeaderboardAutoSelectRoutine::menuList);
    builder.Field("current", &LeaderboardAutoSelectRoutine::current);
    builder.Field("step", &LeaderboardAutoSelectRoutine::step);
}

System::Collections::IEnumerator* LeaderboardMgr::NewAutoSelectRoutine(LoopScrollList* menuList)
{
    return Runtime::New<LeaderboardAutoSelectRoutine>(menuList);
}

void LeaderboardMgr::RefreshWindow(bool keepPosition)
{
    LeaderboardChange shown{LeaderboardChange::Kind::Entries, GetEntryCount()};
    shown.keepPosition = keepPosition;
    changes.Fire(shown);
}

void LeaderboardMgr::Reset()
{
    // With opened cleared the next Open reads its arguments again and refills allRows. No change
    // is fired here, so a window still showing is not told.
    opened = false;
    currentRow = BoardRow{};
    menuItems->Clear();
    entries->Clear();
    // Back to 1, so that the next reply is not held to the place rule for later pages.
    askedFirstPlace = 1;
}

int32_t LeaderboardMgr::GetMenuItemCount() const
{
    return menuItems->GetCount();
}

BoardMenuItem LeaderboardMgr::GetMenuItem(int32_t index) const
{
    return BoardMenu::GetItem(menuItems, index);
}

int32_t LeaderboardMgr::GetEntryCount() const
{
    return entries->GetCount();
}

LeaderboardEntry LeaderboardMgr::GetEntry(int32_t index) const
{
    // Callers may ask with an index from before the list shrank; they get a zeroed entry with a
    // null Name.
    if (index < 0 || index >= entries->GetCount())
        return LeaderboardEntry{};
    return entries->Get(index);
}

int32_t LeaderboardMgr::GetRowCount() const
{
    return allRows->GetCount();
}

BoardRow LeaderboardMgr::GetRow(int32_t index) const
{
    if (index < 0 || index >= allRows->GetCount())
        return BoardRow{};
    return allRows->Get(index);
}

MenuOption LeaderboardMgr::GetOption(int32_t index) const
{
    // The null test has to come first, since options has no list until a feature sets one.
    return options != nullptr && index >= 0 && index < options->GetCount() ? options->Get(index) : MenuOption{};
}

void LeaderboardMgr::RegisterClass(Runtime::ClassBuilder<LeaderboardMgr>& builder)
{
    builder.Field("allRows", &LeaderboardMgr::allRows);
    builder.Field("menuItems", &LeaderboardMgr::menuItems);
    builder.Field("entries", &LeaderboardMgr::entries);
    builder.Field("currentRow", &LeaderboardMgr::currentRow);
    builder.Field("opened", &LeaderboardMgr::opened);
    builder.Field("ownEntry", &LeaderboardMgr::ownEntry);
    builder.Field("trailingEntry", &LeaderboardMgr::trailingEntry);
    builder.Field("ownEntryReceived", &LeaderboardMgr::ownEntryReceived);
    builder.Field("askedFirstPlace", &LeaderboardMgr::askedFirstPlace);
    builder.Field("options", &LeaderboardMgr::options);
}

void RegisterLeaderboardClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterBoardMenuClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as value types because the lists hold them by value; the manager and the table
    // are registered as classes.
    Runtime::RegisterValueType<BoardRow>(game, "", "BoardRow");
    Runtime::RegisterValueType<LeaderboardEntry>(game, "", "LeaderboardEntry");
    Runtime::RegisterClass<BoardTable, System::Object>(game, "", "BoardTable");
    Runtime::RegisterClass<LeaderboardMgr, System::Object>(game, "", "LeaderboardMgr");
    RegisterLoopScrollListClasses();
    Runtime::RegisterClass<LeaderboardAutoSelectRoutine, System::Object>(game, "", "LeaderboardAutoSelectRoutine");
}
