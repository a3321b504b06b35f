// DrawWindow: window 73, the front end of the draws kept by DrawPoolMgr: five pools (kinds) as
// tabs, each opened by a player flag; the featured row of a pool's grade-3 characters; the
// catalogue of its grade-2 and grade-3 characters, eight a line; the level panel of the pool's
// variables and its ticket item (6330 + pool); the draws with one or ten tickets of item 6451
// (3/11) or paid through the priced actions 2 and 3, with the bag-full, slots-full and
// currency-short dialogs; and the draw results shown through the reward window (6) or the tip
// panel. The window hears DrawPoolMgr's changes from OnInit until its object is destroyed (joining
// twice is joining once): the granted results (StoreResults, BuildResultMessage), the result's
// presentation (ShowRewards or ShowTip), ShowKindLevel, the balance texts, the draws-left
// label and the selected tab selected again (ReselectKind). A missing widget is
// skipped. The featured characters' models load into model slots 0-9 under their slots' model
// containers; closing hides them. Buttons 0-13 (OnButton): 0 close, 1 draw once, 2 draw ten, 3 and 4 the paid draws, 5
// the main view, 8 the catalogue, 9 the level panel, 12 the pool's ticket items, 13 the extra
// panel away; the others do nothing. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/shop/DrawPoolMgr.h"

#include <cstdint>

class LoopScrollList;
struct ItemAmount;

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace System::Collections
{
class IEnumerator;
}

// One kind's tab label and unlock flag (0: always open).
struct DrawKindInfo
{
    System::String* name = nullptr;
    uint16_t unlockMarkId = 0;
};

// A kind's tab (stored with the prefab, or made by the one-time build from the tab template).
struct DrawKindTab
{
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* picture;
    NuvraEngine::UI::Image* lockMark;
    NuvraEngine::UI::Image* image;
    NuvraEngine::UI::Text* label;
    NuvraEngine::GameObject* markA;
    NuvraEngine::GameObject* markB;

    bool operator==(const DrawKindTab&) const = default;
    bool Equals(const DrawKindTab& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<DrawKindTab>& builder);
};

// A featured figure's slot (stored with the prefab, or made by the one-time build from the slot
// template).
struct FeaturedSlot
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Image* portrait;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Text* name;
    // The container the slot's model loads under.
    NuvraEngine::Transform* model;

    bool operator==(const FeaturedSlot&) const = default;
    bool Equals(const FeaturedSlot& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<FeaturedSlot>& builder);
};

// A cell of a catalogue line (the line's list item owns them).
struct CatalogueSlot
{
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* quality;
    NuvraEngine::UI::Text* name;
    NuvraEngine::UI::Graphic* tintA;
    NuvraEngine::UI::Graphic* tintB;
    NuvraEngine::UI::Graphic* tintC;

    bool operator==(const CatalogueSlot&) const = default;
    bool Equals(const CatalogueSlot& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<CatalogueSlot>& builder);
};

class DrawWindow final : public WindowBase, public IGameEventListener<DrawPoolChange>
{
public:
    static constexpr int32_t kWindowId = 73;
    static constexpr int32_t kKindCount = 5;
    static constexpr int32_t kFeaturedCount = 10;
    static constexpr int32_t kLineSlots = 8;
    static constexpr int32_t kLabelCount = 16;
    static constexpr uint16_t kTicketItem = 6451;
    static constexpr uint16_t kResultNoteItem = 17;
    static constexpr uint32_t kRewardTitle = 20109;

    // The window's class colours (0 enough level items, 1-3 the tints of grades 3, 2, 1, 4-6 the
    // names of grades 3, 2, 1).
    static NuvraEngine::Color ClassColor(int32_t entry);

    // Text 20094-20098 for kinds 1-5, 36204 for any other.
    static uint32_t KindNameId(int32_t kind);
    static System::String* KindName(int32_t kind);
    // 10 for 0, else 10 - n mod 10.
    static int32_t DrawsToNextTen(int32_t n);
    // Lines of eight.
    static int32_t LineCount(int32_t n) { return n <= 0 ? 0 : (n + kLineSlots - 1) / kLineSlots; }
    // Whether the bag holds an entry of item 6451 with at least n.
    static bool HasTickets(int32_t n);

