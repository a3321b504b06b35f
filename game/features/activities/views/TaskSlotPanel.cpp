/*
 * Runs the task slots' panel of window 36: sub-tab 0 shows the player's slots and their offers,
 * sub-tab 1 other players' tasks and a milestone bar. Answers come back through
 * OnTaskSlotsMessage, which decodes a message and hands it to the shown panel, or through
 * TaskSlotReplies, which forwards callbacks to its panel. Handlers store the new state, then let
 * the lists refill through FillItem. The slot list and the open-slot count are separate answers,
 * so both handlers work out the locks. selectedSlot, selectedState and chosenTask are shared by
 * drawing, clicks and the countdown in Tick.
 */
#include "game/features/activities/views/TaskSlotPanel.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/SystemUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/views/IWindowPanel.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/TimeSpan.h"

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using System::Collections::Generic::List;

namespace
{
// Stands in for a null test on engine objects, which can be destroyed while a pointer to them
// remains.
bool IsAlive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowObject(GameObject* object, bool shown)
{
    if (IsAlive(object))
        object->SetActive(shown);
}

void PutText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (IsAlive(text))
        text->set_text(value);
}

System::String* Number(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// "mm:ss" of a minute and second count.
System::String* TimeText(int64_t minutes, int64_t seconds)
{
    // TimeText(5, 7) puts "05:07" into the text's format. An offer's minutes come from one byte,
    // so "255:00" is the longest value passed from a row and fits the buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
    return System::StringFormatter::Format(TextUtil::GetText(TaskSlotPanel::kTimeText),
                                           {System::String::NewUtf8(buffer)});
}

System::String* FormatNumber(uint32_t textId, int64_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Number(value)});
}

// Tells which kind of list item a view is by its root object's name; a dead or unnamed root
// matches nothing.
bool NamedRoot(const PanelListItemView& view, const char* name)
{
    if (!IsAlive(view.root))
        return false;
    System::String* rootName = view.root->get_name();
    return rootName != nullptr && rootName->EqualsAscii(name);
}

// May give null, which PutText accepts, so callers pass the result straight on.
NuvraEngine::UI::Text* ButtonLabel(NuvraEngine::UI::Button* button)
{
    return IsAlive(button) ? button->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>() : nullptr;
}

// A button background: enabled, with the UI asset of that name.
void PutButtonSprite(NuvraEngine::UI::Image* image, const char* name)
{
    if (!IsAlive(image))
        return;
    image->set_enabled(true);
    image->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(name)));
}

// Null covers a dead page as well as a missing child; callers either test it or pass it to
// ShowObject, which ignores it.
GameObject* PageChild(GameObject* page, const char* name)
{
    if (!IsAlive(page))
        return nullptr;
    NuvraEngine::Transform* child = page->get_transform()->Find(System::String::NewUtf8(name));
    return child != nullptr ? child->get_gameObject() : nullptr;
}

// True from the end time itself onwards: with an end of 12:00:00 it is false at 11:59:59 and true
// at 12:00:00. The server's clock is used, so the device's clock has no effect.
bool NotLater(System::DateTime end)
{
    return !(DataMgr::get_Instance()->GetServerNow() < end);
}

void Tip(uint32_t textId)
{
    TextUtil::ShowTip(TaskSlotPanel::kTipStyle, TextUtil::GetText(textId));
}

// The answers the panel waits for: the entry of feature 36, the costs of action 134 and the
// counters 136 and 40.
class TaskSlotReplies final : public System::Object
{
public:
    // Each object is tied to one panel, so a late answer goes to the panel that asked for it.
    explicit TaskSlotReplies(TaskSlotPanel* panel) : panel(panel) {}
    // The success flag is not used: the amount is read from PaidActionMgr for the first id in the
    // answer, or for kOtherAction when the answer holds none.
    void OnActionCost(bool, System::ArrayOf<int32_t>* ids)
    {
        const int32_t id = ids != nullptr && ids->GetLength() > 0 ? ids->At(0) : TaskSlotPanel::kOtherAction;
        panel->OnActionCost(PaidActionMgr::get_Instance()->GetCostAmount(id));
    }
    // Serves both counters. It looks for each id in the answer, so it need not know which one was
    // asked for; a failed or empty answer leaves the panel's counts as they were.
    void OnCounter(bool ok, PairVarEntries* entries)
    {
        PairVarEntry entry{};
        if (!ok || entries == nullptr)
            return;
        if (entries->TryGetValue(TaskSlotPanel::kSlotCounter, entry))
            panel->OnSlotCounter(entry.first, entry.second);
        if (entries->TryGetValue(TaskSlotPanel::kActionCounter, entry))
            panel->OnActionCounter(entry.first, entry.second);
    }
    // Asks for the counter again instead of adding one here, so the count shown is the one the
    // server gives.
    void OnActionDone(bool ok, int32_t)
    {
        if (ok)
            RequestCounter(TaskSlotPanel::kActionCounter);
    }
    void RequestCounter(uint8_t id)
    {
        PlayerVarMgr::get_Instance()->RequestOneOf4_106(
            id, static_cast<PairVarCallback*>(
                    System::Delegate::Of<&TaskSlotReplies::OnCounter>(Runtime::ClassOf<PairVarCallback>(), this)));
    }
    void OnIdleActionCost(bool, System::ArrayOf<int32_t>* ids)
    {
        panel->OnIdleActionCost(CostOf(ids, TaskSlotPanel::kIdleAction));
    }
    void OnUnlockPrice(bool ok, System::ArrayOf<int32_t>* ids)
    {
        panel->OnUnlockPrice(ok, CostOf(ids, TaskSlotPanel::kUnlockAction));
    }
    void OnConfirmUnlock(GameObject*, int32_t) { panel->OnConfirmUnlock(); }
    // The new list leads OnSlots to ask for the slot counter as well, and that answer moves the
    // lock boundary.
    void OnUnlockDone(bool ok, int32_t)
    {
        if (ok)
            panel->SendSlotRequest(TaskSlotPanel::kSlotsCommand);
    }
    void OnOpenShop(GameObject*, int32_t)
    {
        if (UIMgr* ui = UIMgr::get_Instance(); IsAlive(ui))
            ui->OpenWindow(TaskSlotPanel::kShopWindow, System::ArrayOf<int32_t>::New(0));
    }
    void OnIdleActionClick() { panel->OnIdleActionClick(); }
    void OnEntryPicked(int32_t entry) { panel->OnTaskEntryPicked(pickRow, entry); }
    // The picker's callback brings back just the entry, so the offer's row is kept here from the
    // click until the pick. There is one value per panel: a later click replaces it.
    int32_t pickRow = 0;
    // Uses the first id of the answer and falls back to the given action when the array is null or
    // empty.
    static int32_t CostOf(System::ArrayOf<int32_t>* ids, int32_t fallback)
    {
        return PaidActionMgr::get_Instance()->GetCostAmount(ids != nullptr && ids->GetLength() > 0 ? ids->At(0) : fallback);
    }
    // Static because RequestEntryById takes a plain function and a target object. The slot list is
    // requested only once the feature's entry has been found.
    static void OnEntry(System::Object* target, bool found, ActivityEntry*)
    {
        if (found)
            static_cast<TaskSlotReplies*>(target)->panel->SendSlotRequest(TaskSlotPanel::kSlotsCommand);
    }
    // OnEntry is not listed because it is passed as a function pointer and not through a delegate.
    static void RegisterClass(Runtime::ClassBuilder<TaskSlotReplies>& builder)
    {
        builder.Method<&TaskSlotReplies::OnActionCost>("OnActionCost");
        builder.Method<&TaskSlotReplies::OnCounter>("OnCounter");
        builder.Method<&TaskSlotReplies::OnActionDone>("OnActionDone");
        builder.Method<&TaskSlotReplies::OnIdleActionCost>("OnIdleActionCost");
        builder.Method<&TaskSlotReplies::OnUnlockPrice>("OnUnlockPrice");
        builder.Method<&TaskSlotReplies::OnConfirmUnlock>("OnConfirmUnlock");
        builder.Method<&TaskSlotReplies::OnUnlockDone>("OnUnlockDone");
        builder.Method<&TaskSlotReplies::OnOpenShop>("OnOpenShop");
        builder.Method<&TaskSlotReplies::OnIdleActionClick>("OnIdleActionClick");
        builder.Method<&TaskSlotReplies::OnEntryPicked>("OnEntryPicked");
    }

private:
    TaskSlotPanel* panel;
};

