// UnlockEntryLineCell: the line of the unlock entry list (UnlockEntryMgr's entries), a line of a
// recycling list. A fill shows the preview bundle's first item (its count text emptied) with a
// tip on its button, the required item's name, the entry's description, the player's holding of
// the item (text 20139; empty while the player's level is below the required level), the
// unlocked marker or the locked marker and the action button. The button follows the entry's
// state: level too low: sprite A, text 21686, the level explanation; enough items: sprite B,
// text 21414, the unlock; too few items: sprite B, text 20004, the get-more shortcut and a step
// back, or no button when the entry has no way to get more. A line outside the list (a zeroed
// entry) hides the line root. Each click handler holds only the line and looks the entry up
// again when pressed; a fill replaces the earlier listeners. The preview's item view is the one
// set, else gathered at the first fill from the child "Preview" (its "Icon" and "Frame" images,
// "Name" and "Count" texts and its own button; a missing part stays null). Main thread.
// Block 2 of the game's features (the unlock entry list).
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/unlocks/UnlockEntryMgr.h"
#include "game/ui/IListItem.h"

#include <cstdint>

class ItemCellView;

namespace NuvraEngine
{
class Component;
}
namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class UnlockEntryLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr uint32_t kHoldingText = 20139;
    static constexpr uint32_t kLevelCaption = 21686;
    static constexpr uint32_t kGetMoreCaption = 20004;
    static constexpr uint32_t kUnlockCaption = 21414;
    // The action button's UI sprites: the level-too-low state (A) and the other states (B).
    static constexpr char kSpriteA[] = "unlock_button_level";
    static constexpr char kSpriteB[] = "unlock_button_ready";
    static constexpr char kPreviewName[] = "Preview";

    // What a click handler does with its line.
    enum class Action : int32_t
    {
        PreviewTip = 0,
        ExplainLevel = 1,
        GetMore = 2,
        Unlock = 3,
    };

    UnlockEntryLineCell() {}

    void Fill(int32_t line) override;
    void FillItem(int32_t line) { Fill(line); }
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    bool IsUnlocked() const { return unlocked; }
    const UnlockEntry& GetEntry() const { return entry; }
    const ItemRow& GetItemRecord() const { return itemRecord; }
    // The action the button's handler runs (-1 when the last fill bound none).
    int32_t GetBoundAction() const { return boundAction; }

    // Runs a handler's action on a line as the pressed button does.
    static void RunAction(Action action, int32_t line);

    ItemCellView* previewView = nullptr;
    NuvraEngine::UI::Button* previewButton = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    // Its game object is shown while the entry is locked.
    NuvraEngine::Component* lockedMarker = nullptr;
    NuvraEngine::UI::Text* holdingText = nullptr;
    NuvraEngine::UI::Text* actionText = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::UI::Image* actionImage = nullptr;
    NuvraEngine::GameObject* unlockedMarker = nullptr;
    // The cell's own game object when unset.
    NuvraEngine::GameObject* lineRoot = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntryLineCell>& builder);

private:
    NuvraEngine::GameObject* Root();
    void GatherPreview();
    void Bind(NuvraEngine::UI::Button* button, Action action, int32_t line);

    bool unlocked = false;
    ItemRow itemRecord{};
    ItemPackRow bundle{};
    UnlockEntry entry{};
    int32_t boundAction = -1;
    bool previewGathered = false;
};

// Registers the unlock entries' classes (the manager, its entry and the line cell) in the game's
// assembly; later calls do nothing.
void RegisterUnlockEntryClasses();