    // The world's model slots (installed at start; none: the featured row shows no models): the
    // routine that loads a character's model into a slot under the parent (null: none to load),
    // and the hiding of a slot's model.
    struct ModelHooks
    {
        System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId) = nullptr;
        void (*hide)(int32_t slot) = nullptr;
    };
    static void SetModelHooks(const ModelHooks& hooks);

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnGameEvent(DrawPoolChange change) override;
    // Leaves the manager's changes.
    void OnDestroy();
    void OnVisible(bool shown) override;

    void OnButton(int32_t index);
    // A tab's click: nothing for the selected kind or a kind outside 1-5, else ReselectKind.
    void SelectKind(int32_t kind);
    // Selects kind 1-5 even when it is the selected one: its featured row, title and tabs, and
    // for an open pool its variables asked again; a closed pool says so and draws stay on the
    // highest open pool.
    void ReselectKind(int32_t kind);
    void OnViewToggle(int32_t state);
    void ApplyViewToggle();
    // The featured character's detail (window 17) when the selected pool's row allows it; the
    // featured area is away while it is open. A catalogue cell opens it at once.
    void OnFeaturedClick(int32_t figureId);
    void OnDetailClosed();
    void OnCatalogueClick(int32_t figureId);
    void OnTipClosed();

    void BuildOnce();
    void FillFeatured(int32_t kind);
    void UpdateKindTabs(int32_t kind);
    void SetKindButtonsEnabled(bool enabled);
    void ShowKindTitle(int32_t kind, bool shown);
    void ShowCounts(System::String* message);
    void ShowTicketState(bool owned);

    // Draws: n 1 (mode 0) or 10 (mode 1); paid: the priced action 2 or 3 (its mode).
    void Draw(int32_t n, uint8_t mode);
    void OnPaidDrawReady(bool ok, System::ArrayOf<int32_t>* ids);
    void ContinueDraw(System::Object* dialog, int32_t mode);
    void DrawWithMode(System::Object* dialog, int32_t mode);
    void OnActionCostsLoaded(bool ok, System::ArrayOf<int32_t>* ids);
    // The handler of the dialogs' text-38142 buttons: the bag (window 71).
    void OpenBag(System::Object* dialog, int32_t value);

    void ShowCatalogue(int32_t kind);
    void RefreshCatalogue();
    int32_t CountCatalogueLines();
    // Fills a catalogue line: grade-3 lines first, then grade-2 lines.
    void FillCatalogueLine(int32_t line, System::ArrayOf<CatalogueSlot>* slots);

    // The level panel of a pool from its variables (the pair entry's first value is the level,
    // the 16-bit entry's value the progress).
    void ShowKindLevel(int32_t kind, bool levelPanelVisible);

    // Draw results: pairs of (item id, count).
    void StoreResults(System::ArrayOf<ItemAmount>* results);
    System::String* BuildResultMessage(System::ArrayOf<ItemAmount>* results);
    void ShowRewards(System::String* message, uint32_t titleTextId);
    void ShowTip();
    System::String* GetResultMessage() const { return resultMessage; }
    void SetResultMessage(System::String* message) { resultMessage = message; }

    // Set by DrawPoolMgr.
    void SetBalances(uint16_t tickets, uint32_t currency);
    void SetDrawsLeft(int32_t drawsLeft);

    static void RegisterClass(Runtime::ClassBuilder<DrawWindow>& builder);

    // The prefab's widgets, in the window's order.
    NuvraEngine::UI::Image* backgroundPicture = nullptr;
    // The hidden templates the one-time build clones (five tabs, ten featured slots) when the
    // layout gives no rows of its own; their widgets are the named children below.
    NuvraEngine::GameObject* kindTabTemplate = nullptr;
    System::ArrayOf<DrawKindTab>* kindTabs = nullptr;
    NuvraEngine::GameObject* overflowMarkA = nullptr;
    NuvraEngine::GameObject* overflowMarkB = nullptr;
    NuvraEngine::GameObject* featuredSlotTemplate = nullptr;
    System::ArrayOf<FeaturedSlot>* featuredSlots = nullptr;
    NuvraEngine::GameObject* mainPanel = nullptr;
    NuvraEngine::GameObject* cataloguePanel = nullptr;
    NuvraEngine::GameObject* levelPanel = nullptr;
    NuvraEngine::GameObject* extraPanel = nullptr;
    NuvraEngine::GameObject* tipPanel = nullptr;
    NuvraEngine::GameObject* kindTitleObject = nullptr;
    NuvraEngine::GameObject* viewObjectA = nullptr;
    NuvraEngine::GameObject* viewObjectB = nullptr;
    NuvraEngine::UI::Graphic* viewGraphicA = nullptr;
    NuvraEngine::UI::Graphic* viewGraphicB = nullptr;
    int32_t viewToggle = 0;
    NuvraEngine::UI::Button* drawOnceButton = nullptr;
    NuvraEngine::UI::Text* drawOnceCountLabel = nullptr;
    NuvraEngine::UI::Button* drawTenButton = nullptr;
    NuvraEngine::UI::Text* drawTenCountLabel = nullptr;
    NuvraEngine::UI::Button* paidOnceButton = nullptr;
    NuvraEngine::UI::Text* paidOnceCostLabel = nullptr;
    NuvraEngine::GameObject* ticketMarkA = nullptr;
    NuvraEngine::GameObject* ticketMarkB = nullptr;
    NuvraEngine::UI::Button* paidTenButton = nullptr;
    NuvraEngine::GameObject* featuredArea = nullptr;
    NuvraEngine::UI::Text* paidTenCostLabel = nullptr;
    NuvraEngine::GameObject* tenTicketMark = nullptr;
    NuvraEngine::GameObject* infoPanelA = nullptr;
    NuvraEngine::GameObject* infoPanelB = nullptr;
    NuvraEngine::GameObject* resultMark = nullptr;
    NuvraEngine::UI::Button* upgradeButton = nullptr;
    LoopScrollList* catalogueList = nullptr;
    NuvraEngine::UI::Text* unlockLabel = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* staticLabels = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* nextLevelText = nullptr;
    NuvraEngine::UI::Text* ticketCountText = nullptr;
    NuvraEngine::UI::Text* currencyText = nullptr;
    NuvraEngine::UI::Text* tipTitle = nullptr;
    NuvraEngine::UI::Text* tipText = nullptr;
    NuvraEngine::UI::Text* tipDetail = nullptr;
    NuvraEngine::UI::Button* levelItemButton = nullptr;
    NuvraEngine::UI::Image* levelItemIcon = nullptr;
    NuvraEngine::UI::Image* levelItemFrame = nullptr;
    NuvraEngine::UI::Text* levelItemName = nullptr;
    NuvraEngine::UI::Text* levelItemCount = nullptr;
    NuvraEngine::UI::Text* kindTitleText = nullptr;
    NuvraEngine::UI::Image* progressFill = nullptr;
    NuvraEngine::UI::Text* progressText = nullptr;

