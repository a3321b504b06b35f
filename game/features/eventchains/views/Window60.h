// Window60: window 60, the chain window. Tab 1 lists the event chains (EventChainMgr) by key,
// the chain number (row i shows chain i + 1): the chain's text, the selected mark and the lock
// (a chain whose first step's second required flag is not held is locked; clicking it shows tip
// 21111). The detail shows the current step of the selected chain: its title and description,
// its reward icons in the picture strip and the state label (20553 once the step was started,
// else 20554). The action button: a step whose required flags are not held shows its hint;
// below its level tip
// 161653 with the level; then the bag check; a finished chain tip 28127; a started step is
// claimed (5/12), else a step whose team-member condition holds is started (5/11), else a dialog
// (161632, 161633) whose button 20554 starts it anyway.
//
// Tab 0, the stage entries with their difficulty stages (Window60StageMgr), shows its header
// (230245) and state label (20554), lists the entries (the selected one marked, the row's lock
// object shown for an entry without a daily limit; a click selects the entry) and the selected
// entry's details (ShowStageDetails; the first entry is selected when none is): the count line
// (its control disabled for an entry without a daily limit), the model mark of kinds 6 and 7 and
// the team strip (both tabs: ShowTeamStrip); the entry's model is not shown yet. Its selected
// entry counts down to its opening time while it has tries left: the countdown line shows text 21405 with the remaining time's minutes and
// seconds ("mm:ss", the hours left out), and is empty once the time has come (the entry is then
// open: the enter button opens the stage panel; before, tip 230195). A stage is entered alone
// (5/7) or with the team (5/8, closing the stage panel) with the stage's id: a kind-6 entry needs
// room in the bag first (else the full-bag dialog and nothing more), then a try left (else the
// dialog 28127 / 28087), alone the stage's level (an equal level enters; below: tip 230194), then
// the stage before it cleared (tip 230195); a stage the entry lacks only logs. Reply 6/3, the reset and the
// chain's completion refresh the window while it is shown. The six static labels are filled at
// initialisation; a button opens window 71 on its first page. The list's rows (Window60ListItem)
// fill themselves from the window. As an item-list window it also fills the generic rows of window
// 60 (Window60Item): their three widgets are the selected mark, the name text and the lock, in that
// order, and the row's button is the Button on the row object that holds the name. Owned by the
// UI manager's registry; main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/ItemListWindow.h"
#include "game/ui/WindowBase.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

class EventChain;
class EventChainStep;
class LoopScrollList;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One pooled row of window 60's list: its children "Mark", "Name" and "Lock" and the Button on
// its own object, gathered at its first fill (a missing part stays null).
class Window60ListItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kMarkName = "Mark";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kLockName = "Lock";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void OnClick();

    NuvraEngine::GameObject* mark = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* lock = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t value = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window60ListItem>& builder);

private:
    void Gather();

    bool gathered = false;
};

// One place of the team strip: the member's portrait, the place's background (its object is the
// place's, hidden for an empty place), the highlight frame and the empty mark.
struct Window60TeamSlot
{
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* background;
    NuvraEngine::GameObject* frame;
    NuvraEngine::GameObject* empty;

    bool Equals(const Window60TeamSlot& other) const
    {
        return icon == other.icon && background == other.background && frame == other.frame && empty == other.empty;
    }
    static void RegisterClass(Runtime::ClassBuilder<Window60TeamSlot>& builder);
};

class Window60 final : public WindowBase, public ItemListWindow, public IGameEventListener<EventChainChange>
{
public:
    static constexpr int32_t kWindowId = 60;
    static constexpr const char* kPrefabName = "UI060StageEntries";
    static constexpr uint32_t kStageHeader = 230245;
    static constexpr uint32_t kChainHeader = 161608;
    static constexpr uint32_t kStartedText = 20553;
    static constexpr uint32_t kNotStartedText = 20554;
    static constexpr uint32_t kLockedText = 21111;
    static constexpr uint32_t kNotOpenText = 230195;
    static constexpr uint32_t kLevelText = 161653;
    static constexpr uint32_t kFinishedText = 28127;
    static constexpr uint32_t kConfirmTitle = 161632;
    static constexpr uint32_t kConfirmText = 161633;
    static constexpr uint32_t kCancelLabel = 20002;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kStaticLabelCount = 6;
    static constexpr uint32_t kStaticLabels[kStaticLabelCount] = {20110, 20003, 230285, 230286, 161572, 161634};
    // The first static label's colour.
    static constexpr int32_t kFirstLabelColour = 9;
    static constexpr uint32_t kCountdownText = 21405;
    static constexpr uint32_t kLowLevelText = 230194;
    static constexpr uint32_t kNoTriesTitle = 28127;
    static constexpr uint32_t kNoTriesText = 28087;
    static constexpr uint8_t kGroup = 5;
    static constexpr uint8_t kSoloSubtype = 7;
    static constexpr uint8_t kTeamSubtype = 8;
    // Tab 0's count line (text 20627 with the tries left, else the entry's value text) and its
    // stage rows: "StageRow1" ... under the stage panel, each with "Name" (text 21398 + k - 1),
    // "Cleared", the "Solo" and "Team" buttons with their labels (texts 21404 and 21403) and
    // "Requirement" (text 230199 + k - 1 with the stage's level); a row past the selected entry's
    // stages is hidden.
    static constexpr uint32_t kTriesText = 20627;
    static constexpr int32_t kTriesColour = 23;
    static constexpr int32_t kValueColour = 9;
    static constexpr int32_t kStageRowCount = 9;
    static constexpr uint32_t kFirstStageNameText = 21398;
    static constexpr uint32_t kFirstRequirementText = 230199;
    static constexpr uint32_t kSoloLabelText = 21404;
    static constexpr uint32_t kTeamLabelText = 21403;
    static constexpr const char* kStageRowPrefix = "StageRow";

