// MemberGroupActivityWindow (Window138): window 138, six pages about the player's guild (the
// member group of GuildMgr): 1 the members with the guild's reached tier, 2, 3 and 4 three reward
// tiers with a claim button (2: the guild's counters, 3: the player's own points, 4: the
// achievements of the 10/30 list with their holders' names asked by 1/5 with requester 138), 5
// three paid actions with a daily limit by the player's rank, 6 an on/off switch (15/27 asks and
// sets it, 15/5 follows once the state is known). Each page reads the activity definition of its
// kind (FindActivityConfig: the last definition of that id whose tab byte is the player's
// category; page 5 the first of its id) and the link row it names (the reward rows: threshold,
// text, item pack, value); page 6 always reads link row 57. The claims are 15/4 with the page's
// kind; a member click sends 15/4 with the kind and the member's id while the guild's first
// counter allows it (else text 210392). The rows' texts from other players (names) are shown as
// plain text. The server replies refresh the window only while it is visible; the widgets are the
// prefab's references, a missing one is skipped. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/features/events/HubChannel.h"
#include "game/features/guild/GuildMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
struct LegionRankEntry;
struct PairVarEntry;
struct PlayerSummary;

namespace NuvraEngine
{
class GameObject;
class Sprite;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

// The widgets of one member line: the member's id first, then the line's texts and its button.
struct MemberLineRecord
{
    int32_t playerId;
    NuvraEngine::UI::Text* name;
    NuvraEngine::UI::Text* level;
    NuvraEngine::UI::Text* job;
    NuvraEngine::UI::Text* post;
    NuvraEngine::UI::Text* points;
    NuvraEngine::UI::Button* action;

    static void RegisterClass(Runtime::ClassBuilder<MemberLineRecord>& builder);
};

// The widgets of one reward line.
struct RewardLineRecord
{
    NuvraEngine::UI::Text* first;
    NuvraEngine::UI::Text* second;

    static void RegisterClass(Runtime::ClassBuilder<RewardLineRecord>& builder);
};

// One achievement of page 4: its line, the 10/30 entry (title id, count, holder's id), the title
// text and the holder's name.
struct GroupAchievementRow
{
    uint8_t index;
    uint16_t titleId;
    uint16_t count;
    uint32_t playerId;
    System::String* title;
    System::String* name;

    bool Equals(const GroupAchievementRow& other) const
    {
        return index == other.index && titleId == other.titleId && count == other.count && playerId == other.playerId &&
               title == other.title && name == other.name;
    }
    static void RegisterClass(Runtime::ClassBuilder<GroupAchievementRow>& builder);
};

class MemberGroupActivityWindow final : public WindowBase, public IGameEventListener<GuildActivityChange>
{
public:
    static constexpr int32_t kWindowId = 138;
    static constexpr const char* kName = "Wi138MemberActivity";
    static constexpr uint8_t kRequester = 138;

    enum Page : int32_t
    {
        MembersPage = 1,
        GroupTierPage = 2,
        OwnTierPage = 3,
        AchievementPage = 4,
        PaidPage = 5,
        SwitchPage = 6,
    };

    // The activity kinds of pages 1 to 6.
    static constexpr uint16_t kPageKinds[6] = {35, 7, 32, 34, 31, 38};
    // Page 6's reward rows, whatever its definition names.
    static constexpr uint16_t kSwitchRows = 57;
    static constexpr int32_t kPaidCount = 3;
    static constexpr int32_t kPaidActions[kPaidCount] = {118, 119, 120};
    // The player value (4/106) whose second byte counts today's paid actions.
    static constexpr uint8_t kUsageVar = 38;

    static constexpr uint32_t kTierText = 210347;
    static constexpr uint32_t kAllowanceText = 210348;
    static constexpr uint32_t kPaidRewardText = 210353;
    static constexpr uint32_t kOwnPaidText = 210354;
    static constexpr uint32_t kGroupPaidText = 210355;
    static constexpr uint32_t kRemainingText = 210356;
    static constexpr uint32_t kNoAllowanceText = 210392;
    static constexpr uint32_t kSwitchOnCaption = 210477;
    static constexpr uint32_t kSwitchOffCaption = 210476;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr uint32_t kRewardLineText = 21249;
    // Page 4's second value while there is no achievement.
    static constexpr const char* kNoAchievementValue = "-";
    static constexpr int32_t kMessageStyle = 7;

    static constexpr const char* kUnavailableSprite = "member_activity_closed";
    static constexpr const char* kAvailableSprite = "member_activity_open";
    static constexpr const char* kPaidAvailableSprite = "member_activity_paid";

    MemberGroupActivityWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // The guild's member list or ranking replied, a territory claim was accepted, the server's
    // switch state or the holders' names came (heard from OnInit or being shown until the object is
    // destroyed): Refresh, BuildAchievementRows, SetSwitchState or OnAchievementNames, when this is
    // the visible window 138.
    void OnGameEvent(GuildActivityChange change) override;
    // Leaves the guild's events.
    void OnDestroy();

    // The member list's reply (10/12).
    void Refresh();
    // The 10/30 list (title id, count, holder's id per entry); only on page 4.
    void BuildAchievementRows(System::ArrayOf<LegionRankEntry>* list);
    // The 1/5 reply to requester 138: the holders' names in request order.
    void OnAchievementNames(System::ArrayOf<PlayerSummary>* names);
    // 15/27 and 15/5.
    void SetSwitchState(bool on);
    // The two lists' line fills (the line adapters call them).
    void FillMemberLine(int32_t line, MemberLineRecord& record);
    void FillRewardLine(int32_t line, RewardLineRecord& record);

    // The prefab's buttons.
    void OnClose();
    void OnMainAction();
    void OnPaidAction(int32_t index);
    void OnMemberClicked(uint32_t playerId);
    // The answers of the paid actions' prices, of a paid action and of the usage value.
    void OnCostsKnown(bool ok, System::ArrayOf<int32_t>* ids);
    void OnPaidActionDone(bool ok, int32_t id);
    void OnUsageReply(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values);

    // The last definition of the kind's id whose tab byte is the player's category; zeroed when
    // none.
    static ActivityDef FindActivityConfig(int32_t kind);

    int32_t GetPage() const { return page; }
    uint16_t GetActivityKind() const { return activityKind; }
    int32_t GetMemberCount() const { return memberCount; }
    int32_t GetRewardCount() const { return rewardCount; }
    uint16_t GetClaimFlag() const { return claimFlag; }
    uint16_t GetReachedValue() const { return reachedValue; }
    int32_t GetOwnReward() const { return ownReward; }
    bool GetSwitchOn() const { return switchOn; }
    bool GetSwitchPending() const { return switchPending; }
    int32_t GetRemainingUses() const { return remainingUses; }
    // Whether the main button shows its available sprite.
    bool IsActionAvailable() const { return actionAvailable; }
    const LinkRow& GetRewardRows() const { return rewardRows; }
    System::Collections::Generic::List<GroupAchievementRow>* GetAchievementRows() const { return achievementRows; }

    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::GameObject* memberPageRoot = nullptr;
    LoopScrollList* memberList = nullptr;
    NuvraEngine::UI::Text* tierText = nullptr;
    NuvraEngine::UI::Text* allowanceText = nullptr;
    NuvraEngine::GameObject* paidPageRoot = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* paidIcons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* paidRewardTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* paidCostTexts = nullptr;
    NuvraEngine::UI::Text* ownPaidText = nullptr;
    NuvraEngine::UI::Text* groupPaidText = nullptr;
    NuvraEngine::UI::Text* remainingText = nullptr;
    NuvraEngine::GameObject* tierPageRoot = nullptr;
    NuvraEngine::UI::Text* subtitleText = nullptr;
    // The two info rows: each a root, a label and a value.
    System::ArrayOf<NuvraEngine::GameObject*>* infoRowRoots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* infoLabels = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* infoValues = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::UI::Text* actionCaption = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    LoopScrollList* rewardList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MemberGroupActivityWindow>& builder);

private:
    bool IsClaimed() const;
    void SetActionSprite(bool available);
    void RefillList(LoopScrollList* list, int32_t count);
    void SetInfoValue(int32_t row, System::String* text);
    void TierStep();
    void RefreshProgress();
    // Page 4's tail: the count, the button, the list and the two values.
    void AchievementTail();
    int32_t CountBundleRows() const;

    int32_t page = 1;
    uint16_t activityKind = 0;
    ActivityDef activityConfig{};
    LinkRow rewardRows{};
    int32_t memberCount = 0;
    int32_t rewardCount = 0;
    uint16_t claimFlag = 0;
    System::Collections::Generic::List<GroupAchievementRow>* achievementRows = nullptr;
    uint16_t reachedValue = 0;
    int32_t ownReward = 0;
    bool switchOn = false;
    bool switchPending = false;
    int32_t remainingUses = 0;
    bool actionAvailable = false;
    System::Collections::Generic::Dictionary<uint32_t, System::String*>* titleNames = nullptr;
};

using Window138 = MemberGroupActivityWindow;

// The window shown with that id, when it is visible; null otherwise.
MemberGroupActivityWindow* VisibleMemberGroupActivityWindow();

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterMemberGroupActivityClasses();
