// FriendWindow: window 105, the contacts. Built so far: what the contact manager reads and sets
// on it: its tab (mode 1-4) with the four tab buttons (the second's badge is the gift mark), the
// three group-name texts of tab 4 and their save (8/12 kind 9), the friend list refreshed after a
// send-all (whose busy flag it clears), and the gift's item, name and quantity that the gift
// result's notice names. The tabs' building, the lists' items, the search, the detail panel and
// the model previews come with its prefab. Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Text;
} // namespace NuvraEngine::UI

class LoopScrollList;

// One tab button: its label, the selection highlight, its icon, the controls shown while it is
// selected and its badge (only the gift tab's is used).
struct FriendTabButton
{
    NuvraEngine::UI::Graphic* label;
    NuvraEngine::Component* highlight;
    NuvraEngine::UI::Graphic* icon;
    NuvraEngine::GameObject* actionRoot;
    NuvraEngine::Component* badge;

    bool Equals(const FriendTabButton& other) const
    {
        return label == other.label && highlight == other.highlight && icon == other.icon &&
               actionRoot == other.actionRoot && badge == other.badge;
    }
    static void RegisterClass(Runtime::ClassBuilder<FriendTabButton>& builder);
};

class FriendWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 105;
    static constexpr int32_t kTabCount = 4;
    static constexpr uint16_t kGiftItemId = 6591;

    FriendWindow();

    System::String* GetWindowName() override;

    // The profile save button: 8/12 kind 9 with the three group-name texts.
    void SaveProfile();
    // The badge of a tab (0-3) shown or hidden.
    void ShowTabBadge(int32_t tab, bool shown);
    bool IsTabBadgeShown(int32_t tab);
    // A group-name text (0-2), null without its field.
    System::String* GetGroupNameText(int32_t index);
    void SetGroupNameText(int32_t index, System::String* text);

    uint8_t mode = 1;
    System::ArrayOf<FriendTabButton>* tabButtons = nullptr;
    LoopScrollList* friendList = nullptr;
    uint8_t bulkGiftBusy = 0;
    uint8_t bulkClaimBusy = 0;
    uint16_t giftItemId = kGiftItemId;
    NuvraEngine::UI::Text* profileText1 = nullptr;
    NuvraEngine::UI::Text* profileText2 = nullptr;
    NuvraEngine::UI::Text* profileText3 = nullptr;
    System::String* giftItemName = nullptr;
    int32_t giftQuantity = 0;

    static void RegisterClass(Runtime::ClassBuilder<FriendWindow>& builder);

private:
    NuvraEngine::UI::Text* GroupNameField(int32_t index) const;
};
