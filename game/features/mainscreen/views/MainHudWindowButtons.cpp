// MainHudWindow: the function buttons, the slide bar, the sub-panel and the button handlers.
#include "game/features/mainscreen/views/MainHudWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/records/StageRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/CategoryListWindow.h"
#include "game/features/battle/BattleRequests.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/mainscreen/FeatureMgrB.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Transform;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
// Asks the engine object's own bool conversion instead of testing the bare pointer. Widgets and
// looked-up components go through this test before use, so an unbound widget turns a step into a
// no-op instead of a crash.
bool Live(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

// Tween targets: a rectangle's anchored position and a transform's local Euler angles.
void ReadAnchored(System::Object* target, float* values)
{
    const Vector2 position = static_cast<RectTransform*>(target)->get_anchoredPosition();
    values[0] = position.x;
    values[1] = position.y;
}

// The tween writes over several frames, so the rectangle is tested again at every write and a
// target lost in the meantime is skipped.
void WriteAnchored(System::Object* target, const float* values)
{
    auto* rect = static_cast<RectTransform*>(target);
    if (Live(rect))
        rect->set_anchoredPosition(Vector2{values[0], values[1]});
}

// The arrow tween carries a single float, the y angle. WriteArrowAngle sets x and z back to 0 on
// every write, so any other tilt given to the arrow is lost once a tween runs.
void ReadArrowAngle(System::Object* target, float* values)
{
    values[0] = static_cast<Transform*>(target)->get_localEulerAngles().y;
}

void WriteArrowAngle(System::Object* target, const float* values)
{
    auto* transform = static_cast<Transform*>(target);
    if (Live(transform))
        transform->set_localEulerAngles(Vector3{0.0f, values[0], 0.0f});
}

// Sets the bar arrow at once, without a tween. It turns about y: 0 is the collapsed bar, 180 the
// expanded one.
void TurnArrow(NuvraEngine::UI::Graphic* arrow, float y)
{
    if (Live(arrow))
        arrow->get_transform()->set_localEulerAngles(Vector3{0.0f, y, 0.0f});
}

// The sub-panel's arrow turns about z, not y like the bar's arrow, so the two helpers are not
// interchangeable.
void TurnSubPanelArrow(NuvraEngine::UI::Graphic* arrow, float z)
{
    if (Live(arrow))
        arrow->get_transform()->set_localEulerAngles(Vector3{0.0f, 0.0f, z});
}

// The stage's name text; empty while the stage table is not loaded or has no such row.
System::String* StageNameText(uint32_t id)
{
    auto* table = DataMgr::get_Instance()->GetStageTable();
    StageRow row{};
    if (table == nullptr || !table->TryGetValue(id, row))
        return TextUtil::GetEmptyText();
    return TextUtil::GetText(row.nameText);
}

// The handler is a template argument, so each handler has its own instantiation, and the delegate
// is bound to the window it will be invoked on.
template <void (MainHudWindow::*Handler)()>
DG::Tweening::TweenCallback* HudTweenCallback(MainHudWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}
} // namespace

// ---- Visibility and layout.

bool MainHudWindow::IsFunctionButtonShown(const FunctionButtonRow& row, int32_t mode)
{
    // A button is the feature entry of its id.
    const FeatureEntry entry{row.buttonId, row.minLevel, row.requiredFlag, row.buttonId, row.modeMask, row.hideFlag, 0};
    return GameRuleUtil::CheckFeatureEntry(entry, mode);
}

