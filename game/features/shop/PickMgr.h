// PickMgr: the manager behind window 18, the pick window, a plain singleton. Window 18 shows the
// player's characters (tab 0, the entry list of all kinds) or free equipment items (tab 1, the
// bag's pick list of all equipment); the player picks entries by position and submits them
// (items 3/16, characters 4/2). It keeps the picked positions (in the order picked, at most ten
// on window 18's pages), the items list, the current tab (corrected to a tab that has entries)
// and the flags window 18 and the shop read and write; it opens window 18 for other features
// (ShowWindow18WithValue), asks for the mystery shop's goods (3/34) and brings the shop up when
// they arrive, tests the picks, shows the reward message of a submit and computes the value
// figures window 18 displays. A submit the server takes (3/16 or 4/4 with result 1) runs window
// 18's success callback, then the success effect (effect 57 at window 18, played by the scene
// effects the game installs; nothing while window 18 is not loaded). Main thread.
// Block 4 of the game's features (window 18's manager).
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class Object;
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
    static constexpr uint8_t kTopQuality = 3;
    static constexpr uint32_t kItemAskTitle = 21386;
    static constexpr uint32_t kItemAskText = 21387;
    static constexpr uint32_t kConfirmText = 20001;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint16_t kSuccessEffect = 57;
    static constexpr uint8_t kItemGroup = 3;
    static constexpr uint8_t kItemSubmitSubtype = 16;
    static constexpr uint8_t kShopGoodsSubtype = 34;
    static constexpr uint8_t kCharacterGroup = 4;
    static constexpr uint8_t kCharacterSubmitSubtype = 2;
    static constexpr uint8_t kCharacterResultSubtype = 4;

    PickMgr();

    // Items from the bag's pick list of all equipment, characters from the entry list of all
    // kinds, then the tab moved to a list that has entries.
    void Refresh();
    void ShowWindow18WithValue(int32_t tab);
    int32_t GetItemCount() const;
    // A null list reads as an empty one.
    void SetItems(System::Collections::Generic::List<TableEntryRecord*>* items);
    // False (and no record) for a negative or past-the-end index.
    bool TryGetItem(int32_t index, TableEntryRecord*& item) const;
    // Removes a present index, else appends it.
    void ToggleSelected(int32_t index);
    void Deselect(int32_t index);
    void ClearSelection();
    bool IsSelected(int32_t index) const;
    int32_t GetSelectedCount() const;
    // kNoIndex past the end.
    int32_t GetSelectedAt(int32_t i) const;

    // False when a skill of the character row from its third on is of the marked kind (2).
    static bool HasNoState2Slot(int32_t rowIndex);
    // The character of the player's row has a grade below 3.
    static bool IsLowQualityCharacter(int32_t rowIndex);
    // Every picked character (entry-list position) passes both tests; stops at the first failure.
    bool AreSelectedCharactersSubmittable() const;
    // A picked position names an item whose level is above 9 (positions without an item skipped).
    bool HasSelectedItemAbove9() const;
    // The two-button dialog whose confirming button submits the items: window 18 shows it when a
    // picked item's level is above 9 and submits at once otherwise.
    void ConfirmSubmitItems();
    static void OnSubmitItemsConfirmed(System::Object* sender, int32_t value);
    // 3/16: count byte, then per pick the item's slot id and table id; nothing when nothing is
    // picked or a pick names no item.
    void SubmitItems();
    // 4/2: count byte, then per pick the entry list's row index (255 past the list); more than
    // 255 picks send nothing.
    void SubmitCharacters();
    static void RequestShopGoods();
    void OnShopGoodsArrived();
    void ShowRewardResult(System::ArrayOf<RewardPair>* pairs);
    void ClearOpenedByRequest();

    // Window 18's callback after a submit the server took (window 18 installs it).
    static void SetSubmitSucceeded(void (*succeeded)());
    // Plays the effect under the parent (the scene effects install it).
    static void SetSuccessEffect(void (*play)(uint16_t effect, NuvraEngine::Transform* parent));
    static void PlaySuccessEffect();
    // 3/16 (items) and 4/4 (characters, result 2 a message): result 1 is a taken submit.
    static void OnItemSubmitMessage(Packet& packet);
    static void OnCharacterSubmitMessage(Packet& packet);
    static void RegisterHandlers();

    // The value figures: 3 for kinds 110, 111, 113; 4 for 101..109; 5 for 112, 115; 6 for 114;
    // else 0.
    static int32_t GetPartCategory(int32_t kind);
    // max(0, (b - a) x LevelFactors[a] x 10); 0 for an a outside 0..3.
    int32_t GetLevelStepValue(int32_t a, int32_t b) const;
    // floor(the level record's required amount x 0.7), in single precision.
    static uint32_t GetValueShare(uint16_t id);
    // (level x 10 + 10) x the kind's category x GradeFactors[grade - 1]; 0 for a grade outside 1..4.
    int32_t GetGradeValue(int32_t kind, int32_t grade, int32_t level) const;
    // The factor of the quality in the enhancement row of the level (0 outside the table).
    static int32_t GetEnhanceFactor(uint16_t level, int32_t quality);

    static void RegisterClass(Runtime::ClassBuilder<PickMgr>& builder);

    uint8_t LevelFactors[4] = {0, 5, 15, 60};
    uint8_t GradeFactors[4] = {0, 2, 5, 10};
    // Managed lists: the manager's own destructor never runs.
    System::Collections::Generic::List<int32_t>* SelectedIndices = nullptr;
    System::Collections::Generic::List<TableEntryRecord*>* PickItems = nullptr;
    // Set when another feature opens window 18.
    bool OpenedByRequest = false;
    // Window 18's view: 1 its own list screen, 2 the page screen.
    int32_t OpenMode = 0;
    // 0 characters (the unit page), 1 items (the item page), 2 the mystery shop's goods.
    int32_t CurrentTab = 0;
    // Set: an opening keeps the lists as they are.
    bool KeepListOnOpen = false;
    // The position window 18's page toggled last.
    int32_t LastToggledKey = 0;
};