// Taking D once keeps the delegate's runtime class and the static cast in step; a mismatch between
// them would go unnoticed.
template <class D, auto Method>
D* ReplyTo(TaskSlotReplies* replies)
{
    return static_cast<D*>(System::Delegate::Of<Method>(Runtime::ClassOf<D>(), replies));
}

// Keeps the replies object of the panel that asked last and reuses it while the panel stays the
// same, so pickRow survives from the click to the pick. Another panel gets a fresh object.
TaskSlotReplies* RepliesOf(TaskSlotPanel* panel)
{
    static TaskSlotPanel* s_Panel = nullptr;
    static TaskSlotReplies* s_Replies = nullptr;
    if (s_Panel != panel)
    {
        s_Panel = panel;
        s_Replies = Runtime::New<TaskSlotReplies>(panel);
    }
    return s_Replies;
}
} // namespace

// The arrays and lists start empty rather than null, because the fill and click methods read their
// lengths without a null test and can run before the first answer.
TaskSlotPanel::TaskSlotPanel(Window36* window) : window(window)
{
    slotStates = System::ArrayOf<uint8_t>::New(0);
    slotRecords = System::ArrayOf<TaskSlotRecord>::New(0);
    milestones = Runtime::New<List<AchievementRow>>();
    otherTasks = Runtime::New<List<OtherTaskEntry>>();
    ActivityMgr::get_Instance()->TaskPlayersChanges().AddListener(this);
}

// An index outside the list counts as locked, so before the first list arrives every slot reads as
// locked.
uint8_t TaskSlotPanel::GetSlotState(int32_t slot) const
{
    return slot >= 0 && slot < slotStates->GetLength() ? slotStates->At(slot) : kLocked;
}

// Knows nothing of locks: OnSlots and OnSlotCounter put kLocked over its result for slots past the
// open count. No chosen task means idle whatever the end time says; otherwise the end time
// separates running from finished.
uint8_t TaskSlotPanel::StateOf(const TaskSlotRecord& record) const
{
    if (record.chosenTask == 0)
        return kIdle;
    return NotLater(record.endTime) ? kFinished : kRunning;
}

// Starts two chains of requests: the feature's entry leads to the slot list, and the cost of
// kOtherAction leads to the action counter and the other players' tasks. The lists are initialised
// first because SelectTab sets their line counts straight away. Until the answers come, the lines
// are drawn from the state already held.
void TaskSlotPanel::Open()
{
    ShowObject(window->firstPage, true);
    ShowObject(window->secondPage, false);
    for (LoopScrollList* list : {window->list1, window->list2, window->list4})
        if (IsAlive(list))
            list->EnsureInit();
    TaskSlotReplies* replies = RepliesOf(this);
    ActivityMgr::get_Instance()->TaskPlayersChanges().AddListener(this);
    ActivityMgr::get_Instance()->RequestEntryById(kFeatureId, &TaskSlotReplies::OnEntry, replies);
    PaidActionMgr::get_Instance()->RequestOne(
        kOtherAction,
        static_cast<IdsCallback*>(
            System::Delegate::Of<&TaskSlotReplies::OnActionCost>(Runtime::ClassOf<IdsCallback>(), replies)),
        false, 0);
    // Keeps the sub-tab that was last in use; Close is what sets it back to the first.
    SelectTab(subTab == 1);
}

// The change is sent to listeners whether or not they are on view, so a panel that is not the
// shown one ignores it.
void TaskSlotPanel::OnGameEvent(TaskPlayersChange change)
{
    if (GetShown() == this)
        OnOtherPlayers(change.summaries);
}