// Puts a button at the place its row kind gives it. shown is the number of visible buttons already
// placed in the row, so a hidden button gets the same place as the next visible one. last is both
// input and output: when the row's array is missing or too short, no branch sets it and the button
// takes the previous button's position. Buttons of row 0 are not moved at all.
void MainHudWindow::PlaceButton(Transform* button, int32_t row, int32_t shown, Vector3& last) const
{
    if (row == 0)
        return;
    // Row 1 has one hand-placed slot per button instead of a computed spacing.
    if (row == 1 && rowOneSlots != nullptr && shown < rowOneSlots->GetLength())
        last = rowOneSlots->At(shown);
    else if (row == 2 && rowOrigins != nullptr && rowOrigins->GetLength() > 2)
    {
        const Vector3 origin = rowOrigins->At(2);
        // The grid fills downwards first, then to the left. With shown = 5, 5 / 4 = 1 and 5 % 4 =
        // 1, so the button sits 66 left of and 66 below the origin; shown = 3 stays in the first
        // column, 198 below it.
        last = Vector3{origin.x - kButtonSpacing * static_cast<float>(shown / kGridColumns),
                       origin.y - kButtonSpacing * static_cast<float>(shown % kGridColumns), origin.z};
    }
    else if (row == 3 && rowOrigins != nullptr && rowOrigins->GetLength() > 3)
    {
        const Vector3 origin = rowOrigins->At(3);
        // Row 3 runs to the right: the fourth visible button (shown = 3) sits 198 from the origin.
        last = Vector3{origin.x + static_cast<float>(shown) * kButtonSpacing, origin.y, origin.z};
    }
    button->set_localPosition(last);
}

// Writes the button's label and finds the text component on first use. The caller has to check
// index against buttonLabels, because it is used here without a range test. A button without a
// matching child or text component just stays unlabelled.
void MainHudWindow::SetLabel(int32_t index, GameObject* button, uint32_t textId)
{
    NuvraEngine::UI::Text* label = buttonLabels->At(index);
    if (!Live(label))
    {
        Transform* child = button->get_transform()->Find(System::String::NewUtf8(kLabelChildName));
        if (!Live(child))
            return;
        label = child->GetComponent<NuvraEngine::UI::Text>();
        if (!Live(label))
            return;
        // Caching the component spares later layouts the search by name, and LayoutEnd reads the
        // same array for the party and step chain labels.
        buttonLabels->At(index) = label;
    }
    label->set_text(TextUtil::GetText(textId));
}

// Rebuilds all rows from the table: each button is switched on or off, moved under its row's
// parent, placed and labelled, then LayoutEnd sizes what depends on the visible counts. It can be
// run again at any time, since nothing is added up between runs apart from the cached labels.
void MainHudWindow::LayoutFunctionButtons()
{
    const int32_t count = functionButtons != nullptr ? functionButtons->GetLength() : 0;
    // A prefab without bound labels gets an array as long as the button array, whose empty entries
    // SetLabel fills in.
    if (buttonLabels == nullptr || buttonLabels->GetLength() == 0)
        buttonLabels = System::ArrayOf<NuvraEngine::UI::Text*>::New(count);
    FunctionButtonTable* table = FunctionButtonTable::get_Instance();
    // Declared outside the row loop, so a row without usable positions continues from the last
    // place of the row before it; the very first fallback is the local origin.
    Vector3 last{0.0f, 0.0f, 0.0f};
    int32_t gridShown = 0;
    int32_t barShown = 0;
    for (int32_t row = 0; row < FunctionButtonTable::kRowKindCount; ++row)
    {
        System::Collections::Generic::List<FunctionButtonRow>* rows = table->GetRowsOf(static_cast<uint8_t>(row));
        // The row's parent is looked up once for all of its buttons.
        Transform* parent = buttonRows != nullptr && row < buttonRows->GetLength() ? buttonRows->At(row) : nullptr;
        // Without a live parent the buttons keep the one they have, and are still shown and
        // placed.
        if (!Live(parent))
            parent = nullptr;
        int32_t shown = 0;
        const int32_t rowCount = rows != nullptr ? rows->GetCount() : 0;
        for (int32_t k = 0; k < rowCount; ++k)
        {
            const FunctionButtonRow record = rows->Get(k);
            // Button ids start at 1 and the array at 0. Id 0 gives -1 and is skipped, as is an id
            // beyond the bound buttons.
            const int32_t index = static_cast<int32_t>(record.buttonId) - 1;
            if (index < 0 || index >= count)
                continue;
            GameObject* button = functionButtons->At(index);
            if (!Live(button))
                continue;
            // Uses the static screen mode as it stands now, so the buttons follow a mode change
            // only when a layout runs after it.
            const bool visible = IsFunctionButtonShown(record, screenMode);
            button->SetActive(visible);
            Transform* transform = button->get_transform();
            // Parent first, then position: PlaceButton sets a local position, which is meant
            // relative to the row's parent.
            if (parent != nullptr)
                transform->SetParent(parent, false);
            PlaceButton(transform, row, shown, last);
            if (!visible)
                continue;
            if (index < buttonLabels->GetLength())
                SetLabel(index, button, record.labelTextId);
            // Only visible buttons count, so the buttons after a hidden one close the gap.
            ++shown;
        }
        if (row == 2)
            gridShown = shown;
        if (row == 3)
            barShown = shown;
    }
    LayoutEnd(gridShown, barShown);
}

