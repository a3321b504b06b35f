/*
 * Chooses the next item for window 10 from two lists. Tracked value events add level rows to
 * records, and QueueLevelNotice adds to notices; window events and OnTriggered lead to ShowNext,
 * which falls back to ShowNextNotice when records is empty. Both put the item into current before
 * they show the window, because the text, value and pair queries read current and pairIndex.
 */
#include "game/features/notices/NoticeQueueMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GuideStepRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::List;

namespace
{
bool IsVisible(int32_t windowId)
{
    // Without a UI manager a window counts as not visible.
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(windowId);
}

void ShowNoticeWindow()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(NoticeQueueMgr::kWindowId, System::ArrayOf<int32_t>::New(0));
}

// The level's row; a zeroed row for a level the table lacks (or before it is stored).
PlayerLevelRow LevelRowOf(uint16_t level)
{
    PlayerLevelRow row{};
    DataMgr::get_Instance()->TryGetPlayerLevelRow(level, row);
    return row;
}

int32_t PairCount(const PlayerLevelRow& row)
{
    // A zeroed row has no pairs array; counting it as 0 keeps the loop and the index checks below
    // from touching a null pointer.
    return row.pairs != nullptr ? row.pairs->GetLength() : 0;
}
} // namespace

NoticeQueueMgr::NoticeQueueMgr()
{
    // Starts as an empty notice rather than null, because the queries read current->Record without
    // a null check.
    current = Runtime::New<LevelNotice>();
    records = Runtime::New<List<PlayerLevelRow>>();
    notices = Runtime::New<List<LevelNotice*>>();
}

void NoticeQueueMgr::OnInit()
{
    Register();
}

void NoticeQueueMgr::OnRelease()
{
    Unregister();
}

void NoticeQueueMgr::Register()
{
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddListener<WindowEvent>(this);
    hub->AddListener<TrackedValueEvent>(this);
}

void NoticeQueueMgr::Unregister()
{
    if (!GameEventHub::HasInstance())
        return;
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->RemoveListener<WindowEvent>(this);
    hub->RemoveListener<TrackedValueEvent>(this);
}

void NoticeQueueMgr::OnGameEvent(WindowEvent event)
{
    OnWindowVisibility(event.windowId, static_cast<int32_t>(event.kind));
}

// The event's content is not used; the level is read from PlayerDataMgr instead.
void NoticeQueueMgr::OnGameEvent(TrackedValueEvent)
{
    OnValueChanged();
}

void NoticeQueueMgr::OnWindowVisibility(int32_t windowId, int32_t action)
{
    const bool hidden = action == static_cast<int32_t>(WindowEventKind::Hidden);
    const bool shown = action == static_cast<int32_t>(WindowEventKind::Shown);
    // Hiding window 10 is itself one of the triggers, so closing one item over the main window
    // brings up the next until both lists are empty.
    if ((hidden && (windowId == kWindowId || windowId == kRewardWindowId) && IsVisible(kMainWindowId)) ||
        (shown && (windowId == kFeatureWindowId || windowId == kMainWindowId)))
    {
        ShowNext();
        // Tested after ShowNext, which may just have opened window 10; the prompt then waits for a
        // later window event.
        if (s_MainScreenPrompt != nullptr && IsVisible(kMainWindowId) && !IsVisible(kWindowId))
            s_MainScreenPrompt();
    }
}

void NoticeQueueMgr::OnValueChanged()
{
    // The row is taken at the time of the event, so a later level change does not alter it.
    // Repeated levels are stored again, and nothing is shown until ShowNext runs.
    records->Add(LevelRowOf(PlayerDataMgr::get_Instance()->GetLevel()));
}

void NoticeQueueMgr::OnTriggered()
{
    // Returning here loses nothing: the items stay queued, and showing window 2 or 45 runs
    // ShowNext.
    if (deferToMainScreen && !IsVisible(kMainWindowId) && !IsVisible(kFeatureWindowId))
        return;
    ShowNext();
}

void NoticeQueueMgr::ShowNext()
{
    if (records->GetCount() == 0)
    {
        ShowNextNotice();
        return;
    }
    fromNoticeQueue = false;
    continuation = false;
    // A new object is needed because QueueLevelNotice(false) may have put the old current into
    // notices; overwriting its Record would change that queued item.
    current = Runtime::New<LevelNotice>();
    current->Record = records->Get(0);
    records->RemoveAt(0);
    ShowNoticeWindow();
}

void NoticeQueueMgr::ShowNextNotice()
{
    if (notices->GetCount() == 0 || !IsVisible(kMainWindowId))
        return;
    fromNoticeQueue = true;
    continuation = false;
    current = notices->Get(0);
    notices->RemoveAt(0);
    const PlayerLevelRow& row = current->Record;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Looks for the first pair whose guide step is not done. With second bytes 0, 5 and 7, where
    // step 5's flag is set and step 7's is not, i = 0 and i = 1 are passed over and pairIndex
    // becomes 2.
    for (int32_t i = 0; i < PairCount(row); ++i)
    {
        const uint8_t trigger = row.pairs->At(i).second;
        if (trigger == 0)
            continue;
        const GuideStepRow guide = DataMgr::get_Instance()->GetGuideStep(trigger);
        // A step with doneFlag 0 has no flag to ask about and is passed over like a finished one.
        if (guide.doneFlag == 0 || player->IsFlagSet(guide.doneFlag))
            continue;
        pairIndex = i;
        break;
    }
    ShowNoticeWindow();
}

