// EntryCatalogWindow: window 134, the catalogue that the feature menu's manager (EntryCatalogMgr)
// keeps: one tab per category, the category's entries in one recycling list and the selected
// entry's name, description and rewards (the sub-list), with a preview model playing the entry's
// animation state. The manager drives it: selecting a category calls ShowCategory with the
// category's first unlocked entry (none: null), selecting an entry calls ShowEntry.
//
// ShowCategory kills a running highlight move and starts a new one from where the highlight is
// now to the tab's local x (1 s, the prefab's ease), placing it exactly there at its end; with an
// entry the entry list gets one line more than the manager's count of the category (its unlocked
// run: the next locked entry shows as the last line), scrolls to the entry's position and its
// panel moves `offset` (150) to the right of where it is; without one the list is emptied. ShowEntry
// with an entry shows the details, the name and description texts of the entry's row, refreshes
// the entry list, fills the sub-list with the entry's rewards from line 0, moves the sub panel
// `offset` to the right at the entry panel's height, gives both scroll rects the elastic movement
// (1) and, once the preview model is there, plays the entry's animation state
// (AnimationStateOf); without one it hides the details, empties both texts and the sub-list.
//
// Every show clears modelReady, replaces the close button's listeners by Close, starts the
// preview model (model row 11002 in model slot 10 under modelParent, through the hooks the world
// installs at start; none: no model, so the window never closes by its buttons), has the manager
// rebuild its category badges and shows badge i exactly when category i has one, and has the
// manager select its current category. Close goes back (UIMgr::GoBack) only once the model has
// loaded; apply, with a current entry, runs Close and then uses the entry whether or not the
// window closed. A tab press selects that tab in the tab source (its TabGroup) and asks the
// manager for the category it holds. Widgets the prefab leaves null are found by name under the
// window after load; the tabs are the tab group's children, each one's badge its child kBadgeName.
// Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/features/events/HubChannel.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class FeatureMenuEntry;
class LoopScrollList;
class TabGroup;

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Transform;
namespace UI
{
class Button;
class Graphic;
class ScrollRect;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections
{
class IEnumerator;
}

namespace DG::Tweening
{
class Tweener;
}

class EntryCatalogWindow final : public WindowBase, public IGameEventListener<FeatureMenuChange>
{
public:
    static constexpr int32_t kWindowId = 134;
    static constexpr int32_t kPanelOffset = 150;
    static constexpr float kHighlightSeconds = 1.0f;
    static constexpr int32_t kPreviewSlot = 10;
    static constexpr uint16_t kPreviewModelRow = 11002;
    static constexpr int32_t kAnimationValues = 17;

    static constexpr const char* kName = "UI134EntryCatalog";
    static constexpr const char* kHighlightName = "Highlight";
    static constexpr const char* kTabsName = "Tabs";
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kCloseName = "Close";
    static constexpr const char* kBackName = "Back";
    static constexpr const char* kApplyName = "Apply";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kEntryListName = "EntryList";
    static constexpr const char* kSubListName = "SubList";
    static constexpr const char* kEntryPanelName = "EntryPanel";
    static constexpr const char* kSubPanelName = "SubPanel";
    static constexpr const char* kModelParentName = "ModelParent";
    static constexpr const char* kDetailsName = "Details";
    static constexpr const char* kEntryNameName = "EntryName";

    // The world's model slots (installed at start; none: no preview model).
    struct PreviewHooks
    {
        // The routine that shows the model in the slot under the parent and then calls the
        // window's OnModelLoaded with the slot and the slot's object.
        System::Collections::IEnumerator* (*show)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                  EntryCatalogWindow* window) = nullptr;
        // The slot's model put into an animator state kind.
        void (*playState)(int32_t slot, int32_t kind) = nullptr;
    };
    static void SetPreviewHooks(const PreviewHooks& hooks);
    static const PreviewHooks& GetPreviewHooks();

    EntryCatalogWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    // The menu's selection changed (heard from OnInit or being shown until the object is
    // destroyed): ShowCategory or ShowEntry, when this is the registered window 134.
    void OnGameEvent(FeatureMenuChange change) override;
    // Leaves the menu's events.
    void OnDestroy();

    // The category at tab `tab` with its selected entry (null: none).
    void ShowCategory(int32_t tab, FeatureMenuEntry* entry);
    void ShowEntry(FeatureMenuEntry* entry);
    void OnTabChanged();
    // A press of tab `tab`: selected in the tab source, then OnTabChanged.
    void OnTabPressed(int32_t tab);
    void OnApplyButton();
    void Close();
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* object);
    // The animator state kind of an entry's animation value (0 outside 0..16).
    static int32_t AnimationStateOf(int32_t value);

    int32_t GetShownCategory() const { return shownCategory; }
    FeatureMenuEntry* GetShownEntry() const { return shownEntry; }
    bool IsModelReady() const { return modelReady; }
    int32_t GetOffset() const { return offset; }
    LoopScrollList* GetEntryList() const { return entryList; }
    LoopScrollList* GetSubList() const { return subList; }
    NuvraEngine::RectTransform* GetEntryPanel() const { return entryPanel; }
    NuvraEngine::RectTransform* GetSubPanel() const { return subPanel; }
    NuvraEngine::UI::Graphic* GetHighlight() const { return highlight; }
    DG::Tweening::Tweener* GetHighlightTween() const { return highlightTween; }
    NuvraEngine::UI::Text* GetNameText() const { return nameText; }
    NuvraEngine::UI::Text* GetDescriptionText() const { return descriptionText; }
    NuvraEngine::GameObject* GetDetailsRoot() const { return detailsRoot; }
    NuvraEngine::GameObject* GetModelObject() const { return modelObject; }
    int32_t GetTabCount() const;
    NuvraEngine::GameObject* GetBadge(int32_t tab) const;

    static void RegisterClass(Runtime::ClassBuilder<EntryCatalogWindow>& builder);

private:
    void OnHighlightDone();
    void MovePanel(NuvraEngine::RectTransform* panel, float y);

    int32_t offset = kPanelOffset;
    bool modelReady = false;
    NuvraEngine::UI::Graphic* highlight = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* tabs = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* badges = nullptr;
    NuvraEngine::UI::Button* closeButton = nullptr;
    TabGroup* tabSource = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    LoopScrollList* entryList = nullptr;
    LoopScrollList* subList = nullptr;
    NuvraEngine::UI::ScrollRect* entryScroll = nullptr;
    NuvraEngine::UI::ScrollRect* subScroll = nullptr;
    NuvraEngine::RectTransform* entryPanel = nullptr;
    NuvraEngine::RectTransform* subPanel = nullptr;
    DG::Tweening::Tweener* highlightTween = nullptr;
    int32_t highlightEase = 0;
    NuvraEngine::Transform* modelParent = nullptr;
    // The preview model's slot object and its slot (-1 until loaded).
    NuvraEngine::GameObject* modelObject = nullptr;
    int32_t modelSlot = -1;
    NuvraEngine::GameObject* detailsRoot = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    // The further close handler and the apply button.
    NuvraEngine::UI::Button* backButton = nullptr;
    NuvraEngine::UI::Button* applyButton = nullptr;
    // The tab the running highlight move goes to.
    int32_t highlightTab = -1;
    // What the manager last asked to show.
    int32_t shownCategory = -1;
    FeatureMenuEntry* shownEntry = nullptr;
};

// A tab's press: the window and the tab.
class EntryCatalogTabClick final : public System::Object
{
public:
    EntryCatalogWindow* window = nullptr;
    int32_t tab = 0;

    void Invoke();

    static void RegisterClass(Runtime::ClassBuilder<EntryCatalogTabClick>& builder);
};
