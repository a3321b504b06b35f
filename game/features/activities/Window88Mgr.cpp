/*
 * Builds the table of activity entries in a routine, asks ActivityMgr for each entry's detail and,
 * once the answers are counted in, sorts the tabs, opens the window if asked and updates the
 * notice. Each answer passes through a request object to OnDetail, which has the kind's handler
 * work out the entry's state before a tab is considered. Later events refresh entries through the
 * same handlers and then redraw the current tab through the view hooks. The reward rows and
 * options are kept as copies the window reads line by line, and both lists share one click
 * callback.
 */
#include "game/features/activities/Window88Mgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ExchangeActivityHandler.h"
#include "game/features/activities/FeatureHandlers.h"
#include "game/features/activities/IActivityHandler.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/TierActivityHandlers.h"
#include "game/features/activities/Window88Entry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

// The build as a routine: one Window88Mgr::BuildStep per resumption.
class Window88BuildRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    Window88BuildRoutine() {}

    // The routine owns the step number and lends it to BuildStep by reference, so two running
    // routines each keep their own place although they share the manager's entries and counters.
    // Without a manager the routine ends at once.
    bool MoveNext() override { return manager != nullptr && manager->BuildStep(step); }
    System::Object* get_Current() override { return nullptr; }

    Window88Mgr* manager = nullptr;
    int32_t step = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window88BuildRoutine>& builder)
    {
        builder.Field("manager", &Window88BuildRoutine::manager);
        builder.Field("step", &Window88BuildRoutine::step);
    }
};

// One detail request of a build: the entry it is for and the manager that counts the answer.
class Window88DetailRequest final : public System::Object
{
public:
    Window88DetailRequest() {}

    static void OnAnswer(System::Object* target, bool found, ActivityEntry* detail)
    {
        // The cast is unchecked: the target must be the request object that RequestEntryDetail
        // handed over together with this callback.
        auto* request = static_cast<Window88DetailRequest*>(target);
        if (request->manager != nullptr)
            request->manager->OnDetail(request->entry, found, detail);
    }

    Window88Entry* entry = nullptr;
    uint16_t detailId = 0;
    Window88Mgr* manager = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window88DetailRequest>& builder)
    {
        builder.Field("entry", &Window88DetailRequest::entry);
        builder.Field("detailId", &Window88DetailRequest::detailId);
        builder.Field("manager", &Window88DetailRequest::manager);
    }
};

namespace
{
using EntryTable = Dictionary<uint8_t, Window88Entry*>;

void ShowTip88(uint32_t textId)
{
    TextUtil::ShowTip(Window88Mgr::kTipStyle, TextUtil::GetText(textId));
}

template <class T>
System::ArrayOf<T>* CopyOf(System::ArrayOf<T>* source, int32_t& count)
{
    // The count is written in every case, so a null or empty source leaves the caller with a null
    // array and a count of 0, never a null array with an old count.
    count = source == nullptr ? 0 : source->GetLength();
    if (count == 0)
        return nullptr;
    // The elements are copied one by one, so later changes to the caller's array do not reach the
    // window's list; strings inside the elements are still shared.
    auto* copy = System::ArrayOf<T>::New(count);
    for (int32_t i = 0; i < count; ++i)
        copy->At(i) = source->At(i);
    return copy;
}
} // namespace

void ActivityWindowRow::RegisterClass(Runtime::ClassBuilder<ActivityWindowRow>& builder)
{
    builder.Field("order", &ActivityWindowRow::order, Runtime::kFieldPublic);
    builder.Field("title", &ActivityWindowRow::title, Runtime::kFieldPublic);
    builder.Field("secondText", &ActivityWindowRow::secondText, Runtime::kFieldPublic);
    builder.Field("thirdText", &ActivityWindowRow::thirdText, Runtime::kFieldPublic);
    builder.Field("state", &ActivityWindowRow::state, Runtime::kFieldPublic);
}

void ActivityOption::RegisterClass(Runtime::ClassBuilder<ActivityOption>& builder)
{
    builder.Field("value", &ActivityOption::value, Runtime::kFieldPublic);
    builder.Field("look", &ActivityOption::look, Runtime::kFieldPublic);
    builder.Field("label", &ActivityOption::label, Runtime::kFieldPublic);
}

