/*
 * Draws the sign-in grid from MonthlySignInMgr's entries and turns presses into sign-in, make-up
 * and claim requests. InitWidgets finds the widgets by name and binds the presses; Refresh then
 * fills cells, texts, bar and selection from the manager. Cell, badge and dialog events come back
 * to this window through delegates bound to it. InitWidgets has to run before Refresh, since
 * Refresh passes over widgets that have not been found. The days' data stays with the manager,
 * while the window keeps pointers to its entries.
 */
#include "game/features/progress/views/ProgressGridWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/lib/generic/ChildComponent.h"
#include "platform/runtime/New.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/signin/RewardItemEntry.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Object;

using NuvraEngine::UI::Text;

// A badge's press, bound to the window.
class GridWindowClick final : public System::Object
{
public:
    // The click event carries no argument, so one such object per badge remembers which badge was
    // pressed. The badge's name is read at the press, not here.
    GridWindowClick(ProgressGridWindow* window, NuvraEngine::GameObject* badge) : window(window), badge(badge) {}
    void Run() { window->OnBadge(badge); }
    static void RegisterClass(Runtime::ClassBuilder<GridWindowClick>& builder)
    {
        builder.Field("window", &GridWindowClick::window);
        builder.Field("badge", &GridWindowClick::badge);
    }

    ProgressGridWindow* window;
    NuvraEngine::GameObject* badge;
};

namespace
{
void BindGridClick(NuvraEngine::UI::Button* button, GridWindowClick* click)
{
    // Cleared first, so that binding the same button again still leaves one listener and one
    // reaction per press.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&GridWindowClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void SetGridText(Text* label, System::String* text)
{
    // A label the layout lacks is skipped, which lets callers pass the result of a child search
    // unchecked.
    if (Object::op_Implicit(label))
        label->set_text(text);
}

template <auto Method>
DialogCallback* GridAnswer(ProgressGridWindow* window)
{
    // The method is a template argument, so each dialog names its own answer method and gets a
    // callback bound to this window.
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), window));
}

System::ArrayOf<System::Object*>* GridArgs(std::initializer_list<System::Object*> values)
{
    // Keeps the order of the list, which is the order of the text's placeholders: the first value
    // fills {0}, the second {1}.
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}
} // namespace

void GridCell::FindParts()
{
    if (partsFound)
        return;
    // Set before the searches, so a part that is missing is not searched for again at every
    // SetData and SetSelected.
    partsFound = true;
    NuvraEngine::GameObject* self = get_gameObject();
    const auto named = [self](const char* name) { return FindNamedChild(self, System::String::NewUtf8(name)); };
    icon = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kIconName));
    countText = FindChildComponent<Text>(self, System::String::NewUtf8(kCountName));
    statusText = FindChildComponent<Text>(self, System::String::NewUtf8(kStatusName));
    signedMark = named(kSignedName);
    signMark = named(kSignName);
    makeUpMark = named(kMakeUpName);
    // A marker that is already assigned stays; the search by name is the fallback.
    if (!Object::op_Implicit(selectionMarker))
        selectionMarker = named(kSelectedName);
}

void GridCell::SetData(RewardItemEntry* value)
{
    data = value;
    // Looked up on first use, so cells can be filled or selected in either order without a
    // separate set-up call.
    FindParts();
    if (Object::op_Implicit(icon))
    {
        // A null entry makes an empty cell: no sprite, a hidden icon, empty texts and the three
        // marks off. Cells are refilled in place, so each part has to be reset here or it would
        // keep the previous entry's look.
        icon->set_sprite(value != nullptr ? GameUtil::GetItemIconSprite(value->GetItemId()) : nullptr);
        icon->get_gameObject()->SetActive(value != nullptr);
    }
    SetGridText(countText, value != nullptr ? value->countText : System::String::GetEmpty());
    SetGridText(statusText, value != nullptr && value->statusText != nullptr ? value->statusText : System::String::GetEmpty());
    const auto mark = [](NuvraEngine::GameObject* shown, bool on) {
        if (Object::op_Implicit(shown))
            shown->SetActive(on);
    };
    mark(signedMark, value != nullptr && value->signedMark);
    mark(signMark, value != nullptr && value->signMark);
    mark(makeUpMark, value != nullptr && value->makeUpMark);
}

