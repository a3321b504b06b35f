/*
 * Drives one window with six guild activity pages. OnShow picks the page from its first argument,
 * loads its definition, link rows and fixed texts, and asks for data. Answers arrive as events in
 * OnGameEvent or as callbacks, whose handlers recompute counts, refill lists and set the action
 * button. The lists draw by callback: RefillList sets a line count, and the line adapters then
 * call FillMemberLine or FillRewardLine, which read the page, the link rows and the achievement
 * rows. Those fields and the counts must therefore be up to date before a refill.
 */
#include "game/features/guild/views/MemberGroupActivityWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/LegionRankingMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::Object;
using System::String;

namespace
{
String* ActivityText(uint32_t id, std::initializer_list<System::Object*> args)
{
    return TextUtil::FormatOrKeep(TextUtil::GetText(id), args);
}

// Takes 64 bits so that unsigned 32-bit points and 64-bit sums both print with their true value.
// The digits carry no group separators.
String* DecimalText(int64_t value)
{
    return String::NewUtf8(std::to_string(value).c_str());
}

// A widget that fails the object test is skipped, so the page code can pass prefab fields without
// checking each of them first.
void ShowActivityText(NuvraEngine::UI::Text* text, String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

// A text another player wrote (a name): shown as it is, never as markup.
void ShowPlainName(NuvraEngine::UI::Text* text, String* value)
{
    if (!Object::op_Implicit(text))
        return;
    // Set on each call and before the text, because the same widget may have been switched to rich
    // text by FillRewardLine for a reward.
    text->set_richText(false);
    text->set_text(value != nullptr ? value : String::GetEmpty());
}

void SetPartActive(NuvraEngine::GameObject* object, bool active)
{
    if (Object::op_Implicit(object))
        object->SetActive(active);
}

// Gives null for a null array or an index outside it. ShowActivityText accepts that null, so a
// prefab with fewer widgets than rows just leaves the extra rows undrawn.
template <class T>
T* PartAt(System::ArrayOf<T*>* array, int32_t index)
{
    return array != nullptr && index >= 0 && index < array->GetLength() ? array->At(index) : nullptr;
}

// The picture belongs to the Image component on the button's object, so that is looked up first.
// If the button or the image is missing, nothing changes.
void SetActivitySprite(NuvraEngine::UI::Button* button, const char* name)
{
    if (!Object::op_Implicit(button))
        return;
    auto* image = button->GetComponent<NuvraEngine::UI::Image>();
    if (Object::op_Implicit(image))
        image->set_sprite(UIMgr::GetCachedAsset(String::NewUtf8(name)));
}

int32_t LinkRowCount(const LinkRow& rows)
{
    return rows.GetItemCount();
}

// Out of range gives a default LinkItem instead of a failed read, which lets callers ask for a
// fixed row such as 3 without checking the count. The range test runs before the items are
// touched.
LinkItem LinkRowAt(const LinkRow& rows, int32_t index)
{
    return index >= 0 && index < LinkRowCount(rows) ? rows.items->At(index) : LinkItem{};
}

// The pack's first and second entries' amounts (0 for a missing one).
uint32_t PackEntryAmount(const ItemPackRow& pack, int32_t entry)
{
    // Only the upper bound is tested, so entry must not be negative; the callers pass 0 or 1.
    return pack.items != nullptr && entry < pack.items->GetLength() ? pack.items->At(entry).count : 0;
}

// An entry needs an item id and a count, and a few ids are left out of the display. FillRewardLine
// shows the first entry of a pack that passes.
bool IsShownPackItem(const ItemCountEntry& entry)
{
    return entry.itemId != 0 && entry.count != 0 && entry.itemId != 29 && entry.itemId != 30 && entry.itemId != 65535;
}

// Returned by value: the copy does not follow later changes to the member, so callers fetch it
// again for each refresh.
GuildMember OwnGuildMember()
{
    return GuildMgr::get_Instance()->FindMember(static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerId()));
}

// A member line's click: the member it shows.
class MemberActivityClick final : public System::Object
{
public:
    // Copied when the line is filled, so the click acts on the member this listener was made for
    // and does not depend on the line's record.
    uint32_t playerId = 0;
    MemberGroupActivityWindow* window = nullptr;

    void Invoke()
    {
        // The listener holds a plain pointer to the window and may be invoked late, so the window
        // is tested before it is used.
        if (NuvraEngine::Object::op_Implicit(window))
            window->OnMemberClicked(playerId);
    }

    static void RegisterClass(Runtime::ClassBuilder<MemberActivityClick>& builder)
    {
        builder.Field("playerId", &MemberActivityClick::playerId);
        builder.Field("window", &MemberActivityClick::window);
    }
};
} // namespace

// Definitions of the two static arrays, which are indexed with run-time values below. Their
// initialisers stand in the class declaration.
constexpr uint16_t MemberGroupActivityWindow::kPageKinds[6];
constexpr int32_t MemberGroupActivityWindow::kPaidActions[kPaidCount];

String* MemberGroupActivityWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