// Clears the sub-tab and the selection before leaving, so the panel opens on the first slot of the
// first sub-tab next time.
void TaskSlotPanel::Close()
{
    subTab = 0;
    selectedSlot = 0;
    if (UIMgr* ui = UIMgr::get_Instance(); IsAlive(ui))
        ui->GoBack();
}

void TaskSlotPanel::SelectTab(bool second)
{
    subTab = second ? 1 : 0;
    Refresh();
}

// Redraws the current sub-tab from the state held. list2 serves both sub-tabs, offers on the first
// and other players' tasks on the second, so its line count has to be set again on each switch.
void TaskSlotPanel::Refresh()
{
    window->PaintTabs(subTab, kFirstTabText, kSecondTabText);
    for (int32_t i = 0; window->tabButtons != nullptr && i < window->tabButtons->GetLength(); ++i)
        ShowObject(window->tabButtons->At(i).newMark, false);
    if (subTab == 1)
    {
        UpdateProgress();
        if (IsAlive(window->list4))
        {
            window->list4->SetLineCount(milestones->GetCount());
            window->list4->ScrollToLine(0);
        }
        RedrawOtherRows();
        return;
    }
    // The mark belongs to the second sub-tab and could still be showing from there.
    ShowObject(PageChild(window->firstPage, kEmptyMarkName), false);
    RequestIdleActionCost();
    if (IsAlive(window->list1))
    {
        window->list1->SetLineCount(kSlotCount);
        window->list1->ScrollToLine(0);
    }
    if (IsAlive(window->list2))
    {
        window->list2->SetLineCount(kRowCount);
        window->list2->ScrollToLine(0);
    }
}

void TaskSlotPanel::SendSlotRequest(uint8_t command)
{
    // A request for data: a start waiting for its reply does not hold it back.
    auto* payload = System::ArrayOf<uint8_t>::New(1);
    payload->At(0) = command;
    ActivityMgr::get_Instance()->SendQuery15_3(kFeatureId, payload, 0, 1);
}

// Takes over a full slot list; null is treated as an empty one. The counter is requested along
// with it, and the locks set here use the open count known so far until OnSlotCounter corrects
// them.
void TaskSlotPanel::OnSlots(System::ArrayOf<TaskSlotRecord>* records)
{
    waitingForSlots = true;
    RepliesOf(this)->RequestCounter(kSlotCounter);
    const int32_t count = records != nullptr ? records->GetLength() : 0;
    slotRecords = System::ArrayOf<TaskSlotRecord>::New(count);
    slotStates = System::ArrayOf<uint8_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        slotRecords->At(i) = records->At(i);
        // With openSlots at 2, slots 0 and 1 get their state from the record and slots 2 and up
        // are locked, even if their records hold a task.
        slotStates->At(i) = i >= openSlots ? kLocked : StateOf(records->At(i));
    }
    // selectedState is a copy that the rows, the clicks and Tick read, so it has to be renewed
    // whenever slotStates is rebuilt.
    selectedState = GetSlotState(selectedSlot);
    RequestIdleActionCost();
    RedrawSlots();
}

void TaskSlotPanel::OnSlotCounter(uint8_t open, uint8_t max)
{
    openSlots = open;
    maxSlots = max;
    // The list arrived before the unlocked count: its locks follow the count now.
    for (int32_t i = 0; i < slotRecords->GetLength(); ++i)
        slotStates->At(i) = i >= openSlots ? kLocked : StateOf(slotRecords->At(i));
    selectedState = GetSlotState(selectedSlot);
    // RedrawSlots clears waitingForSlots, but a counter answer does not bring the slot list.
    // Putting the flag back keeps Tick from sending a second request while the first is still
    // open.
    const bool waiting = waitingForSlots;
    RedrawSlots();
    waitingForSlots = waiting;
}

void TaskSlotPanel::OnSlotUpdate(uint8_t number, uint8_t chosen, uint16_t entry, System::DateTime end)
{
    // Slots are numbered from 1 in messages: number 3 is slot 2, and number 0 becomes -1 and is
    // refused.
    const int32_t slot = number - 1;
    if (slot < 0 || slot >= slotRecords->GetLength())
        return;
    // Changed in place through the reference; the offers are not part of this message and stay as
    // the last list brought them.
    TaskSlotRecord& record = slotRecords->At(slot);
    record.chosenTask = chosen;
    record.assignedEntry = entry;
    record.endTime = end;
    // The record counts tasks from 1 with 0 for none, while the panel's chosenTask counts rows
    // from 0. Record value 2 gives row 1, but 0 and 1 both give row 0, so the slot's state must be
    // looked at too before row 0 is taken as chosen.
    chosenTask = static_cast<uint8_t>(chosen > 0 ? chosen - 1 : 0);
    slotStates->At(slot) = StateOf(record);
    selectedState = slotStates->At(slot);
    RequestIdleActionCost();
    RedrawSlots();
}

// Refills the lines of both lists and ends the wait for the slot list, which lets Tick run the
// countdown again.
void TaskSlotPanel::RedrawSlots()
{
    if (IsAlive(window->list1))
        window->list1->RefreshItems();
    if (IsAlive(window->list2))
        window->list2->RefreshItems();
    waitingForSlots = false;
}

// One entry point fills the lines of three lists, told apart by the item's root name. Slot rows
// and other players' rows share the same item, so for that one the sub-tab decides. An item with
// another name is left untouched.
void TaskSlotPanel::FillItem(int32_t index, PanelListItemView& view)
{
    if (NamedRoot(view, kSlotItemName))
        FillSlotItem(index, view);
    else if (NamedRoot(view, kMilestoneItemName))
        FillMilestoneItem(index, view);
    else if (NamedRoot(view, kRowItemName))
    {
        if (subTab == 0)
            FillTaskRow(index, view);
        else
            FillOtherRow(index, view);
    }
}