void GridCell::SetSelected(bool selected)
{
    // Selection is separate from the data: SetData leaves the marker alone, so a refill does not
    // move the selection.
    FindParts();
    if (Object::op_Implicit(selectionMarker))
        selectionMarker->SetActive(selected);
}

void GridCell::Press()
{
    // The cell hands itself over, so one callback can serve the whole grid and read the entry from
    // the cell.
    if (callback != nullptr)
        callback->Invoke(this);
}

void GridCell::RegisterClass(Runtime::ClassBuilder<GridCell>& builder)
{
    builder.Field("selectionMarker", &GridCell::selectionMarker);
    builder.Field("callback", &GridCell::callback);
    builder.Field("selectedStyle", &GridCell::selectedStyle);
    builder.Field("data", &GridCell::data);
    builder.Field("partsFound", &GridCell::partsFound);
    builder.Field("icon", &GridCell::icon);
    builder.Field("countText", &GridCell::countText);
    builder.Field("statusText", &GridCell::statusText);
    builder.Field("signedMark", &GridCell::signedMark);
    builder.Field("signMark", &GridCell::signMark);
    builder.Field("makeUpMark", &GridCell::makeUpMark);
    builder.Method<&GridCell::Press>("Press");
}

System::String* ProgressGridWindow::GetWindowName() { return get_gameObject()->get_name(); }

MonthlySignInMgr* ProgressGridWindow::Manager()
{
    // Taken on first use and kept; OnVisible and Refresh take it anew.
    if (manager == nullptr)
        manager = MonthlySignInMgr::get_Instance();
    return manager;
}

void ProgressGridWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    const auto text = [self](const char* name) { return FindChildComponent<Text>(self, System::String::NewUtf8(name)); };
    labels = System::ArrayOf<Text*>::New(kLabelCount);
    for (int32_t i = 0; i < kLabelCount; ++i)
    {
        // Label names count from 1 while the array counts from 0: slot 0 holds the label whose
        // name ends in 1. A label that is not found leaves its slot empty, and readers test for
        // that.
        labels->At(i) = text((std::string(kLabelName) + std::to_string(i + 1)).c_str());
        if (Object::op_Implicit(labels->At(i)))
            labels->At(i)->set_text(TextUtil::GetText(kLabelTable[kLabelEntries[i]]));
    }
    levelText = text(kLevelName);
    countText = text(kCountName);
    progressText = text(kProgressName);
    progressBar = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kBarName));
    fixedName = text(kFixedName);
    captionText = text(kCaptionName);
    headingText = text(kHeadingName);
    infoButton = FindChildComponent<NuvraEngine::UI::Button>(self, System::String::NewUtf8(kInfoName));
    if (Object::op_Implicit(infoButton))
    {
        infoButton->get_onClick()->RemoveAllListeners();
        infoButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ProgressGridWindow::OnInfo>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    auto* onGrid = static_cast<GridCellCallback*>(
        System::Delegate::Of<&ProgressGridWindow::OnGridCell>(Runtime::ClassOf<GridCellCallback>(), this));
    NuvraEngine::GameObject* grid = FindNamedChild(self, System::String::NewUtf8(kGridName));
    // Without a grid an empty array is stored, so the loops over the cells run zero times.
    gridCells = Object::op_Implicit(grid) ? grid->GetComponentsInChildren<GridCell>(true) : System::ArrayOf<GridCell*>::New(0);
    for (int32_t i = 0; i < gridCells->GetLength(); ++i)
        gridCells->At(i)->callback = onGrid;
    detailCell = FindChildComponent<GridCell>(self, System::String::NewUtf8(kDetailName));
    if (Object::op_Implicit(detailCell))
    {
        // The detail cell has its own callback, because a press on it opens the link or the item
        // tip and does not sign in.
        detailCell->callback = static_cast<GridCellCallback*>(
            System::Delegate::Of<&ProgressGridWindow::OnDetailCell>(Runtime::ClassOf<GridCellCallback>(), this));
        detailCell->selectedStyle = true;
    }
    // The badges take their running number into their names; a press shows that badge.
    NuvraEngine::GameObject* holder = FindNamedChild(self, System::String::NewUtf8(kBadgeHolderName));
    // Leaves the method, so the badge set-up has to stay last: steps placed after it would be
    // skipped in a layout without the holder.
    if (!Object::op_Implicit(holder))
        return;
    NuvraEngine::Transform* badges = holder->get_transform();
    int32_t number = 0;
    for (int32_t i = 0; i < badges->get_childCount(); ++i)
    {
        NuvraEngine::GameObject* badge = badges->GetChild(i)->get_gameObject();
        const std::string name = System::String::ToUtf8(badge->get_name());
        // Other children are passed over before the number is raised, so the badges are numbered
        // 1, 2, 3 without gaps.
        if (name.find(kBadgeName) == std::string::npos)
            continue;
        // The number in the name is how BadgeNumber later tells the badges apart. A badge name
        // must not end in a digit of its own, since the trailing digits are read back as one
        // number.
        badge->set_name(System::String::NewUtf8((name + std::to_string(++number)).c_str()));
        // A badge without a button still takes its number, so the numbers of those after it do not
        // shift.
        if (auto* button = badge->GetComponent<NuvraEngine::UI::Button>())
            BindGridClick(button, Runtime::New<GridWindowClick>(this, badge));
    }
}