void MemberGroupActivityWindow::OnInit()
{
    // The listener is added here, in OnShow and in OnVisible, and removed in OnDestroy. Events can
    // therefore arrive while the window is hidden; OnGameEvent drops those.
    GuildMgr::get_Instance()->ActivityChanges().AddListener(this);
    // Both lists start without lines: a page shows none until its rows are known.
    if (Object::op_Implicit(memberList))
    {
        memberList->EnsureInit();
        RefillList(memberList, 0);
    }
    if (Object::op_Implicit(rewardList))
    {
        rewardList->EnsureInit();
        RefillList(rewardList, 0);
    }
}

// A definition must match both the kind and the player's category. The loop does not stop at a
// match, so with matches at positions 4 and 9 the one at 9 is returned. No match, or no table,
// gives a default ActivityDef.
ActivityDef MemberGroupActivityWindow::FindActivityConfig(int32_t kind)
{
    System::ArrayOf<ActivityDef>* defs = ActivityTables::get_Instance()->GetActivityDefs();
    const uint8_t selector = PlayerDataMgr::get_Instance()->GetPlayerCategory();
    ActivityDef found{};
    for (int32_t i = 0; defs != nullptr && i < defs->GetLength(); ++i)
        if (defs->At(i).id == kind && defs->At(i).tab == selector)
            found = defs->At(i);
    return found;
}

bool MemberGroupActivityWindow::IsClaimed() const
{
    return PlayerProgress::get_Instance()->HasFlag(claimFlag);
}

// Changes only the stored flag and the picture. The button still takes clicks, so OnMainAction has
// to make its own checks.
void MemberGroupActivityWindow::SetActionSprite(bool available)
{
    actionAvailable = available;
    SetActivitySprite(actionButton, available ? kAvailableSprite : kUnavailableSprite);
}

// The order matters: the new count first, then back to the top, then the refresh that fills the
// lines. The line adapters compare with memberCount or rewardCount and not with this argument, so
// the caller must store the same count there beforehand.
void MemberGroupActivityWindow::RefillList(LoopScrollList* list, int32_t count)
{
    if (!Object::op_Implicit(list))
        return;
    list->SetLineCount(count);
    list->ScrollToLine(0);
    list->RefreshItems();
}

void MemberGroupActivityWindow::SetInfoValue(int32_t row, String* text)
{
    ShowActivityText(PartAt(infoValues, row), text);
}

// Rows with tableId 0 are not counted: ids 11, 12, 0 give 2. Reward lines use their number
// directly as the row index, so the count fits the lines only when the empty rows come last.
int32_t MemberGroupActivityWindow::CountBundleRows() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < LinkRowCount(rewardRows); ++i)
        if (LinkRowAt(rewardRows, i).tableId != 0)
            ++count;
    return count;
}

void MemberGroupActivityWindow::OnVisible(bool visible)
{
    if (visible)
        GuildMgr::get_Instance()->ActivityChanges().AddListener(this);
}

void MemberGroupActivityWindow::OnGameEvent(GuildActivityChange change)
{
    // Only the window that the UI manager reports as visible reacts; a hidden one is brought up to
    // date by its next OnShow.
    if (VisibleMemberGroupActivityWindow() != this)
        return;
    switch (change.kind)
    {
    case GuildActivityChange::Kind::Members:
        Refresh();
        break;
    case GuildActivityChange::Kind::Ranking:
        // The page is not checked here because BuildAchievementRows does so itself and drops a
        // ranking that arrives on another page.
        BuildAchievementRows(change.ranking);
        break;
    case GuildActivityChange::Kind::ClaimAccepted:
        // An accepted claim is drawn like a switch that is on: the action button gets the
        // unavailable sprite and the caption changes to the "on" text.
        SetSwitchState(true);
        break;
    case GuildActivityChange::Kind::Switch:
        SetSwitchState(change.on);
        break;
    case GuildActivityChange::Kind::AchievementNames:
        OnAchievementNames(change.summaries);
        break;
    }
}

void MemberGroupActivityWindow::OnDestroy()
{
    // The manager may already be gone at shutdown. Then there is no listener list to leave, and
    // asking for the instance is avoided.
    if (GuildMgr::HasInstance())
        GuildMgr::get_Instance()->ActivityChanges().RemoveListener(this);
}

void MemberGroupActivityWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    GuildMgr::get_Instance()->ActivityChanges().AddListener(this);
    // Without arguments the page is 0, which is below MembersPage: the page roots are hidden and
    // the method ends at the range check.
    page = args != nullptr && args->GetLength() > 0 ? args->At(0) : 0;
    SetPartActive(memberPageRoot, page == MembersPage);
    SetPartActive(paidPageRoot, page == PaidPage);
    // Four pages share this root and its widgets, so what one page wrote there stays until another
    // page overwrites it.
    SetPartActive(tierPageRoot, page == GroupTierPage || page == OwnTierPage || page == AchievementPage || page == SwitchPage);
    // Cleared before the range check, so that an unknown page does not keep the kind and count of
    // the page shown before. With rewardCount at 0 OnMainAction does nothing.
    activityKind = 0;
    rewardCount = 0;
    // Beyond this check page - 1 is a valid index into the six entries of kTexts and kPageKinds. A
    // new page needs an entry in both.
    if (page < MembersPage || page > SwitchPage)
        return;

    // title, subtitle, row 1 label, row 2 label, description, caption; 0: left as it is.
    struct PageTexts
    {
        // value1 and value2 are fixed texts for the value column, for a page whose values are not
        // computed. The flag below is the progress flag that IsClaimed reads for the page.
        uint32_t title, subtitle, label1, label2, description, caption, value1, value2;
        uint16_t flag;
    };
    // Entries stand in page order: page 2 reads entry 1, with title 210291 and flag 7002.
    static constexpr PageTexts kTexts[6] = {
        {210174, 0, 0, 0, 0, 0, 0, 0, 0},
        {210291, 210358, 210359, 210360, 210362, 210361, 0, 0, 7002},
        {210296, 210363, 210364, 210365, 210362, 210361, 0, 0, 8003},
        {210293, 210366, 210413, 210414, 210367, 210361, 0, 0, 7017},
        {210314, 0, 0, 0, 0, 0, 0, 0, 0},
        {210449, 210471, 210472, 210474, 210478, 0, 210473, 210475, 0},
    };
    const PageTexts& texts = kTexts[page - 1];
    const uint16_t kind = kPageKinds[page - 1];
    if (page == PaidPage)
    {
        // This page looks its definition up by id alone, while the others also match the player's
        // category.
        const ActivityDef first = ActivityTables::get_Instance()->GetActivityDefById(kind);
        activityConfig = first;
    }
    else
        activityConfig = FindActivityConfig(kind);
    // Kept for later packets: the claim, the member click and the switch request all write
    // activityKind as their first value.
    activityKind = kind;
    // The switch page has a fixed link row; the other pages take the row their definition names.
    // Counts, tiers, titles and paid limits are all read from rewardRows, so it must be loaded
    // before the page branches below.
    rewardRows = ActivityTables::get_Instance()->GetLinkRow(page == SwitchPage ? kSwitchRows : activityConfig.linkId);
    if (texts.flag != 0)
        claimFlag = texts.flag;
    ShowActivityText(titleText, TextUtil::GetText(texts.title));
    // The subtitle decides for the whole block. A page with only a title, such as the first entry,
    // leaves the labels and the description untouched.
    if (texts.subtitle != 0)
    {
        ShowActivityText(subtitleText, TextUtil::GetText(texts.subtitle));
        ShowActivityText(PartAt(infoLabels, 0), TextUtil::GetText(texts.label1));
        ShowActivityText(PartAt(infoLabels, 1), TextUtil::GetText(texts.label2));
        ShowActivityText(descriptionText, TextUtil::GetText(texts.description));
    }
    if (texts.caption != 0)
        ShowActivityText(actionCaption, TextUtil::GetText(texts.caption));
    if (texts.value1 != 0)
    {
        SetInfoValue(0, TextUtil::GetText(texts.value1));
        SetInfoValue(1, TextUtil::GetText(texts.value2));
    }

    if (page == GroupTierPage)
    {
        // These rows come from the tables alone, so the list can be drawn at once. The two values
        // beside it need guild data and follow in RefreshProgress.
        rewardCount = CountBundleRows();
        SetActionSprite(!IsClaimed());
        RefillList(rewardList, rewardCount);
    }
    else if (page == PaidPage)
    {
        DataMgr* data = DataMgr::get_Instance();
        // The index ties four things together: link row i, reward text i, cost text i and
        // kPaidActions[i]. Reordering one of them means reordering the others.
        for (int32_t i = 0; i < kPaidCount; ++i)
        {
            const ItemPackRow pack = data->GetItemPack(LinkRowAt(rewardRows, i).tableId);
            ShowActivityText(PartAt(paidRewardTexts, i),
                    ActivityText(kPaidRewardText, {Runtime::Box(PackEntryAmount(pack, 0)), Runtime::Box(PackEntryAmount(pack, 1))}));
        }
        auto* ids = System::ArrayOf<int32_t>::New(kPaidCount);
        for (int32_t i = 0; i < kPaidCount; ++i)
            ids->At(i) = kPaidActions[i];
        // The costs are drawn later by OnCostsKnown. It writes only the cost texts, so a reply
        // that comes after a page change does not disturb the other pages' widgets.
        PaidActionMgr::get_Instance()->RequestMany(
            ids,
            static_cast<IdsCallback*>(
                System::Delegate::Of<&MemberGroupActivityWindow::OnCostsKnown>(Runtime::ClassOf<IdsCallback>(), this)),
            false, nullptr);
    }
    else if (page == SwitchPage)
    {
        rewardCount = CountBundleRows();
        // Cleared before the state is requested, so that the answer only updates the display. A
        // flag left from an earlier click would make SetSwitchState send 15/5 without a new click.
        switchPending = false;
        NetClient::Send(15, 27, true);
        RefillList(rewardList, rewardCount);
        // Leaves before the guild request: Refresh has no case for this page, and its state comes
        // through SetSwitchState.
        return;
    }
    // What is still blank on the page is filled by Refresh when a Members event arrives.
    GuildMgr::get_Instance()->OpenLegion(false);
}

