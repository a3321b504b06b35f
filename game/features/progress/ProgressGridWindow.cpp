/*
 * Turns presses on the progress grid's cells and badges into requests, dialogs and item tips. A
 * cell press reaches OnGridCell, which picks one action from the entry's flags; upgrades and unmet
 * conditions may first open a dialog whose answer returns through a delegate bound to this window.
 * The state behind those choices, such as whether an upgrade is allowed or needs confirming, lives
 * in ProgressGridMgr, not in the window. Badges take a separate path: the number at the end of the
 * object's name selects the rewards and texts to show.
 */
#include "game/features/progress/ProgressGridWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/progress/ProgressGridMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Object;

namespace
{
// Binds a window method, chosen at compile time, to a DialogCallback so that a dialog can report
// its answer to this window.
template <auto Method>
DialogCallback* GridAnswer(ProgressGridWindow* window)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), window));
}

// Copies the values in order into a runtime array, the form the formatted text lookups take.
System::ArrayOf<System::Object*>* GridArgs(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}
} // namespace

void GridCell::SetSelected(bool selected)
{
    // The marker is optional: a cell without one ignores selection changes.
    if (Object::op_Implicit(selectionMarker))
        selectionMarker->SetActive(selected);
}

void GridCell::Press()
{
    if (callback != nullptr)
        callback->Invoke(this);
}

void GridCell::RegisterClass(Runtime::ClassBuilder<GridCell>& builder)
{
    builder.Field("selectionMarker", &GridCell::selectionMarker);
    builder.Field("callback", &GridCell::callback);
    builder.Field("selectedStyle", &GridCell::selectedStyle);
    builder.Field("data", &GridCell::data);
    builder.Method<&GridCell::Press>("Press");
}

System::String* ProgressGridWindow::GetWindowName() { return get_gameObject()->get_name(); }

ProgressGridMgr* ProgressGridWindow::Manager()
{
    // Covers calls that arrive before OnVisible has stored the manager.
    if (manager == nullptr)
        manager = ProgressGridMgr::get_Instance();
    return manager;
}

void ProgressGridWindow::OnVisible(bool visible)
{
    if (visible)
        manager = ProgressGridMgr::get_Instance();
}

void ProgressGridWindow::Back() { UIMgr::get_Instance()->GoBack(); }

void ProgressGridWindow::OnGridCell(GridCell* cell)
{
    ProgressGridEntry* entry = cell != nullptr ? cell->GetData() : nullptr;
    if (entry == nullptr)
        return;
    ProgressGridMgr* grid = Manager();
    // With trace on, the tip counts cells from 1, so entry index 0 is shown as cell 1.
    if (grid->trace)
        TextUtil::ShowTip(7, System::String::NewUtf8(("cell " + std::to_string(entry->index + 1) + " item " +
                                                      std::to_string(entry->itemId) + " value " + std::to_string(entry->value))
                                                         .c_str()));
    // flagCondition is tested first because IsEntryDone is also true for entries without a
    // condition, and those must still react. A finished entry returns here and leaves
    // selectedIndex unchanged.
    if (entry->flagCondition && ProgressGridMgr::IsEntryDone(entry))
        return;
    // The order sets the priority: a refresh request wins over an upgrade, which wins over the
    // flag condition. An entry with requestFlag set and typeByte 1 therefore only refreshes. An
    // entry with none of these shows its item tip.
    if (entry->requestFlag)
        grid->RequestRefresh();
    else if (entry->typeByte != 0)
        OnUpgrade();
    else if (entry->flagCondition)
    {
        if (entry->choiceFlag)
            grid->SendChoice(entry->choiceByte);
        else
            ShowTierDialog(entry);
    }
    else
        ItemTipMgr::ShowItem(entry->itemId, 1);
    // Reached after whichever action ran, even if its dialog is still unanswered.
    selectedIndex = entry->index;
}

void ProgressGridWindow::OnUpgrade()
{
    ProgressGridMgr* grid = Manager();
    // A disallowed upgrade ends in a dialog whose answer 0 leads to the tier window, so neither
    // the cost dialog nor the paid action is reached.
    if (!grid->upgradeAllowed)
    {
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kDialogTitle), TextUtil::GetText(kNotAvailableText),
                                                       nullptr, 0, GridAnswer<&ProgressGridWindow::OnNotAvailableAnswer>(this),
                                                       0, TextUtil::GetText(kGoLabel), kDialogStyle);
        return;
    }
    if (grid->skipConfirmation)
    {
        grid->PerformUpgrade();
        return;
    }
    // The cost line carries the manager's upgradeCost as plain digits; the second, empty CostLine
    // fills the dialog's other cost place.
    const CostLine cost{TextUtil::GetText(kUpgradeCostLabel), 1,
                        System::String::NewUtf8(std::to_string(grid->upgradeCost).c_str())};
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kDialogTitle), TextUtil::GetText(kUpgradeText), cost,
                                              CostLine{}, GridAnswer<&ProgressGridWindow::OnUpgradeAnswer>(this),
                                              TextUtil::GetText(kConfirmLabel));
}

void ProgressGridWindow::OnUpgradeAnswer(System::Object*, int32_t value)
{
    ProgressGridMgr* grid = Manager();
    // The choice is stored before the upgrade runs. kSkipValue makes later upgrades go straight to
    // PerformUpgrade, and any other value turns the confirmation back on.
    grid->skipConfirmation = value == kSkipValue;
    grid->PerformUpgrade();
}

void ProgressGridWindow::ShowTierDialog(ProgressGridEntry* entry)
{
    // The required tier is passed first and the player's own tier second, so the text's
    // placeholders depend on this order.
    System::String* text = TextUtil::GetText(
        kTierText, GridArgs({GameUtil::GetTierText(entry->requiredTier), GameUtil::GetTierText(PlayerDataMgr::get_Instance()->GetTier())}));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kDialogTitle), text, nullptr, 0,
                                                   GridAnswer<&ProgressGridWindow::OnTierAnswer>(this), 0,
                                                   TextUtil::GetText(kGoLabel), kDialogStyle);
}

void ProgressGridWindow::OnNotAvailableAnswer(System::Object*, int32_t value)
{
    if (value == 0)
        OpenTierWindow();
}

void ProgressGridWindow::OnTierAnswer(System::Object*, int32_t value)
{
    // Answer 0 opens the tier window, 1 asks for a refresh and 2 starts the upgrade with its own
    // checks; other values do nothing.
    if (value == 0)
        OpenTierWindow();
    else if (value == 1)
        Manager()->RequestRefresh();
    else if (value == 2)
        OnUpgrade();
}

void ProgressGridWindow::OpenTierWindow()
{
    UIMgr::get_Instance()->OpenWindow(kTierWindowId, System::ArrayOf<int32_t>::New(0));
}

int32_t ProgressGridWindow::BadgeNumber(System::String* name)
{
    // The whole running number: badges 10 and above keep all their digits.
    const std::string text = name != nullptr ? System::String::ToUtf8(name) : std::string();
    // Walks back from the end over the digits, so "badge12" stops after the "e" and yields 12.
    // Digits earlier in the name are not read.
    size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    // Returns 0 for a name without final digits. More than 9 digits are refused too, because nine
    // always fit an int32 while ten may not, and std::stoi would then throw.
    if (start == text.size() || text.size() - start > 9)
        return 0;
    return std::stoi(text.substr(start));
}

void ProgressGridWindow::OnBadge(NuvraEngine::GameObject* badge)
{
    if (Object::op_Implicit(badge))
        ShowBadgeInfo(BadgeNumber(badge->get_name()));
}

void ProgressGridWindow::ShowBadgeInfo(int32_t number)
{
    // Numbers past the tables name no badge.
    if (number < 1 || number > kBadgeCount)
        return;
    // Badge numbers start at 1 and the tables at 0, so badge 3 reads index 2 in both; the two
    // tables must keep the same order and at least kBadgeCount rows.
    const int32_t value = kBadgeValues[number - 1];
    ItemDialogMgr* items = ItemDialogMgr::get_Instance();
    // The items are set before the window is shown, so it opens with this badge's rewards.
    items->SetItemsFromTable(kBadgeRewardGroups[number - 1]);
    items->ShowWindow89(TextUtil::GetText(kBadgeTitle, GridArgs({Runtime::Box<int32_t>(value)})),
                        TextUtil::GetText(kBadgeText, GridArgs({Runtime::Box<int32_t>(value)})),
                        TextUtil::GetText(kBadgeNote), nullptr, nullptr);
}

void ProgressGridWindow::RegisterClass(Runtime::ClassBuilder<ProgressGridWindow>& builder)
{
    builder.Field("manager", &ProgressGridWindow::manager);
    builder.Field("selectedIndex", &ProgressGridWindow::selectedIndex);
    builder.Method<&ProgressGridWindow::Back>("Back");
    builder.Method<&ProgressGridWindow::OnGridCell>("OnGridCell");
    builder.Method<&ProgressGridWindow::OnBadge>("OnBadge");
}

void RegisterProgressGridClasses()
{
    // The guard makes repeated calls harmless; the manager's own classes are registered here along
    // with the window's.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ProgressGridEntry, System::Object>(game, "", "ProgressGridEntry");
    Runtime::RegisterClass<ProgressGridMgr, System::Object>(game, "", "ProgressGridMgr");
    Runtime::RegisterClass<GridCellCallback, System::MulticastDelegate>(game, "", "GridCellCallback");
    Runtime::RegisterClass<GridCell, NuvraEngine::MonoBehaviour>(game, "", "GridCell");
    Runtime::RegisterClass<ProgressGridWindow, WindowBase>(game, "", "ProgressGridWindow");
}