void ProgressGridWindow::OnVisible(bool visible)
{
    // Hiding changes nothing; the content is rebuilt when the window is shown.
    if (!visible)
        return;
    manager = MonthlySignInMgr::get_Instance();
    Refresh();
}

void ProgressGridWindow::Refresh()
{
    // Stored in the member as well, so FillGrid, SelectCell and ShowFixedEntry, which go through
    // Manager, read the same object as this method.
    MonthlySignInMgr* grid = manager = MonthlySignInMgr::get_Instance();
    // Has to come before the search for the current entry below, which compares the entries the
    // cells hold.
    FillGrid();
    SetGridText(progressText, grid->GetProgressText());
    if (Object::op_Implicit(progressBar))
        progressBar->set_fillAmount(grid->GetProgressFraction());
    // The value is the first placeholder and the limit the second; the numbers are boxed because
    // the arguments are objects.
    SetGridText(levelText,
                TextUtil::GetFormattedText(kLevelFormat, GridArgs({Runtime::Box<int32_t>(grid->levelValue),
                                                                   Runtime::Box<int32_t>(grid->levelLimit)})));
    SetGridText(countText, System::String::NewUtf8(std::to_string(grid->countValue).c_str()));
    SetGridText(captionText, grid->caption);
    // The current entry's cell (by its place in the list: a day without a package has no entry,
    // so the entries' day indexes run ahead of their places after one).
    if (RewardItemEntry* current = grid->GetCurrentEntry())
    {
        selectedIndex = current->index;
        // The first kCellsPerLine cells hold no entry, so the search starts behind them. The entry
        // is matched by pointer, not by index.
        for (int32_t i = kCellsPerLine; gridCells != nullptr && i < gridCells->GetLength(); ++i)
            if (gridCells->At(i)->GetData() == current)
            {
                SelectCell(gridCells->At(i));
                break;
            }
    }
    if (Object::op_Implicit(detailCell))
        detailCell->ResetView();
    // Each refresh hides the button again, even if it was shown in between.
    if (Object::op_Implicit(infoButton))
        infoButton->get_gameObject()->SetActive(false);
    ShowFixedEntry();
}

void ProgressGridWindow::FillGrid()
{
    MonthlySignInMgr* grid = Manager();
    // The first kCellsPerLine cells stay empty and the days begin behind them: cell kCellsPerLine
    // shows day entry 0, the next one entry 1. Refresh uses the same offset, so the two have to
    // change together.
    for (int32_t i = 0; gridCells != nullptr && i < gridCells->GetLength(); ++i)
        gridCells->At(i)->SetData(i < kCellsPerLine ? nullptr : grid->GetDayEntry(i - kCellsPerLine));
}

