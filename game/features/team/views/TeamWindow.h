// TeamWindow: window 35, the player's party of three slots (slot 0 the leader's) and the candidate
// list of a party search, over PartyMgr, which tells it what arrives (PartyView). Two panels in
// one root, exactly one shown: the slots panel (three member cards, the option selector of three
// options, three counters, the leader text, the state mark) and the candidate panel (the mode
// text, shown only for an empty list, the mode tabs and the recycling list of candidate rows).
// A member card: the name line (texts 21630 / 21631 / 21303 by the member's kind, at x -28 for a
// kind, else -55), the level (20008), the second line shown only for status 1, the kind frame,
// the greyed status (2: 20693, 3: 220101) with its overlay, and two buttons whose labels follow
// the leader's view (UpdateCardButtons). The buttons send the party's requests through PartyMgr:
// leave or remove (7/5), a search (7/6), a member's info (7/8), the option (7/13), the state
// toggle (7/15), an invite or an application for a candidate (7/1, 7/9); the recruit button posts
// to chat channel 2 (8/1). The card buttons, the mark and the leader text are redrawn by the
// per-frame Update while the cards changed and the scene has its main actor (a source the world
// installs). The widgets are
// found once after load under the names below; a missing one stays null and what needs it does
// nothing. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "game/features/party/PartyView.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

class LoopScrollList;
class TabGroup;
namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One member card of the slots panel.
struct TeamMemberCard
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::GameObject* iconFrame;
    NuvraEngine::UI::Text* nameLine;
    NuvraEngine::UI::Text* secondLine;
    NuvraEngine::UI::Text* title;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Text* statusText;
    NuvraEngine::GameObject* overlay;
    NuvraEngine::UI::Button* button0;
    NuvraEngine::UI::Button* button1;
    uint32_t memberId;

    static void RegisterClass(Runtime::ClassBuilder<TeamMemberCard>& builder);
};

// The row component of a candidate list row: its parts, filled by the window.
class TeamCandidateRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kPortraitName = "Portrait";
    static constexpr const char* kMarkerName = "Marker";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kLevelName = "Level";
    static constexpr const char* kInfoName = "Info";
    static constexpr const char* kKindName = "Kind";
    static constexpr const char* kButtonName = "Button";
    static constexpr const char* kLabelName = "Label";

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;
    // Finds the parts once.
    void Gather();
    void OnClick();

    int32_t index = -1;
    NuvraEngine::UI::Image* portrait = nullptr;
    NuvraEngine::UI::Text* marker = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* infoText = nullptr;
    NuvraEngine::UI::Text* kindText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* buttonLabel = nullptr;
    bool gathered = false;

    static void RegisterClass(Runtime::ClassBuilder<TeamCandidateRow>& builder);
};

class TeamWindow final : public WindowBase, public PartyView
{
public:
    static constexpr int32_t kWindowId = 35;
    static constexpr int32_t kCardCount = 3;
    static constexpr int32_t kOptionCount = 3;
    static constexpr int32_t kCounterCount = 3;

    static constexpr const char* kName = "Wi035Team";
    static constexpr const char* kSlotsPanelName = "SlotsPanel";
    static constexpr const char* kTitleName = "Title";
    // "Card1" to "Card3", each with the parts below; "Option1" to "Option3" with a "Label";
    // "Counter1" to "Counter3" with a "Text". The card buttons have a "Label" and an "Icon".
    static constexpr const char* kCardPrefix = "Card";
    static constexpr const char* kCardIconName = "Icon";
    static constexpr const char* kCardIconFrameName = "IconFrame";
    static constexpr const char* kCardNameName = "Name";
    static constexpr const char* kCardSecondLineName = "SecondLine";
    static constexpr const char* kCardTitleName = "Level";
    static constexpr const char* kCardFrameName = "Frame";
    static constexpr const char* kCardStatusName = "Status";
    static constexpr const char* kCardOverlayName = "Overlay";
    static constexpr const char* kCardButton0Name = "Button0";
    static constexpr const char* kCardButton1Name = "Button1";
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kOptionPrefix = "Option";
    static constexpr const char* kCounterPrefix = "Counter";
    static constexpr const char* kCounterTextName = "Text";
    static constexpr const char* kSpareButtonName = "SpareButton";
    static constexpr const char* kLeaderTextName = "LeaderText";
    static constexpr const char* kFlagMarkName = "FlagMark";
    static constexpr const char* kCandidatePanelName = "CandidatePanel";
    static constexpr const char* kCandidateTitleName = "CandidateTitle";
    static constexpr const char* kCandidateButton1Name = "CandidateButton1";
    static constexpr const char* kCandidateButton2Name = "CandidateButton2";
    static constexpr const char* kModeTextName = "ModeText";
    static constexpr const char* kModeGroupName = "ModeGroup";
    static constexpr const char* kCandidateListName = "CandidateList";
    static constexpr const char* kHintTextName = "HintText";
    static constexpr const char* kNormalButtonSprite = "button_normal";
    static constexpr const char* kAlternateButtonSprite = "button_alternate";

