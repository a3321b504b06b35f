// CollectionListPage: tab 0 of window 127, the grid of collection members four to a line, filtered
// by member kind through a row of kind tabs (tab 0 all kinds, tab k + 1 kind k), and the label of
// the player's total collection points. The widget references come from the window's prefab; the
// grid's and the tabs' items fill themselves by index from CollectionMgr. A kind whose tab would
// lie past the tab array highlights no tab. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Graphic;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A tab of the collection's pages: its background and its label.
class CollectionTabItem final : public System::Object
{
public:
    NuvraEngine::UI::Graphic* background = nullptr;
    NuvraEngine::UI::Graphic* label = nullptr;

    // Every tab greyed, then the tab at index (none outside the array) lit.
    static void Highlight(System::ArrayOf<CollectionTabItem*>* tabs, int32_t index);
    static void RegisterClass(Runtime::ClassBuilder<CollectionTabItem>& builder);
};

class CollectionListPage final : public System::Object
{
public:
    static constexpr uint8_t kAllKinds = 255;
    static constexpr int32_t kPerLine = 4;
    static constexpr uint32_t kTotalText = 21546;

    NuvraEngine::GameObject* root = nullptr;
    LoopScrollList* memberList = nullptr;
    LoopScrollList* kindList = nullptr;
    System::ArrayOf<CollectionTabItem*>* kindTabs = nullptr;
    NuvraEngine::UI::Text* totalLabel = nullptr;

    // All kinds selected; both lists set up once, the kind list one item per kind tab.
    void Init();
    void SetSelectedKind(uint8_t kind) { selectedKind = kind; }
    uint8_t GetSelectedKind() const { return selectedKind; }
    // The kind selected and its tab (index kind + 1 as a byte: 255 gives tab 0) lit.
    void HighlightKind(uint8_t kind);
    // false does nothing; true lists the selected kind's members, lights its tab, writes the
    // total and shows the grid from its first line.
    void Refresh(bool show);
    void SetVisible(bool visible);

    static void RegisterClass(Runtime::ClassBuilder<CollectionListPage>& builder);

private:
    uint8_t selectedKind = kAllKinds;
};
