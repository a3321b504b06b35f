// CollectionListPage: tab 0 of window 127, the grid of collection members four to a line, filtered
// by member kind through a row of kind tabs (tab 0 all kinds, tab k + 1 kind k), and the label of
// the player's total collection points. The widget references come from the window's prefab; the
// grid's and the tabs' items fill themselves by index from CollectionMgr. A kind whose tab would
// lie past the tab array highlights no tab. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;
class SetMemberWidgets;
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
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

// A member slot's button click: opens the member it was filled with in the active window 127.
class MemberSlotClick final : public System::Object
{
public:
    uint8_t member = 0;

    void Open();
    static void RegisterClass(Runtime::ClassBuilder<MemberSlotClick>& builder);
};

// MemberLineCell: a line of the member grid (the page's member list, four members a line): slot s
// shows member CollectionMgr::GetEntryAt(line * 4 + s) with its role's icon and its quality's
// frame, bright while the player owns it and dimmed (80, 80, 80) while not, and its role's name in
// its quality's colour; the slot's button opens the member (CollectionWindow::OpenMember). A slot
// past the list, or of an entry the table lacks, hides its root. The widgets are the prefab's
// (members and buttons, one a slot); a missing one is left out. Main thread.
class MemberLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSlots = 4;

    MemberLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The member slot s showed at the last fill (0: hidden).
    uint8_t GetShown(int32_t slot) const { return slot >= 0 && slot < kSlots ? shown[slot] : 0; }

    System::ArrayOf<SetMemberWidgets*>* members = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MemberLineCell>& builder);

private:
    uint8_t shown[kSlots] = {};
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
