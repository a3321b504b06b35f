// Window48: window 48, the list and detail of the timed events. Mode 0 lists the category-1
// events (the party's events), mode 1 the category-2 events of the chosen category (0 every
// kind, 1 to 3 that kind) with its tab group and the activate button. The detail shows the
// selected event's name, description, three conditions (player flags; a flag of 0 holds), the
// entries left today (text 20627), the required level (230233), the rewards, the done marker and,
// while the conditions hold and the event is not done, effect 31 at its anchor; the event's
// model plays in model slot 0.
//
// The event row is the event table's (TimedEventRecord, fields in file order): name field 5,
// description 6, short name 7 (the list's name in mode 1), model 8, second reward list 9, first
// reward list 10, required level 16, daily limit 17, counter key 18 (event counter type 1),
// condition flag 1 field 22, done flag 23, condition flag 2 field 24 and its text 25, condition
// flag 3 field 26 and its text 27.
//
// The buttons: activate (19/10 with the id, when the conditions, the level and the entries left
// hold and the bag has room; else tip 230196), collect (19/12 while the conditions hold and the
// event is not done; unmet conditions open window 17 for the second list's character, then tip
// 230339), use (below the level tip 28115; no entries left 19/8 with the id; in mode 1, and in mode
// 0 for the party's first member, the event is entered (19/1 with its id) and the main screen
// comes back; mode 0 out of a party tip 100108, a member not first tip 100109), query (19/7 with
// the id), the reward preview (the first reward list in window 6), window 71, back to the main
// screen, window 78. A full bag shows the dialog (28008, 28009, 20004)
// and sends nothing. The list's rows (Window48ListItem) fill themselves from the window.
// Owned by the UI manager's registry; main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/TimedEventRecord.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"

#include <cstdint>

class ItemCellView;
class LoopScrollList;
struct Packet;

namespace NuvraEngine
{
class GameObject;
class Sprite;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class RawImage;
class Shadow;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

class Window48;

// One pooled row of window 48's list: a badge (the conditions hold and the event is not done),
// the selected marker, the name and the button that selects the row's event; its children
// "Badge", "Selected" and "Name" and the Button on its own object, gathered at its first fill
// (a missing part stays null).
class Window48ListItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kSelectedName = "Selected";
    static constexpr const char* kNameName = "Name";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void OnClick();

    NuvraEngine::GameObject* badge = nullptr;
    NuvraEngine::GameObject* selectedMarker = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    int32_t index = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window48ListItem>& builder);

private:
    void Gather();

    bool gathered = false;
};

// The line cell of window 48's list.
using Window48LineCell = Window48ListItem;

class Window48 final : public WindowBase
{
public:
    using IdList = System::Collections::Generic::List<uint32_t>;

    static constexpr int32_t kWindowId = 48;
    static constexpr const char* kPrefabName = "UI048TimedEvents";
    static constexpr int32_t kConditionCount = 3;
    static constexpr uint32_t kCaptionTexts[4] = {20640, 20642, 20629, 20739};
    static constexpr uint32_t kCategoryTitle = 20639;
    static constexpr uint32_t kPartyTitle = 20623;
    static constexpr uint32_t kFirstConditionText = 20616;
    static constexpr uint32_t kEntriesLeftText = 20627;
    static constexpr uint32_t kLevelText = 230233;
    static constexpr uint32_t kActivateLabel = 20647;
    static constexpr uint32_t kUseLabelCategory = 20643;
    static constexpr uint32_t kUseLabelParty = 20628;
    static constexpr uint32_t kNotReadyText = 230196;
    static constexpr uint32_t kCollectHintText = 230339;
    static constexpr uint32_t kRewardPreviewTitle = 20625;
    static constexpr uint32_t kLevelTooLowText = 28115;
    static constexpr uint32_t kNotFirstMemberText = 100109;
    static constexpr uint32_t kNoPartyText = 100108;
    static constexpr uint32_t kBagFullTitle = 28008;
    static constexpr uint32_t kBagFullText = 28009;
    static constexpr uint32_t kBagFullLabel = 20004;
    static constexpr int32_t kBagWindowId = 13;
    static constexpr int32_t kBagWindowPage = 1;
    static constexpr int32_t kMetColour = 1;
    static constexpr int32_t kUnmetColour = 47;
    static constexpr int32_t kLitShadow = 6;
    static constexpr int32_t kLitLabel = 9;
    static constexpr int32_t kDimShadow = 3;
    static constexpr int32_t kDimLabel = 48;
    static constexpr uint16_t kEffectId = 31;
    static constexpr uint16_t kNoItem = 0xFFFF;
    static constexpr uint16_t kCharacterKind = 15;
    static constexpr uint8_t kGroup = 19;
    static constexpr uint8_t kPurchaseSubtype = 8;
    static constexpr uint8_t kActivateSubtype = 10;
    static constexpr uint8_t kCollectSubtype = 12;
    static constexpr uint8_t kQuerySubtype = 7;
    static constexpr int32_t kModelSlot = 0;
    static constexpr int32_t kModelState = 1;
    static constexpr const char* kBackgroundNames[2] = {"EventBackdrop", "EventBackdropFrame"};