void TaskSlotPanel::FillSlotItem(int32_t slot, PanelListItemView& view)
{
    const uint8_t state = GetSlotState(slot);
    ShowObject(view.objectM, state == kLocked);
    // The state is the index into kStateTexts; a value of 4 or more falls back to the first text.
    PutText(view.textA, TextUtil::GetText(kStateTexts[state < 4 ? state : 0]));
    ShowObject(view.markH, false);
    ShowObject(view.markI, slot == selectedSlot);
    PanelClick::Bind<TaskSlotPanel, &TaskSlotPanel::OnSelectSlot>(view.buttonG, this, slot);
}

// Draws one offer of the selected slot. Without a record or an offer for the row, the line keeps
// what it showed.
void TaskSlotPanel::FillTaskRow(int32_t row, PanelListItemView& view)
{
    if (selectedSlot >= slotRecords->GetLength())
        return;
    const TaskSlotRecord& record = slotRecords->At(selectedSlot);
    if (record.offers == nullptr || row < 0 || row >= record.offers->GetLength())
        return;
    chosenTask = static_cast<uint8_t>(record.chosenTask > 0 ? record.chosenTask - 1 : 0);
    GameObject* button = IsAlive(view.buttonG) ? view.buttonG->get_gameObject() : nullptr;
    // Shown again first because a recycled line may have had its button hidden under a running
    // task.
    ShowObject(button, true);
    if (IsAlive(view.imageF))
        view.imageF->set_enabled(true);
    if (selectedState == kRunning || selectedState == kFinished)
    {
        // Once a task is chosen, just its row keeps a button: a record value of 2 leaves the
        // button on row 1 and hides it on rows 0 and 2.
        ShowObject(button, row == chosenTask);
        // A running task's button is grey until it finishes.
        if (row == chosenTask)
            PutButtonSprite(view.imageF, selectedState == kRunning ? kGreyButtonSprite : kNormalButtonSprite);
        PutText(ButtonLabel(view.buttonG), TextUtil::GetText(kClaimText));
        PutText(view.textL, TextUtil::GetEmptyText());
    }
    else if (selectedState == kIdle)
    {
        PutButtonSprite(view.imageF, kStartButtonSprite);
        PutText(ButtonLabel(view.buttonG), TextUtil::GetText(kStartText));
        PutText(view.textL, TimeText(record.offers->At(row).minutes, 0));
    }
    // The chosen row hands its text to Tick while the task runs. In other states the pointer is
    // dropped, so Tick cannot write a time over a row that now shows something else.
    if (row == chosenTask)
        countdownText = selectedState == kRunning ? view.textL : nullptr;
    PanelClick::Bind<TaskSlotPanel, &TaskSlotPanel::OnSlotAction>(view.buttonG, this, row);
}

// A locked slot is not selected. It starts the unlock instead: the price request leads to
// OnUnlockPrice, its dialog to OnConfirmUnlock, and a successful purchase to a new slot list.
void TaskSlotPanel::OnSelectSlot(int32_t slot)
{
    const uint8_t state = GetSlotState(slot);
    if (state == kLocked)
    {
        PaidActionMgr::get_Instance()->RequestOne(
            kUnlockAction, ReplyTo<IdsCallback, &TaskSlotReplies::OnUnlockPrice>(RepliesOf(this)), false, 0);
        return;
    }
    selectedSlot = static_cast<uint8_t>(slot);
    selectedState = state;
    RequestIdleActionCost();
    // Refreshes the lists directly instead of calling RedrawSlots, which would also end a wait for
    // the slot list that a mere selection does not answer.
    if (IsAlive(window->list1))
        window->list1->RefreshItems();
    if (IsAlive(window->list2))
        window->list2->RefreshItems();
}

// The selected slot's state gives the button its meaning: an idle slot opens the picker for the
// offer in this row, a finished one claims the reward from the chosen row. A press in the running
// state or on another row does nothing.
void TaskSlotPanel::OnSlotAction(int32_t row)
{
    if (selectedState == kIdle)
    {
        if (selectedSlot >= slotRecords->GetLength() || slotRecords->At(selectedSlot).offers == nullptr ||
            row < 0 || row >= slotRecords->At(selectedSlot).offers->GetLength())
            return;
        const TaskOffer& offer = slotRecords->At(selectedSlot).offers->At(row);
        if (offer.kind > 4)
            return;
        // Window 16 picks the entry that carries the task: by the offer's kind.
        auto* args = System::ArrayOf<int32_t>::New(4);
        args->At(0) = kPickMode;
        args->At(1) = 0;
        // The grade is passed just for kind 4. Kinds 1 to 3 become 0 to 2 in the last argument,
        // while 0 and 4 send 255: kind 3 gives 0 and 2, kind 4 with grade 5 gives 5 and 255.
        args->At(2) = offer.kind == 4 ? offer.grade : 0;
        args->At(3) = offer.kind == 0 || offer.kind == 4 ? 255 : offer.kind - 1;
        TaskSlotReplies* replies = RepliesOf(this);
        // The row and the callback are set before the window opens, so both are in place by the
        // time an entry is picked.
        replies->pickRow = row;
        EntryListMgr::get_Instance()->SetPickCallback(ReplyTo<EntryPickCallback, &TaskSlotReplies::OnEntryPicked>(replies));
        if (UIMgr* ui = UIMgr::get_Instance(); IsAlive(ui))
            ui->OpenWindow(kPickWindow, args);
        return;
    }
    if (selectedState != kFinished || row != chosenTask)
        return;
    auto* payload = System::ArrayOf<uint8_t>::New(1);
    // Slot numbers start from 1 in messages, so slot 0 is sent as 1.
    payload->At(0) = static_cast<uint8_t>(selectedSlot + 1);
    ActivityMgr::get_Instance()->SendMsg15_4(kFeatureId, payload, 0, 1);
}

