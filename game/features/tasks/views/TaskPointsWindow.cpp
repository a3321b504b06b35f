#include "game/features/tasks/views/TaskPointsWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/tasks/TaskEntry.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/tasks/TierEntry.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
template <class T>
bool Live(T* object)
{
    return Object::op_Implicit(object);
}

System::String* Named(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

GameObject* Part(GameObject* root, const std::string& name)
{
    return Live(root) ? FindNamedChild(root, Named(name)) : nullptr;
}

template <class T>
T* PartComponent(GameObject* root, const std::string& name)
{
    GameObject* part = Part(root, name);
    return part == nullptr ? nullptr : part->GetComponent<T>();
}

System::ArrayOf<System::Object*>* OneValue(uint32_t value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(value);
    return args;
}

System::String* TextWith(uint32_t id, uint32_t value)
{
    return TextUtil::GetFormattedText(id, OneValue(value));
}

uint32_t PriceOf(const TierEntry* tier)
{
    return tier->GetProgressValue();
}

TaskPointsWindow* LoadedWindow()
{
    TaskPointsWindow* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<TaskPointsWindow>(TaskPointsWindow::kWindowId, window);
    return window;
}
} // namespace

// A press of one of the window's buttons: a slot (0-3), a tab (kTab + index), help or close.
class TaskPointsClick final : public System::Object
{
public:
    static constexpr int32_t kTab = 10;
    static constexpr int32_t kHelp = 20;
    static constexpr int32_t kClose = 21;

    TaskPointsClick(TaskPointsWindow* window, int32_t action) : window(window), action(action) {}
    void Run()
    {
        if (action == kHelp)
            window->OnHelp();
        else if (action == kClose)
            window->OnClose();
        else if (action >= kTab)
            window->OnTabChanged(action - kTab);
        else
            window->OnSlotClicked(action);
    }
    static void RegisterClass(Runtime::ClassBuilder<TaskPointsClick>& builder)
    {
        builder.Field("window", &TaskPointsClick::window);
        builder.Field("action", &TaskPointsClick::action);
        builder.Method<&TaskPointsClick::Run>("Run");
    }

private:
    TaskPointsWindow* window;
    int32_t action;
};

// The cost dialog's answer, handed to the window.
class TaskPointsPriceAnswer final : public System::Object
{
public:
    explicit TaskPointsPriceAnswer(TaskPointsWindow* window) : window(window) {}
    void Run(System::Object*, int32_t value) { window->OnPriceAnswer(value); }
    static void RegisterClass(Runtime::ClassBuilder<TaskPointsPriceAnswer>& builder)
    {
        builder.Field("window", &TaskPointsPriceAnswer::window);
        builder.Method<&TaskPointsPriceAnswer::Run>("Run");
    }

private:
    TaskPointsWindow* window;
};

void TaskPointsWindow::RewardSlot::SetRequired(uint32_t value) const
{
    if (Live(requiredText))
        requiredText->set_text(TextWith(kRequiredText, value));
}

void TaskPointsWindow::RewardSlot::SetState(int32_t state) const
{
    if (state != kOpenState && state != kClaimedState && state != kReadyState)
        return;
    if (Live(image))
    {
        if (state != kReadyState)
            image->get_transform()->set_localRotation(NuvraEngine::Quaternion::identity());
        image->set_sprite(
            UIMgr::GetCachedAsset(System::String::NewUtf8(state == kClaimedState ? kClaimedSlotSprite : kOpenSlotSprite)));
    }
    if (Live(glow))
        glow->set_enabled(state == kReadyState);
    if (Live(readyMark))
        readyMark->SetActive(state == kReadyState);
}

void TaskPointsWindow::RewardSlot::RegisterClass(Runtime::ClassBuilder<RewardSlot>& builder)
{
    builder.Field("image", &RewardSlot::image);
    builder.Field("glow", &RewardSlot::glow);
    builder.Field("requiredText", &RewardSlot::requiredText);
    builder.Field("readyMark", &RewardSlot::readyMark);
}