    Window60() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // Shown, the window hears the chains' changes (Refresh); hidden or destroyed, it does not.
    void OnGameEvent(EventChainChange change) override;
    void OnDestroy();

    void ShowTab(int32_t value);
    void Refresh();
    void FillRow(int32_t index, Window60ListItem* item);
    // A generic row (see the header's comment); the same fill as FillRow's.
    void FillItem(int32_t index, const ListRowWidgets& row) override;
    void OnRowClick(int32_t value);
    void OnEnterButton();
    void OnEntryAction();
    void OnOpenWindow71();
    void OnBack();
    void OnHome();

    // Tab 0: the selected stage entry (index; -1 none), its countdown and its stages.
    void SelectStageEntry(int32_t index);
    // The selected entry's name, description, count line and stage rows (an open stage the
    // player's level reaches shows its buttons, any other its requirement).
    void ShowStageDetails();
    void ShowStageRows(const struct Window60StageEntry& entry);
    int32_t GetSelectedStageEntry() const { return selectedStage; }
    void UpdateCountdown();
    // Text 21405 with the minutes and seconds components of the time left.
    static System::String* FormatCountdown(System::TimeSpan left);
    // The stage rows' buttons call these with the stage's number (their stored calls pass an int).
    void OnStageSolo(int32_t stage);
    void OnStageTeam(int32_t stage);
    void SetStagePanel(bool shown);
    // The team strip: place i shows the current formation's member i (a place without a member,
    // 255, is hidden) by its unit type's portrait, unlit. Lit on tab 0: for an entry of kind 6 or
    // 7 the members whose unit type is among the entry's items (other kinds none); on tab 1: the
    // first place always, the others when their unit type meets the step's member condition.
    void ShowTeamStrip(const struct Window60StageEntry* entry, const EventChainStep* step);
    static constexpr uint8_t kNoMember = 255;
    static constexpr uint8_t kItemKindA = 6;
    static constexpr uint8_t kItemKindB = 7;
    uint8_t IsCounting() const { return counting; }
    uint8_t IsOpen() const { return open; }

    int32_t GetTab() const { return tab; }
    uint16_t GetSelectedKey() const { return selectedKey; }
    // The selected chain and its current step (null without them).
    EventChain* SelectedChain() const;
    EventChainStep* SelectedStep() const;
    // The step was the one last started.
    static bool IsStarted(const EventChainStep* step);
    // Starts the selected chain's current step (the dialog's button).
    void StartSelected(System::Object* dialog, int32_t value);

    // Refreshes window 60 while it is registered as this class and shown.
    static void RefreshIfShown();

    static void RegisterClass(Runtime::ClassBuilder<Window60>& builder);

    int32_t tab = 0;
    uint16_t selectedKey = 0;
    NuvraEngine::GameObject* stagePanel = nullptr;
    NuvraEngine::UI::Text* headerLabel = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    // Shown with the count line; disabled for an entry without a daily limit.
    NuvraEngine::Behaviour* countControl = nullptr;
    NuvraEngine::UI::Text* countLine = nullptr;
    NuvraEngine::UI::Text* countdownLine = nullptr;
    NuvraEngine::UI::Text* stateLabel = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* spriteStrip = nullptr;
    System::ArrayOf<Window60TeamSlot>* teamStrip = nullptr;
    // Shown for tab-0 entries of kinds 6 and 7.
    NuvraEngine::GameObject* modelMark = nullptr;
    NuvraEngine::GameObject* tabOneButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* staticLabels = nullptr;
    LoopScrollList* entryList = nullptr;

private:
    // The checks both stage buttons share; the stage when they pass, else null.
    const struct Window60Stage* PassStageChecks(int32_t stage, bool solo);
    int32_t selectedStage = -1;
    uint8_t counting = 0;
    uint8_t open = 0;

    // The fill of a row's parts; the click goes to the pooled row when there is one, else to a
    // listener of its own that carries the row's key.
    void FillRowParts(int32_t index, NuvraEngine::GameObject* mark, NuvraEngine::UI::Text* name,
                      NuvraEngine::GameObject* lock, NuvraEngine::UI::Button* button, Window60ListItem* item);
    void ShowChainDetails();
    void SetLineCount(int32_t count);
};

// Registers window 60's classes in the game's assembly; later calls do nothing.
void RegisterWindow60Classes();
