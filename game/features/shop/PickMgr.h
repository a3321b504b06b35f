// PickMgr: the manager behind window 18, the pick window, a plain singleton. Window 18 shows the
// player's characters (tab 0) or free equipment items (tab 1), the player picks entries by
// position and submits them (items 3/16, characters 4/2). The items list, the picked positions,
// the current tab (corrected to a tab that has entries) and the flags the window and the shop
// read are window 18's state (RecycleMgr, read and written through the accessors here); it opens window 18 for other features (ShowWindow18WithValue), asks for the
// mystery shop's goods (3/34) and brings the shop up when they arrive, shows the reward message
// of a submit and computes the value figures window 18 displays. A submit the server takes (3/16
// or 4/4 with result 1) runs window 18's success callback, then the success effect (effect 57 at
// window 18, played by the scene effects the game installs; nothing while window 18 is not
// loaded).
// The characters tab lists the held units' row indices in slot order (every kind). Main thread.
// Block 4 of the game's features (window 18's manager).
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class TableEntryRecord;
struct Packet;

namespace NuvraEngine
{
class Transform;
}

// One pair of a reward list: reward type and amount.
struct RewardPair
{
    uint16_t type;
    uint32_t amount;
};

class PickMgr final : public Singleton<PickMgr>
{
public:
    static constexpr int32_t kWindowId = 18;
    static constexpr int32_t kShopWindowId = 80;
    static constexpr int32_t kOpenMode = 2;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kNoIndex = 2147483647;

    PickMgr();

    void Refresh();
    void ShowWindow18WithValue(int32_t tab);
    int32_t GetItemCount() const;
    void SetItems(System::Collections::Generic::List<TableEntryRecord*>* items);
    bool TryGetItem(int32_t index, TableEntryRecord*& item) const;
    void ToggleSelected(int32_t index);
    void Deselect(int32_t index);
    void ClearSelection();
    bool IsSelected(int32_t index) const;
    int32_t GetSelectedCount() const;
    int32_t GetSelectedAt(int32_t i) const;
    bool HasSelectedItemAbove9() const;
    // 3/16: count byte, then per pick the item's slot id and table id; nothing when nothing is
    // picked or a pick names no item.
    void SubmitItems();
    // 4/2: count byte, then per pick the character's row index (255 past the list); more than 255
    // picks send nothing.
    void SubmitCharacters();
    static void RequestShopGoods();
    void OnShopGoodsArrived();
    void ShowRewardResult(System::ArrayOf<RewardPair>* pairs);
    void ClearOpenedByRequest();
    // The row index of the character at the position; 255 outside the list.
    uint8_t GetCharacterAt(int32_t position) const;

    bool IsOpenedByRequest() const;
    int32_t GetOpenMode() const;
    int32_t GetCurrentTab() const;
    void SetCurrentTab(int32_t tab);
    bool GetKeepListOnOpen() const;
    void SetKeepListOnOpen(bool keep);

    // The character of the player's row has a grade below 3.
    static bool IsLowQualityCharacter(int32_t rowIndex);

    static constexpr uint16_t kSuccessEffect = 57;
    static constexpr uint8_t kCharacterSubmitGroup = 4;
    static constexpr uint8_t kCharacterSubmitSubtype = 4;
    static constexpr uint8_t kItemSubmitSubtype = 16;
    // Window 18's callback after a submit the server took (window 18 installs it).
    static void SetSubmitSucceeded(void (*succeeded)());
    // Plays the effect under the parent (the scene effects install it).
    static void SetSuccessEffect(void (*play)(uint16_t effect, NuvraEngine::Transform* parent));
    static void PlaySuccessEffect();
    // 3/16 (items) and 4/4 (characters, result 2 a message): result 1 is a taken submit.
    static void OnItemSubmitMessage(Packet& packet);
    static void OnCharacterSubmitMessage(Packet& packet);
    static void RegisterHandlers();

    static int32_t GetPartCategory(int32_t kind);
    int32_t GetLevelStepValue(int32_t a, int32_t b) const;
    int32_t GetGradeValue(int32_t kind, int32_t grade, int32_t level) const;

    static void RegisterClass(Runtime::ClassBuilder<PickMgr>& builder);

private:
    void RebuildCharacters();
    System::Collections::Generic::List<uint8_t>* characters = nullptr;
};