TaskPointsWindow::TaskPointsWindow()
{
    slots = System::ArrayOf<RewardSlot>::New(kSlotCount);
    labels = System::ArrayOf<Text*>::New(kLabelCount);
    slotRecords = System::ArrayOf<TierEntry*>::New(kSlotCount);
    slotStates = System::ArrayOf<int32_t>::New(kSlotCount);
    for (int32_t j = 0; j < kSlotCount; ++j)
        slotStates->At(j) = -1;
}

System::String* TaskPointsWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void TaskPointsWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    taskList = PartComponent<LoopScrollList>(self, kTaskListName);
    pointsText = PartComponent<Text>(self, kPointsTextName);
    pointsBar = PartComponent<Image>(self, kPointsBarName);
    tabs = PartComponent<TabGroup>(self, kTabsName);
    for (int32_t j = 0; j < kSlotCount; ++j)
    {
        GameObject* slot = Part(self, kSlotPrefix + std::to_string(j + 1));
        RewardSlot& parts = slots->At(j);
        parts.image = PartComponent<Image>(slot, kSlotIconName);
        parts.glow = PartComponent<NuvraEngine::Behaviour>(slot, kSlotGlowName);
        parts.requiredText = PartComponent<Text>(slot, kSlotRequiredName);
        parts.readyMark = Part(slot, kSlotReadyName);
    }
    for (int32_t i = 0; i < kLabelCount; ++i)
        labels->At(i) = PartComponent<Text>(self, kLabelPrefix + std::to_string(i + 1));
    BindButtons();
}