// Finishes a layout with what needs the final counts: the grid's background, the bar's open
// position, the player panel, and the labels and notices owned by other managers. It must come
// after the loop, which may have just overwritten the labels of the party button and of button 9.
void MainHudWindow::LayoutEnd(int32_t gridShown, int32_t barShown)
{
    if (Live(gridBackground))
    {
        RectTransform* rect = gridBackground->get_rectTransform();
        rect->set_anchoredPosition(Vector2{168.0f, -2.0f});
        // The integer division widens the background by 66 per full column of four: 0 to 3 buttons
        // give 156, 4 to 7 give 222 and 8 give 288.
        rect->set_sizeDelta(Vector2{static_cast<float>(66 * (gridShown / kGridColumns) + 156), 280.0f});
    }
    // The bar slides in from x = 530 by 66 per visible button, but never past 0: 5 buttons give
    // 530 - 330 = 200, while 9 would give -64 and are held at 0.
    barShownPosition = Vector2{std::max(GetBarHiddenPosition().x - static_cast<float>(barShown) * kButtonSpacing, 0.0f), 0.0f};
    // A collapsed bar stays where it is; the new position takes effect when SlideBar next expands
    // it.
    if (!barCollapsed && Live(slideBar))
        if (auto* rect = slideBar->GetComponent<RectTransform>(); Live(rect))
            rect->set_anchoredPosition(barShownPosition);
    RefreshPlayerPanel();
    StepChainMgr* chain = StepChainMgr::get_Instance();
    // Loaded before the title is read further down.
    chain->EnsureLoaded();
    // The task grids behind buttons 22 and 65 (their notices) are asked again.
    TaskGridMgr::get_Instance()->RequestBoth();
    // Entry 15 belongs to button 16. The party manager is called only when that label exists,
    // whether bound in the prefab or found by SetLabel.
    if (buttonLabels != nullptr && kPartyLabelIndex < buttonLabels->GetLength() && Live(buttonLabels->At(kPartyLabelIndex)))
        PartyMgr::get_Instance()->UpdatePartyButton();
    // Button 9 carries the step chain's current title once the chain has built one; before that
    // it keeps its row's label.
    if (buttonLabels != nullptr && kChainLabelIndex < buttonLabels->GetLength() &&
        Live(buttonLabels->At(kChainLabelIndex)) && chain->GetDisplayTitle() != nullptr)
        buttonLabels->At(kChainLabelIndex)->set_text(chain->GetDisplayTitle());
}

// Takes the 1-based id, so button 33 is entry 32. An id out of range, an unbound array or a dead
// button gives null, which callers have to test.
Transform* MainHudWindow::GetFunctionButtonTransform(int32_t buttonId)
{
    const int32_t index = buttonId - 1;
    if (functionButtons == nullptr || index < 0 || index >= functionButtons->GetLength() ||
        !Live(functionButtons->At(index)))
        return nullptr;
    return functionButtons->At(index)->get_transform();
}

bool MainHudWindow::IsButtonEnabled(int32_t buttonId)
{
    Transform* button = GetFunctionButtonTransform(buttonId);
    // Reads the button's own active flag, the one the layout sets. A button under a hidden parent
    // therefore still counts as enabled.
    return button != nullptr && button->get_gameObject()->get_activeSelf();
}

// ---- Slide bar.