void ProgressGridWindow::SelectCell(GridCell* cell)
{
    MonthlySignInMgr* grid = Manager();
    selectedData = cell->GetData();
    // The detail cell gets the day-28 entry whichever cell is selected.
    if (Object::op_Implicit(detailCell))
        detailCell->SetData(grid->GetDay28Entry());
    // All markers go off first, so at most one cell stays marked.
    for (int32_t i = 0; gridCells != nullptr && i < gridCells->GetLength(); ++i)
        gridCells->At(i)->SetSelected(false);
    cell->SetSelected(true);
    // At the level limit the marker just set is taken off again if the manager asks for that and
    // does not keep the selection. With a value of 5 and a limit of 5 this already applies.
    // selectedData keeps the entry in either case.
    if (grid->levelValue >= grid->levelLimit && !grid->keepSelection && grid->deselectAtLimit)
        cell->SetSelected(false);
}

void ProgressGridWindow::ShowFixedEntry()
{
    MonthlySignInMgr* grid = Manager();
    SetGridText(headingText, TextUtil::GetText(kHeadingText));
    // The day-28 entry's name: its item's name in the colour of the item's grade.
    if (RewardItemEntry* fixed = grid->GetDay28Entry(); fixed != nullptr && Object::op_Implicit(fixedName))
        fixedName->set_text(ColorTable::Colorize(TextUtil::GetText(fixed->GetItemRecord().nameText),
                                                 ColorTable::GetGradeColor(fixed->GetFrameByte())));
    // One flag switches between two layouts: the progress text and labels 6 to 9 show when it is
    // set, the heading when it is not.
    const bool mode = grid->modeFlag;
    if (Object::op_Implicit(progressText))
        progressText->get_gameObject()->SetActive(mode);
    // Takes the label number counted from 1 and gives null for a missing label. Numbers up to 9
    // are used below, so the array needs at least nine slots.
    const auto label = [this](int32_t n) { return labels != nullptr && Object::op_Implicit(labels->At(n - 1)) ? labels->At(n - 1) : nullptr; };
    if (Text* ninth = label(9))
        ninth->get_gameObject()->SetActive(mode);
    // The parent is switched, so what stands beside the label under that parent appears and
    // disappears with it.
    for (int32_t n : {6, 7, 8})
        if (Text* shown = label(n))
            shown->get_transform()->get_parent()->get_gameObject()->SetActive(mode);
    if (Object::op_Implicit(headingText))
        headingText->get_transform()->get_parent()->get_gameObject()->SetActive(!mode);
    if (Text* fifth = label(5))
    {
        // The fifth label moves sideways between the two layouts: x is one of two fixed values and
        // y is kept, so repeated refreshes do not add up.
        const NuvraEngine::Vector3 at = fifth->get_transform()->get_localPosition();
        fifth->get_transform()->set_localPosition(NuvraEngine::Vector3{mode ? kFifthLabelModeX : kFifthLabelX, at.y, 0.0f});
    }
}

namespace
{
// Both parts are needed: a link flag without a day-28 entry does not count as a link.
bool HasLink(MonthlySignInMgr* grid) { return grid->GetDay28Entry() != nullptr && grid->day28Linked; }

// What a day's cell does, by the day's entry: the day to sign today signs in; the day to make up
// now makes up; a signed day whose bonus needs a tier (the condition) is done once the bonus is
// held, and claims it (15/4 with the day's index) while the player's tier reaches it.
bool HasCondition(const RewardItemEntry* day) { return day->signedMark && day->HasRequirement(); }
} // namespace

void ProgressGridWindow::OpenLink()
{
    MonthlySignInMgr* grid = Manager();
    // Tested here too, so the method does nothing without a link, whoever calls it.
    if (HasLink(grid))
        EntryListMgr::get_Instance()->OpenWindow17WithTarget(grid->day28LinkValue, nullptr);
}

void ProgressGridWindow::OnInfo()
{
    if (HasLink(Manager()))
        OpenLink();
}

void ProgressGridWindow::OnDetailCell(GridCell* cell)
{
    // A link takes precedence over the item tip; an empty cell without a link does nothing.
    if (HasLink(Manager()))
        OpenLink();
    else if (cell != nullptr && cell->GetData() != nullptr)
        ItemTipMgr::ShowItem(cell->GetData()->GetItemId(), 1);
}

void ProgressGridWindow::Back() { UIMgr::get_Instance()->GoBack(); }