void TaskPointsWindow::BindButton(Button* button, int32_t action)
{
    if (!Live(button))
        return;
    auto* click = Runtime::New<TaskPointsClick>(this, action);
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&TaskPointsClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void TaskPointsWindow::BindButtons()
{
    GameObject* self = get_gameObject();
    for (int32_t j = 0; j < kSlotCount; ++j)
        BindButton(PartComponent<Button>(self, kSlotPrefix + std::to_string(j + 1)), j);
    if (Live(tabs))
        for (int32_t i = 0; i < tabs->GetTabCount(); ++i)
            if (GameObject* tab = tabs->GetTabObject(i); Live(tab))
                BindButton(tab->GetComponent<Button>(), TaskPointsClick::kTab + i);
    BindButton(PartComponent<Button>(self, kHelpName), TaskPointsClick::kHelp);
    BindButton(PartComponent<Button>(self, kCloseName), TaskPointsClick::kClose);
}

void TaskPointsWindow::OnInit()
{
    for (int32_t i = 0; i < kLabelCount; ++i)
        if (Live(labels->At(i)))
            labels->At(i)->set_text(TextUtil::GetText(kLabelTexts[i]));
    if (Live(taskList))
        taskList->EnsureInit();
    TaskMgr::SetWindowVisibleSource(&IsVisibleNow);
}

bool TaskPointsWindow::IsVisibleNow()
{
    return UIMgr::HasInstance() && LoadedWindow() != nullptr && UIMgr::get_Instance()->IsWindowVisible(kWindowId);
}

void TaskPointsWindow::Refresh()
{
    if (IsVisibleNow())
        LoadedWindow()->RefreshTabs();
}

void TaskPointsWindow::OnTasksReady()
{
    if (TaskPointsWindow* window = LoadedWindow())
        window->RefreshTabs();
}

void TaskPointsWindow::OnVisible(bool visible)
{
    // Hidden, the main screen's task notice would be recomputed; that notice is not built yet.
    if (visible)
    {
        TaskMgr::get_Instance()->ClaimChanges().AddListener(this);
        TaskMgr::get_Instance()->RequestTaskData(&OnTasksReady);
    }
    else if (TaskMgr::HasInstance())
    {
        TaskMgr::get_Instance()->ClaimChanges().RemoveListener(this);
    }
}

void TaskPointsWindow::OnShow(System::ArrayOf<int32_t>*) { TaskMgr::get_Instance()->ClaimChanges().AddListener(this); }

void TaskPointsWindow::OnGameEvent(TaskClaimChange) { RefreshSlots(); }

void TaskPointsWindow::OnDestroy()
{
    if (TaskMgr::HasInstance())
        TaskMgr::get_Instance()->ClaimChanges().RemoveListener(this);
}

TaskList* TaskPointsWindow::GetTaskList(int32_t tab)
{
    TaskMgr* tasks = TaskMgr::get_Instance();
    return tab == 1 ? tasks->BuildTasksB() : tab == 2 ? tasks->BuildTasksC() : tasks->BuildCurrentTasks();
}

int32_t TaskPointsWindow::GetTaskCount(int32_t tab)
{
    TaskList* tasks = GetTaskList(tab);
    return tasks != nullptr ? tasks->GetCount() : 0;
}

void TaskPointsWindow::FillTaskLineOfLoaded(int32_t index, GameObject* row)
{
    if (TaskPointsWindow* window = LoadedWindow())
        window->FillTaskLine(index, row);
}

void TaskPointsWindow::BindTaskLines()
{
    if (!Live(taskList))
        return;
    taskList->EnsureInit();
    for (int32_t p = 0; p < taskList->GetPoolSize(); ++p)
        if (GameObject* row = taskList->GetRow(p); Live(row))
            if (TaskRowView* view = row->GetComponent<TaskRowView>(); Live(view))
                view->SetFillHandler(&FillTaskLineOfLoaded);
}

void TaskPointsWindow::FillTaskLine(int32_t index, GameObject* row)
{
    if (shownTasks == nullptr || index < 0 || index >= shownTasks->GetCount() || !Live(row))
        return;
    TaskRowView* view = row->GetComponent<TaskRowView>();
    const TaskEntry* task = shownTasks->Get(index);
    if (!Live(view) || task == nullptr)
        return;
    view->Bind();
    view->taskId = task->GetId();
    if (Live(view->description))
        view->description->set_text(task->GetDescription());
    if (Live(view->progress))
        view->progress->set_text(
            System::String::NewUtf8((std::to_string(task->GetProgress()) + "/" + std::to_string(task->GetTarget())).c_str()));
    // A task gives its points once done: no reward slot of its own.
    for (int32_t k = 0; view->rewardSlots != nullptr && k < view->rewardSlots->GetLength(); ++k)
        if (GameObject* slot = view->rewardSlots->At(k); Live(slot))
            slot->SetActive(false);
    view->SetState(task->IsDone() ? kTaskDoneState : kTaskOpenState);
}

void TaskPointsWindow::RefreshTabs()
{
    SelectTab(0);
    if (!Live(tabs))
        return;
    const int32_t count = tabs->GetTabCount();
    for (int32_t tab = 1; tab < kTabCount; ++tab)
        if (count > tab)
            if (GameObject* object = tabs->GetTabObject(tab); Live(object))
                object->SetActive(GetTaskCount(tab) != 0);
}

void TaskPointsWindow::OnTabChanged(int32_t index)
{
    if (index != currentTab)
        SelectTab(index);
}

void TaskPointsWindow::SelectTab(int32_t index)
{
    currentTab = index;
    if (Live(tabs))
    {
        tabs->Select(index);
        for (int32_t i = 0; i < tabs->GetTabCount(); ++i)
            if (GameObject* mark = Part(tabs->GetTabObject(i), kTabSelectedName); Live(mark))
                mark->SetActive(i == index);
    }
    shownTasks = GetTaskList(index);
    BindTaskLines();
    if (Live(taskList) && taskList->SetLineCount(shownTasks != nullptr ? shownTasks->GetCount() : 0, false))
    {
        taskList->ScrollToLine(0, false);
        taskList->RefreshItems();
    }
    points = TaskMgr::get_Instance()->GetTotalPoints();
    ShowPoints(points);
    RefreshSlots();
}

void TaskPointsWindow::ShowPoints(uint16_t shown)
{
    if (Live(pointsText))
        pointsText->set_text(TextWith(kPointsText, shown));
    // The base of the page these points reach (the page is stored by the page query).
    TaskMgr* tasks = TaskMgr::get_Instance();
    tasks->GetTierPageFor(shown);
    const float fill = (static_cast<float>(shown) - static_cast<float>(tasks->GetPageBase())) / 100.0f;
    if (Live(pointsBar))
        pointsBar->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void TaskPointsWindow::RefreshSlots()
{
    System::ArrayOf<TierEntry*>* page = TaskMgr::get_Instance()->GetTierPageTiers();
    for (int32_t j = 0; j < kSlotCount; ++j)
    {
        TierEntry* tier = page != nullptr && j < page->GetLength() ? page->At(j) : nullptr;
        slotRecords->At(j) = tier;
        // A place without a tier keeps what it showed.
        if (tier == nullptr)
            continue;
        const RewardSlot& slot = slots->At(j);
        slot.SetRequired(tier->GetTarget());
        const int32_t state = tier->IsClaimed() ? kClaimedState : points >= tier->GetTarget() ? kReadyState : kOpenState;
        slot.SetState(state);
        slotStates->At(j) = state;
    }
}

void TaskPointsWindow::OnSlotClicked(int32_t index)
{
    if (index < 0 || index >= kSlotCount || slotRecords->At(index) == nullptr)
        return;
    TierEntry* tier = slotRecords->At(index);
    TaskMgr::get_Instance()->SetSelectedTier(tier);
    System::ArrayOf<RewardEntry>* rewards = tier->GetRewards();
    auto* items = Runtime::New<ItemDialogMgr::Items>();
    for (int32_t i = 0; rewards != nullptr && i < rewards->GetLength(); ++i)
        items->Add(ItemAmount{rewards->At(i).kind, rewards->At(i).amount});
    ItemDialogMgr::get_Instance()->SetItems(items);
    if (points >= tier->GetTarget() && !tier->IsClaimed())
    {
        PacketCodec::WriteByte(static_cast<uint8_t>(tier->GetIndex()));
        NetClient::Send(TaskMgr::kGroup, TaskMgr::kClaimSubtype, false);
        return;
    }
    ShowSlotInfo(tier);
}

void TaskPointsWindow::ShowSlotInfo(const TierEntry* slot)
{
    System::String* text = TextWith(kSlotInfoText, slot->GetTarget());
    const bool buyable = PlayerDataMgr::get_Instance()->GetTier() >= kMinimumBuyTier && !slot->IsClaimed();
    System::String* third = buyable ? TextWith(kBuyPriceText, PriceOf(slot)) : TextUtil::GetText(kNoBuyText);
    DialogConfirmHandler* confirm = nullptr;
    if (buyable)
        confirm = static_cast<DialogConfirmHandler*>(
            System::Delegate::Of<&TaskPointsWindow::OnBuyConfirmed>(Runtime::ClassOf<DialogConfirmHandler>(), this));
    ItemDialogMgr::get_Instance()->ShowWindow89(slot->GetTitle(), text, third, confirm, nullptr);
}

int32_t TaskPointsWindow::SelectedIndex() const
{
    const TierEntry* selected = TaskMgr::get_Instance()->GetSelectedTier();
    for (int32_t j = 0; j < kSlotCount; ++j)
        if (selected != nullptr && slotRecords->At(j) == selected)
            return j;
    return -1;
}

void TaskPointsWindow::OnBuyConfirmed()
{
    TaskMgr* tasks = TaskMgr::get_Instance();
    const TierEntry* selected = tasks->GetSelectedTier();
    if (selected == nullptr)
        return;
    const int32_t index = SelectedIndex();
    if (index > 0 && slotRecords->At(index - 1) != nullptr && !slotRecords->At(index - 1)->IsClaimed())
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kPreviousUnclaimedText));
        return;
    }
    if (tasks->GetSkipConfirm())
    {
        Buy();
        return;
    }
    const CostLine price{TextUtil::GetEmptyText(), kCurrencyKind, Named(std::to_string(PriceOf(selected)))};
    auto* answer = Runtime::New<TaskPointsPriceAnswer>(this);
    PromptMgr::get_Instance()->ShowCostDialog(
        selected->GetTitle(), TextUtil::GetText(kCostText), price, CostLine{},
        static_cast<DialogCallback*>(
            System::Delegate::Of<&TaskPointsPriceAnswer::Run>(Runtime::ClassOf<DialogCallback>(), answer)),
        TextUtil::GetText(kCostConfirmLabel));
}