void MainHudWindow::SlideBar(bool collapse)
{
    // The first call on a new window is swallowed: neither bar nor arrow moves, though the caller
    // has already changed barCollapsed. ResetBarArrow can use up this skip beforehand.
    if (skipFirstSlide)
    {
        skipFirstSlide = false;
        return;
    }
    if (Live(slideBar))
    {
        if (auto* rect = slideBar->GetComponent<RectTransform>(); Live(rect))
        {
            // The open position comes from the last layout, so a layout has to have run before an
            // expanding slide can reach the right place.
            const Vector2 target = collapse ? GetBarHiddenPosition() : barShownPosition;
            const float end[2] = {target.x, target.y};
            barTween = DG::Tweening::DOTween::To(rect, &ReadAnchored, &WriteAnchored, end, 2, kSlideSeconds);
            barTween->SetEase(DG::Tweening::Ease::OutSine);
        }
    }
    if (Live(barArrow))
    {
        const float end = collapse ? 0.0f : 180.0f;
        arrowTween = DG::Tweening::DOTween::To(barArrow->get_transform(), &ReadArrowAngle, &WriteArrowAngle, &end, 1,
                                               kSlideSeconds);
        arrowTween->SetEase(DG::Tweening::Ease::OutSine);
        // The completion handler sets the exact end angle and clears arrowTween, so the window
        // does not hold on to a finished tween.
        arrowTween->OnComplete(collapse ? HudTweenCallback<&MainHudWindow::ArrowCollapsed>(this)
                                        : HudTweenCallback<&MainHudWindow::ArrowExpanded>(this));
    }
}

void MainHudWindow::ArrowCollapsed()
{
    TurnArrow(barArrow, 0.0f);
    arrowTween = nullptr;
}

void MainHudWindow::ArrowExpanded()
{
    TurnArrow(barArrow, 180.0f);
    arrowTween = nullptr;
}

// The parameter is the bar's state, not the toggle's: true hides the toggle.
void MainHudWindow::SetBarToggleVisible(bool collapsed)
{
    if (Live(barToggle))
        barToggle->SetActive(!collapsed);
}

void MainHudWindow::OnBarToggle()
{
    barCollapsed = !barCollapsed;
    // The choice is remembered only once flag 1996 is set. RestoreBarState and the end of a
    // movement read it back; being static, it is not tied to one window instance.
    if (PlayerDataMgr::get_Instance()->IsFlagSet(kProgressFlag))
        barCollapsedByUser = barCollapsed;
    SlideBar(barCollapsed);
}

// Expands the bar without touching barCollapsedByUser, so the next end of a movement can collapse
// it again if that was the remembered choice.
void MainHudWindow::OnBarExpand()
{
    if (!barCollapsed)
        return;
    barCollapsed = false;
    SlideBar(false);
}

void MainHudWindow::RestoreBarState()
{
    if (!PlayerDataMgr::get_Instance()->IsFlagSet(kProgressFlag) || !barCollapsed)
        return;
    // A bar the player collapsed is slid shut again, to bring the widgets in line with the state;
    // one collapsed for another reason, such as movement, is opened.
    if (barCollapsedByUser)
    {
        SlideBar(true);
        return;
    }
    barCollapsed = false;
    SlideBar(false);
}

void MainHudWindow::ResetBarArrow()
{
    // Once the first slide has been used up, only the sub-panel's state is reset and the bar keeps
    // its own.
    if (!skipFirstSlide)
    {
        subPanelOpen = false;
        return;
    }
    // On a fresh window the arrow is set straight to the expanded angle and the skip is used up,
    // so the next SlideBar really animates. The bar itself is not moved here.
    TurnArrow(barArrow, 180.0f);
    skipFirstSlide = false;
    barCollapsed = false;
}

void MainHudWindow::OnHubEvent(int32_t kind)
{
    // Once flag 1996 is set, hub events no longer change the bar; the player's toggling and the
    // movement rule do.
    if (PlayerDataMgr::get_Instance()->IsFlagSet(kProgressFlag))
        return;
    if (kind == 9)
        RestoreBarState();
    else if (kind == 8)
    {
        // Only the state is reset; no slide is started, so the bar's widgets stay where they are.
        barCollapsed = false;
        barCollapsedByUser = false;
    }
}

