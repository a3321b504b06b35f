// Window79: the activity page's window. Its list shows one row per tier line of ActivityPageMgr
// (the window's entries): the line's condition and reward texts, its reward marks as flag icons
// (icon k shown for bit k), the item the server reported for the line with its amount (its
// button shows the item's tip; for a character, kind 15, window 17 of the character whose id the
// amount holds) and an action button that opens window 92 for the line's id while the
// line is incomplete (required count 0, or progress short of it): white image and cream label
// then, both grey and not interactable otherwise. The top shows the page's title and dated
// description, the page's header sprite, the seen mark's indicator and a count-dependent part
// enabled while the manager's count byte is below the line count; the request button asks the
// server for the entry's state (15/3), the close button goes back while window 79 is open. The content comes from a
// page object chosen by the kind in the show arguments: kind 50 is the only page kind (made on
// first use and kept), any other keeps the current page, and a show without a page or without a
// kind shows nothing but a log line. Widget references are set in the layout; a missing one stays
// null and what needs it does nothing. The manager redraws an open window after the tiers are
// built again. Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class ItemCellView;
class LoopScrollList;
class Window79;

namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The window's two header texts.
class Window79Labels final : public System::Object
{
public:
    void SetFirst(System::String* text);
    void SetSecond(System::String* text);

    NuvraEngine::UI::Text* first = nullptr;
    NuvraEngine::UI::Text* second = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window79Labels>& builder);
};

// One list row's widgets; as a row of the window's list it asks the window to fill it.
class Window79Row final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The action button's press: window 92 for the line's id when the line was actionable when
    // the row was filled.
    void OnAction();
    // The item icon's press: the item's tip; a character (kind 15): window 17 for the amount as
    // the character's id.
    void OnItem();

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* firstLabel = nullptr;
    NuvraEngine::UI::Text* secondLabel = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::UI::Graphic* actionLabel = nullptr;
    ItemCellView* itemIcon = nullptr;
    NuvraEngine::UI::Button* itemButton = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* flagIcons = nullptr;
    Window79* window = nullptr;
    uint16_t targetId = 0;
    bool actionable = false;
    uint16_t itemId = 0;
    uint32_t amount = 0;
    uint8_t itemKind = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window79Row>& builder);
};

// The line adapter of window 79's list (the window's current page fills the line).
using Window79Line = Window79Row;

// The window's content. Show sets the header from the manager; FillRow fills one list row from
// the manager's line at the index (a missing line hides the row; an item missing from the item
// table is logged and the row goes on with an empty item record).
class Window79Page : public System::Object
{
public:
    Window79Page()
    {
        entry.Init(0);
        item.Init(0);
    }
    virtual ~Window79Page() = default;
    virtual void Show(Window79* window);
    void FillRow(int32_t index, Window79Row* row);

    static void RegisterClass(Runtime::ClassBuilder<Window79Page>& builder);

protected:
    ActivityTier entry{};
    ItemRow item{};
};

// The page of kind 50.
class Window79Page50 final : public Window79Page
{
public:
    static void RegisterClass(Runtime::ClassBuilder<Window79Page50>&) {}
};

class Window79 final : public WindowBase,
                       public IGameEventListener<ActivityPageTiersChange>,
                       public IGameEventListener<ActivityUseChange>
{
public:
    static constexpr int32_t kWindowId = ActivityPageMgr::kWindowId;
    static constexpr int32_t kPageKind = 50;

    // The name of its game object (its window id in characters 2 to 4).
    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // Shown, the window hears the page's tier changes (Refresh); hidden or destroyed, it does not.
    void OnVisible(bool visible) override;
    // From its set-up to its destruction the window hears the accepted uses (ActivityMgr::
    // UseChanges): one of activity 40 redraws it, shown or hidden, while it is the UI manager's
    // window 79 and the page's manager is there.
    void OnDestroy();
    void OnGameEvent(ActivityPageTiersChange change) override;
    void OnGameEvent(ActivityUseChange change) override;
    static constexpr uint16_t kRedrawingUse = 40;

    // Window 79 as its class; null when absent or of another class.
    static Window79* Find();

    void UpdateMarkIndicator();
    void ScrollToTop();
    void ScrollTo(int32_t line);
    // The list's line count = the manager's line count, scrolled to the top when asked.
    void SetLineCount(bool scrollToTop);
    // The manager's redraw after its lines changed.
    void Refresh();
    // The sprite of the name (from the UI's cached sprites) at its native size.
    void SetHeaderSprite(System::String* name);
    void SetFirstHeaderText(System::String* text);
    void SetSecondHeaderText(System::String* text);
    void FillRow(int32_t index, Window79Row* row);
    void OnRequest();
    void OnClose();

    Window79Page* GetCurrentPage() const { return currentPage; }

    Window79Labels* headerLabels = nullptr;
    LoopScrollList* entryList = nullptr;
    NuvraEngine::GameObject* markIndicator = nullptr;
    NuvraEngine::Behaviour* countComponent = nullptr;
    NuvraEngine::UI::Image* headerImage = nullptr;
    Window79Page* currentPage = nullptr;
    Window79Page50* page50 = nullptr;
    NuvraEngine::UI::Button* requestButton = nullptr;
    NuvraEngine::UI::Button* closeButton = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window79>& builder);
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterWindow79Classes();