private:
    void SetStaticLabels();
    void CloneKindTabs();
    void CloneFeaturedSlots();
    // Hides the stage slots of the featured models (as many as their containers hold).
    void HideFeaturedModels();
    void RebindKindTabs();
    void ShowUnlockTexts();
    void RequestActionCosts();
    void SetCostLabels();
    void SetUpgradeEnabled(bool enabled);
    void OfferBagFull(int32_t mode);
    void OfferSlotsFull(int32_t mode);
    void FillCatalogueSlots(System::ArrayOf<CatalogueSlot>* slots, int32_t category, int32_t first);

    System::String* resultMessage = nullptr;
    bool firstBuild = true;
    DrawKindInfo kindInfos[kKindCount];
    bool kindsReady = false;
};

// The component on each pooled line of the catalogue list: it gathers its cells once from its
// children "Cell1".."Cell8" (each with the named widgets below; a missing one stays null) and
// hands its line and cells to window 73 while it is registered.
class DrawCatalogueLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    System::ArrayOf<CatalogueSlot>* GetSlots();

    static void RegisterClass(Runtime::ClassBuilder<DrawCatalogueLine>& builder);

private:
    System::ArrayOf<CatalogueSlot>* slots = nullptr;
};

// The line adapter of window 73's catalogue.
using Window73Line = DrawCatalogueLine;

// The children of a tab or featured-slot template the one-time build reads.
namespace DrawWindowLayout
{
constexpr char kTabPicture[] = "Picture";
constexpr char kTabLock[] = "Lock";
constexpr char kTabImage[] = "Image";
constexpr char kTabLabel[] = "Label";
constexpr char kTabMarkA[] = "MarkA";
constexpr char kTabMarkB[] = "MarkB";
constexpr char kSlotName[] = "Name";
constexpr char kSlotPortrait[] = "Portrait";
constexpr char kSlotFrame[] = "Frame";
constexpr char kSlotButton[] = "Button";
constexpr char kSlotModel[] = "Model";
constexpr char kCellPrefix[] = "Cell";
constexpr char kCellFrame[] = "Frame";
constexpr char kCellIcon[] = "Icon";
constexpr char kCellQuality[] = "Quality";
constexpr char kCellTintA[] = "TintA";
constexpr char kCellTintB[] = "TintB";
constexpr char kCellTintC[] = "TintC";
// The draw buttons' pictures: A the ticket draws enabled, B the paid draws enabled, C disabled.
constexpr char kPictureA[] = "draw_button_ticket";
constexpr char kPictureB[] = "draw_button_paid";
constexpr char kPictureC[] = "draw_button_off";
} // namespace DrawWindowLayout

// Registers the draw window's classes in the game's assembly; later calls do nothing.
void RegisterDrawWindowClasses();