void MainHudWindow::OnMovingChanged(int32_t moving)
{
    // Only a change of value acts, so repeated reports of the same state do not restart the
    // tweens.
    if (moving == lastMoving)
        return;
    lastMoving = moving;
    if (moving == 0)
    {
        // Standing still brings back the player's remembered choice, not the state from just
        // before the movement.
        barCollapsed = barCollapsedByUser;
        SlideBar(barCollapsed);
        SetBarToggleVisible(barCollapsed);
        return;
    }
    if (Live(subPanel) && subPanel->get_activeInHierarchy())
    {
        // Cleared before the call because ShowSubPanel takes the arrow's angle from this field.
        subPanelOpen = false;
        ShowSubPanel(false);
    }
    // Movement collapses the bar without writing barCollapsedByUser; that is what lets the bar
    // open again when the movement ends. A bar already collapsed starts no second slide.
    if (!barCollapsed)
    {
        barCollapsed = true;
        SlideBar(true);
        SetBarToggleVisible(true);
    }
}

// ---- Sub-panel.

void MainHudWindow::ShowSubPanel(bool show)
{
    if (Live(subPanel))
        subPanel->SetActive(show);
    // The angle follows subPanelOpen, not the parameter, so callers set the field first; otherwise
    // panel and arrow would disagree.
    TurnSubPanelArrow(subPanelArrow, subPanelOpen ? 90.0f : 0.0f);
}

// Sets state and panel directly. Here the arrow goes to 0 for both states, while ShowSubPanel
// turns it to 90 for an open panel.
void MainHudWindow::SetSubPanel(bool open)
{
    subPanelOpen = open;
    TurnSubPanelArrow(subPanelArrow, 0.0f);
    if (Live(subPanel))
        subPanel->SetActive(open);
}

void MainHudWindow::OnSubPanelToggle()
{
    const bool old = subPanelOpen;
    subPanelOpen = !old;
    ShowSubPanel(!old);
}

void MainHudWindow::OnSubPanelOpen()
{
    if (subPanelOpen)
        return;
    subPanelOpen = true;
    ShowSubPanel(true);
}

// ---- Button handlers.

void MainHudWindow::OpenFeatureWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!ui->CanShowWindow(id))
    {
        TextUtil::ShowTip(UIMgr::kClosedFeatureTipStyle, TextUtil::GetText(UIMgr::kClosedFeatureTextId));
        return;
    }
    // Null arguments become an empty array, so the UI manager is handed an array in either case.
    ui->OpenWindow(id, args != nullptr ? args : System::ArrayOf<int32_t>::New(0));
}

bool MainHudWindow::RefuseUnknownWindow(int32_t id)
{
    if (UIMgr::get_Instance()->CanShowWindow(id))
        return false;
    // Called only for its tip: the same test has just failed, so this call ends in the
    // closed-feature branch. Handlers whose manager opens the window itself use this guard first,
    // so the manager is not started for a window that cannot appear.
    OpenFeatureWindow(id, nullptr);
    return true;
}

void MainHudWindow::OnPartyButton()
{
    PartyMgr* party = PartyMgr::get_Instance();
    // Without a party the button asks for candidates instead of opening window 35.
    if (!party->IsInParty())
        party->RequestCandidates(1);
    else
        OpenFeatureWindow(35, nullptr);
}

void MainHudWindow::OnGroup10Button()
{
    GuildMgr::get_Instance()->OpenLegion(true);
}

void MainHudWindow::OnFeatureBButton()
{
    FeatureMgrB::Request(FeatureMgrB::kPageKind);
}

void MainHudWindow::OnFeatureDButton22()
{
    TaskGridMgr::get_Instance()->OpenGrid(22);
}

void MainHudWindow::OnFeatureDButton65()
{
    TaskGridMgr::get_Instance()->OpenGrid(65);
}

void MainHudWindow::OnShowWindow7()
{
    UIMgr::get_Instance()->ShowWindow(7, System::ArrayOf<int32_t>::New(0));
}