void MemberGroupActivityWindow::Refresh()
{
    switch (page)
    {
    case MembersPage:
        TierStep();
        break;
    case GroupTierPage:
    case OwnTierPage:
    case AchievementPage:
        RefreshProgress();
        break;
    case PaidPage:
        // The paid page cannot be drawn from guild data alone. It needs the number of uses already
        // made, so the drawing is done in OnUsageReply.
        PlayerVarMgr::get_Instance()->RequestOneOf4_106(
            kUsageVar, static_cast<PairVarCallback*>(System::Delegate::Of<&MemberGroupActivityWindow::OnUsageReply>(
                           Runtime::ClassOf<PairVarCallback>(), this)));
        break;
    default:
        break;
    }
}

// Sums value36 over the members and looks for the tier that the sum reaches. The last matching row
// wins: with row values 100, 200 and 300 and a sum of 250, reachedValue becomes the flagId of the
// second row. Rows with value 0 are passed over, since any sum would reach them.
void MemberGroupActivityWindow::TierStep()
{
    GuildMgr* guild = GuildMgr::get_Instance();
    int64_t sum = 0;
    for (int32_t i = 0; i < guild->GetMemberCount(); ++i)
        sum += guild->GetMemberAt(i).value36;
    for (int32_t i = 0; i < LinkRowCount(rewardRows); ++i)
    {
        const LinkItem row = LinkRowAt(rewardRows, i);
        if (row.value != 0 && row.value <= sum)
            reachedValue = row.flagId;
    }
    memberCount = guild->GetMemberCount();
    RefillList(memberList, memberCount);
    ShowActivityText(tierText, ActivityText(kTierText, {Runtime::Box<int32_t>(reachedValue)}));
    // value48 is also what OnMemberClicked tests, so when 0 is shown here a click on a member
    // gives a message and sends nothing.
    ShowActivityText(allowanceText, ActivityText(kAllowanceText, {Runtime::Box<int32_t>(guild->GetGuildInfo().value48)}));
}

void MemberGroupActivityWindow::RefreshProgress()
{
    // The claim flag gives the starting state. The own-tier and achievement branches may
    // afterwards set the button to unavailable.
    SetActionSprite(!IsClaimed());
    const GuildInfo& info = GuildMgr::get_Instance()->GetGuildInfo();
    if (page == GroupTierPage)
    {
        SetInfoValue(0, DecimalText(info.value51));
        SetInfoValue(1, DecimalText(info.value50));
    }
    else if (page == OwnTierPage)
    {
        const uint32_t points = OwnGuildMember().value36;
        // Both start again from 0 because this runs on each Members event; otherwise the rows
        // would be added to the previous count.
        rewardCount = 0;
        ownReward = 0;
        DataMgr* data = DataMgr::get_Instance();
        for (int32_t i = 0; i < LinkRowCount(rewardRows); ++i)
        {
            const LinkItem row = LinkRowAt(rewardRows, i);
            if (row.tableId == 0)
                continue;
            // Tiers not yet reached are counted as well, so the list shows them too.
            ++rewardCount;
            // Each reached row overwrites the one before. With rows at 10, 20 and 50 and 30
            // points, ownReward ends as the first entry's amount in the pack of the row at 20.
            // This relies on the rows being in ascending order.
            if (points >= row.value)
                ownReward = static_cast<int32_t>(PackEntryAmount(data->GetItemPack(row.tableId), 0));
        }
        // No tier reached, or a reached pack whose first amount is 0, leaves nothing to claim.
        // OnMainAction refuses the same case.
        if (ownReward == 0)
            SetActionSprite(false);
        RefillList(rewardList, rewardCount);
        SetInfoValue(0, DecimalText(points));
        SetInfoValue(1, DecimalText(ownReward));
    }
    else if (page == AchievementPage)
    {
        LegionRankingMgr* achievements = LegionRankingMgr::get_Instance();
        // Without a loaded ranking the method only asks for it and leaves. The Ranking event later
        // hands its list straight to BuildAchievementRows.
        if (!achievements->IsLoaded())
        {
            achievements->RequestIfNeeded();
            return;
        }
        // The entries are copied into an array so that this path and the Ranking event can use the
        // same builder.
        auto* list = System::ArrayOf<LegionRankEntry>::New(achievements->GetEntryCount());
        for (int32_t i = 0; i < list->GetLength(); ++i)
            list->At(i) = achievements->GetEntry(i);
        BuildAchievementRows(list);
    }
}

