/*
 * Fills window 36's achievement and title tabs and turns item clicks into claims, selections and
 * previews. Open resets the panel state and SetTab fills the page of the chosen tab; after that
 * the window's lists ask FillItem for one item at a time, and it picks the filler from the tab and
 * the item's root name. Items carry only an index, so the achievements list and window->titles
 * must be built before a list is refreshed, and a click handler looks its row up again by that
 * index. Achieved, claimed and owned states are read from player flags each time and are not
 * stored here. A claim is only sent from here; the rows change when the list is built again.
 */
#include "game/features/achievements/views/AchievementPanel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/SystemUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/achievements/views/PanelClick.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/achievements/views/Window36.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using NuvraEngine::GameObject;
using System::Collections::Generic::List;

// Each milestone takes an equal share of the bar, 1/count, however far apart the thresholds are.
// With thresholds 10, 20, 30 and reached 15, the loop passes 10, stops at 20 with step 2/3 and gap
// 10, and returns 2/3 - 5/(3 * 10) = 0.5. A count of 0 skips the loop and gives 0.
float MilestoneBarValue(const uint32_t* thresholds, int32_t count, uint32_t reached)
{
    uint32_t gap = 1;
    for (int32_t i = 0; i < count; ++i)
    {
        // The last milestone has no next threshold to subtract, so gap keeps the value from the
        // round before; with a single milestone it stays at the initial 1.
        if (i + 1 != count)
            gap = thresholds[i + 1] - thresholds[i];
        if (reached > thresholds[i])
            continue;
        const float n = static_cast<float>(count);
        const float step = static_cast<float>(i + 1) / n;
        // An exact hit returns the full step: reached 20 with thresholds 10, 20, 30 gives 2/3.
        if (reached == thresholds[i])
            return step;
        // Two equal neighbouring thresholds make the gap 0, which is replaced by 1 to keep the
        // division defined.
        return step - static_cast<float>(thresholds[i] - reached) / (n * static_cast<float>(gap == 0 ? 1 : gap));
    }
    return 0.0f;
}

// The items are fetched first only to decide whether there is anything to show; the dialog then
// loads them itself from the same reward id. The threshold is boxed because the formatter takes
// objects as arguments.
void ShowMilestoneRewards(uint16_t rewardId, uint32_t textId, uint32_t threshold)
{
    System::ArrayOf<ItemAmount>* items = RewardListMgr::GetRewardRowItems(rewardId);
    if (items == nullptr || items->GetLength() == 0)
        return;
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    dialog->SetItemsFromTable(rewardId);
    dialog->ShowWindow89(TextUtil::GetText(AchievementPanel::kPreviewTitleText),
                         System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box<uint32_t>(threshold)}),
                         TextUtil::GetEmptyText(), nullptr, nullptr);
}

namespace
{
// Components are written as 0 to 255 values over 255, since the colour type holds fractions.
const NuvraEngine::Color kGreen{162.0f / 255.0f, 228.0f / 255.0f, 97.0f / 255.0f, 1.0f};
const NuvraEngine::Color kGold{1.0f, 232.0f / 255.0f, 94.0f / 255.0f, 1.0f};
// These three are indexes for ColorTable::Entry, not colours themselves.
constexpr int32_t kWhiteEntry = 0;
constexpr int32_t kActiveEntry = 1;
constexpr int32_t kDimEntry = 45;

// Goes through the engine object's own conversion to bool instead of comparing pointers. The
// helpers below rely on it to accept null, which ChildOf and TextOf return for a missing widget,
// so callers can chain lookups without checking each result.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Show(GameObject* object, bool shown)
{
    if (Alive(object))
        object->SetActive(shown);
}

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Alive(text))
        text->set_text(value);
}

void SetColor(NuvraEngine::UI::Graphic* graphic, const NuvraEngine::Color& color)
{
    if (Alive(graphic))
        graphic->set_color(color);
}