void MainHudWindow::OnOpenWindow71()
{
    // The bar is tested first, so a press while it is collapsed does nothing at all and shows no
    // tip.
    if (barCollapsed || RefuseUnknownWindow(71))
        return;
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

void MainHudWindow::OnOpenWindow16()
{
    if (barCollapsed)
        return;
    // Reset before the window opens, so that an older hint is not in place when it does.
    EntryListMgr::get_Instance()->SetScrollHint(0);
    OpenFeatureWindow(16, WindowArgs({1, 0}));
}

void MainHudWindow::OnOpenWindow14() { OpenFeatureWindow(14, nullptr); }
void MainHudWindow::OnOpenWindow83() { OpenFeatureWindow(83, nullptr); }

void MainHudWindow::OnOpenWindow13()
{
    if (!barCollapsed)
        OpenFeatureWindow(13, WindowArgs({1, 0}));
}

void MainHudWindow::OnOpenWindow42()
{
    if (barCollapsed)
        return;
    const MainHudSources& sources = GetSources();
    // Without the stageDone hook the stage counts as not done, and the button answers with the
    // locked text.
    if (sources.stageDone != nullptr && sources.stageDone(kStageRecord))
    {
        OpenFeatureWindow(42, nullptr);
        return;
    }
    // The stage's name is appended to text 20543. If the stage row cannot be found, the name is
    // empty and the tip is that text alone.
    TextUtil::ShowTip(kMessageStyle, System::String::Concat(TextUtil::GetText(kStageLockedText), StageNameText(kStageRecord)));
}

void MainHudWindow::OnOpenWindow36() { OpenFeatureWindow(36, WindowArgs({0})); }
void MainHudWindow::OnOpenWindow109() { OpenFeatureWindow(109, nullptr); }
void MainHudWindow::OnOpenWindow87() { OpenFeatureWindow(87, nullptr); }
void MainHudWindow::OnOpenWindow112() { OpenFeatureWindow(112, nullptr); }
void MainHudWindow::OnOpenWindow44() { OpenFeatureWindow(44, nullptr); }
void MainHudWindow::OnOpenWindow127() { OpenFeatureWindow(127, nullptr); }

void MainHudWindow::OnOpenWindow73()
{
    if (!barCollapsed)
        OpenFeatureWindow(73, nullptr);
}

// Same window as OnOpenWindow73, but it also works while the bar is collapsed.
void MainHudWindow::OnOpenWindow73Free() { OpenFeatureWindow(73, nullptr); }

namespace
{
void OpenAreaMap() { WaypointMgr::OpenMap(WaypointMgr::kAreaPurpose); }
void OpenWaypointMap() { WaypointMgr::OpenMap(WaypointMgr::kWaypointPurpose); }

// The minimap buttons' continuations, made once and kept alive for the process.
template <void (*Open)()>
SlotBoardDone* MinimapContinuation()
{
    // Each Open function has its own instantiation and so its own handle, which leaves two
    // delegates in total however often the buttons are pressed. The handle keeps the delegate
    // reachable for the collector while a request is waiting for its answer.
    static const uint32_t s_Handle =
        Runtime::GCHandle::New(System::Delegate::Of<Open>(Runtime::ClassOf<SlotBoardDone>(), nullptr));
    return static_cast<SlotBoardDone*>(Runtime::GCHandle::GetTarget(s_Handle));
}
} // namespace

void MainHudWindow::OnMinimapKind2()
{
    // Refused only when both flags are clear: either one is enough for the area view, while
    // OnMinimapKind1 insists on flag 7. A scene with flag 6 alone therefore opens the area map but
    // not the waypoint map.
    if (!MapWindow::CurrentSceneHasFlag(kAreaMapSceneFlag) && !MapWindow::CurrentSceneHasFlag(kWaypointMapSceneFlag))
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kMinimapClosedText));
        return;
    }
    // The progress entries are fetched first (3/21) when none are known yet.
    SlotBoardMgr::get_Instance()->RequestSlots(MinimapContinuation<&OpenAreaMap>());
}

void MainHudWindow::OnMinimapKind1()
{
    if (!MapWindow::CurrentSceneHasFlag(kWaypointMapSceneFlag))
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kMinimapClosedText));
        return;
    }
    SlotBoardMgr::get_Instance()->RequestSlots(MinimapContinuation<&OpenWaypointMap>());
}