void ProgressGridWindow::OnGridCell(GridCell* cell)
{
    RewardItemEntry* entry = cell != nullptr ? cell->GetData() : nullptr;
    // The leading cells and days without an entry end here, before the selection is touched.
    if (entry == nullptr)
        return;
    MonthlySignInMgr* grid = Manager();
    if (grid->trace)
    {
        // The day's place, its item's name and count.
        System::String* head = System::String::NewUtf8(("cell " + std::to_string(entry->index + 1) + " ").c_str());
        // Shows the place counted from 1, so the entry with index 0 reads as cell 1.
        System::String* item = System::String::Concat(TextUtil::GetText(entry->GetItemRecord().nameText), System::String::NewUtf8(" x"));
        TextUtil::ShowTip(7, System::String::Concat(System::String::Concat(head, item), entry->countText));
    }
    // Stands before the branches below because the condition stays true once the bonus is held:
    // without this return a met requirement would send the claim again. The selected index is left
    // as it was.
    if (HasCondition(entry) && entry->IsBonusHeld())
        return;
    // The order decides when several apply: signing today comes before making up, and both come
    // before the bonus. A day with none of the three just shows its item.
    if (entry->signMark)
        MonthlySignInMgr::SignIn();
    else if (entry->makeUpMark)
        OnUpgrade();
    else if (HasCondition(entry))
    {
        if (entry->IsRequirementMet())
            MonthlySignInMgr::ClaimProgressReward(static_cast<uint8_t>(entry->index));
        else
            ShowTierDialog(entry);
    }
    else
        ItemTipMgr::ShowItem(entry->GetItemId(), 1);
    // Set after the action, whichever branch ran; the marker on the cells does not move here.
    selectedIndex = entry->index;
}

void ProgressGridWindow::OnUpgrade()
{
    MonthlySignInMgr* grid = Manager();
    // Tested before the skip setting, so a stored skip cannot start a make-up when none is
    // available; the player gets the dialog leading to the tier window instead.
    if (!grid->GetHasMakeUps())
    {
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kDialogTitle), TextUtil::GetText(kNotAvailableText),
                                                       nullptr, 0, GridAnswer<&ProgressGridWindow::OnNotAvailableAnswer>(this),
                                                       0, TextUtil::GetText(kGoLabel), kDialogStyle);
        return;
    }
    // With the confirmation switched off the make-up starts at once and the price is not shown.
    if (grid->GetSkipConfirmation())
    {
        grid->MakeUp();
        return;
    }
    // The price is read when the dialog is built and passed as text; the second, empty cost line
    // leaves that place of the dialog without a cost.
    const CostLine cost{TextUtil::GetText(kUpgradeCostLabel), 1,
                        System::String::NewUtf8(std::to_string(grid->GetMakeUpPrice()).c_str())};
    // The middle button has no action: pressing it only closes the dialog.
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kDialogTitle), TextUtil::GetText(kUpgradeText), cost,
                                              CostLine{}, nullptr, 0, TextUtil::GetText(kMiddleLabel),
                                              GridAnswer<&ProgressGridWindow::OnUpgradeAnswer>(this),
                                              TextUtil::GetText(kConfirmLabel));
}

void ProgressGridWindow::OnUpgradeAnswer(System::Object*, int32_t value)
{
    MonthlySignInMgr* grid = Manager();
    // Stored on each answer, so a value other than kSkipValue switches the confirmation on again.
    // The make-up follows in both cases, as the value only tells whether to ask next time.
    grid->SetSkipConfirmation(value == kSkipValue);
    grid->MakeUp();
}

void ProgressGridWindow::ShowTierDialog(RewardItemEntry* entry)
{
    // The tier the bonus needs fills the first placeholder and the player's present tier the
    // second.
    System::String* text = TextUtil::GetText(kTierText, GridArgs({GameUtil::GetTierText(static_cast<uint8_t>(entry->GetRequirement())),
                                                                  GameUtil::GetTierText(PlayerDataMgr::get_Instance()->GetTier())}));
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kDialogTitle), text, nullptr, 0,
                                                   GridAnswer<&ProgressGridWindow::OnTierAnswer>(this), 0,
                                                   TextUtil::GetText(kGoLabel), kDialogStyle);
}

void ProgressGridWindow::OnNotAvailableAnswer(System::Object*, int32_t value)
{
    // Value 0 leads to the tier window; other values do nothing more here.
    if (value == 0)
        OpenTierWindow();
}