Window88Mgr::Window88Mgr()
{
    // One slot more than there are kinds lets a kind index the array directly; slot 0 stays
    // unused.
    handlers = System::ArrayOf<System::Object*>::New(kKindCount + 1);
    // Factories are static and may be installed before the singleton exists; those get their
    // handler here. A kind whose factory comes later keeps a null slot until GetHandler fills it.
    for (int32_t kind = 1; kind <= kKindCount; ++kind)
        handlers->At(kind) = s_Factories[kind] == nullptr ? nullptr : s_Factories[kind]();
    entries = Runtime::New<EntryTable>();
    tabs = Runtime::New<List<uint8_t>>();
}

void Window88Mgr::SetHandlerFactory(int32_t kind, HandlerFactory factory)
{
    // Slot 0 and kinds above 18 are ignored. A handler that already sits in its slot is not
    // replaced by a new factory.
    if (kind >= 1 && kind <= kKindCount)
        s_Factories[kind] = factory;
}

void Window88Mgr::OnLogin()
{
    ++logins;
    StartBuild();
}

void Window88Mgr::Reset()
{
    // Handlers, the login count and the initial tab survive a reset. The remote value also keeps
    // its number but is marked stale, so readers can tell that it must be fetched again.
    openWhenBuilt = false;
    currentTab = 0;
    collectingTabs = false;
    answersReceived = 0;
    answersExpected = 0;
    entries->Clear();
    tabs->Clear();
    remoteValueStale = true;
}

System::Collections::IEnumerator* Window88Mgr::NewBuildRoutine()
{
    auto* routine = Runtime::New<Window88BuildRoutine>();
    routine->manager = this;
    return routine;
}

System::Collections::IEnumerator* Window88Mgr::StartBuild()
{
    System::Collections::IEnumerator* routine = NewBuildRoutine();
    CoroutineMgr::StartRoutine(routine);
    return routine;
}

bool Window88Mgr::BuildStep(int32_t& step)
{
    // The first resumption only moves the step on; entries are made at the second, and the window
    // can open at the third at the earliest.
    if (step == 0)
    {
        step = 1;
        return true;
    }
    if (step == 1)
    {
        step = 2;
        // Entries of an earlier build leave the table here. An answer still on its way to one of
        // them then fails the identity test in OnDetail.
        entries->Clear();
        DataMgr::Dictionary<uint32_t, ActivityRow>* table = DataMgr::get_Instance()->GetActivityTable();
        if (table != nullptr)
        {
            for (auto pair : *table)
            {
                const ActivityRow& row = pair.value;
                if (!IsRowEnabled(row))
                    continue;
                Window88Entry* entry = Window88Entry::New(row.kind, 0);
                entry->name = TextUtil::GetText(row.nameText);
                // The activity id comes from the kind, not from the row; a kind above 18 gets id
                // 0.
                entry->activityId = GetDetailId(row.kind);
                entries->Set(row.kind, entry);
            }
        }
        // The counters and the tab list must be set before the first request goes out, since a
        // cached detail answers inside the request call; resetting them afterwards would lose that
        // answer. With no enabled rows 0 of 0 answers are expected, and the next resumption
        // finishes the build.
        answersExpected = static_cast<uint32_t>(entries->GetCount());
        answersReceived = 0;
        tabs->Clear();
        // The answers of cached details come at once and may call back into the table: walk a
        // copy of the entries.
        List<Window88Entry*>* built = Runtime::New<List<Window88Entry*>>();
        for (auto pair : *entries)
            built->Add(pair.value);
        for (int32_t i = 0; i < built->GetCount(); ++i)
            RequestEntryDetail(built->Get(i)->activityId, built->Get(i));
        return true;
    }
    // The step stays at 2 from here on, so each resumption tests the counters again until they
    // match.
    if (static_cast<uint32_t>(answersReceived) != answersExpected)
        return true;
    // Called for every finished build: it sorts the tabs each time but opens the window only when
    // OpenAt asked for it.
    OpenActivityWindow();
    UpdateHudNotice();
    return false;
}

