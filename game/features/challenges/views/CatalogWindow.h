// CatalogWindow: window 44, the catalog: five tabs over the catalog's entries and the detail of
// the selected entry. Built so far: the tabs (tab 1 to start with; selecting the shown tab again
// does nothing; the selected tab light with its mark, the others dimmed), the detail's
// requirements (the entry's requirements of an id other than 0xFFFF, in order, as many as the
// window has slots; a kind-15 requirement shows item 15 with the requirement's id as its amount
// and its click opens window 17 on that id, any other the item's tip; an empty slot's click does
// nothing), its four totals (the amounts of the kind-6, kind-16, kind-3 and kind-1 requirements;
// a total of 0 hides its row; other kinds are not summed), its level lock (below the entry's
// level the action shows tip 160379) and the list's place (y 32 without a selection, else -32).
// The list is the unlock list's (UnlockListMgr, the catalog's line manager): every show opens it
// in mode 1 (its automatic selection shows that entry's detail) while the tabs keep their mark, a
// tab switches it to the tab's mode without a selection, and its lines (CatalogLineRow) fill
// from it and pass their taps to the line's click; the window is the list's window 44 while it
// is loaded. A tracked record's detail: its label as the name, its minimum level, its flag and
// its own id as the unlock id, and as its requirements the rewards of the quest of that id (the
// quest table's; a reward of kind 0 is an empty requirement, no quest none). A requirement of id
// 0 fills no slot and its click does nothing. FilterUnlocked
// keeps the ids up to the first one not unlocked; OnEntrySelect shows the detail of the kept id
// at a position. A detail also shows the tab's current item: the tracker slot of the tab's number
// (TrackerMgr's five slots are the tabs' states) when it follows the shown entry's record, with
// its step text and step index; another record hides the current panel (text 21311); an empty
// slot leaves it as it was. The action button (OnActionClick) with a current item shown, at the
// entry's level, turns it into paid action 139: the main actor's model is refreshed, the action
// is prepared with its payload (a zero word, a zero byte, then the first target value of the
// current item's step at the current element index) and, once priced, the cost dialog asks
// (title 21702, text 161511, the cost line 21699 with resource 1's icon and the price, the
// confirm button 20674); confirming with at least the price of resource 1 performs it once and
// goes back to the main screen, with less the shortage dialog of resource 1 shows. Every price
// replaces the pending action. Owned by the UI manager's registry; main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "game/features/boards/views/BoardMenuRow.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <vector>

class ItemCellView;
class LoopScrollList;
class PendingPaidAction;
class TrackedRecord;
struct ItemAmount;
namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace System::Collections::Generic
{
template <class T>
class List;
}

// Element i of one of window 44's prefab arrays while it is alive (null: no array, a short one or
// a destroyed element).
template <class T>
T* CatalogPartAt(System::ArrayOf<T*>* parts, int32_t i)
{
    if (parts == nullptr || i < 0 || i >= parts->GetLength())
        return nullptr;
    T* part = parts->At(i);
    return NuvraEngine::Object::op_Implicit(part) ? part : nullptr;
}

struct CatalogRequirement
{
    static constexpr uint16_t kEmpty = 0xFFFF;
    uint16_t id = kEmpty;
    int32_t amount = 0;
    uint8_t kind = 0;

    bool operator==(const CatalogRequirement&) const = default;
    bool Equals(const CatalogRequirement& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<CatalogRequirement>& builder);
};

struct CatalogEntry
{
    uint16_t unlockId = 0;
    uint32_t nameTextId = 0;
    uint16_t requiredLevel = 0;
    uint16_t flagId = 0;
    std::vector<CatalogRequirement> requirements;
};

// One pooled row of window 44's list (BoardMenuRow) over the unlock list's lines.
class CatalogLineRow final : public BoardMenuRow
{
public:
    BoardMenuItem GetMenuItem(int32_t line) const override;

    static void RegisterClass(Runtime::ClassBuilder<CatalogLineRow>& builder);
};

class CatalogWindow final : public WindowBase, public UnlockListWindow
{
public:
    static constexpr int32_t kWindowId = 44;
    static constexpr int32_t kTabCount = 5;
    static constexpr int32_t kTotalCount = 4;
    static constexpr uint8_t kTotalKinds[kTotalCount] = {6, 16, 3, 1};
    static constexpr uint8_t kSpecialKind = 15;
    static constexpr uint32_t kLowLevelText = 160379;
    static constexpr int32_t kTipStyle = 7;
    static constexpr int32_t kLabelCount = 6;
    static constexpr uint32_t kLabelTexts[kLabelCount] = {160725, 20368, 20369, 20371, 20365, 20366};
    static constexpr const char* kLockedIconName = "catalog_level_locked";
    static constexpr const char* kUnlockedIconName = "catalog_level_open";
    // The paid action and its cost dialog.
    static constexpr int32_t kAction = 139;
    static constexpr uint32_t kCostTitleText = 21702;
    static constexpr uint32_t kCostText = 161511;
    static constexpr uint32_t kCostLineText = 21699;
    static constexpr uint32_t kConfirmLabel = 20674;
    static constexpr int32_t kCostResource = 1;

    CatalogWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnDestroy();

    // The list as the line manager drives it.
    bool IsBusy() override;
    void SetLineCount(int32_t count) override;
    void ScrollToLine(int32_t line) override;
    void InsertAfter(System::Object* lineView, int32_t count) override;
    void RemoveAfter(System::Object* lineView, int32_t count) override;
    void RefreshItems() override;
    // Nothing for a null record.
    void ShowDetails(TrackedRecord* record) override;
    // The line count from the manager, the visible lines refilled.
    void RefreshList();
    static CatalogEntry EntryOf(const TrackedRecord& record);
    void FilterUnlocked(const std::vector<uint16_t>& ids);
    // The kept id's detail and the list refilled; a position past the kept ids only logs.
    void OnEntrySelect(int32_t position);
    int32_t GetFilteredCount() const;
    uint16_t GetFilteredId(int32_t index) const;

    void SelectTab(int32_t value);
    void UpdateTabs();
    void ShowDetail(const CatalogEntry& entry);
    void ShowCurrent(uint16_t unlockId);
    static constexpr uint32_t kNotCurrentText = 21311;
    TrackedRecord* GetCurrentItem() const { return currentItem; }
    int32_t GetCurrentElementIndex() const { return currentElementIndex; }
    void ShowRequirements(const CatalogEntry& entry);
    void ShowTotals(const CatalogEntry& entry);
    void OnRequirementClick(int32_t index);
    void OnActionClick();
    // The action prepared with the current item's payload (the price is asked).
    void StartAction();
    // The 9 payload bytes of the current item at the current element index (null without one).
    System::ArrayOf<uint8_t>* ActionPayload() const;
    void OnActionPriced(PendingPaidAction* action);
    // The cost dialog's confirm button: the pending action's cost.
    void OnActionConfirm(int32_t amount);
    void OnCostConfirmed(System::Object* dialog, int32_t value);
    PendingPaidAction* GetPendingAction() const { return pendingAction; }
    void PlaceList();
    static bool IsSpecialKind(int32_t value) { return (value & 0xff) == kSpecialKind; }
    // The entry's requirements that fill `capacity` slots (empty ones: id 0xFFFF) and the items
    // they show (kind 15: item 15 with the requirement's id as its amount).
    static std::vector<CatalogRequirement> CollectRequirements(const CatalogEntry& entry, int32_t capacity);
    static std::vector<ItemAmount> RequirementItems(const std::vector<CatalogRequirement>& requirements);
    static void SumTotals(const CatalogEntry& entry, uint32_t totals[kTotalCount]);

    uint8_t GetTab() const { return tab; }
    bool CanAct() const { return canAct; }
    // The requirements the slots show (null before the first detail).
    System::ArrayOf<CatalogRequirement>* GetRequirements() const { return requirements; }

    // The prefab's parts; the arrays are the prefab's (a missing or short one leaves its
    // elements alone).
    System::ArrayOf<NuvraEngine::UI::Graphic*>* tabGraphics = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* tabMarks = nullptr;
    NuvraEngine::RectTransform* listContainer = nullptr;
    NuvraEngine::UI::Text* currentName = nullptr;
    NuvraEngine::GameObject* currentPanel = nullptr;
    NuvraEngine::UI::Text* entryName = nullptr;
    // The fixed labels (kLabelTexts, set at init) and the level lock's image (the locked icon
    // below the entry's level, else the unlocked one).
    System::ArrayOf<NuvraEngine::UI::Text*>* labelTexts = nullptr;
    NuvraEngine::UI::Image* levelLockImage = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* totalTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* totalRows = nullptr;
    System::ArrayOf<ItemCellView*>* requirementSlots = nullptr;
    LoopScrollList* list = nullptr;
    int32_t selection = -1;
    // Set while the shown entry is its tab's current item: the action needs one.
    bool hasCurrentItem = false;

    static void RegisterClass(Runtime::ClassBuilder<CatalogWindow>& builder);

private:
    uint8_t tab = 1;
    System::ArrayOf<CatalogRequirement>* requirements = nullptr;
    bool canAct = false;
    System::Collections::Generic::List<uint16_t>* filteredIds = nullptr;
    TrackedRecord* currentItem = nullptr;
    int32_t currentElementIndex = 0;
    PendingPaidAction* pendingAction = nullptr;
};

// Registers the catalog window's class; later calls do nothing.
void RegisterCatalogWindowClass();