// Leaves the picker, then asks for the start. Slot and row are both sent counted from 1: slot 0,
// row 2 and entry 7 give kStartCommand, 1, 3, 7. The panel's own state is not changed here; the
// slot changes when a message reaches OnSlotUpdate or OnSlots.
void TaskSlotPanel::OnTaskEntryPicked(int32_t row, int32_t entry)
{
    if (UIMgr* ui = UIMgr::get_Instance(); IsAlive(ui))
        ui->GoBack();
    auto* payload = System::ArrayOf<uint8_t>::New(4);
    payload->At(0) = kStartCommand;
    payload->At(1) = static_cast<uint8_t>(selectedSlot + 1);
    payload->At(2) = static_cast<uint8_t>(row + 1);
    payload->At(3) = static_cast<uint8_t>(entry);
    ActivityMgr::get_Instance()->SendMsg15_3(kFeatureId, payload, 0, 4);
}

// Called wherever the selected state may have changed, not just for the price: the answer is also
// what repaints the button for that state.
void TaskSlotPanel::RequestIdleActionCost()
{
    PaidActionMgr::get_Instance()->RequestOne(
        kIdleAction, ReplyTo<IdsCallback, &TaskSlotReplies::OnIdleActionCost>(RepliesOf(this)), false, 0);
}

// Finds the button by name on first use and keeps it. A missing button ends the update quietly and
// is looked for again at the next answer.
void TaskSlotPanel::OnIdleActionCost(int32_t cost)
{
    if (!IsAlive(idleActionButton))
        if (GameObject* found = PageChild(window->firstPage, kIdleActionName))
            idleActionButton = found->GetComponent<NuvraEngine::UI::Button>();
    if (!IsAlive(idleActionButton))
        return;
    idleActionButton->get_gameObject()->SetActive(subTab == 0);
    PutText(ButtonLabel(idleActionButton), FormatNumber(kIdleActionText, cost));
    PutButtonSprite(idleActionButton->GetComponent<NuvraEngine::UI::Image>(),
                    selectedState == kIdle ? kNormalButtonSprite : kGreyButtonSprite);
    // This runs at every answer, so the old listener has to go first; otherwise the listeners
    // would pile up and one press would perform the action several times.
    idleActionButton->get_onClick()->RemoveAllListeners();
    idleActionButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&TaskSlotReplies::OnIdleActionClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                                  RepliesOf(this))));
}

void TaskSlotPanel::OnIdleActionClick()
{
    // The button stays clickable while grey, so the state is tested here.
    if (selectedState != kIdle)
        return;
    // The slot number, counted from 1, is written as a packet body and detached before
    // PerformWithData takes it along; the write must come first. No callback is passed for the
    // result.
    PacketCodec::WriteByte(static_cast<uint8_t>(selectedSlot + 1));
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kIdleAction, PacketCodec::GetDetached(), nullptr, 0);
}

// Opens the confirmation once the price is known; a failed request shows no dialog. The price
// appears both in the message and in the first cost line, and the second line stays empty.
void TaskSlotPanel::OnUnlockPrice(bool ok, int32_t cost)
{
    if (!ok)
        return;
    PromptMgr::get_Instance()->ShowCostDialog(
        TextUtil::GetText(kUnlockTitleText), FormatNumber(kUnlockText, cost),
        CostLine{TextUtil::GetText(kUnlockCostText), 0, Number(cost)}, CostLine{},
        ReplyTo<DialogCallback, &TaskSlotReplies::OnConfirmUnlock>(RepliesOf(this)), TextUtil::GetText(kConfirmText));
}

// The limit is tested at the moment of confirming, so a slot count that arrived while the dialog
// was open is taken into account.
void TaskSlotPanel::OnConfirmUnlock()
{
    if (CanUnlockMore())
        PaidActionMgr::get_Instance()->Perform(
            kUnlockAction, ReplyTo<ActionCallback, &TaskSlotReplies::OnUnlockDone>(RepliesOf(this)), 0);
}

// More than a test: when the open count equals the maximum it also shows a dialog that leads to
// the shop. With 3 of 5 slots open it returns true; with 5 of 5 it shows the dialog and returns
// false.
bool TaskSlotPanel::CanUnlockMore()
{
    if (openSlots != maxSlots)
        return true;
    PromptMgr::get_Instance()->ShowTwoButtonDialog(
        TextUtil::GetText(kNoMoreSlotsTitleText), TextUtil::GetText(kNoMoreSlotsText), nullptr, 0,
        ReplyTo<DialogCallback, &TaskSlotReplies::OnOpenShop>(RepliesOf(this)), 0, TextUtil::GetText(kShopText),
        kDialogKind);
    return false;
}

// Updates the countdown of the selected slot. It does nothing while a slot list is awaited, on the
// second sub-tab, or when the selected task is not running.
void TaskSlotPanel::Tick()
{
    if (waitingForSlots || subTab != 0 || selectedState != kRunning || selectedSlot >= slotRecords->GetLength())
        return;
    const TaskSlotRecord& record = slotRecords->At(selectedSlot);
    // The record counts from 1 and chosenTask from 0, hence the + 1: record value 2 matches row 1,
    // and a record without a task matches no row.
    if (record.chosenTask != chosenTask + 1 || !IsAlive(countdownText))
        return;
    const System::TimeSpan left = record.endTime.Subtract(DataMgr::get_Instance()->GetServerNow());
    const int64_t ticks = left.GetTicks();
    // Less than a whole second counts as the end. The flag is set before the request so that the
    // following ticks return early instead of sending it again; RedrawSlots clears it when the
    // list arrives.
    if (ticks < System::TimeSpan::kTicksPerSecond)
    {
        PutText(countdownText, TimeText(0, 0));
        waitingForSlots = true;
        SendSlotRequest(kSlotsCommand);
        return;
    }
    // Integer division cuts off the fraction of a second: with 754.9 seconds left the text reads
    // 12:34.
    PutText(countdownText, TimeText(ticks / System::TimeSpan::kTicksPerMinute % 60,
                                    ticks / System::TimeSpan::kTicksPerSecond % 60));
}

// The cost is stored before the tasks are requested, because FillOtherRow prints it and compares
// the player's amount with it.
void TaskSlotPanel::OnActionCost(int32_t cost)
{
    otherActionCost = cost;
    RepliesOf(this)->RequestCounter(kActionCounter);
    SendSlotRequest(kOtherTasksCommand);
}