void Window88Mgr::RequestEntryDetail(int32_t detailId, Window88Entry* entry)
{
    auto* request = Runtime::New<Window88DetailRequest>();
    request->entry = entry;
    // The ids GetDetailId returns go no higher than 64, so the narrowing loses nothing.
    request->detailId = static_cast<uint16_t>(detailId);
    request->manager = this;
    ActivityMgr::get_Instance()->RequestEntryById(request->detailId, &Window88DetailRequest::OnAnswer, request);
}

void Window88Mgr::OnDetail(Window88Entry* entry, bool success, ActivityEntry* detail)
{
    // The table is asked again because it may have been rebuilt since the request: the entry must
    // still be the very object stored under its kind, not just one of the same kind.
    Window88Entry* stored = nullptr;
    const uint8_t kind = static_cast<uint8_t>(entry == nullptr ? 0 : entry->kind);
    // A detail is active when its definition row exists (id not 0).
    if (entry != nullptr && entries->TryGetValue(kind, stored) && stored == entry && success && detail != nullptr &&
        detail->GetDef().id != 0)
    {
        // Order matters: the handler reads the entry during the refresh, so the activity goes in
        // first, and AddTab rejects by the state that the refresh has just set.
        stored->SetActivity(detail);
        RefreshEntry(kind);
        AddTab(kind);
    }
    // Failed answers count too, or the build would wait forever. Counting comes last, so
    // RefreshEntry above still sees an unfinished build: with 3 entries the last answer refreshes
    // at 2 of 3, and the notice is left to the final build step.
    ++answersReceived;
}

void Window88Mgr::OpenAt(int32_t kind)
{
    // Both flags go up before the build starts, because OnDetail adds tabs only while collecting.
    // A plain login build therefore fills the entries but leaves the tab list empty.
    openWhenBuilt = true;
    collectingTabs = true;
    remoteValueStale = true;
    StartBuild();
    initialTab = static_cast<uint32_t>(kind);
}

bool Window88Mgr::IsWindowVisible() const
{
    return s_View.isVisible != nullptr && s_View.isVisible();
}

void Window88Mgr::Refresh()
{
    // With the window hidden there is no tab to redraw, so the whole table is built anew instead.
    if (!IsWindowVisible())
    {
        StartBuild();
        return;
    }
    switch (currentTab)
    {
    // These tabs are left as they are while the window is visible; the other kinds from 1 to 18
    // are refreshed and shown again.
    case 1:
    case 3:
    case 4:
    case 5:
    case 7:
        return;
    default:
        if (currentTab == 0 || currentTab > kKindCount)
            return;
        RefreshAllEntries();
        ShowWindowTab(currentTab);
    }
}

bool Window88Mgr::GetHandler(int32_t kind, IActivityHandler*& handler)
{
    handler = nullptr;
    if (kind < 1 || kind > kKindCount)
        return false;
    // A slot left empty by the constructor is filled on first use, so even a plain lookup can
    // create the handler.
    if (handlers->At(kind) == nullptr && s_Factories[kind] != nullptr)
        handlers->At(kind) = s_Factories[kind]();
    // Slots hold plain objects, so the interface is reached by a checked cast. An empty slot
    // yields null and the method returns false.
    handler = dynamic_cast<IActivityHandler*>(handlers->At(kind));
    return handler != nullptr;
}

LevelPackActivity* Window88Mgr::GetLevelPack()
{
    IActivityHandler* handler = nullptr;
    if (!GetHandler(LevelPackActivity::kKind, handler))
        return nullptr;
    // Two checked casts are needed: the handler must be one that wraps a feature, and that feature
    // must be the level pack. Failing either gives null.
    auto* feature = dynamic_cast<ActivityFeatureHandler*>(handler);
    return feature != nullptr ? dynamic_cast<LevelPackActivity*>(feature->GetFeature()) : nullptr;
}

void Window88Mgr::KeepFirstOldId(uint16_t id)
{
    if (LevelPackActivity* pack = GetLevelPack())
        pack->NoteOldLevel(id);
}