void TaskPointsWindow::OnPriceAnswer(int32_t value)
{
    TaskMgr::get_Instance()->SetSkipConfirm(value == kSkipConfirmAnswer);
    Buy();
}

void TaskPointsWindow::Buy()
{
    const TierEntry* selected = TaskMgr::get_Instance()->GetSelectedTier();
    if (selected == nullptr)
        return;
    if (PlayerDataMgr::get_Instance()->GetResourceAmount(kCurrencyKind) < PriceOf(selected))
    {
        ItemDialogMgr::get_Instance()->Close();
        ShowNotEnough(0, kCurrencyKind);
        return;
    }
    PaidActionMgr::get_Instance()->Perform(
        TaskMgr::TierActionId(selected->GetIndex()),
        static_cast<ActionCallback*>(System::Delegate::Of<&TaskPointsWindow::OnBought>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

void TaskPointsWindow::OnBought(bool ok, int32_t)
{
    if (!ok)
        return;
    ItemDialogMgr::get_Instance()->Close();
    RefreshSlots();
}

void TaskPointsWindow::OnHelp()
{
    if (!UIMgr::HasInstance())
        return;
    auto* args = System::ArrayOf<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        args->At(i) = kHelpArgs[i];
    UIMgr::get_Instance()->OpenWindow(kHelpWindow, args);
}

void TaskPointsWindow::OnClose()
{
    ItemDialogMgr::get_Instance()->Close();
    UIMgr::get_Instance()->GoBack();
}

int32_t TaskPointsWindow::GetSlotState(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? slotStates->At(slot) : -1;
}

TierEntry* TaskPointsWindow::GetSlotRecord(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? slotRecords->At(slot) : nullptr;
}

const TaskPointsWindow::RewardSlot* TaskPointsWindow::GetSlot(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? &slots->At(slot) : nullptr;
}

Text* TaskPointsWindow::GetLabel(int32_t index) const
{
    return index >= 0 && index < kLabelCount ? labels->At(index) : nullptr;
}

void TaskPointsWindow::RegisterClass(Runtime::ClassBuilder<TaskPointsWindow>& builder)
{
    builder.Field("taskList", &TaskPointsWindow::taskList);
    builder.Field("pointsText", &TaskPointsWindow::pointsText);
    builder.Field("pointsBar", &TaskPointsWindow::pointsBar);
    builder.Field("slots", &TaskPointsWindow::slots);
    builder.Field("labels", &TaskPointsWindow::labels);
    builder.Field("points", &TaskPointsWindow::points);
    builder.Field("slotRecords", &TaskPointsWindow::slotRecords);
    builder.Field("tabs", &TaskPointsWindow::tabs);
    builder.Field("currentTab", &TaskPointsWindow::currentTab);
    builder.Field("slotStates", &TaskPointsWindow::slotStates);
    builder.Field("shownTasks", &TaskPointsWindow::shownTasks);
    builder.Method<&TaskPointsWindow::OnBuyConfirmed>("OnBuyConfirmed");
    builder.Method<&TaskPointsWindow::OnDestroy>("OnDestroy");
    builder.Method<&TaskPointsWindow::OnBought>("OnBought");
}

void RegisterTaskPointsWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterTaskClasses();
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    RegisterTaskRowViewClasses();
    RegisterItemDialogClasses();
    RegisterCostDialogClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TaskPointsWindow::RewardSlot>(game, "", "TaskPointsWindow/RewardSlot");
    Runtime::RegisterClass<TaskPointsClick, System::Object>(game, "", "TaskPointsClick");
    Runtime::RegisterClass<TaskPointsPriceAnswer, System::Object>(game, "", "TaskPointsPriceAnswer");
    Runtime::RegisterClass<TaskPointsWindow, WindowBase>(game, "", "TaskPointsWindow");
}