// Replaces the milestones with the table rows of the given ids, in their order; an id whose row
// comes back with id 0 is left out. Nothing is redrawn here: Refresh and OnActionCounter set
// list4's line count from the result.
void TaskSlotPanel::RebuildMilestones(System::ArrayOf<uint16_t>* ids)
{
    milestones->Clear();
    for (int32_t i = 0; ids != nullptr && i < ids->GetLength(); ++i)
    {
        const AchievementRow row = ActivityTables::get_Instance()->GetAchievementRow(ids->At(i));
        if (row.id != 0)
            milestones->Add(row);
    }
}

// The counts are stored on either sub-tab but drawn just on the second; on the first, Refresh
// draws them at the next switch.
void TaskSlotPanel::OnActionCounter(uint8_t used, uint8_t max)
{
    actionsUsed = used;
    actionsMax = max;
    if (subTab != 1)
        return;
    UpdateProgress();
    if (IsAlive(window->list4))
    {
        window->list4->SetLineCount(milestones->GetCount());
        window->list4->ScrollToLine(0);
    }
}

// Writes the used count and sets the bar from it and the milestones' thresholds. The slider is
// found by name on first use and then kept.
void TaskSlotPanel::UpdateProgress()
{
    PutText(window->countText, Number(actionsUsed));
    if (!IsAlive(progressBar))
        if (GameObject* bar = PageChild(window->firstPage, kProgressBarName))
            progressBar = bar->GetComponent<NuvraEngine::UI::Slider>();
    if (!IsAlive(progressBar))
        return;
    // Emptied first, so the early return for a count of zero leaves an empty bar and not the
    // previous value.
    progressBar->set_value(0.0f);
    progressBar->get_gameObject()->SetActive(true);
    // The count is read back from the text written above, so without a live countText the bar
    // stays at zero.
    const int32_t used = IsAlive(window->countText) ? SystemUtil::ParseInt(window->countText->get_text()) : 0;
    if (used <= 0)
        return;
    std::vector<uint32_t> thresholds;
    for (int32_t i = 0; i < milestones->GetCount(); ++i)
        thresholds.push_back((*milestones)[i].value1);
    progressBar->set_value(
        MilestoneBarValue(thresholds.data(), static_cast<int32_t>(thresholds.size()), static_cast<uint32_t>(used)));
}

// The preview click is bound first and the claim click takes over only for a reached, unclaimed
// milestone. With a threshold of 10 and 12 actions used, the line gets its mark and the claim;
// once its flag is set, it goes back to the preview.
void TaskSlotPanel::FillMilestoneItem(int32_t index, PanelListItemView& view)
{
    if (index < 0 || index >= milestones->GetCount())
        return;
    const AchievementRow& row = (*milestones)[index];
    PutText(view.textA, Number(row.value1));
    ShowObject(view.markH, false);
    PanelClick::Bind<TaskSlotPanel, &TaskSlotPanel::OnRewardPreview>(view.buttonG, this, index);
    // A claimedFlag of 0 means the row has no flag, so such a row is not taken as claimed.
    if (row.claimedFlag != 0 && PlayerDataMgr::get_Instance()->IsFlagSet(row.claimedFlag))
        return;
    if (actionsUsed >= row.value1)
    {
        ShowObject(view.markH, true);
        PanelClick::Bind<TaskSlotPanel, &TaskSlotPanel::OnClaimMilestone>(view.buttonG, this, index);
    }
}

// Repeats the tests made when the line was drawn, since the flag, the count or the list may have
// changed since then. The row's id is sent, not its index, and the line is not marked as claimed
// here.
void TaskSlotPanel::OnClaimMilestone(int32_t index)
{
    if (index < 0 || index >= milestones->GetCount())
        return;
    const AchievementRow& row = (*milestones)[index];
    if ((row.claimedFlag != 0 && PlayerDataMgr::get_Instance()->IsFlagSet(row.claimedFlag)) || actionsUsed < row.value1)
        return;
    PacketCodec::WriteUInt16(row.id);
    NetClient::Send(kAchievementGroup, kMilestoneClaimSubtype, true);
}

void TaskSlotPanel::OnRewardPreview(int32_t index)
{
    if (index >= 0 && index < milestones->GetCount())
        ShowMilestoneRewards((*milestones)[index].rewardId, kPreviewText, (*milestones)[index].value1);
}

// Keeps the other players' tasks, without the player's own and up to kMaxOtherTasks, then asks for
// the players' names. Entries past the limit are counted and reported in one warning.
void TaskSlotPanel::OnOtherTasks(List<OtherTaskEntry>* records)
{
    otherTasks->Clear();
    const uint32_t own = PlayerDataMgr::get_Instance()->GetPlayerNumber();
    int32_t dropped = 0;
    for (int32_t i = 0; records != nullptr && i < records->GetCount(); ++i)
    {
        if ((*records)[i].playerId == own)
            continue;
        if (otherTasks->GetCount() < kMaxOtherTasks)
            otherTasks->Add((*records)[i]);
        else
            ++dropped;
    }
    if (dropped > 0)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Task slots: " + std::to_string(dropped) + " other players' tasks past " + std::to_string(kMaxOtherTasks) +
             " ignored")
                .c_str()));
    ShowEmptyMark();
    // With no tasks there are no names to ask for, so the rows are redrawn at once. Otherwise the
    // redraw waits for OnOtherPlayers.
    if (otherTasks->GetCount() == 0)
    {
        if (subTab == 1)
            RedrawOtherRows();
        return;
    }
    PacketCodec::WriteSByte(static_cast<int8_t>(kFeatureId));
    // The count travels as one byte, so kMaxOtherTasks must not exceed 255. The ids follow in list
    // order, which OnOtherPlayers relies on.
    PacketCodec::WriteByte(static_cast<uint8_t>(otherTasks->GetCount()));
    for (int32_t i = 0; i < otherTasks->GetCount(); ++i)
        PacketCodec::WriteUInt32((*otherTasks)[i].playerId);
    NetClient::Send(1, 5, true);
}