// Flag 0 stands for "no flag" and reads as not set, without asking the player data. A row whose
// reached flag is 0 therefore stays locked, and a title whose flag is 0 is never owned.
bool HasFlag(uint16_t flag)
{
    return flag != 0 && PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

// The 64-bit parameter lets both signed and unsigned 32-bit values through unchanged, so a large
// unsigned threshold does not print as negative.
System::String* Decimal(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// A name of the enumeration texts, empty while they are not loaded.
System::String* KindText(int32_t kind, int32_t key)
{
    try
    {
        return DataMgr::get_Instance()->GetEnumText(static_cast<uint8_t>(kind), key);
    }
    catch (System::Exception*)
    {
        return TextUtil::GetEmptyText();
    }
}

// One bonus: the bonus format filled with the attribute name, the value and the suffix.
System::String* BonusText(uint8_t kind, int32_t value, System::String* suffix)
{
    // The format gets a single argument, already joined: for value 15 and suffix " " it is the
    // attribute name followed by "15 ". The suffix thus ends up inside the formatted text, not
    // after it.
    return System::StringFormatter::Format(TextUtil::GetText(AchievementPanel::kBonusFormatText),
                                           {System::String::Concat(GameUtil::GetAttributeName(kind),
                                                                   System::String::Concat(Decimal(value), suffix))});
}

// Rows shown on this client: availability 0 never, 2 not on channel 2, 3 not on channel 1.
bool Available(uint8_t availability)
{
    switch (availability)
    {
    case 0: return false;
    case 2: return GameConst::PlatformId() != 2;
    case 3: return GameConst::PlatformId() != 1;
    default: return true;
    }
}

// The child of a page (or of a child of it) by name; null when either is missing.
GameObject* ChildOf(GameObject* parent, const char* name)
{
    if (!Alive(parent))
        return nullptr;
    NuvraEngine::Transform* child = parent->get_transform()->Find(Utf8(name));
    return child != nullptr ? child->get_gameObject() : nullptr;
}

NuvraEngine::UI::Text* TextOf(GameObject* object)
{
    return Alive(object) ? object->GetComponent<NuvraEngine::UI::Text>() : nullptr;
}

// A missing root or a null name counts as no match, which sends the item on to the next test in
// FillItem.
bool RootNamed(const PanelListItemView& view, const char* name)
{
    if (!Alive(view.root))
        return false;
    System::String* rootName = view.root->get_name();
    return rootName != nullptr && rootName->EqualsAscii(name);
}
} // namespace

// The reached flag is tested first, so a row with only its claimed flag set still reports locked.
// textId is written on every path, and callers may pass it in with any value.
uint8_t AchievementPanel::GetStatus(uint16_t reachedFlag, uint16_t claimedFlag, uint32_t& textId)
{
    if (!HasFlag(reachedFlag))
    {
        textId = kLockedText;
        return kStatusLocked;
    }
    if (HasFlag(claimedFlag))
    {
        textId = kClaimedText;
        return kStatusClaimed;
    }
    textId = kClaimableText;
    return kStatusClaimable;
}

void AchievementPanel::Open()
{
    AchievementMgr* mgr = AchievementMgr::get_Instance();
    // Leaves AreaA and AreaE visible and hides the three areas between them.
    for (int32_t i = 0; i < 5; ++i)
        Show(ChildOf(window->firstPage, kAreaNames[i]), i == 0 || i == 4);
    tab = 0;
    category = 0;
    // Has to run before list1 takes its line count from GetMaxCategory below.
    mgr->UpdateMaxCategory();
    SetTab(tab);
    // The panel counts categories from 0 while the rows count from 1, so index 0 selects the rows
    // of category 1. The same + 1 appears wherever an index is turned into a category.
    BuildAchievementList(static_cast<uint8_t>(category + 1));
    // Makes the next BuildTitleList initialise list3 again before setting its line count.
    titleListReady = false;
    if (Alive(window->list1))
    {
        window->list1->EnsureInit();
        window->list1->SetLineCount(mgr->GetMaxCategory());
        window->list1->RefreshItems();
    }
    if (Alive(window->list4))
    {
        window->list4->EnsureInit();
        window->list4->SetLineCount(mgr->GetKindRows(kMilestoneKind)->GetCount());
        // Brings the milestone picked by FindFirstOpenIndex into view, which needs the line count
        // set just before.
        window->list4->ScrollToLine(mgr->FindFirstOpenIndex());
        window->list4->RefreshItems();
    }
}

// Puts the fields back to their starting values before leaving, because the window keeps the panel
// object and shows it again later. The achievements list is kept and is cleared by the next build.
void AchievementPanel::Close()
{
    category = 0;
    selectedTitle = 0;
    tab = 0;
    titleListReady = false;
    if (Alive(window->ownedOnlyToggle))
        window->ownedOnlyToggle->set_isOn(false);
    if (UIMgr* ui = UIMgr::get_Instance(); Alive(ui))
        ui->GoBack();
}

void AchievementPanel::SetTab(uint8_t value)
{
    // Stored before anything is filled, since FillItem and OnItemButton choose their branch by
    // this field when a refreshed list or a click reaches them.
    tab = value;
    window->PaintTabs(tab, kFirstTabText, kSecondTabText);
    if (tab == 1 && AchievementMgr::get_Instance()->HasTitleDot())
    {
        // The titles seen: their new mark goes.
        AchievementMgr::get_Instance()->ClearTitleDot();
        if (window->tabButtons != nullptr && window->tabButtons->GetLength() > 1)
            Show(window->tabButtons->At(1).newMark, false);
    }
    // A value other than 0 or 1 is stored and passed to PaintTabs, but both pages keep their
    // visibility and nothing is filled.
    if (tab == 0 || tab == 1)
    {
        Show(window->firstPage, tab == 0);
        Show(window->secondPage, tab == 1);
    }
    if (tab == 0)
        FillAchievementPage();
    else if (tab == 1)
        FillTitlePage();
}

void AchievementPanel::FillAchievementPage()
{
    // Must come before UpdateProgressBar, which reads the number back out of this text.
    SetText(window->countText, Decimal(AchievementMgr::get_Instance()->CountReached()));
    SetText(TextOf(ChildOf(ChildOf(window->firstPage, kAreaNames[0]), kCaptionName)), TextUtil::GetText(kCaptionText));
    UpdateProgressBar();
}

void AchievementPanel::UpdateProgressBar()
{
    // The slider is looked up once and kept; the search runs again only when the kept one is no
    // longer alive.
    if (!Alive(progressBar) && Alive(window->firstPage))
        if (NuvraEngine::Transform* found = window->firstPage->get_transform()->Find(Utf8(kProgressBarName)))
            progressBar = found->get_gameObject()->GetComponent<NuvraEngine::UI::Slider>();
    if (!Alive(progressBar))
        return;
    progressBar->set_value(0.0f);
    // The displayed text decides whether the bar is visible, so a missing count text reads as 0
    // and hides it. The bar's value itself comes from the manager's CountReached.
    const int32_t shown = Alive(window->countText) ? SystemUtil::ParseInt(window->countText->get_text()) : 0;
    progressBar->get_gameObject()->SetActive(shown != 0);
    if (shown == 0)
        return;
    AchievementMgr* mgr = AchievementMgr::get_Instance();
    AchievementMgr::RowList* milestones = mgr->GetKindRows(kMilestoneKind);
    std::vector<uint32_t> thresholds;
    // value1 of a milestone row is its threshold. The rows are taken in the manager's order and
    // not sorted here, while MilestoneBarValue expects them ascending.
    for (int32_t i = 0; i < milestones->GetCount(); ++i)
        thresholds.push_back((*milestones)[i].value1);
    progressBar->set_value(MilestoneBarValue(thresholds.data(), static_cast<int32_t>(thresholds.size()),
                                             mgr->CountReached()));
}

// Rebuilds the list that FillAchievementItem and OnItemButton index into, then refreshes list2 so
// that the items on screen match the new positions. The List object is created on first use and
// reused for every category.
void AchievementPanel::BuildAchievementList(uint8_t categoryByte)
{
    if (achievements == nullptr)
        achievements = Runtime::New<List<AchievementRow>>();
    achievements->Clear();
    AchievementMgr::RowList* all = AchievementMgr::get_Instance()->GetAllRows();
    std::vector<AchievementRow> rows;
    // The row's mode field holds the availability code that Available tests.
    for (int32_t i = 0; i < all->GetCount(); ++i)
        if ((*all)[i].category == categoryByte && Available((*all)[i].mode))
            rows.push_back((*all)[i]);
    // When the claimed states differ, a goes first exactly if b is the claimed one; the reached
    // state is compared next, and sortKey only settles rows in the same state. For example,
    // claimed A, locked B with key 5, claimable C with key 9 and locked D with key 2 come out as
    // C, D, B, A.
    std::sort(rows.begin(), rows.end(), [](const AchievementRow& a, const AchievementRow& b) {
        const bool aClaimed = HasFlag(a.claimedFlag), bClaimed = HasFlag(b.claimedFlag);
        if (aClaimed != bClaimed)
            return bClaimed;
        const bool aReached = HasFlag(a.reachedFlag), bReached = HasFlag(b.reachedFlag);
        if (aReached != bReached)
            return aReached;
        return a.sortKey < b.sortKey;
    });
    for (const AchievementRow& row : rows)
        achievements->Add(row);
    if (Alive(window->list2))
    {
        window->list2->EnsureInit();
        window->list2->SetLineCount(achievements->GetCount());
        window->list2->ScrollToLine(0);
        window->list2->RefreshItems();
    }
}

void AchievementPanel::SelectCategory(int32_t index)
{
    // Set before list1 is refreshed, because FillCategoryItem compares each index with it to place
    // the selection mark.
    category = index;
    BuildAchievementList(static_cast<uint8_t>(index + 1));
    if (Alive(window->list1))
        window->list1->RefreshItems();
}

void AchievementPanel::FillItem(int32_t index, PanelListItemView& view)
{
    // The lists of tab 0 share this one entry point, so the root name is what tells their items
    // apart. Renaming an item root to anything but the two fixed names makes it a category item.
    if (tab == 1)
        FillTitleItem(index, view);
    else if (tab != 0)
        return;
    else if (RootNamed(view, kAchievementItemName))
        FillAchievementItem(index, view);
    else if (RootNamed(view, kMilestoneItemName))
        FillMilestoneItem(index, view);
    else
        FillCategoryItem(index, view);
}

void AchievementPanel::FillCategoryItem(int32_t index, PanelListItemView& view)
{
    Show(view.objectM, false);
    SetText(view.textA, KindText(kCategoryNameKind, index + 1));
    AchievementMgr* mgr = AchievementMgr::get_Instance();
    if (index < 0 || index >= mgr->GetMaxCategory())
        return;
    Show(view.markH, mgr->IsCategoryOpen(index + 1));
    Show(view.markI, index == category);
    PanelClick::Bind<AchievementPanel, &AchievementPanel::SelectCategory>(view.buttonG, this, index);
}

void AchievementPanel::FillAchievementItem(int32_t index, PanelListItemView& view)
{
    // The index comes from the list widget and may not fit the current rows, so it is checked
    // before the row is referenced. The reference stays good only while achievements is not
    // rebuilt.
    if (achievements == nullptr || index < 0 || index >= achievements->GetCount())
        return;
    const AchievementRow& row = (*achievements)[index];
    SetColor(view.textA, kGreen);
    SetText(view.textA, KindText(kNameKind, row.id));
    SetText(view.textB, KindText(kDescriptionKind, row.id));
    // The first reward of the row, when it has one.
    RewardRecord reward{};
    if (row.rewardId != 0 && DataMgr::get_Instance()->GetRewardRecord(row.rewardId, reward) &&
        reward.entries != nullptr && reward.entries->GetLength() > 0)
    {
        // Only the first entry is shown: wordA selects the item icon and value is the amount.
        const QuestRewardEntry& first = reward.entries->At(0);
        if (Alive(view.imageB))
            view.imageB->set_sprite(GameUtil::GetItemIconSprite(first.wordA));
        SetText(view.textJ, GameUtil::FormatTenThousands(first.value));
    }
    else if (row.rewardId == 0 && Alive(view.imageB))
        view.imageB->set_enabled(false);
    uint32_t textId = 0;
    const uint8_t status = GetStatus(row.reachedFlag, row.claimedFlag, textId);
    Show(view.markH, status == kStatusClaimed);
    GameObject* button = Alive(view.buttonG) ? view.buttonG->get_gameObject() : nullptr;
    Show(button, status != kStatusClaimed);
    // A claimed row shows its mark in place of the button and needs nothing more. The liveness
    // test also guards the label lookup below, where button is used without a check.
    if (status == kStatusClaimed || !Alive(view.buttonG))
        return;
    NuvraEngine::UI::Text* label = button->GetComponentInChildren<NuvraEngine::UI::Text>();
    SetText(label, TextUtil::GetText(textId));
    const bool claimable = status == kStatusClaimable;
    if (Alive(view.imageF))
        view.imageF->set_enabled(claimable);
    // A locked row keeps its button visible with the locked text, but it cannot be pressed and
    // gets no click handler here.
    view.buttonG->set_interactable(claimable);
    SetColor(label, claimable ? ColorTable::Entry(kActiveEntry) : kGreen);
    if (claimable)
        PanelClick::Bind<AchievementPanel, &AchievementPanel::OnItemButton>(view.buttonG, this, index);
}

void AchievementPanel::FillMilestoneItem(int32_t index, PanelListItemView& view)
{
    AchievementMgr::RowList* milestones = AchievementMgr::get_Instance()->GetKindRows(kMilestoneKind);
    if (index < 0 || index >= milestones->GetCount())
        return;
    const AchievementRow& row = (*milestones)[index];
    SetText(view.textA, Decimal(row.value1));
    uint32_t textId = 0;
    const uint8_t status = GetStatus(row.reachedFlag, row.claimedFlag, textId);
    Show(view.markH, status == kStatusClaimable);
    // The preview is bound whatever the status; the claim handler is bound after it only for a
    // milestone that is reached and not yet claimed.
    PanelClick::Bind<AchievementPanel, &AchievementPanel::OnRewardPreview>(view.buttonG, this, index);
    if (status == kStatusClaimable)
        PanelClick::Bind<AchievementPanel, &AchievementPanel::OnClaimMilestone>(view.buttonG, this, index);
}

// Serves the buttons of both achievement and title items, so the tab decides what the index refers
// to. On tab 0 it sends a claim for the row's id and changes nothing locally; on tab 1 it selects
// the title, updates the detail area and refreshes list3 so the selection mark moves.
void AchievementPanel::OnItemButton(int32_t index)
{
    if (tab == 0 && achievements != nullptr && index >= 0 && index < achievements->GetCount())
        AchievementMgr::SendClaim((*achievements)[index].id);
    else if (tab == 1 && window->titles != nullptr && index >= 0 && index < window->titles->GetLength())
    {
        selectedTitle = index;
        ShowTitleDetail();
        if (Alive(window->list3))
            window->list3->RefreshItems();
    }
}

void AchievementPanel::OnClaimMilestone(int32_t index)
{
    // The row is fetched again at click time, so the range is checked again too.
    AchievementMgr::RowList* milestones = AchievementMgr::get_Instance()->GetKindRows(kMilestoneKind);
    if (index >= 0 && index < milestones->GetCount())
        AchievementMgr::SendClaim((*milestones)[index].id);
}

void AchievementPanel::OnRewardPreview(int32_t index)
{
    AchievementMgr::RowList* milestones = AchievementMgr::get_Instance()->GetKindRows(kMilestoneKind);
    if (index >= 0 && index < milestones->GetCount())
        ShowMilestoneRewards((*milestones)[index].rewardId, kPreviewText, (*milestones)[index].value1);
}

// Runs on every SetTab(1), including a Refresh, so the selection goes back to the first title each
// time. ShowTitleDetail comes last because it reads both the title array and the selection.
void AchievementPanel::FillTitlePage()
{
    BuildTitleList(window->ownedOnlyToggle);
    selectedTitle = 0;
    for (int32_t i = 0; i < 3; ++i)
        SetText(TextOf(ChildOf(window->secondPage, kTitleCaptionNames[i])), TextUtil::GetText(kTitleCaptionTexts[i]));
    ShowTitleDetail();
}

// value2 of a title row is the flag that marks it as owned. There is no check here: callers must
// make sure window->titles is set and the index is in range.
bool AchievementPanel::IsTitleOwned(int32_t index) const
{
    return HasFlag(window->titles->At(index).value2);
}

void AchievementPanel::BuildTitleList(NuvraEngine::UI::Toggle* ownedOnly)
{
    AchievementMgr* mgr = AchievementMgr::get_Instance();
    window->titles = mgr->GetTitles(Alive(ownedOnly) && ownedOnly->get_isOn());
    // Owned titles to the front, keeping their order.
    int32_t front = 0;
    // front is the next slot for an owned title. With B and D owned, a, B, c, D becomes B, a, c, D
    // and then B, D, c, a: owned titles keep their order, while the others may change places. The
    // swap works directly on the array held in window->titles.
    for (int32_t i = 0; i < window->titles->GetLength(); ++i)
        if (IsTitleOwned(i))
            std::swap(window->titles->At(front++), window->titles->At(i));
    if (Alive(window->list3))
    {
        // EnsureInit is needed once per opening; later rebuilds, such as a return to this tab,
        // skip it.
        if (!titleListReady)
            window->list3->EnsureInit();
        window->list3->SetLineCount(window->titles->GetLength());
        window->list3->RefreshItems();
        titleListReady = true;
    }
    // Shows the two counts as, for example, "3/40". Both come from the manager, so the owned-only
    // filter does not change the total.
    SetText(window->ownedCountText,
            System::String::Concat(Decimal(mgr->GetUnlockedTitleCount()),
                                   System::String::Concat(Utf8(kOwnedCountSeparator), Decimal(mgr->GetTitleCount()))));
}

void AchievementPanel::FillTitleItem(int32_t index, PanelListItemView& view)
{
    if (window->titles == nullptr || index < 0 || index >= window->titles->GetLength())
        return;
    const TitleRow& title = window->titles->At(index);
    SetText(view.textA, KindText(kTitleNameKind, title.id));
    SetText(view.textB, KindText(kTitleDescriptionKind, title.id));
    const bool owned = IsTitleOwned(index);
    // An unowned title uses the dim colour for all its parts, bonus texts included; an owned one
    // has gold bonuses.
    const NuvraEngine::Color& main = ColorTable::Entry(owned ? kWhiteEntry : kDimEntry);
    SetColor(view.textA, main);
    SetColor(view.textB, main);
    SetColor(view.imageA, main);
    SetColor(view.textJ, owned ? kGold : main);
    SetColor(view.textK, owned ? kGold : main);
    const uint16_t active = AchievementMgr::get_Instance()->GetEquippedTitle();
    Show(view.markI, index == selectedTitle);
    // An equipped id of 0 means that no title is worn, so it must not match a row.
    Show(view.markH, active != 0 && active == title.id);
    System::String* empty = TextUtil::GetEmptyText();
    // A bonus needs both a kind and a value. Otherwise the empty text is written, which also
    // clears what the item showed before.
    SetText(view.textJ, title.value4 != 0 && title.value5 != 0 ? BonusText(title.value4, title.value5, empty) : empty);
    SetText(view.textK, title.value6 != 0 && title.value7 != 0 ? BonusText(title.value6, title.value7, empty) : empty);
    PanelClick::Bind<AchievementPanel, &AchievementPanel::OnItemButton>(view.buttonG, this, index);
}

void AchievementPanel::ShowTitleDetail()
{
    const uint16_t active = AchievementMgr::get_Instance()->GetEquippedTitle();
    GameObject* display = ChildOf(window->secondPage, kTitleDisplayName);
    // Stays 0 when no title is worn, which hides both plate images below.
    uint8_t plate = 0;
    if (active != 0)
    {
        const TitleRow title = DataMgr::get_Instance()->GetTitle(active);
        SetColor(window->titleNameText, ColorTable::GetColorByCode(title.colorCode));
        SetText(window->titleNameText, KindText(kTitleNameKind, title.id));
        plate = title.value3;
    }
    else
        SetText(window->titleNameText, TextUtil::GetText(kNoTitleText));
    Show(ChildOf(display, kNoTitleName), active == 0);
    char plateName[32];
    // Plate 7 gives "title_frame_7". The plate is one byte, so the longest name has 15 characters
    // and fits the buffer with its terminator.
    std::snprintf(plateName, sizeof(plateName), kPlateFormat, static_cast<unsigned>(plate));
    for (const char* name : kPlateNames)
    {
        GameObject* image = ChildOf(display, name);
        Show(image, plate != 0);
        if (plate != 0 && Alive(image))
            if (auto* sprite = image->GetComponent<NuvraEngine::UI::Image>(); Alive(sprite))
                sprite->set_sprite(UIMgr::GetCachedAsset(Utf8(plateName)));
    }
    SetText(window->bonusText, BuildBonusSummary());
    if (!Alive(window->equipButton))
        return;
    // The button shows the take-off text only when the selected title is the one worn. The range
    // check covers an empty title list, where selectedTitle is still 0.
    const bool worn = window->titles != nullptr && selectedTitle >= 0 && selectedTitle < window->titles->GetLength() &&
                      window->titles->At(selectedTitle).id == active;
    SetText(window->equipButton->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>(),
            worn ? Utf8(kTakeOffText) : TextUtil::GetText(kEquipText));
}

// Adds up the bonuses of all owned titles in the current list, worn or not. kinds and sums run in
// parallel, in order of first appearance: (3, 10), (0, 0) from one title and (5, 20), (3, 5) from
// another give kinds 3, 0, 5 with sums 15, 0, 20.
System::String* AchievementPanel::BuildBonusSummary() const
{
    std::vector<uint8_t> kinds;
    std::vector<int32_t> sums;
    auto add = [&](uint8_t kind, int32_t value) {
        const auto at = std::find(kinds.begin(), kinds.end(), kind);
        if (at != kinds.end())
            sums[static_cast<size_t>(at - kinds.begin())] += value;
        else
        {
            kinds.push_back(kind);
            sums.push_back(value);
        }
    };
    for (int32_t i = 0; window->titles != nullptr && i < window->titles->GetLength(); ++i)
        if (IsTitleOwned(i))
        {
            add(window->titles->At(i).value4, window->titles->At(i).value5);
            add(window->titles->At(i).value6, window->titles->At(i).value7);
        }
    // Each owned title adds two entries, even for unused bonus slots, so kinds is empty only when
    // the list holds no owned title.
    if (kinds.empty())
        return TextUtil::GetText(kNoBonusText);
    System::String* summary = TextUtil::GetEmptyText();
    // Kind 0 marks an unused slot and is left out. Every printed bonus brings its own separator,
    // so the text also ends with one.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != 0)
            summary = System::String::Concat(summary, BonusText(kinds[i], sums[i], Utf8(kBonusSeparator)));
    return summary;
}

void AchievementPanel::EquipSelectedTitle()
{
    // Passes a position, not a title id: the selection's index in window->titles after the owned
    // titles were moved to the front.
    AchievementMgr::get_Instance()->EquipTitleAt(selectedTitle);
}

// Names every data member of the class one by one. Nothing derives this list from the class, so a
// new member needs its own line here.
void AchievementPanel::RegisterClass(Runtime::ClassBuilder<AchievementPanel>& builder)
{
    builder.Field("window", &AchievementPanel::window);
    builder.Field("tab", &AchievementPanel::tab);
    builder.Field("titleListReady", &AchievementPanel::titleListReady);
    builder.Field("progressBar", &AchievementPanel::progressBar);
    builder.Field("category", &AchievementPanel::category);
    builder.Field("selectedTitle", &AchievementPanel::selectedTitle);
    builder.Field("achievements", &AchievementPanel::achievements);
}

namespace
{
IWindowPanel* MakeAchievementPanel(Window36* window, int32_t)
{
    return Runtime::New<AchievementPanel>(window);
}
} // namespace

void InstallAchievementPanel()
{
    // Keeps the image and the class from being registered twice when this is called again; the
    // factory is simply set anew on each call.
    static bool s_Registered = false;
    if (!s_Registered)
    {
        s_Registered = true;
        Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
            Runtime::RegisterClass<AchievementPanel, System::Object>(game, "", "AchievementPanel");
    }
    // Set after the registration, so the class is known before the window can ask the factory for
    // a panel.
    Window36::SetPanelFactory(Window36::kAchievementMode, &MakeAchievementPanel);
}
