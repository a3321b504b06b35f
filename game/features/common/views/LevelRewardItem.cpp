/*
 * Draws one row of the level-reward list and gives its buttons their presses. Fill loads the
 * level's record and reward list into members first; ShowValues, ShowClaim and ShowSlot read those
 * members, so they hold good only after that load. Presses run later, through small handler
 * objects made during the fill, which carry what they need themselves. Since a row is refilled for
 * other levels, a fill has to overwrite, hide or disable what the last one left.
 */
#include "game/features/common/views/LevelRewardItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/QuestObjective.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/LevelText.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdlib>
#include <string>

using NuvraEngine::Object;

namespace
{
constexpr uint8_t kRowTipKind = 0;

System::String* RowDecimal(int32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

void SetRowText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

// The old listeners go first because rows are reused: a row filled for index 3 and then for index
// 9 would otherwise claim both levels on one press. Without a button the new handler is simply
// dropped.
template <class Click>
void ReplaceRowClick(NuvraEngine::UI::Button* button, Click* click)
{
    if (!Object::op_Implicit(button))
        return;
    auto* onClick = button->get_onClick();
    onClick->RemoveAllListeners();
    onClick->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Click::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}
} // namespace

// A claim button's press: the level rows and the row's index go to the level claim.
class LevelClaimClick final : public System::Object
{
public:
    LevelClaimClick() {}
    LevelClaimClick(System::ArrayOf<LevelRewardRecord>* levelRows, int32_t levelIndex) : levels(levelRows), index(levelIndex) {}
    void Run() { LevelClaimMgr::get_Instance()->Claim(levels, index); }

    static void RegisterClass(Runtime::ClassBuilder<LevelClaimClick>& builder)
    {
        builder.Field("levels", &LevelClaimClick::levels);
        builder.Field("index", &LevelClaimClick::index);
        builder.Method<&LevelClaimClick::Run>("Run");
    }

private:
    // The array itself, not a copy: the claim sees the rows as they stand at the press.
    System::ArrayOf<LevelRewardRecord>* levels = nullptr;
    int32_t index = 0;
};

// A reward slot's press: the item tip for kind 0, window 17 on the item for any other kind.
class LevelRewardSlotClick final : public System::Object
{
public:
    LevelRewardSlotClick() {}
    explicit LevelRewardSlotClick(const QuestRewardEntry& reward) : entry(reward) {}
    void Run()
    {
        if (entry.byteA != kRowTipKind)
        {
            EntryListMgr::get_Instance()->OpenWindow17WithTarget(entry.wordA, nullptr);
            return;
        }
        ItemTipMgr::ShowItem(entry.wordA, static_cast<int32_t>(entry.value));
    }

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardSlotClick>& builder)
    {
        builder.Field("entry", &LevelRewardSlotClick::entry);
        builder.Method<&LevelRewardSlotClick::Run>("Run");
    }

private:
    // A copy taken at the fill, so loading another reward list into the row does not change what
    // this press opens.
    QuestRewardEntry entry{};
};

int32_t LevelRewardItem::DigitCount(int32_t value)
{
    // Widened before the sign is dropped, because the magnitude of -2147483648 does not fit in 32
    // bits.
    int64_t left = std::llabs(static_cast<int64_t>(value));
    int32_t digits = 1;
    // Starts from one digit, so 0 counts as 1; 1500 goes 150, 15, 1 and ends at 4.
    for (; left >= 10; left /= 10)
        ++digits;
    return digits;
}

void LevelRewardItem::Fill(int32_t index)
{
    // Index 20, level 21, is the last one shown. A row hidden here keeps its old records and
    // listeners until a later fill.
    if (index > kLastIndex)
    {
        if (Object::op_Implicit(root))
            root->SetActive(false);
        return;
    }
    levelRecord = LevelRewardMgr::get_Instance()->GetLevelRecord(index);
    // Emptied before the lookup, so a reward id without a record leaves no rewards rather than
    // those of the level shown before.
    rewardRecord = RewardRecord{};
    DataMgr::get_Instance()->GetRewardRecord(levelRecord.rewardId, rewardRecord);
    rewardList = rewardRecord.entries;

    if (Object::op_Implicit(root))
        root->SetActive(true);
    SetRowText(levelNameText, LevelText::Name(index + 1));
    SetRowText(levelLabelText, LevelText::Label(index + 1));
    ShowValues();
    ShowClaim(index);
    // The slots array sets how many rewards can show: entries beyond it do not appear, and a row
    // without the array shows none.
    const int32_t slotCount = slots != nullptr ? slots->GetLength() : 0;
    for (int32_t i = 0; i < slotCount; ++i)
        ShowSlot(slots->At(i), i);
}

