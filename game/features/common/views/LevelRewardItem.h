// LevelRewardItem: the row component of the level-reward list, one row per level (data index 0
// the first level). Its widgets are set by the row's prefab; a missing one is skipped. As a row of
// a recycling list, Fill(index):
// - an index above kLastIndex (20) hides the row; nothing else changes;
// - else the row shows the level's row (LevelRewardMgr::GetLevelRecord) and its reward list (the
//   data manager's reward record of the level's reward id; none when absent): the level's name
//   and label (LevelText of index + 1), text 38153 and the first figure, text 38154 and the
//   second, and the figure box kDigitWidth wide a digit of the first figure plus kBoxPadding,
//   kBoxHeight high;
// - a level whose claimed flag the player has (PlayerDataMgr flag of the row's flag index) gets
//   a button that cannot be pressed, label text 38064, kClaimedSprite and palette entry
//   kClaimedColour; any other level a pressable button, label text 38063, kClaimSprite and entry
//   kClaimColour, whose press (its only listener) hands the level rows and the index to the level
//   claim (LevelClaimMgr::Claim);
// - slot i shows entry i of the reward list when there is one and its item id is not 0: its item
//   cell filled with the item and its amount (ItemDisplay::ShowById), its button's only listener
//   the entry's details (kind byte 0: the item tip, window 84; any other kind: window 17 on the
//   item id, EntryListMgr::OpenWindow17WithTarget); every other slot is hidden.
// The reward records as the data manager holds them carry no title: the title text is left as the
// prefab has it. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/data/records/RewardRecord.h"
#include "game/ui/IListItem.h"
#include "game/features/common/views/LevelRewardSlot.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
struct QuestRewardEntry;
namespace Runtime
{
class Image;
}

class LevelRewardItem final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr int32_t kLastIndex = 20;
    static constexpr uint32_t kFirstValueText = 38153;
    static constexpr uint32_t kSecondValueText = 38154;
    static constexpr uint32_t kClaimedText = 38064;
    static constexpr uint32_t kClaimText = 38063;
    static constexpr float kDigitWidth = 13.0f;
    static constexpr float kBoxPadding = 114.0f;
    static constexpr float kBoxHeight = 3.6f;
    // The claim button's looks (UI assets and palette entries of the game).
    static constexpr char kClaimedSprite[] = "btn_level_claimed";
    static constexpr char kClaimSprite[] = "btn_level_claim";
    static constexpr int32_t kClaimedColour = 45;
    static constexpr int32_t kClaimColour = 9;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The number of decimal digits of a figure (its sign not counted; 1 for 0).
    static int32_t DigitCount(int32_t value);

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* levelNameText = nullptr;
    NuvraEngine::UI::Text* levelLabelText = nullptr;
    NuvraEngine::UI::Text* firstValueText = nullptr;
    NuvraEngine::UI::Text* secondValueText = nullptr;
    NuvraEngine::UI::Graphic* valueBox = nullptr;
    NuvraEngine::UI::Button* claimButton = nullptr;
    NuvraEngine::UI::Text* claimLabel = nullptr;
    NuvraEngine::UI::Image* claimImage = nullptr;
    System::ArrayOf<LevelRewardSlot>* slots = nullptr;
    // What the last fill showed.
    LevelRewardRecord levelRecord{};
    RewardRecord rewardRecord{};
    System::ArrayOf<QuestRewardEntry>* rewardList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelRewardItem>& builder);

private:
    void ShowValues();
    void ShowClaim(int32_t index);
    void ShowSlot(const LevelRewardSlot& slot, int32_t entry);
};

// Registers the row with its slot record and its two press handlers into the game's assembly
// (once, from RegisterWindowListItemClasses).
void RegisterLevelRewardItemClasses(Runtime::Image* game);
