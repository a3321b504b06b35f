// CollectionWindow: window 127, the player's collection: the member list by kind (tab 0), the
// three set slots with the list of sets (tab 1), one member's upgrade (tab 2) and one set's
// detail over the slots (tab 3). CollectionMgr keeps the data; the window presents it, forwards
// the player's choices and is called back by the 3/70 replies (the slots again after a placing
// or a purchase). Every show opens on the member list. The member upgrade page is not part of
// this window yet: tab 2 shows no page. Main thread.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class CollectionListPage;
class CollectionSlotsPage;
class SetDetailPage;

class CollectionWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 127;
    static constexpr int32_t kTabCount = 4;

    CollectionWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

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
    void BackToMain();

    int32_t GetCurrentTab() const { return currentTab; }
    CollectionListPage* GetListPage() const { return listPage; }
    CollectionSlotsPage* GetSlotsPage() const { return slotsPage; }
    SetDetailPage* GetDetailPage() const { return detailPage; }

    // The window when it is registered, active and enabled; else null.
    static CollectionWindow* FindActive();

    static void RegisterClass(Runtime::ClassBuilder<CollectionWindow>& builder);

private:
    int32_t currentTab = 0;
    CollectionListPage* listPage;
    CollectionSlotsPage* slotsPage;
    SetDetailPage* detailPage;
};

// Registers the window's and its pages' classes in the game's assembly; later calls do nothing.
void RegisterCollectionWindowClasses();
