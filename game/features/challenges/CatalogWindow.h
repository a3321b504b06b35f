// CatalogWindow: window 44, the catalog: five tabs over the catalog's entries and the detail of
// the selected entry. Built so far: the tabs (tab 1 to start with; selecting the shown tab again
// does nothing; the selected tab light with its mark, the others dimmed), the detail's
// requirements (the entry's requirements of an id other than 0xFFFF, in order, as many as the
// window has slots; a kind-15 requirement shows item 15 with the requirement's id as its amount
// and its click opens window 17 on that id, any other the item's tip; an empty slot's click does
// nothing), its four totals (the amounts of the kind-6, kind-16, kind-3 and kind-1 requirements;
// a total of 0 hides its row; other kinds are not summed), its level lock (below the entry's
// level the action shows tip 160379) and the list's place (y 32 without a selection, else -32).
// The catalog's lines and their manager, the tabs' current items and the paid action 139 are not
// built yet. Owned by the UI manager's registry; main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>
#include <vector>

class ItemCellView;
struct ItemAmount;
namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Graphic;
class Text;
} // namespace UI
} // namespace NuvraEngine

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

class CatalogWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 44;
    static constexpr int32_t kTabCount = 5;
    static constexpr int32_t kTotalCount = 4;
    static constexpr uint8_t kTotalKinds[kTotalCount] = {6, 16, 3, 1};
    static constexpr uint8_t kSpecialKind = 15;
    static constexpr uint32_t kLowLevelText = 160379;
    static constexpr int32_t kTipStyle = 7;

    CatalogWindow() {}

    System::String* GetWindowName() override;

    void SelectTab(int32_t value);
    void UpdateTabs();
    void ShowDetail(const CatalogEntry& entry);
    void ShowRequirements(const CatalogEntry& entry);
    void ShowTotals(const CatalogEntry& entry);
    void OnRequirementClick(int32_t index);
    void OnActionClick();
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

    // The prefab's parts.
    NuvraEngine::UI::Graphic* tabGraphics[kTabCount] = {};
    NuvraEngine::GameObject* tabMarks[kTabCount] = {};
    NuvraEngine::RectTransform* listContainer = nullptr;
    NuvraEngine::UI::Text* entryName = nullptr;
    NuvraEngine::UI::Text* totalTexts[kTotalCount] = {};
    NuvraEngine::GameObject* totalRows[kTotalCount] = {};
    System::ArrayOf<ItemCellView*>* requirementSlots = nullptr;
    int32_t selection = -1;
    // Set by the tabs' current items (not built yet): the action needs one.
    bool hasCurrentItem = false;

    static void RegisterClass(Runtime::ClassBuilder<CatalogWindow>& builder);

private:
    uint8_t tab = 1;
    System::ArrayOf<CatalogRequirement>* requirements = nullptr;
    bool canAct = false;
};

// Registers the catalog window's class; later calls do nothing.
void RegisterCatalogWindowClass();