// With add true, a new notice for the player's present level is queued without a duplicate check.
// With false, the item on display goes to the end of the list with its Kind unchanged, unless a
// notice of its level already waits: with levels 10 and 12 queued, a current item of level 12 is
// not added.
void NoticeQueueMgr::QueueLevelNotice(bool add)
{
    if (add)
    {
        auto* notice = Runtime::New<LevelNotice>();
        notice->Kind = 1;
        notice->Record = LevelRowOf(PlayerDataMgr::get_Instance()->GetLevel());
        notices->Add(notice);
        return;
    }
    for (int32_t i = 0; i < notices->GetCount(); ++i)
        if (notices->Get(i)->Record.level == current->Record.level)
            return;
    notices->Add(current);
}

// Steps to the next pair of the same item and tells whether there was one. A second byte of 0 ends
// the walk as the end of the array does. With second bytes 4, 9 and 0, the first call from index 0
// moves to 1 and returns true; the next sets the index back to 0 and returns false.
bool NoticeQueueMgr::AdvancePair()
{
    const PlayerLevelRow& row = current->Record;
    const int32_t next = pairIndex + 1;
    if (next >= 0 && next < PairCount(row) && row.pairs->At(next).second != 0)
    {
        pairIndex = next;
        return true;
    }
    pairIndex = 0;
    return false;
}

int32_t NoticeQueueMgr::GetNoticeKind() const { return current->Kind; }

uint16_t NoticeQueueMgr::GetNoticeLevel() const
{
    const uint16_t level = current->Record.level;
    // A zeroed row has level 0, and the player's present level stands in for it.
    return level != 0 ? level : PlayerDataMgr::get_Instance()->GetLevel();
}

System::String* NoticeQueueMgr::GetText1() const { return TextUtil::GetText(current->Record.value2); }
System::String* NoticeQueueMgr::GetText2() const { return TextUtil::GetText(current->Record.value3); }
System::String* NoticeQueueMgr::GetText3() const { return TextUtil::GetText(current->Record.value4); }
uint8_t NoticeQueueMgr::GetNoticeValue() const { return current->Record.value5; }

uint8_t NoticeQueueMgr::GetPairFirst() const
{
    const PlayerLevelRow& row = current->Record;
    // SetPairIndex accepts any number, so the range is checked at each read.
    return pairIndex >= 0 && pairIndex < PairCount(row) ? row.pairs->At(pairIndex).first : 0;
}

uint8_t NoticeQueueMgr::GetPairSecond() const
{
    const PlayerLevelRow& row = current->Record;
    return pairIndex >= 0 && pairIndex < PairCount(row) ? row.pairs->At(pairIndex).second : 0;
}

int32_t NoticeQueueMgr::GetRecordCount() const { return records->GetCount(); }
int32_t NoticeQueueMgr::GetNoticeCount() const { return notices->GetCount(); }

UnlockEntryRow NoticeQueueMgr::GetNextUnlock()
{
    const uint16_t level = PlayerDataMgr::get_Instance()->GetLevel();
    DataMgr* data = DataMgr::get_Instance();
    // Walks down from the player's level and returns the first unlock that needs more than that
    // level. At level 20, a row 18 whose unlock requires 15 is passed over, and a row 16 whose
    // unlock requires 25 is returned. At level 0 the loop does not run.
    for (int32_t n = level; n >= 1; --n)
    {
        const PlayerLevelRow row = LevelRowOf(static_cast<uint16_t>(n));
        if (row.unlockId == 0)
            continue;
        const UnlockEntryRow unlock = data->FindDataTable69Entry(row.unlockId);
        if (level < unlock.requiredLevel)
            return unlock;
    }
    return UnlockEntryRow{};
}

// Drops both lists and the item on display; the hub listeners and the installed main screen prompt
// stay in place.
void NoticeQueueMgr::Reset()
{
    fromNoticeQueue = false;
    continuation = false;
    pairIndex = 0;
    deferToMainScreen = true;
    current = Runtime::New<LevelNotice>();
    records->Clear();
    notices->Clear();
}

void LevelNotice::RegisterClass(Runtime::ClassBuilder<LevelNotice>& builder)
{
    builder.Field("Kind", &LevelNotice::Kind, Runtime::kFieldPublic);
    builder.Field("Record", &LevelNotice::Record, Runtime::kFieldPublic);
}

void NoticeQueueMgr::RegisterClass(Runtime::ClassBuilder<NoticeQueueMgr>& builder)
{
    builder.Field("deferToMainScreen", &NoticeQueueMgr::deferToMainScreen);
    builder.Field("fromNoticeQueue", &NoticeQueueMgr::fromNoticeQueue);
    builder.Field("continuation", &NoticeQueueMgr::continuation);
    builder.Field("pairIndex", &NoticeQueueMgr::pairIndex);
    builder.Field("current", &NoticeQueueMgr::current);
    builder.Field("records", &NoticeQueueMgr::records);
    builder.Field("notices", &NoticeQueueMgr::notices);
}

void RegisterNoticeQueueClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterWindow86QueueClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LevelNotice, System::Object>(game, "", "LevelNotice");
    Runtime::RegisterClass<NoticeQueueMgr, System::Object>(game, "", "NoticeQueueMgr");
}