// Matches names to tasks by position and stops at the shorter of the two lists. A task without a
// match keeps a null name, which FillOtherRow shows as empty text.
void TaskSlotPanel::OnOtherPlayers(System::ArrayOf<PlayerSummary>* players)
{
    for (int32_t i = 0; players != nullptr && i < players->GetLength() && i < otherTasks->GetCount(); ++i)
        (*otherTasks)[i].name = players->At(i).name;
    if (subTab == 1)
        RedrawOtherRows();
}

void TaskSlotPanel::ShowEmptyMark()
{
    ShowObject(PageChild(window->firstPage, kEmptyMarkName), otherTasks->GetCount() == 0 && subTab == 1);
}

void TaskSlotPanel::RedrawOtherRows()
{
    ShowEmptyMark();
    if (!IsAlive(window->list2))
        return;
    window->list2->SetLineCount(otherTasks->GetCount());
    window->list2->ScrollToLine(0);
}

void TaskSlotPanel::FillOtherRow(int32_t row, PanelListItemView& view)
{
    if (row < 0 || row >= otherTasks->GetCount())
        return;
    const OtherTaskEntry& entry = (*otherTasks)[row];
    PutText(view.textL, TextUtil::GetEmptyText());
    PutText(view.textA, entry.name != nullptr ? entry.name : TextUtil::GetEmptyText());
    ShowObject(view.markH, false);
    // Grey while the player holds less of resource 1 than the action costs.
    const bool shortOfCost = static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1)) < otherActionCost;
    // The shortage changes just the sprite; the click is bound either way.
    PutButtonSprite(view.imageF, shortOfCost ? kGreyButtonSprite : kNormalButtonSprite);
    PutText(ButtonLabel(view.buttonG), FormatNumber(kOtherActionText, otherActionCost));
    PanelClick::Bind<TaskSlotPanel, &TaskSlotPanel::OnOtherAction>(view.buttonG, this, row);
}

// A full count stops the action before the row is looked at. Otherwise the row leaves the list
// whether its task had already ended or the action was sent.
void TaskSlotPanel::OnOtherAction(int32_t row)
{
    if (actionsUsed == actionsMax)
    {
        Tip(kCountFullText);
        return;
    }
    if (row < 0 || row >= otherTasks->GetCount())
        return;
    // Copied by value, so the entry does not depend on the list that loses this row below.
    const OtherTaskEntry entry = (*otherTasks)[row];
    if (NotLater(entry.endTime))
        Tip(kTaskEndedText);
    else
    {
        PacketCodec::WriteUInt32(entry.playerId);
        PacketCodec::WriteByte(entry.taskByte);
        PacketCodec::DetachBody();
        TaskSlotReplies* replies = RepliesOf(this);
        PaidActionMgr::get_Instance()->PerformWithData(
            kOtherAction, PacketCodec::GetDetached(),
            static_cast<ActionCallback*>(
                System::Delegate::Of<&TaskSlotReplies::OnActionDone>(Runtime::ClassOf<ActionCallback>(), replies)),
            0);
    }
    // Removed at once without waiting for the answer, so the same row cannot be pressed again in
    // the meantime; OnActionDone then asks for the new count.
    otherTasks->RemoveAt(row);
    RedrawOtherRows();
}

// Gives the panel just while window 36 is visible in the task slots' mode. The static message
// handler has no panel of its own and reaches it this way.
TaskSlotPanel* TaskSlotPanel::GetShown()
{
    UIMgr* ui = UIMgr::get_Instance();
    Window36* window = nullptr;
    // The order matters: window is filled by TryGetWindow, so its mode can be read only after that
    // call has succeeded.
    if (!IsAlive(ui) || !ui->IsWindowVisible(Window36::kWindowId) || !ui->TryGetWindow(Window36::kWindowId, window) ||
        window->mode != Window36::kTaskSlotMode)
        return nullptr;
    return dynamic_cast<TaskSlotPanel*>(window->GetCurrentPanel());
}

namespace
{
// Kind 2's record: chosen task, three offers of five bytes, entry, end time.
constexpr int32_t kSlotRecordSize = 1 + TaskSlotRecord::kOfferCount * 5 + 2 + 8;
// Kind 3's record: player id, task byte, grade, name index, end time.
constexpr int32_t kOtherRecordSize = 4 + 3 + 8;

// Times arrive as OLE Automation dates. An out-of-range value gives the default DateTime, which
// lies far in the past, so NotLater treats it as already reached.
System::DateTime ReadTime(PacketReader& body)
{
    const double value = PacketCodec::ReadDouble(body);
    return System::DateTime::IsOADateInRange(value) ? System::DateTime::FromOADate(value) : System::DateTime{};
}
} // namespace