bool Window88Mgr::RefreshEntry(int32_t kind)
{
    bool result = false;
    IActivityHandler* handler = nullptr;
    const bool found = GetHandler(kind, handler);
    // Set even when the lookup failed, so a kind without a handler clears it.
    currentHandler = handler;
    if (found)
    {
        Window88Entry* entry = nullptr;
        if (entries->TryGetValue(static_cast<uint8_t>(kind), entry))
        {
            // The handler gets its entry before refreshing, and its state is read only afterwards,
            // since the refresh may change it.
            handler->SetEntry(entry);
            handler->Refresh();
            entry->SetState(handler->GetState());
            result = true;
        }
    }
    // Skipped while a build still waits for answers, so the notice is not set from half-filled
    // entries.
    if (static_cast<uint32_t>(answersReceived) == answersExpected)
        UpdateHudNotice();
    return result;
}

void Window88Mgr::RefreshAllEntries()
{
    // The kinds are gathered before any handler runs, so the table is not being walked while
    // handler code executes. Entries in state 0, such as those whose detail never arrived, are
    // left out.
    List<uint8_t>* kinds = Runtime::New<List<uint8_t>>();
    for (auto pair : *entries)
        if (pair.value->state != 0)
            kinds->Add(pair.key);
    for (int32_t i = 0; i < kinds->GetCount(); ++i)
        RefreshEntry(kinds->Get(i));
}

void Window88Mgr::RefreshHandler(int32_t kind)
{
    IActivityHandler* handler = nullptr;
    GetHandler(kind, handler);
    // This is the shown page's handler, kept apart from currentHandler, which RefreshEntry changes
    // for every entry it visits. A kind without a handler clears it, and the time and action calls
    // then do nothing.
    windowHandler = handler;
    if (handler == nullptr)
        return;
    handler->Refresh();
    Window88Entry* entry = nullptr;
    // The entry is optional here: without one the handler is still refreshed and shown, only no
    // state is stored.
    if (entries->TryGetValue(static_cast<uint8_t>(kind), entry))
        entry->SetState(handler->GetState());
    handler->Show();
    if (s_View.refreshTabs != nullptr)
        s_View.refreshTabs();
}

bool Window88Mgr::DeactivateHandler(int32_t kind)
{
    IActivityHandler* handler = nullptr;
    if (!GetHandler(kind, handler))
        return false;
    handler->Deactivate();
    return true;
}

void Window88Mgr::UpdateHandlerTime()
{
    if (auto* handler = dynamic_cast<IActivityHandler*>(windowHandler))
        handler->UpdateTime();
}

void Window88Mgr::InvokePageAction()
{
    if (auto* handler = dynamic_cast<IActivityHandler*>(windowHandler))
        handler->TakeAction();
}

Window88Entry* Window88Mgr::GetEntry(int32_t kind) const
{
    Window88Entry* entry = nullptr;
    // The range test comes before the cast to a byte; otherwise kind 257 would find the entry of
    // kind 1.
    if (kind < 0 || kind > 255 || !entries->TryGetValue(static_cast<uint8_t>(kind), entry))
        return nullptr;
    return entry;
}

int32_t Window88Mgr::GetEntryCount() const { return entries->GetCount(); }

int32_t Window88Mgr::GetTabCount() const { return tabs->GetCount(); }

int32_t Window88Mgr::GetTabKind(int32_t index) const
{
    return index >= 0 && index < tabs->GetCount() ? tabs->Get(index) : 0;
}

int32_t Window88Mgr::IndexOfTab(int32_t kind) const
{
    // A result of 0 can mean the first tab or no match, so callers who need to know must compare
    // GetTabKind(0) with the kind.
    int32_t found = 0;
    for (int32_t i = 0; i < tabs->GetCount(); ++i)
        if (tabs->Get(i) == kind)
            found = i;
    return found;
}

void Window88Mgr::AddTab(int32_t kind)
{
    if (!collectingTabs)
        return;
    // State 3 entries get no tab, which is why the state has to be refreshed before this call. A
    // kind already listed is not added twice.
    Window88Entry* entry = GetEntry(kind);
    if (entry == nullptr || entry->state == 3)
        return;
    for (int32_t i = 0; i < tabs->GetCount(); ++i)
        if (tabs->Get(i) == kind)
            return;
    tabs->Add(static_cast<uint8_t>(kind));
}