void ProgressGridWindow::OnTierAnswer(System::Object*, int32_t value)
{
    if (value == 0)
        OpenTierWindow();
    else if (value == 1)
        MonthlySignInMgr::SignIn();
    else if (value == 2)
        OnUpgrade();
}

void ProgressGridWindow::OpenTierWindow()
{
    // The window is opened with an empty argument array.
    UIMgr::get_Instance()->OpenWindow(kTierWindowId, System::ArrayOf<int32_t>::New(0));
}

int32_t ProgressGridWindow::BadgeNumber(System::String* name)
{
    // The whole running number: badges 10 and above keep all their digits.
    const std::string text = name != nullptr ? System::String::ToUtf8(name) : std::string();
    // Walks back from the end over the digits, so start ends on the first digit of the trailing
    // run: a name ending in x12 gives 12, where reading the last character would give 2.
    size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    // No digits, or more than nine, give 0, which ShowBadgeInfo ignores. Nine digits reach at most
    // 999999999, which fits an int32, so stoi does not throw.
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
    // Badge numbers count from 1 and the tables from 0, so badge 1 reads slot 0. Both tables must
    // hold kBadgeCount entries in the same order.
    const int32_t value = kBadgeValues[number - 1];
    ItemDialogMgr* items = ItemDialogMgr::get_Instance();
    // The badge's reward items are handed to the manager before it is told to show the window.
    items->SetItemsFromTable(kBadgeRewardGroups[number - 1]);
    items->ShowWindow89(TextUtil::GetFormattedText(kBadgeTitle, GridArgs({Runtime::Box<int32_t>(value)})),
                        TextUtil::GetFormattedText(kBadgeText, GridArgs({Runtime::Box<int32_t>(value)})),
                        TextUtil::GetText(kBadgeNote), nullptr, nullptr);
}

void ProgressGridWindow::RegisterClass(Runtime::ClassBuilder<ProgressGridWindow>& builder)
{
    builder.Field("manager", &ProgressGridWindow::manager);
    builder.Field("selectedIndex", &ProgressGridWindow::selectedIndex);
    builder.Field("selectedData", &ProgressGridWindow::selectedData);
    builder.Field("levelText", &ProgressGridWindow::levelText);
    builder.Field("countText", &ProgressGridWindow::countText);
    builder.Field("progressText", &ProgressGridWindow::progressText);
    builder.Field("progressBar", &ProgressGridWindow::progressBar);
    builder.Field("fixedName", &ProgressGridWindow::fixedName);
    builder.Field("captionText", &ProgressGridWindow::captionText);
    builder.Field("headingText", &ProgressGridWindow::headingText);
    builder.Field("infoButton", &ProgressGridWindow::infoButton);
    builder.Field("labels", &ProgressGridWindow::labels);
    builder.Field("gridCells", &ProgressGridWindow::gridCells);
    builder.Field("detailCell", &ProgressGridWindow::detailCell);
    // Methods are registered beside the fields, under the names given here; renaming one in the
    // class leaves its registered name unchanged.
    builder.Method<&ProgressGridWindow::Back>("Back");
    builder.Method<&ProgressGridWindow::OnInfo>("OnInfo");
    builder.Method<&ProgressGridWindow::OnGridCell>("OnGridCell");
    builder.Method<&ProgressGridWindow::OnBadge>("OnBadge");
}

void RegisterProgressGridClasses()
{
    static bool s_Registered = false;
    // Makes further calls harmless: the classes and the refresh function are set up by the first
    // one.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GridCellCallback, System::MulticastDelegate>(game, "", "GridCellCallback");
    Runtime::RegisterClass<GridCell, NuvraEngine::MonoBehaviour>(game, "", "GridCell");
    Runtime::RegisterClass<ProgressGridWindow, WindowBase>(game, "", "ProgressGridWindow");
    Runtime::RegisterClass<GridWindowClick, System::Object>(game, "", "GridWindowClick");
    MonthlySignInMgr::SetWindow87Refresh([](WindowBase* window) {
        // The manager passes a general window pointer; another kind of window, or null, fails the
        // cast and is left alone.
        if (auto* grid = dynamic_cast<ProgressGridWindow*>(window))
            grid->Refresh();
    });
}