void MainHudWindow::OnOpenWindow80A()
{
    if (!RefuseUnknownWindow(Window80Mgr::kWindowId))
        Window80Mgr::get_Instance()->OpenPageWith(1, 1, 0);
}

void MainHudWindow::OnOpenWindow80B()
{
    if (!RefuseUnknownWindow(Window80Mgr::kWindowId))
        Window80Mgr::get_Instance()->OpenPageWith(4, 11, 0);
}

void MainHudWindow::OnOpenWindow88()
{
    if (!RefuseUnknownWindow(kWindow88))
        Window88Mgr::get_Instance()->OpenAt(0);
}

void MainHudWindow::OnActionEntries() { CountedPurchaseMgr::get_Instance()->RequestActionEntries(); }
void MainHudWindow::OnOpenWindow53() { OpenFeatureWindow(53, nullptr); }
void MainHudWindow::OnOpenWindow104() { OpenFeatureWindow(104, nullptr); }
void MainHudWindow::OnOpenWindow105() { OpenFeatureWindow(105, nullptr); }
void MainHudWindow::OnOpenWindow113() { OpenFeatureWindow(113, WindowArgs({0})); }

void MainHudWindow::OnInfoMessage()
{
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kInfoMessageText));
}

void MainHudWindow::OnOpenWindow19() { OpenFeatureWindow(19, nullptr); }
void MainHudWindow::OnOpenWindow21() { OpenFeatureWindow(21, WindowArgs({1, 0})); }

void MainHudWindow::OnOpenWindow18()
{
    if (barCollapsed || RefuseUnknownWindow(18))
        return;
    PickMgr::get_Instance()->ShowWindow18WithValue(0);
}

void MainHudWindow::OnSceneRequest()
{
    NetClient::Send(2, 18, true);
}

void MainHudWindow::OnOpenWindow74()
{
    if (GameUtil::IsFeatureClosed(kMarketFeature, true))
        return;
    // Tested before the price request, so nothing is asked for a window that cannot be shown.
    if (RefuseUnknownWindow(MarketMgr::kWindowId))
        return;
    PaidActionMgr::get_Instance()->RequestOne(kMarketFeature, nullptr, false, 0);
    MarketMgr::get_Instance()->OpenWindow(0);
}

void MainHudWindow::OnOpenWindow91()
{
    // Cleared before the window opens, and also when the open ends in the closed-feature tip.
    Window91Mgr::get_Instance()->SetFlag(false);
    OpenFeatureWindow(kWindow91, WindowArgs({0}));
}

void MainHudWindow::OnOpenWindow78()
{
    if (barCollapsed || RefuseUnknownWindow(StepChainMgr::kWindow78))
        return;
    StepChainMgr::get_Instance()->SetWindow78Shown(0);
}

void MainHudWindow::OnOpenWindow77()
{
    if (barCollapsed || RefuseUnknownWindow(StepChainMgr::kWindow77))
        return;
    StepChainMgr::OpenWindow77(0);
}

void MainHudWindow::OnOpenWindow106() { OpenFeatureWindow(kWindow106, WindowArgs({0})); }
void MainHudWindow::OnOpenWindow114()
{
    // The starting tab has to be chosen before the window opens.
    CategoryListWindow::StartOnFirstTab();
    OpenFeatureWindow(kWindow114, nullptr);
}

void MainHudWindow::OnEventHelp()
{
    // Mode 2 is the special scenes. It returns even without a help hook, so the timed event's
    // leave dialog never appears there.
    if (screenMode == 2)
    {
        if (const MainHudSources& sources = GetSources(); sources.sceneEventHelp != nullptr)
            sources.sceneEventHelp();
        return;
    }
    TimedActivityMgr::ShowLeaveConfirmDialog();
}

void MainHudWindow::OnStageBattle()
{
    // The same stage that OnOpenWindow42 requires to be done.
    BattleRequests::SendBattleRequest(kStageRecord);
}

void MainHudWindow::OnBattleSubmit()
{
    BattleRequests::SendBattleResult();
}