// Works in two stages: titles, counts and player ids are set here, and the names follow in
// OnAchievementNames after the 1/5 request. An empty or null list needs no names and goes straight
// to AchievementTail, which draws the empty state.
void MemberGroupActivityWindow::BuildAchievementRows(System::ArrayOf<LegionRankEntry>* list)
{
    if (page != AchievementPage)
        return;
    // Kept between calls, so a title text is looked up once per id and later rankings reuse it.
    if (titleNames == nullptr)
        titleNames = Runtime::New<System::Collections::Generic::Dictionary<uint32_t, String*>>();
    for (int32_t i = 0; i < LinkRowCount(rewardRows); ++i)
    {
        const LinkItem row = LinkRowAt(rewardRows, i);
        // Only the low 16 bits count as the title id, so a value of 65537 would give 1. The
        // ContainsKey test below keeps the first text for a repeated id and avoids adding the same
        // key twice.
        const uint32_t titleId = static_cast<uint16_t>(row.value);
        if (row.tableId != 0 && !titleNames->ContainsKey(titleId))
            titleNames->Add(titleId, TextUtil::GetText(row.captionText));
    }
    if (achievementRows == nullptr)
        achievementRows = Runtime::New<System::Collections::Generic::List<GroupAchievementRow>>();
    achievementRows->Clear();
    // The count is sent as one byte and index is one byte too, so at most 255 rows are built. Of
    // 300 entries the first 255 are kept.
    const int32_t count = list != nullptr ? std::min(list->GetLength(), 255) : 0;
    for (int32_t j = 0; j < count; ++j)
    {
        const LegionRankEntry& entry = list->At(j);
        GroupAchievementRow row{};
        row.index = static_cast<uint8_t>(j);
        // The entry's field names do not match their use here: legionId serves as the title id,
        // value as the number put into the title, and score as the player's id.
        row.titleId = entry.legionId;
        row.count = entry.value;
        row.playerId = entry.score;
        String* title = nullptr;
        // An unknown title gives an empty text and the row stays. Dropping it would shift the
        // later rows.
        row.title = titleNames->TryGetValue(row.titleId, title)
                        ? TextUtil::FormatOrKeep(title, {Runtime::Box<int32_t>(row.count)})
                        : String::GetEmpty();
        row.name = String::GetEmpty();
        achievementRows->Add(row);
    }
    if (count > 0)
    {
        // The order of writes is the packet's layout: requester, count, then one id per row. The
        // ids follow the row order, because OnAchievementNames matches names to rows by position.
        PacketCodec::WriteByte(kRequester);
        PacketCodec::WriteByte(static_cast<uint8_t>(count));
        for (int32_t j = 0; j < count; ++j)
            PacketCodec::WriteUInt32(achievementRows->Get(j).playerId);
        NetClient::Send(1, 5, true);
        // Nothing is refilled yet; AchievementTail runs when the names arrive.
        return;
    }
    AchievementTail();
}

// Common end of the empty and the named path. The button is available only if the reward is
// unclaimed, there is at least one row and value49 is not 0. A missing row list counts as empty.
void MemberGroupActivityWindow::AchievementTail()
{
    rewardCount = achievementRows != nullptr ? achievementRows->GetCount() : 0;
    const uint8_t counter2 = GuildMgr::get_Instance()->GetGuildInfo().value49;
    SetActionSprite(!IsClaimed() && rewardCount > 0 && counter2 != 0);
    RefillList(rewardList, rewardCount);
    SetInfoValue(0, DecimalText(rewardCount));
    // Without rows the second value is a fixed text, whatever the counter says.
    SetInfoValue(1, rewardCount < 1 ? String::NewUtf8(kNoAchievementValue) : DecimalText(counter2));
}

void MemberGroupActivityWindow::OnAchievementNames(System::ArrayOf<PlayerSummary>* names)
{
    // Names may arrive before any rows were built; the new empty list then makes count 0 and the
    // loop is skipped.
    if (achievementRows == nullptr)
        achievementRows = Runtime::New<System::Collections::Generic::List<GroupAchievementRow>>();
    // A reply naming more players than were asked for names only the rows there are.
    const int32_t count = names != nullptr ? std::min(names->GetLength(), achievementRows->GetCount()) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // This is a copy, so the changed row has to be written back with Set.
        GroupAchievementRow row = achievementRows->Get(i);
        row.name = names->At(i).name != nullptr ? names->At(i).name : String::GetEmpty();
        // index was set to the row's position when it was built, so the row returns to its own
        // place. The loop position is used if that index is out of range.
        achievementRows->Set(row.index < achievementRows->GetCount() ? row.index : i, row);
    }
    AchievementTail();
}

// Handles each switch state that arrives, asked for by OnShow or by a click. The button is
// available while the switch is off, since the click is what turns it on.
void MemberGroupActivityWindow::SetSwitchState(bool on)
{
    SetActionSprite(!on);
    ShowActivityText(actionCaption, TextUtil::GetText(on ? kSwitchOnCaption : kSwitchOffCaption));
    switchOn = on;
    // OnMainAction sets switchPending and asks for the state; the request itself is sent here once
    // a state has arrived. The flag is cleared first, so one click leads to one 15/5.
    if (switchPending)
    {
        switchPending = false;
        PacketCodec::WriteUInt16(activityKind);
        NetClient::Send(15, 5, true);
    }
}

