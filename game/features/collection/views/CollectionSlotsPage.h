// CollectionSlotsPage: tab 1 of window 127, the three set slots above the list of sets (filtered
// by three tabs: all, complete, incomplete). A slot opens at its player level (1, 20, 50); slots
// 1 and 2 open early through their player flag (142, 143), else the player may buy them (paid
// actions 140 and 141, message 3/31). The selected slot is marked at its height. Set lines are
// recycling-list items filling themselves from CollectionMgr. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class CollectionTabItem;
class LoopScrollList;
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A slot's widgets: its icon, name and info texts and three decorations shown while the
// player's level is below the slot's.
class CollectionSlotWidgets final : public System::Object
{
public:
    static constexpr int32_t kDecorationCount = 3;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* info = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* decorations = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<CollectionSlotWidgets>& builder);
};

class CollectionSlotsPage final : public System::Object
{
public:
    static constexpr int32_t kSlotCount = 3;
    static constexpr uint16_t kSlotLevels[kSlotCount] = {1, 20, 50};
    static constexpr float kMarkerHeights[kSlotCount] = {112.0f, -18.0f, -148.0f};
    static constexpr float kIconSize = 36.0f;
    static constexpr const char* kLockSprite = "collection_slot_lock";
    static constexpr const char* kSetIconPrefix = "collection_set_";
    static constexpr uint32_t kLockedText = 21552;
    static constexpr uint32_t kEmptyText = 21551;
    static constexpr uint32_t kBuyText = 69871;
    static constexpr uint32_t kUnlockTitle = 69943;
    static constexpr uint32_t kUnlockCostText = 28031;
    static constexpr uint32_t kUnlockOwnText = 21460;
    static constexpr uint32_t kUnlockConfirm = 20001;
    static constexpr uint8_t kUnlockActions[kSlotCount] = {0, 140, 141};

    LoopScrollList* setList = nullptr;
    System::ArrayOf<CollectionSlotWidgets*>* slotWidgets = nullptr;
    NuvraEngine::GameObject* emptyHint = nullptr;
    System::ArrayOf<CollectionTabItem*>* filterTabs = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::GameObject* marker = nullptr;

    // The set list set up once, slot 0 selected, the list to scroll on its next fill.
    void Init();
    // A slot within 0..2 at the player's level: an open one is selected and marked; a closed one
    // offers its purchase.
    void SelectSlot(int32_t slot);
    // The purchase's confirmation: slots 1 and 2 only, reached and still closed.
    void UnlockSlot(int32_t slot);
    void OnUnlockConfirmed(System::Object* dialog, int32_t slot) { UnlockSlot(slot); }
    // true: the filter's tab, the slots and the filtered sets; false: the slot icons cleared, the
    // list to scroll again and the filter back to all.
    void Show(bool show);
    void Hide() { Show(false); }
    void HighlightFilter(int32_t filter);
    void SelectSetFilter(uint8_t filter);
    void FillSlots();
    int32_t GetSelectedSlot() const { return selectedSlot; }
    uint8_t GetFilter() const { return filter; }
    void SetVisible(bool visible);

    static void RegisterClass(Runtime::ClassBuilder<CollectionSlotsPage>& builder);

private:
    bool LevelReached(int32_t slot) const;

    int32_t selectedSlot = 0;
    bool scrolled = false;
    uint8_t filter = 0;
};