int32_t Window88Mgr::GetDetailId(int32_t kind)
{
    // Kinds 1 to 7 have no regular pattern and are looked up: kind 3 gives 10. Later kinds follow
    // on with a fixed offset, so kind 8 gives 54 and kind 18 gives 64.
    static constexpr int32_t kFirstSeven[] = {11, 12, 10, 15, 9, 14, 13};
    if (kind >= 1 && kind <= 7)
        return kFirstSeven[kind - 1];
    if (kind >= 8 && kind <= kKindCount)
        return kind + 46;
    return 0;
}

bool Window88Mgr::IsRowEnabled(const ActivityRow& row)
{
    if (row.kind == 0 || row.category == 0)
        return false;
    // Category 2 is the only one that depends on the hide flag; with no flag source installed its
    // rows count as enabled.
    if (row.category != 2)
        return true;
    return s_HideFlag == nullptr || !s_HideFlag();
}

bool Window88Mgr::IsKindEnabled(int32_t kind)
{
    DataMgr::Dictionary<uint32_t, ActivityRow>* table = DataMgr::get_Instance()->GetActivityTable();
    if (table != nullptr)
        for (auto pair : *table)
            if (pair.value.kind == kind)
                return IsRowEnabled(pair.value);
    return false;
}

bool Window88Mgr::IsEntryReady(int32_t kind) const
{
    Window88Entry* entry = GetEntry(kind);
    if (entry == nullptr || entry->activity == nullptr)
        return false;
    // While tab 6 is current, having an activity is enough. Otherwise it must be loaded, or not
    // timed by the server.
    if (currentTab == 6)
        return true;
    return entry->activity->IsLoaded() || !entry->activity->IsServerTimed();
}

void Window88Mgr::RequestEntryUpdate(int32_t kind)
{
    // The kind serves only as a gate: it is not passed to the send call, which names just the
    // group and subtype.
    if (!IsEntryReady(kind))
        return;
    NetClient::SetStateFlag(1);
    NetClient::Send(kRequestGroup, kRequestSubtype, false);
}

void Window88Mgr::UpdateHudNotice()
{
    if (s_View.setNotice == nullptr)
        return;
    // One entry in state 2 is enough to switch the notice on; with none, the hook is called with
    // false, which switches it off again.
    bool found = false;
    for (auto pair : *entries)
        if (pair.value->state == 2)
        {
            found = true;
            break;
        }
    s_View.setNotice(found);
}

void Window88Mgr::OpenActivityWindow()
{
    // Works on a new list and swaps it in when sorted. For example 7, 2, 5 becomes 2, 7, 5 and
    // then 2, 5, 7.
    List<uint8_t>* sorted = Runtime::New<List<uint8_t>>();
    for (int32_t i = 0; i < tabs->GetCount(); ++i)
        sorted->Add(tabs->Get(i));
    // Insertion sort: stable, and the list is short.
    for (int32_t i = 1; i < sorted->GetCount(); ++i)
        for (int32_t j = i; j > 0 && sorted->Get(j - 1) > sorted->Get(j); --j)
        {
            const uint8_t kind = sorted->Get(j);
            sorted->Set(j, sorted->Get(j - 1));
            sorted->Set(j - 1, kind);
        }
    tabs = sorted;
    if (!openWhenBuilt)
        return;
    // The flags are cleared before the hook runs, so an OpenAt made from inside the hook is not
    // wiped out afterwards.
    collectingTabs = false;
    openWhenBuilt = false;
    if (s_View.open != nullptr)
        s_View.open(static_cast<uint8_t>(initialTab));
}

void Window88Mgr::ShowWindowTab(int32_t kind)
{
    if (!IsWindowVisible())
        return;
    // The update request goes out first, but nothing waits for its reply: the tab is shown with
    // the data at hand.
    RequestEntryUpdate(kind);
    if (s_View.showTab != nullptr)
        s_View.showTab(static_cast<uint8_t>(kind));
}

int32_t Window88Mgr::CompareRows(const ActivityWindowRow& a, const ActivityWindowRow& b)
{
    if (a.order == b.order)
        return 0;
    // Collected rows sink below the rest when the orders differ: order 1 in state 2 against order
    // 5 in state 1 gives 1, so order 5 comes first. If neither or both are collected, the lower
    // order leads.
    const bool aDone = a.state == 2;
    const bool bDone = b.state == 2;
    if (aDone != bDone)
        return aDone ? 1 : -1;
    return a.order < b.order ? -1 : 1;
}