void MemberGroupActivityWindow::FillMemberLine(int32_t line, MemberLineRecord& record)
{
    if (line > memberCount)
        return;
    // The line number is the index in the guild's member list, the same list that TierStep
    // counted.
    const GuildMember member = GuildMgr::get_Instance()->GetMemberAt(line);
    record.playerId = static_cast<int32_t>(member.id);
    ShowPlainName(record.name, member.name);
    ShowActivityText(record.level, ActivityText(kLevelText, {Runtime::Box<int32_t>(member.value18)}));
    ShowActivityText(record.job, GameUtil::GetTextBelow9(member.value20));
    ShowActivityText(record.post, GameUtil::GetTextPlus20961(member.role));
    ShowActivityText(record.points, DecimalText(member.value36));
    if (!Object::op_Implicit(record.action))
        return;
    // Lines are reused, so the button is switched both ways: shown when value41 is 0 and hidden
    // otherwise.
    record.action->get_gameObject()->SetActive(member.value41 == 0);
    // Listeners of earlier fills must go first. Without this a line filled three times would call
    // OnMemberClicked three times for one click, partly with the ids of other members.
    record.action->get_onClick()->RemoveAllListeners();
    // The click event passes no arguments, so a small object per fill carries the member's id and
    // the window.
    auto* click = Runtime::New<MemberActivityClick>();
    click->playerId = member.id;
    click->window = this;
    record.action->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&MemberActivityClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

// Sends 15/4 with the kind followed by the member's id, while OnMainAction sends the same message
// with the kind alone. With value48 at 0 the player gets a message instead.
void MemberGroupActivityWindow::OnMemberClicked(uint32_t playerId)
{
    if (GuildMgr::get_Instance()->GetGuildInfo().value48 == 0)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kNoAllowanceText));
        return;
    }
    PacketCodec::WriteUInt16(activityKind);
    PacketCodec::WriteUInt32(playerId);
    NetClient::Send(15, 4, true);
}

// The tier and switch pages read the link row with the line's number, and the achievement page
// reads achievementRows. On the other pages nothing is drawn.
void MemberGroupActivityWindow::FillRewardLine(int32_t line, RewardLineRecord& record)
{
    if (line > rewardCount)
        return;
    if (page == GroupTierPage || page == OwnTierPage || page == SwitchPage)
    {
        if (line >= LinkRowCount(rewardRows))
            return;
        const LinkItem row = LinkRowAt(rewardRows, line);
        ShowActivityText(record.first, TextUtil::GetText(row.captionText));
        if (row.tableId == 0)
        {
            // A reused line would otherwise keep the reward text of the row it showed before.
            ShowActivityText(record.second, String::GetEmpty());
            return;
        }
        const ItemPackRow pack = DataMgr::get_Instance()->GetItemPack(row.tableId);
        for (int32_t i = 0; pack.items != nullptr && i < pack.items->GetLength(); ++i)
        {
            const ItemCountEntry& entry = pack.items->At(i);
            // A line has room for one reward, so the first entry that passes is drawn and the
            // method returns. In a pack with item 29 first and item 501 second, item 501 is shown.
            if (!IsShownPackItem(entry))
                continue;
            // The reward's name is coloured by its grade; the line may have shown a holder's
            // name as it is on the feats' page.
            if (Object::op_Implicit(record.second))
                record.second->set_richText(true);
            ShowActivityText(record.second, RewardPromptUtil::RewardLine(
                                       RewardPromptEntry{entry.itemId, static_cast<int32_t>(entry.count)}));
            return;
        }
    }
    else if (page == AchievementPage && achievementRows != nullptr && line >= 0 && line < achievementRows->GetCount())
    {
        const GroupAchievementRow row = achievementRows->Get(line);
        ShowActivityText(record.first, row.title);
        ShowPlainName(record.second, row.name);
    }
}

void MemberGroupActivityWindow::OnClose()
{
    UIMgr* ui = UIMgr::get_Instance();
    if (Object::op_Implicit(ui))
        ui->BackToMain();
}

void MemberGroupActivityWindow::OnMainAction()
{
    // With no reward rows known there is nothing to act on, for example while the guild data for
    // the own-tier page is still awaited.
    if (rewardCount == 0)
        return;
    switch (page)
    {
    case OwnTierPage:
        // An extra condition for this page only; after it the claim is the same as on the pages
        // below.
        if (ownReward == 0)
            return;
        [[fallthrough]];
    case MembersPage:
    case GroupTierPage:
    case AchievementPage:
    case PaidPage:
        // Read again at the click, since the flag may have changed after the button was last
        // drawn.
        if (!IsClaimed())
        {
            PacketCodec::WriteUInt16(activityKind);
            NetClient::Send(15, 4, true);
        }
        return;
    case SwitchPage:
        if (!switchOn)
        {
            // Set before the request, so that the state event that follows finds it and
            // SetSwitchState sends 15/5.
            switchPending = true;
            NetClient::Send(15, 27, true);
        }
        return;
    default:
        return;
    }
}

// The reply's own array is not used. Each amount is fetched by action id, so the order of the
// reply does not matter.
void MemberGroupActivityWindow::OnCostsKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    for (int32_t i = 0; i < kPaidCount; ++i)
        ShowActivityText(PartAt(paidCostTexts, i), DecimalText(PaidActionMgr::get_Instance()->GetCostAmount(kPaidActions[i])));
}