    static constexpr uint32_t kHintText = 220175;
    static constexpr uint32_t kTitleText = 20698;
    static constexpr uint32_t kCounterText = 20706;
    static constexpr uint32_t kCounterText1 = 20691;
    static constexpr uint32_t kCounterText2 = 20692;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kKind1NameText = 21630;
    static constexpr uint32_t kKind2NameText = 21631;
    static constexpr uint32_t kNameText = 21303;
    static constexpr uint32_t kStatus2Text = 20693;
    static constexpr uint32_t kStatus3Text = 220101;
    static constexpr uint32_t kLeaveText = 20699;
    static constexpr uint32_t kRemoveText = 20700;
    static constexpr uint32_t kInviteSlotText = 20694;
    static constexpr uint32_t kLeaderOnText = 220102;
    static constexpr uint32_t kLeaderOffText = 220099;
    static constexpr uint32_t kMemberOnText = 220104;
    static constexpr uint32_t kMemberOffText = 220100;
    static constexpr uint32_t kListMode1Text = 21462;
    static constexpr uint32_t kListModeText = 21463;
    static constexpr uint32_t kMarkerText = 20703;
    static constexpr uint32_t kKind1Text = 20687;
    static constexpr uint32_t kKind2Text = 20686;
    static constexpr uint32_t kPendingMode1Text = 21324;
    static constexpr uint32_t kPendingText = 20695;
    static constexpr uint32_t kApplyText = 20680;
    static constexpr uint32_t kInviteText = 20681;
    static constexpr uint32_t kRecruitLeaderText = 220170;
    static constexpr uint32_t kRecruitText = 220173;
    static constexpr uint32_t kPostedText = 20882;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint8_t kRecruitChannel = 2;
    static constexpr int32_t kLineupWindow = 13;

    TeamWindow();

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void Update();
    // Whether the scene has its main actor, installed by the world; without it Update waits.
    static void SetMainActorSource(bool (*source)());

    // What PartyMgr tells.
    bool IsShowing() override;
    void FirstSetup();
    void FillAll() override;
    void FillCard(const PartyMemberRecord& record) override;
    void ClearCard(int32_t slot) override;
    void ClearAll() override;
    void SelectOption(int32_t index) override;
    void SetCounter(int32_t index, uint8_t value) override;
    void ShowCandidates() override;
    void UpdateCandidate(const PartyCandidateRecord& record) override;

    // The widgets' handlers.
    void OnCardAction(int32_t slot);
    void OnMemberInfo(int32_t slot);
    void OnOptionClick(int32_t index);
    void OnFlagToggle();
    void OnOpenWindow13();
    void OnRecruit();
    void Close(int32_t mode);
    void OnToggleClose(bool on);
    void OnRequestCandidates(int32_t kind);
    void FillCandidateItem(int32_t index, NuvraEngine::GameObject* item);

    // 1 the slots panel, 2 the candidate panel; other values hide both.
    void ShowPanel(int32_t which);
    void RefreshCandidateList(int32_t line);
    void UpdateCardButtons(int32_t ownSlot);
    void UpdateLeaderText();
    static System::String* FormatMemberName(int32_t kind, System::String* name);
    static void FillCandidateRow(TeamCandidateRow* row, const PartyCandidateRecord& record);

    // A member's kind and status as the window reads them from the slot record.
    static int32_t KindOf(const PartyMemberRecord& record);
    static uint8_t StatusOf(const PartyMemberRecord& record);

    const TeamMemberCard* GetCard(int32_t slot) const;
    NuvraEngine::UI::Button* GetOption(int32_t index) const;
    NuvraEngine::UI::Text* GetCounterText(int32_t index) const;
    NuvraEngine::UI::Text* GetTitle() const { return title; }
    NuvraEngine::UI::Text* GetLeaderText() const { return leaderText; }
    NuvraEngine::UI::Text* GetModeText() const { return modeText; }
    NuvraEngine::UI::Text* GetHintText() const { return hintText; }
    NuvraEngine::GameObject* GetFlagMark() const { return flagMark; }
    NuvraEngine::GameObject* GetSlotsPanel() const { return slotsPanel; }
    NuvraEngine::GameObject* GetCandidatePanel() const { return candidatePanel; }
    LoopScrollList* GetCandidateList() const { return candidateList; }
    TabGroup* GetModeGroup() const { return modeGroup; }
    int32_t GetCurrentOption() const { return currentOption; }
    bool AreOptionsExpanded() const { return optionsExpanded; }
    int32_t GetCandidateCount() const { return candidateCount; }
    bool AreCardsDirty() const { return cardsDirty; }

    static void RegisterClass(Runtime::ClassBuilder<TeamWindow>& builder);

private:
    void CollectRows();
    void BindButtons();
    void ClearCardView(TeamMemberCard& card);

    NuvraEngine::GameObject* slotsPanel = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    System::ArrayOf<TeamMemberCard>* cards = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* options = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* optionLabels = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* counterIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* counterTexts = nullptr;
    NuvraEngine::UI::Button* spareButton = nullptr;
    bool optionsExpanded = false;
    int32_t currentOption = 0;
    NuvraEngine::UI::Text* leaderText = nullptr;
    NuvraEngine::GameObject* flagMark = nullptr;
    bool cardsDirty = false;
    NuvraEngine::GameObject* candidatePanel = nullptr;
    NuvraEngine::UI::Text* candidateTitle = nullptr;
    NuvraEngine::UI::Button* candidateButton1 = nullptr;
    NuvraEngine::UI::Button* candidateButton2 = nullptr;
    NuvraEngine::UI::Text* modeText = nullptr;
    TabGroup* modeGroup = nullptr;
    LoopScrollList* candidateList = nullptr;
    System::Collections::Generic::List<TeamCandidateRow*>* rows = nullptr;
    NuvraEngine::UI::Text* hintText = nullptr;
    int32_t candidateCount = 0;
    bool setupPending = true;
    bool firstShowPending = true;
};

// Registers the window's classes and installs it as the party's view; later calls do nothing.
void RegisterTeamWindowClasses();
