// CollectionWindow: window 127, the player's collection: the member list by kind (tab 0), the
// three set slots with the list of sets (tab 1), one member's upgrade (tab 2) and one set's
// detail over the slots (tab 3). CollectionMgr keeps the data; the window presents it, forwards
// the player's choices and is called back by the 3/70 replies (the slots again after a placing
// or a purchase; the member page again after a feed reply, with the upgrade effect when a stage
// was gained). Every show opens on the member list. Main thread.
#pragma once

#include "game/features/collection/CollectionMgr.h"
#include "game/features/events/HubChannel.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class CollectionListPage;
class CollectionSlotsPage;
class MemberUpgradePage;
class SetDetailPage;
struct Window127SlotRecord;
namespace NuvraEngine
{
class GameObject;
}

class CollectionWindow final : public WindowBase,
                               public IGameEventListener<CollectionFeedResult>,
                               public IGameEventListener<CollectionSlotsChange>
{
public:
    static constexpr int32_t kWindowId = 127;
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kSlotObjects = 3;

    CollectionWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    // The collection's events, heard from OnInit or being shown until the object is destroyed:
    // as the registered window 127, members fed refresh the member (and play the upgrade effect
    // when a stage rose); as the active one, changed slots open the slots.
    void OnGameEvent(CollectionFeedResult result) override;
    void OnGameEvent(CollectionSlotsChange change) override;
    // Leaves the collection's events.
    void OnDestroy();

    // Stores the tab and shows its pages (3: the slots and the set detail); another value none.
    void ShowTab(int32_t tab);
    void SelectTab(int32_t tab) { ShowTab(tab); }
    void OpenSlots();
    void CloseSlots();
    void SelectSlot(int32_t slot);
    void SelectSetFilter(uint8_t filter);
    void OpenSet(int32_t setId);
    void CloseSet();
    // A complete set not yet in a slot goes into the selected slot (3/70 mode 3); anything else
    // sends nothing.
    void PlaceSet(uint8_t setId);
    void SetKind(int32_t kind);
    // Tab 2 with the owned member (any other key shows the tab unchanged).
    void OpenMember(uint8_t key);
    void ReopenMember();
    void RefreshMember();
    void PlayUpgradeEffect();
    void AddMaterial(int32_t index);
    void ClearMaterial(int32_t index);
    void UpdateMemberView();
    void PreviousMember();
    void NextMember();
    void Feed();
    void BackToMain();
    // A slot line's object: the record's first object becomes the object of slot line modulo 3
    // (0-2) unless that slot holds a live object already.
    void RegisterSlot(int32_t line, const Window127SlotRecord& record);
    // The object of slot 0-2 while it is alive; else null.
    NuvraEngine::GameObject* GetSlotObject(int32_t slot) const;

    int32_t GetCurrentTab() const { return currentTab; }
    CollectionListPage* GetListPage() const { return listPage; }
    CollectionSlotsPage* GetSlotsPage() const { return slotsPage; }
    SetDetailPage* GetDetailPage() const { return detailPage; }
    MemberUpgradePage* GetUpgradePage() const { return upgradePage; }

    // The window when it is registered, active and enabled; else null.
    static CollectionWindow* FindActive();
    // The window while it is registered and alive, shown or not; else null.
    static CollectionWindow* FindRegistered();

    static void RegisterClass(Runtime::ClassBuilder<CollectionWindow>& builder);

private:
    int32_t currentTab = 0;
    CollectionListPage* listPage;
    CollectionSlotsPage* slotsPage;
    SetDetailPage* detailPage;
    MemberUpgradePage* upgradePage;
    System::ArrayOf<NuvraEngine::GameObject*>* slotObjects;
};

// Registers the window's and its pages' classes in the game's assembly; later calls do nothing.
void RegisterCollectionWindowClasses();
