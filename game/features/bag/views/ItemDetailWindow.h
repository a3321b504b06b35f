// ItemDetailWindow: the class of window 84, the details of the item stored in the item tip
// manager (ItemTipMgr, which shows the window with the layout kind as its one argument) on a
// detail card, in one of three layouts. A layout places the window's three rects (position and
// size each), fills the card from the record (icon, texts, level, flag, details, count line),
// shows the card's third button (the use button) for an item with flag 4 in layouts 0 and 1 and
// never in layout 2 (its press uses the item, ItemDetailLayout0::OnUse), and gives the close
// button its action (window 84 hidden, then window 89).
// Another kind re-shows the layout shown before (none before the first). The card's widgets and
// the rects are the prefab's (fields); a missing rect is skipped. Owned by the UI manager's
// registry; main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

class EntryDetailCard;
class ItemDetailWindow;
class TableEntryRecord;

namespace NuvraEngine
{
class RectTransform;
namespace UI
{
class Button;
}
} // namespace NuvraEngine

class ItemDetailLayout : public System::Object
{
public:
    virtual void Show() = 0;
    virtual void Close() = 0;
};

// Layout 0; layouts 1 and 2 are it with their own geometry and use button.
class ItemDetailLayout0 : public ItemDetailLayout
{
public:
    static constexpr int32_t kUseFlag = 4;
    static constexpr int32_t kPromptWindowId = 89;

    ItemDetailLayout0();

    void Show() override;
    // Hides window 84 (notified) when it is shown.
    void Close() override { CloseWindow(); }
    void CloseWindow();
    // CloseWindow, then the same for window 89.
    void CloseWithPrompt();
    void Fill();
    bool IsUsable() const;
    // The use of the record by its kind: 194 lists the reward row of its first effect in window
    // 89; 116 with a first effect of type 1 closes window 89 and opens the effect's figure in
    // window 17 (through the navigation stack); equipment (101 to 115) opens its item set in
    // window 72 with the layout's use mode (0 through the navigation stack, 1 over the window);
    // others, or an item without a first effect, nothing. After a use that opened its window,
    // window 84 closes: in layout 1 after each kind, in layout 0 after kind 116 only.
    void OnUse(TableEntryRecord* used);
    // The use button's listener: OnUse with the record shown.
    void OnUseButton() { OnUse(record); }

    TableEntryRecord* GetShownRecord() const { return record; }
    int32_t GetUseMode() const { return useMode; }

    static void RegisterClass(Runtime::ClassBuilder<ItemDetailLayout0>& builder);

protected:
    NuvraEngine::Vector3 positions[3] = {};
    NuvraEngine::Vector2 sizes[3] = {};
    bool useButton = true;
    int32_t useMode = 0;
    EntryDetailCard* panel = nullptr;
    TableEntryRecord* record = nullptr;
};

class ItemDetailLayout1 final : public ItemDetailLayout0
{
public:
    ItemDetailLayout1();
};

class ItemDetailLayout2 final : public ItemDetailLayout0
{
public:
    ItemDetailLayout2();
};

class ItemDetailWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 84;
    static constexpr int32_t kLayoutCount = 3;

    ItemDetailWindow();

    System::String* GetWindowName() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void CloseLayout();
    void PlaceFirstRect(float x, float y, float z, float width, float height);
    void PlaceSecondRect(float x, float y, float z, float width, float height);
    void PlaceThirdRect(float x, float y, float z, float width, float height);
    // The close button runs the layout's close with window 89.
    void SetCloseAction(ItemDetailLayout0* layout);

    EntryDetailCard* GetPanel() const { return panel; }
    ItemDetailLayout* GetCurrentLayout() const { return currentLayout; }

    // Window 84 when it is registered and of this class, else null.
    static ItemDetailWindow* GetWindow84();

    static void RegisterClass(Runtime::ClassBuilder<ItemDetailWindow>& builder);

    // The prefab's parts.
    NuvraEngine::RectTransform* firstRect = nullptr;
    NuvraEngine::RectTransform* secondRect = nullptr;
    NuvraEngine::RectTransform* thirdRect = nullptr;
    NuvraEngine::UI::Button* closeButton = nullptr;
    EntryDetailCard* panel = nullptr;

private:
    ItemDetailLayout* currentLayout = nullptr;
    System::ArrayOf<ItemDetailLayout*>* layouts = nullptr;
};

void RegisterItemDetailWindowClasses();