void Window88Mgr::PublishItemsNoCallback(System::ArrayOf<ActivityWindowRow>* source)
{
    // The old rows are dropped first. The row callback stays as it was and the window is not told;
    // PublishItems does both.
    rows = nullptr;
    rowCount = 0;
    if (source != nullptr)
    {
        // The sort rearranges the caller's own array before it is copied, so the caller's indexes
        // match the published rows afterwards.
        ActivityWindowRow* data = source->Data();
        std::stable_sort(data, data + source->GetLength(),
                         [](const ActivityWindowRow& a, const ActivityWindowRow& b) { return CompareRows(a, b) < 0; });
    }
    rows = CopyOf(source, rowCount);
}

void Window88Mgr::PublishItems(System::ArrayOf<ActivityWindowRow>* source, RowCallback callback, System::Object* target)
{
    PublishItemsNoCallback(source);
    if (callback == nullptr)
    {
        // A lambda without captures converts to the plain function pointer the field needs. The
        // target passed in is ignored in this case.
        rowCallback = [](System::Object*, int32_t) { ShowNotOpenMessage(); };
        rowTarget = nullptr;
    }
    else
    {
        rowCallback = callback;
        rowTarget = target;
    }
    // Called after the rows and callback are stored, so the hook can already read them. 4 rows
    // give 5 lines, and no rows still give 1.
    if (s_View.setListCount != nullptr)
        s_View.setListCount(0, 0, rowCount + 1);
}

void Window88Mgr::PublishOptions(System::ArrayOf<ActivityOption>* source, RowCallback callback, System::Object* target)
{
    options = CopyOf(source, optionCount);
    // Replaces the callback of the reward rows as well. A null one is stored as it is, and clicks
    // then do nothing.
    rowCallback = callback;
    rowTarget = target;
    // Picks the first visible line so that the last page stays full: with 8 options and option 6
    // selected it is min(3, 6) = 3, with option 1 it is 1. Five options or fewer start at 0, and a
    // negative selection is raised to 0 below.
    const int32_t first = optionCount <= kVisibleOptions ? 0 : std::min(optionCount - kVisibleOptions, selectedOption);
    if (s_View.setListCount != nullptr)
        s_View.setListCount(1, std::max(first, 0), optionCount);
}

ActivityWindowRow Window88Mgr::GetRow(int32_t index) const
{
    if (rows != nullptr && index >= 0 && index < rowCount)
        return rows->At(index);
    // An index out of range, or an empty list, gives a blank row with null texts and state 0
    // rather than an error.
    return ActivityWindowRow{};
}

ActivityOption Window88Mgr::GetOption(int32_t index) const
{
    if (options != nullptr && index >= 0 && index < optionCount)
        return options->At(index);
    return ActivityOption{};
}

void Window88Mgr::OnRowClicked(int32_t index)
{
    // The index is handed on unchecked, so the callback has to test it against its own data.
    if (rowCallback != nullptr)
        rowCallback(rowTarget, index);
}

void Window88Mgr::ShowNotOpenMessage() { ShowTip88(kNotOpenText); }

void Window88Mgr::OnActionResult(int32_t code)
{
    if (!IsWindowVisible())
        return;
    // Entries are refreshed before the tab is drawn, so the page shows the new states; the product
    // or tip comes last, after the redraw.
    RefreshAllEntries();
    ShowWindowTab(currentTab);
    if (code == kExchangeCode)
        ShowExchangeProduct();
    if (code == 10)
        ShowTip88(kActionText);
}

void Window88Mgr::ShowExchangeProduct()
{
    IActivityHandler* handler = nullptr;
    if (!GetHandler(ExchangeActivityHandler::kKind, handler))
        return;
    if (auto* exchange = dynamic_cast<ExchangeActivityHandler*>(handler))
        exchange->ShowProduct();
}

void Window88Mgr::SetEventFollowUp(int32_t code, void (*followUp)())
{
    // Codes 9 to 15 map to slots 0 to 6. They are the detail ids of kinds 1 to 7, so code 9
    // belongs to kind 5 and code 11 to kind 1. Null removes a follow-up.
    if (code >= kFirstEventCode && code <= kLastEventCode)
        s_FollowUps[code - kFirstEventCode] = followUp;
}