// Decodes the three kinds of message by their first byte: one slot's change, the full slot list,
// and the other players' tasks. Each size is checked before reading, and a message that is too
// short is dropped whole. Without a shown panel the decoded data is discarded, since Open asks for
// it again.
void TaskSlotPanel::OnTaskSlotsMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    const uint8_t kind = PacketCodec::ReadByte(body);
    TaskSlotPanel* panel = GetShown();
    if (kind == 1)
    {
        // One byte each for number and chosen task, two for the entry and eight for the time make
        // 12.
        if (body.Remaining() < 4 + 8)
            return;
        const uint8_t number = PacketCodec::ReadByte(body);
        const uint8_t chosen = PacketCodec::ReadByte(body);
        const uint16_t entry = PacketCodec::ReadUInt16(body);
        const System::DateTime end = ReadTime(body);
        if (panel != nullptr)
            panel->OnSlotUpdate(number, chosen, entry, end);
    }
    else if (kind == 2)
    {
        // This kind has no count of its own: it must hold exactly as many records as kSlotCount,
        // or at least that many bytes.
        if (body.Remaining() < kSlotCount * kSlotRecordSize)
            return;
        auto* records = System::ArrayOf<TaskSlotRecord>::New(kSlotCount);
        for (int32_t i = 0; i < kSlotCount; ++i)
        {
            TaskSlotRecord& record = records->At(i);
            record.chosenTask = PacketCodec::ReadByte(body);
            record.offers = System::ArrayOf<TaskOffer>::New(TaskSlotRecord::kOfferCount);
            for (int32_t j = 0; j < TaskSlotRecord::kOfferCount; ++j)
            {
                // The reads follow the order of the bytes in the message, so these lines must not
                // be rearranged.
                TaskOffer& offer = record.offers->At(j);
                offer.grade = PacketCodec::ReadByte(body);
                offer.kind = PacketCodec::ReadByte(body);
                offer.nameIndex = PacketCodec::ReadByte(body);
                offer.minutes = PacketCodec::ReadByte(body);
                offer.sideIcon = PacketCodec::ReadByte(body);
            }
            record.assignedEntry = PacketCodec::ReadUInt16(body);
            record.endTime = ReadTime(body);
        }
        if (panel != nullptr)
            panel->OnSlots(records);
    }
    else if (kind == 3)
    {
        if (body.Remaining() < 2)
            return;
        const uint16_t count = PacketCodec::ReadUInt16(body);
        // Each record takes 15 bytes, so a count of 10 needs 150 left. The largest 16-bit count
        // gives 983025, which fits the 32-bit product.
        if (body.Remaining() < static_cast<int32_t>(count) * kOtherRecordSize)
            return;
        auto* records = Runtime::New<List<OtherTaskEntry>>();
        for (int32_t i = 0; i < count; ++i)
        {
            // The message carries no name, so it stays null until OnOtherPlayers fills it in.
            OtherTaskEntry entry{};
            entry.playerId = PacketCodec::ReadUInt32(body);
            entry.taskByte = PacketCodec::ReadByte(body);
            entry.grade = PacketCodec::ReadByte(body);
            entry.nameIndex = PacketCodec::ReadByte(body);
            entry.endTime = ReadTime(body);
            records->Add(entry);
        }
        if (panel != nullptr)
            panel->OnOtherTasks(records);
    }
}

void TaskOffer::RegisterClass(Runtime::ClassBuilder<TaskOffer>& builder)
{
    builder.Field("grade", &TaskOffer::grade);
    builder.Field("kind", &TaskOffer::kind);
    builder.Field("nameIndex", &TaskOffer::nameIndex);
    builder.Field("minutes", &TaskOffer::minutes);
    builder.Field("sideIcon", &TaskOffer::sideIcon);
}

void TaskSlotRecord::RegisterClass(Runtime::ClassBuilder<TaskSlotRecord>& builder)
{
    builder.Field("chosenTask", &TaskSlotRecord::chosenTask);
    builder.Field("offers", &TaskSlotRecord::offers);
    builder.Field("assignedEntry", &TaskSlotRecord::assignedEntry);
    builder.Field("endTime", &TaskSlotRecord::endTime);
}

void OtherTaskEntry::RegisterClass(Runtime::ClassBuilder<OtherTaskEntry>& builder)
{
    builder.Field("playerId", &OtherTaskEntry::playerId);
    builder.Field("taskByte", &OtherTaskEntry::taskByte);
    builder.Field("grade", &OtherTaskEntry::grade);
    builder.Field("nameIndex", &OtherTaskEntry::nameIndex);
    builder.Field("endTime", &OtherTaskEntry::endTime);
    builder.Field("name", &OtherTaskEntry::name);
    builder.Field("portrait", &OtherTaskEntry::portrait);
}

void TaskSlotPanel::RegisterClass(Runtime::ClassBuilder<TaskSlotPanel>& builder)
{
    builder.Field("window", &TaskSlotPanel::window);
    builder.Field("otherActionCost", &TaskSlotPanel::otherActionCost);
    builder.Field("subTab", &TaskSlotPanel::subTab);
    builder.Field("progressBar", &TaskSlotPanel::progressBar);
    builder.Field("idleActionButton", &TaskSlotPanel::idleActionButton);
    builder.Field("countdownText", &TaskSlotPanel::countdownText);
    builder.Field("selectedSlot", &TaskSlotPanel::selectedSlot);
    builder.Field("selectedState", &TaskSlotPanel::selectedState);
    builder.Field("chosenTask", &TaskSlotPanel::chosenTask);
    builder.Field("slotStates", &TaskSlotPanel::slotStates);
    builder.Field("slotRecords", &TaskSlotPanel::slotRecords);
    builder.Field("milestones", &TaskSlotPanel::milestones);
    builder.Field("otherTasks", &TaskSlotPanel::otherTasks);
    builder.Field("openSlots", &TaskSlotPanel::openSlots);
    builder.Field("maxSlots", &TaskSlotPanel::maxSlots);
    builder.Field("actionsUsed", &TaskSlotPanel::actionsUsed);
    builder.Field("actionsMax", &TaskSlotPanel::actionsMax);
    builder.Field("waitingForSlots", &TaskSlotPanel::waitingForSlots);
}

namespace
{
// The second argument is not used: the panel depends on its window alone.
IWindowPanel* MakeTaskSlotPanel(Window36* window, int32_t)
{
    return Runtime::New<TaskSlotPanel>(window);
}
} // namespace

// The flag guards just the class registration; the factory and the message handler are set at
// every call. The record types are registered before the panel that holds them in its fields, and
// all of them before the factory that creates panels is installed.
void InstallTaskSlotPanel()
{
    static bool s_Registered = false;
    if (!s_Registered)
    {
        s_Registered = true;
        Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
        Runtime::RegisterValueType<TaskOffer>(game, "", "TaskOffer");
        Runtime::RegisterValueType<TaskSlotRecord>(game, "", "TaskSlotRecord");
        Runtime::RegisterValueType<OtherTaskEntry>(game, "", "OtherTaskEntry");
        Runtime::RegisterClass<TaskSlotReplies, System::Object>(game, "", "TaskSlotReplies");
        Runtime::RegisterClass<TaskSlotPanel, System::Object>(game, "", "TaskSlotPanel");
    }
    Window36::SetPanelFactory(Window36::kTaskSlotMode, &MakeTaskSlotPanel);
    NetClient::RegisterHandler(ActivityMgr::kGroup, 26, &TaskSlotPanel::OnTaskSlotsMessage);
}