void MemberGroupActivityWindow::OnPaidAction(int32_t index)
{
    // remainingUses dates from the last OnUsageReply, and the icons still take clicks when it is
    // 0, so the limit is enforced here. The index is checked before it selects an action.
    if (remainingUses <= 0 || index < 0 || index >= kPaidCount)
        return;
    PaidActionMgr::get_Instance()->Perform(
        kPaidActions[index],
        static_cast<ActionCallback*>(
            System::Delegate::Of<&MemberGroupActivityWindow::OnPaidActionDone>(Runtime::ClassOf<ActionCallback>(), this)),
        0);
}

void MemberGroupActivityWindow::OnPaidActionDone(bool ok, int32_t)
{
    // remainingUses is not lowered here. The guild data is asked for again, and the next Members
    // event leads through Refresh to a new usage reply that recomputes it.
    if (ok)
        GuildMgr::get_Instance()->OpenLegion(false);
}

void MemberGroupActivityWindow::OnUsageReply(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* values)
{
    if (!ok)
        return;
    PairVarEntry usage{};
    // Without a dictionary usage keeps its default value and the calculation still goes on.
    if (values != nullptr)
        values->TryGetValue(kUsageVar, usage);
    const int32_t used = usage.second;
    const GuildMember own = OwnGuildMember();
    // Row 3 is not a reward here: its four fields hold the use limits for roles 0 to 3, in the
    // order of the switch below. Other roles get 0. For role 2 with a tableId of 5 and 2 uses
    // made, 3 remain.
    const LinkItem limits = LinkRowAt(rewardRows, 3);
    int64_t limit = 0;
    switch (own.role)
    {
    case 0: limit = limits.value; break;
    case 1: limit = limits.captionText; break;
    case 2: limit = limits.tableId; break;
    case 3: limit = limits.flagId; break;
    default: limit = 0; break;
    }
    // Never below 0: a limit of 3 with 5 uses gives 0 and not -2.
    remainingUses = static_cast<int32_t>(std::max<int64_t>(limit - used, 0));
    ShowActivityText(remainingText, ActivityText(kRemainingText, {Runtime::Box(remainingUses)}));
    for (int32_t i = 0; paidIcons != nullptr && i < paidIcons->GetLength(); ++i)
        SetActivitySprite(paidIcons->At(i), remainingUses < 1 ? kUnavailableSprite : kPaidAvailableSprite);
    GuildMgr* guild = GuildMgr::get_Instance();
    // Kept in 64 bits, so that adding up many members does not overflow.
    int64_t total = 0;
    for (int32_t i = 0; i < guild->GetMemberCount(); ++i)
        total += guild->GetMemberAt(i).value32;
    ShowActivityText(ownPaidText, ActivityText(kOwnPaidText, {Runtime::Box<int64_t>(own.value32)}));
    ShowActivityText(groupPaidText, ActivityText(kGroupPaidText, {Runtime::Box<int64_t>(total)}));
}

// Stricter than the line adapters' lookup: the window must be visible as well as found by its id.
// Otherwise the result is null, which OnGameEvent treats as not its own window.
MemberGroupActivityWindow* VisibleMemberGroupActivityWindow()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    UIMgr* ui = UIMgr::get_Instance();
    MemberGroupActivityWindow* window = nullptr;
    if (ui->IsWindowVisible(MemberGroupActivityWindow::kWindowId) &&
        ui->TryGetWindow(MemberGroupActivityWindow::kWindowId, window))
        return window;
    return nullptr;
}

void MemberLineRecord::RegisterClass(Runtime::ClassBuilder<MemberLineRecord>& builder)
{
    // The registered name is given apart from the member pointer, so renaming the C++ field alone
    // does not change it.
    builder.Field("playerId", &MemberLineRecord::playerId, Runtime::kFieldPublic);
    builder.Field("name", &MemberLineRecord::name, Runtime::kFieldPublic);
    builder.Field("level", &MemberLineRecord::level, Runtime::kFieldPublic);
    builder.Field("job", &MemberLineRecord::job, Runtime::kFieldPublic);
    builder.Field("post", &MemberLineRecord::post, Runtime::kFieldPublic);
    builder.Field("points", &MemberLineRecord::points, Runtime::kFieldPublic);
    builder.Field("action", &MemberLineRecord::action, Runtime::kFieldPublic);
}

void RewardLineRecord::RegisterClass(Runtime::ClassBuilder<RewardLineRecord>& builder)
{
    builder.Field("first", &RewardLineRecord::first, Runtime::kFieldPublic);
    builder.Field("second", &RewardLineRecord::second, Runtime::kFieldPublic);
}

void GroupAchievementRow::RegisterClass(Runtime::ClassBuilder<GroupAchievementRow>& builder)
{
    builder.Field("index", &GroupAchievementRow::index, Runtime::kFieldPublic);
    builder.Field("titleId", &GroupAchievementRow::titleId, Runtime::kFieldPublic);
    builder.Field("count", &GroupAchievementRow::count, Runtime::kFieldPublic);
    builder.Field("playerId", &GroupAchievementRow::playerId, Runtime::kFieldPublic);
    builder.Field("title", &GroupAchievementRow::title, Runtime::kFieldPublic);
    builder.Field("name", &GroupAchievementRow::name, Runtime::kFieldPublic);
}