void Window88Mgr::OnHandlerEvent(int32_t code)
{
    if (!IsWindowVisible())
    {
        // With no page to redraw only the entries are updated, whatever the code, and no follow-up
        // runs.
        RefreshAllEntries();
        return;
    }
    if (code == kExchangeCode)
        ShowExchangeProduct();
    else if (code >= kFirstEventCode && code <= kLastEventCode && s_FollowUps[code - kFirstEventCode] != nullptr)
        s_FollowUps[code - kFirstEventCode]();
    // Code 15 ends here after its follow-up, without the refresh and redraw that the other codes
    // get.
    if (code == kLastEventCode)
        return;
    RefreshAllEntries();
    ShowWindowTab(currentTab);
}

void Window88Mgr::OnActivityResult(bool claim, uint16_t value, uint8_t, bool)
{
    // Static, to fit the listener's plain function pointer, so it goes through the singleton. The
    // last two arguments are not used.
    if (claim)
        get_Instance()->OnHandlerEvent(value);
    else
        get_Instance()->OnActionResult(value);
}

void Window88Mgr::OnKind6Changed()
{
    if (!IsWindowVisible())
    {
        RefreshAllEntries();
        return;
    }
    // With another tab in view nothing happens, and the entries are left for a later refresh.
    if (currentTab == 6)
    {
        RefreshAllEntries();
        ShowWindowTab(currentTab);
    }
}

void Window88Mgr::RegisterClass(Runtime::ClassBuilder<Window88Mgr>& builder)
{
    builder.Field("logins", &Window88Mgr::logins);
    builder.Field("currentHandler", &Window88Mgr::currentHandler);
    builder.Field("handlers", &Window88Mgr::handlers);
    builder.Field("remoteValueStale", &Window88Mgr::remoteValueStale);
    builder.Field("remoteValue", &Window88Mgr::remoteValue);
    builder.Field("entries", &Window88Mgr::entries);
    builder.Field("tabs", &Window88Mgr::tabs);
    builder.Field("answersReceived", &Window88Mgr::answersReceived);
    builder.Field("answersExpected", &Window88Mgr::answersExpected);
    builder.Field("currentTab", &Window88Mgr::currentTab);
    builder.Field("collectingTabs", &Window88Mgr::collectingTabs);
    builder.Field("openWhenBuilt", &Window88Mgr::openWhenBuilt);
    builder.Field("initialTab", &Window88Mgr::initialTab);
    builder.Field("displayMode", &Window88Mgr::displayMode);
    builder.Field("windowHandler", &Window88Mgr::windowHandler);
    // The target object is registered, while the callback beside it, a plain function pointer, is
    // not listed.
    builder.Field("rowTarget", &Window88Mgr::rowTarget);
    builder.Field("rows", &Window88Mgr::rows);
    builder.Field("rowCount", &Window88Mgr::rowCount);
    builder.Field("options", &Window88Mgr::options);
    builder.Field("optionCount", &Window88Mgr::optionCount);
    builder.Field("selectedOption", &Window88Mgr::selectedOption);
    builder.Field("layoutStyle", &Window88Mgr::layoutStyle);
    builder.Field("listBSelection", &Window88Mgr::listBSelection);
}

void RegisterWindow88ConditionClasses();

void RegisterWindow88Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that comes back in during registration returns at once
    // instead of registering twice.
    s_Registered = true;
    RegisterActivityMgrClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ActivityWindowRow>(game, "", "ActivityWindowRow");
    Runtime::RegisterValueType<ActivityOption>(game, "", "ActivityOption");
    Runtime::RegisterClass<Window88Mgr, System::Object>(game, "", "Window88Mgr");
    Runtime::RegisterClass<Window88BuildRoutine, System::Object>(game, "", "Window88BuildRoutine");
    Runtime::RegisterClass<Window88DetailRequest, System::Object>(game, "", "Window88DetailRequest");
    RegisterWindow88ConditionClasses();
    RegisterTierHandlerClasses();
    RegisterExchangeHandlerClasses();
    RegisterFeatureHandlerClasses();
    // Installed last, so no result reaches the manager through this listener before its classes
    // are registered.
    ActivityMgr::SetResultListener(&Window88Mgr::OnActivityResult);
}