    // The world's model slots and scene effects (installed at start; none: no model, no effect).
    struct Hooks
    {
        System::Collections::IEnumerator* (*loadModel)(int32_t slot, NuvraEngine::Transform* parent,
                                                       uint16_t modelId) = nullptr;
        void (*playModel)(int32_t slot, int32_t state) = nullptr;
        System::Object* (*playEffect)(uint16_t effectId, NuvraEngine::Transform* anchor) = nullptr;
        void (*stopEffect)(System::Object* handle) = nullptr;
    };
    static void SetHooks(const Hooks& hooks);

    // Loads the event's model into slot 0 and waits for it, then plays its state 1.
    class ModelRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
    {
    public:
        ModelRoutine() {}
        ModelRoutine(NuvraEngine::Transform* parent, uint16_t model) : modelParent(parent), modelId(model) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<ModelRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        NuvraEngine::Transform* modelParent = nullptr;
        uint16_t modelId = 0;
    };

    Window48() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool shown) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // The counter, the effect, the buttons and the list again.
    void Refresh();
    int32_t GetRefreshCount() const { return refreshes; }
    void FillDetail();
    void FillListItem(int32_t index, Window48ListItem* item);
    void SelectEntry(int32_t index);
    void SelectCategory(int32_t value);

    void OnActivate();
    void OnCollect();
    void OnUse();
    void OnQuery();
    // The first reward list in window 6, titled 20625.
    void OnRewardPreview();
    void OnOpenWindow71();
    // Window 17 for the second reward list's character (nothing without one).
    void OnFigureSource();
    // Window 78 with flag 0.
    void OnOpenWindow78();
    void OnBackToMain();

    bool ConditionsMet() const;
    bool LevelMet() const;
    bool EntriesLeft() const;
    // A condition flag or the done flag; flag 0 holds.
    static bool FlagHolds(uint16_t flag);
    // The rows' field roles (see the header's comment).
    static uint16_t ConditionFlag(const TimedEventRecord& row, int32_t condition);
    static bool RowConditionsMet(const TimedEventRecord& row);

    int32_t GetMode() const { return mode; }
    int32_t GetCategory() const { return category; }
    const TimedEventRecord& GetSelected() const { return selected; }
    // The ids the current mode lists.
    IdList* CurrentIds() const;
    uint16_t GetSourceItem(int32_t index) const { return index >= 0 && index < 4 ? sourceItems[index] : kNoItem; }
    int32_t GetSourceCharacter() const { return sourceCharacter; }
    System::Object* GetEffect() const { return effect; }

    // The bag has room; else the full-bag dialog (28008, 28009; its button 20004 opens window 13
    // on its bag page, [1]), shared with window 60.
    static bool PassesBagCheck();

    // Refreshes window 48 when it is loaded, alive and of this class; nothing otherwise.
    static void RefreshIfLoaded();
    // The same, only while it is shown.
    static void RefreshIfShown();
    // 19/9 and 19/12: code 1 refreshes the window when it is loaded (RefreshIfLoaded), other
    // codes nothing; an empty body raises end-of-stream (the dispatcher drops it).
    static void OnListResult(Packet& packet);

    static void RegisterClass(Runtime::ClassBuilder<Window48>& builder);

    int32_t mode = 0;
    int32_t category = 0;
    TimedEventRecord selected{};
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* conditionMarkers = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* conditionLabels = nullptr;
    NuvraEngine::UI::Text* counterText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::RawImage* firstBackground = nullptr;
    NuvraEngine::UI::RawImage* secondBackground = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* captions = nullptr;
    System::ArrayOf<ItemCellView*>* rewardIcons = nullptr;
    ItemCellView* secondRewardIcon = nullptr;
    NuvraEngine::GameObject* tabGroup = nullptr;
    NuvraEngine::GameObject* doneMarker = nullptr;
    NuvraEngine::Transform* effectAnchor = nullptr;
    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::UI::Image* activateImage = nullptr;
    NuvraEngine::UI::Text* activateLabel = nullptr;
    NuvraEngine::UI::Shadow* activateShadow = nullptr;
    NuvraEngine::UI::Image* useImage = nullptr;
    NuvraEngine::UI::Text* useLabel = nullptr;
    NuvraEngine::UI::Shadow* useShadow = nullptr;
    // The buttons' first (lit activate), second (dim) and third (lit use) sprites.
    System::ArrayOf<NuvraEngine::Sprite*>* buttonSprites = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* extraPanels = nullptr;
    LoopScrollList* entryList = nullptr;

private:
    void ShowRewards();
    void ShowEffect();
    void ShowButtons();
    void ShowCounter();
    void StartModel();
    void ShowBackgrounds();
    static void SendWithId(uint8_t subtype, uint32_t id);
    void Enter();

    System::Object* effect = nullptr;
    IdList* entryIds = nullptr;
    uint16_t sourceItems[4] = {kNoItem, kNoItem, kNoItem, kNoItem};
    int32_t sourceCharacter = -1;
    int32_t refreshes = 0;
};

// Registers window 48's classes (the window, its list item, its model routine); later calls do
// nothing.
void RegisterWindow48Classes();