void LevelRewardItem::ShowValues()
{
    SetRowText(firstValueText, System::String::Concat(TextUtil::GetText(kFirstValueText), RowDecimal(levelRecord.firstValue)));
    SetRowText(secondValueText, System::String::Concat(TextUtil::GetText(kSecondValueText), RowDecimal(levelRecord.secondValue)));
    // The width follows the first figure's digit count, not its drawn text: 1500 has 4 digits, so
    // 13 * 4 + 114 = 166.
    if (Object::op_Implicit(valueBox))
        valueBox->get_rectTransform()->set_sizeDelta(
            NuvraEngine::Vector2{kDigitWidth * static_cast<float>(DigitCount(levelRecord.firstValue)) + kBoxPadding, kBoxHeight});
}

void LevelRewardItem::ShowClaim(int32_t index)
{
    // Read at fill time only, so a claim made later shows when the row is next filled.
    const bool claimed = PlayerDataMgr::get_Instance()->IsFlagSet(levelRecord.flagIndex);
    if (Object::op_Implicit(claimButton))
        claimButton->set_interactable(!claimed);
    SetRowText(claimLabel, TextUtil::GetText(claimed ? kClaimedText : kClaimText));
    if (Object::op_Implicit(claimImage))
        claimImage->set_overrideSprite(UIMgr::GetCachedAsset(System::String::NewUtf8(claimed ? kClaimedSprite : kClaimSprite)));
    if (Object::op_Implicit(claimLabel))
        claimLabel->set_color(ColorTable::Entry(claimed ? kClaimedColour : kClaimColour));
    // A claimed row keeps whatever listener it had; the non-interactable button holds the press
    // back, and the next unclaimed fill replaces the listener.
    if (!claimed)
        ReplaceRowClick(claimButton, Runtime::New<LevelClaimClick>(LevelRewardMgr::get_Instance()->GetLevelRecords(), index));
}

void LevelRewardItem::ShowSlot(const LevelRewardSlot& slot, int32_t entry)
{
    // The tests run in this order so that At is reached only with a list and an index below its
    // length. With 4 slots and entries of item ids 7, 0 and 9, slots 0 and 2 show while 1 and 3
    // are hidden.
    const bool shown = rewardList != nullptr && entry < rewardList->GetLength() && rewardList->At(entry).wordA != 0;
    if (Object::op_Implicit(slot.root))
        slot.root->SetActive(shown);
    if (!shown)
        return;
    const QuestRewardEntry& reward = rewardList->At(entry);
    if (slot.icon != nullptr)
        slot.icon->ShowById(reward.wordA, static_cast<int32_t>(reward.value), false);
    ReplaceRowClick(slot.button, Runtime::New<LevelRewardSlotClick>(reward));
}

void LevelRewardItem::RegisterClass(Runtime::ClassBuilder<LevelRewardItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("root", &LevelRewardItem::root, Runtime::kFieldPublic);
    builder.Field("titleText", &LevelRewardItem::titleText, Runtime::kFieldPublic);
    builder.Field("levelNameText", &LevelRewardItem::levelNameText, Runtime::kFieldPublic);
    builder.Field("levelLabelText", &LevelRewardItem::levelLabelText, Runtime::kFieldPublic);
    builder.Field("firstValueText", &LevelRewardItem::firstValueText, Runtime::kFieldPublic);
    builder.Field("secondValueText", &LevelRewardItem::secondValueText, Runtime::kFieldPublic);
    builder.Field("valueBox", &LevelRewardItem::valueBox, Runtime::kFieldPublic);
    builder.Field("claimButton", &LevelRewardItem::claimButton, Runtime::kFieldPublic);
    builder.Field("claimLabel", &LevelRewardItem::claimLabel, Runtime::kFieldPublic);
    builder.Field("claimImage", &LevelRewardItem::claimImage, Runtime::kFieldPublic);
    builder.Field("slots", &LevelRewardItem::slots, Runtime::kFieldPublic);
    builder.Field("levelRecord", &LevelRewardItem::levelRecord, Runtime::kFieldPublic);
    builder.Field("rewardRecord", &LevelRewardItem::rewardRecord, Runtime::kFieldPublic);
    builder.Field("rewardList", &LevelRewardItem::rewardList, Runtime::kFieldPublic);
}

// The once-only guard is the caller's. The slot goes in as a value type, as the row's array holds
// slots by value, and before the row that uses it.
void RegisterLevelRewardItemClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<LevelClaimClick, System::Object>(game, "", "LevelClaimClick");
    Runtime::RegisterClass<LevelRewardSlotClick, System::Object>(game, "", "LevelRewardSlotClick");
    Runtime::RegisterValueType<LevelRewardSlot>(game, "", "LevelRewardSlot");
    Runtime::RegisterClass<LevelRewardItem, NuvraEngine::UI::UIBehaviour>(game, "", "LevelRewardItem");
}