void MemberGroupActivityWindow::RegisterClass(Runtime::ClassBuilder<MemberGroupActivityWindow>& builder)
{
    builder.Method<&MemberGroupActivityWindow::OnDestroy>("OnDestroy");
    // The prefab's buttons.
    builder.Method<&MemberGroupActivityWindow::OnClose>("OnClose");
    builder.Method<&MemberGroupActivityWindow::OnMainAction>("OnMainAction");
    builder.Method<&MemberGroupActivityWindow::OnPaidAction>("OnPaidAction");
    builder.Field("titleText", &MemberGroupActivityWindow::titleText, Runtime::kFieldPublic);
    builder.Field("memberPageRoot", &MemberGroupActivityWindow::memberPageRoot, Runtime::kFieldPublic);
    builder.Field("memberList", &MemberGroupActivityWindow::memberList, Runtime::kFieldPublic);
    builder.Field("tierText", &MemberGroupActivityWindow::tierText, Runtime::kFieldPublic);
    builder.Field("allowanceText", &MemberGroupActivityWindow::allowanceText, Runtime::kFieldPublic);
    builder.Field("paidPageRoot", &MemberGroupActivityWindow::paidPageRoot, Runtime::kFieldPublic);
    builder.Field("paidIcons", &MemberGroupActivityWindow::paidIcons, Runtime::kFieldPublic);
    builder.Field("paidRewardTexts", &MemberGroupActivityWindow::paidRewardTexts, Runtime::kFieldPublic);
    builder.Field("paidCostTexts", &MemberGroupActivityWindow::paidCostTexts, Runtime::kFieldPublic);
    builder.Field("ownPaidText", &MemberGroupActivityWindow::ownPaidText, Runtime::kFieldPublic);
    builder.Field("groupPaidText", &MemberGroupActivityWindow::groupPaidText, Runtime::kFieldPublic);
    builder.Field("remainingText", &MemberGroupActivityWindow::remainingText, Runtime::kFieldPublic);
    builder.Field("tierPageRoot", &MemberGroupActivityWindow::tierPageRoot, Runtime::kFieldPublic);
    builder.Field("subtitleText", &MemberGroupActivityWindow::subtitleText, Runtime::kFieldPublic);
    builder.Field("infoRowRoots", &MemberGroupActivityWindow::infoRowRoots, Runtime::kFieldPublic);
    builder.Field("infoLabels", &MemberGroupActivityWindow::infoLabels, Runtime::kFieldPublic);
    builder.Field("infoValues", &MemberGroupActivityWindow::infoValues, Runtime::kFieldPublic);
    builder.Field("actionButton", &MemberGroupActivityWindow::actionButton, Runtime::kFieldPublic);
    builder.Field("actionCaption", &MemberGroupActivityWindow::actionCaption, Runtime::kFieldPublic);
    builder.Field("descriptionText", &MemberGroupActivityWindow::descriptionText, Runtime::kFieldPublic);
    builder.Field("rewardList", &MemberGroupActivityWindow::rewardList, Runtime::kFieldPublic);
    // From here on the fields are registered without kFieldPublic: they hold the window's running
    // state, while the public ones above are widgets, lists and page roots.
    builder.Field("page", &MemberGroupActivityWindow::page);
    builder.Field("activityKind", &MemberGroupActivityWindow::activityKind);
    builder.Field("activityConfig", &MemberGroupActivityWindow::activityConfig);
    builder.Field("rewardRows", &MemberGroupActivityWindow::rewardRows);
    builder.Field("memberCount", &MemberGroupActivityWindow::memberCount);
    builder.Field("rewardCount", &MemberGroupActivityWindow::rewardCount);
    builder.Field("claimFlag", &MemberGroupActivityWindow::claimFlag);
    builder.Field("achievementRows", &MemberGroupActivityWindow::achievementRows);
    builder.Field("reachedValue", &MemberGroupActivityWindow::reachedValue);
    builder.Field("ownReward", &MemberGroupActivityWindow::ownReward);
    builder.Field("switchOn", &MemberGroupActivityWindow::switchOn);
    builder.Field("switchPending", &MemberGroupActivityWindow::switchPending);
    builder.Field("remainingUses", &MemberGroupActivityWindow::remainingUses);
    builder.Field("actionAvailable", &MemberGroupActivityWindow::actionAvailable);
    builder.Field("titleNames", &MemberGroupActivityWindow::titleNames);
}

void RegisterMemberGroupActivityClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that leads back here ends at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterActivityTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The value types come before the window, whose row list holds GroupAchievementRow and whose
    // fill methods take the two line records.
    Runtime::RegisterValueType<MemberLineRecord>(game, "", "MemberLineRecord");
    Runtime::RegisterValueType<RewardLineRecord>(game, "", "RewardLineRecord");
    Runtime::RegisterValueType<GroupAchievementRow>(game, "", "GroupAchievementRow");
    // The registered name differs from the C++ name, so a lookup by name has to use
    // MemberActivityMemberClick.
    Runtime::RegisterClass<MemberActivityClick, System::Object>(game, "", "MemberActivityMemberClick");
    Runtime::RegisterClass<MemberGroupActivityWindow, WindowBase>(game, "", "MemberGroupActivityWindow");
}
