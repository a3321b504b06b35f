// UnlockEntryLineCell: the line cell of the upgrade entry list (UnlockEntryMgr, the scene upgrade
// list of window 59). An entry is unlocked by its done flag, needs a player level and a count of
// one item, and shows a preview item. A line whose entry's first eight bytes are all zero (a line
// past the list among them) hides its root (the cell's own object without one) and stops. Otherwise: the preview display shows the
// first item of the entry's preview bundle (a reward row) with its amount text emptied, and its
// one listener shows that item's tip; the name shows the required item's name, the description
// the entry's description text; the holding text is empty below the required level, else text
// 20139 with the held count of the required item. The unlocked marker shows while the player
// holds the done flag, the action button and the locked marker while not. An entry not yet
// unlocked rebinds the action button (its earlier listeners removed) by state:
// - player level below the required level: image kLevelSprite, caption 21686, the press shows the
//   level's explanation (the manager's ConfirmSelect: texts 21048, 21685 with the level, 20004);
// - else image kActionSprite and, with fewer items than required: without a way to get them the
//   action button is hidden; with one caption 20004, the press runs the way to get them (GoTo,
//   the entry's destination) and goes back a window; with enough: caption 21414, the press
//   unlocks the entry (Select: refused when done or short, else 3/60 with the entry id).
// The presses hold the line and look the entry up again. The entry's fields as the upgrade entry
// row lays them: description = value16, preview bundle = value20, unlock flag = doneFlag, the
// way to get the item = value24[0] (non-zero: there is one), required level = dialogValue.
// A missing widget is skipped. Main thread.
// Block 4 of the game's features.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/UpgradeEntryRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/IListItem.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine
class ItemDisplay;

// The unlock entries are the scene upgrade list's.
using UnlockEntryMgr = SceneUpgradeMgr;
using UnlockEntry = UpgradeEntryRow;

class UnlockEntryLineCell final : public NuvraEngine::UI::UIBehaviour, public IListItem
{
public:
    static constexpr uint32_t kHoldingText = 20139;
    static constexpr uint32_t kLevelCaption = 21686;
    static constexpr uint32_t kGetMoreCaption = 20004;
    static constexpr uint32_t kUnlockCaption = 21414;
    // The action button's images (UI assets of the game).
    static constexpr char kLevelSprite[] = "btn_unlock_level";
    static constexpr char kActionSprite[] = "btn_unlock_action";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    bool IsUnlocked() const { return unlocked; }
    const UnlockEntry& GetEntry() const { return entry; }

    ItemDisplay* preview = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    NuvraEngine::Component* lockedMarker = nullptr;
    NuvraEngine::UI::Text* holdingText = nullptr;
    NuvraEngine::UI::Text* captionText = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::GameObject* unlockedMarker = nullptr;
    NuvraEngine::GameObject* lineRoot = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntryLineCell>& builder);

private:
    // The line root, or the cell's own object when the prefab sets none.
    NuvraEngine::GameObject* LineObject();
    void ShowPreview();
    void BindAction(int32_t line);

    bool unlocked = false;
    ItemRow itemRecord{};
    RewardRecord previewBundle{};
    UnlockEntry entry{};
};

// Registers the cell (after the item displays); later calls do nothing.
void RegisterUnlockEntryLineClasses();
