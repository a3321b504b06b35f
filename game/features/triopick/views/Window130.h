// Window130 (PartyWindow): window 130, the trio pick. What the trio pick shows on it, per slot the
// candidate's name, power and experience level, the selected index it shows after a roll, the
// free-attempt label, the two labels of the player's own experience level and value, the count and
// power labels, the selection the player sets, and the animation routine of one slot, which the
// roll waits on: so far it shows the slot's candidate at once (the spin over the portraits comes
// with the prefab's widgets). The slots' widgets show each candidate's name, power (text 21108)
// and level (text 100080); a slot's button selects it while the trio pick is idle and the window
// visible. The match button rolls again (15/21) at most once in two seconds; every frame the
// countdown text shows the cooldown's minutes and seconds left (text 21166 with text 21342), or
// text 21339 once it is over (set once). The history list opens in its panel. Each slot shows its
// candidate's model (the character's model of the candidate's outfit, 1 to 4; outfit 0 none) under
// its anchor before its texts; a selection plays the chosen slot's state 1 in full light and the
// others' state 0 dimmed and moves the selection frame and the marker to the chosen slot (the
// one the pick sends; after a roll the trio pick's selected index is selected so); hiding clears
// the models. The model slots sit above the windows: the
// world installs them (SetModelHooks; none: no models). Main thread.
// One of the game's panels and further windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System
{
class String;
}

class Window130SlotAnimation;
class LoopScrollList;
namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A slot's widgets: the model's anchor, the slot's button and its name, power and level texts.
class PartySlotWidget final : public System::Object
{
public:
    NuvraEngine::Transform* modelAnchor = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* powerText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<PartySlotWidget>& builder);
};

// Window 130's view of the world's model slots (installed at start; none: no model is loaded,
// played or cleared).
struct PartyModelHooks
{
    // The routine that loads the character's model (0: its default model) into the slot under
    // the parent, not shown by itself.
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                              uint16_t characterId) = nullptr;
    void (*resetSlot)(int32_t slot) = nullptr;
    void (*playState)(int32_t slot, int32_t kind) = nullptr;
    void (*setTint)(int32_t slot, NuvraEngine::Color tint) = nullptr;
    void (*clear)() = nullptr;
};

struct Window130Slot
{
    System::String* name;
    uint32_t power;
    int32_t experienceLevel;
};

class Window130 final : public WindowBase, public IGameEventListener<TrioPickChange*>
{
public:
    static constexpr int32_t kWindowId = 130;
    static constexpr uint8_t kInfoKind = 2;
    static constexpr uint16_t kInfoBoard = 18;
    static constexpr int32_t kSlotCount = 3;

    static constexpr uint32_t kPowerText = 21108;
    static constexpr uint32_t kLevelText = 100080;
    static constexpr uint32_t kCountdownText = 21166;
    static constexpr uint32_t kCooldownText = 21342;
    static constexpr uint32_t kOverText = 21339;
    static constexpr NuvraEngine::Color kSelectedTint{189 / 255.0f, 189 / 255.0f, 189 / 255.0f, 1.0f};
    static constexpr NuvraEngine::Color kOtherTint{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1.0f};
    static constexpr uint8_t kOutfitCount = 4;

    using ModelHooks = PartyModelHooks;
    static void SetModelHooks(const ModelHooks& hooks) { s_ModelHooks = hooks; }
    static const ModelHooks& GetModelHooks() { return s_ModelHooks; }
    static constexpr float kMatchCoolDownSeconds = 2.0f;

    Window130();

    System::String* GetWindowName() override;
    // A change of the trio pick, acted on while the window is the one the UI manager holds under
    // its id (an AnimateSlot hands back the slot's routine).
    void OnGameEvent(TrioPickChange* change) override;
    // Leaves the trio pick's changes (joined when the window is made).
    void OnDestroy();
    // The slot buttons' clicks select their slot; the history list set up once.
    void OnInit() override;
    // Shown: the list put away, the match button free again and the two pictures loaded.
    void OnVisible(bool visible) override;
    // The top picture and the marker from the local folder, both shown; a show while neither has
    // loaded yet starts them, the count of loads goes back to 0 once both ended.
    void LoadImages();
    int32_t GetImagesLoaded() const { return imagesLoaded; }

    // Nothing while the trio pick is busy or the window hidden; else the slot is the selection,
    // the window's and the trio pick's (the one its pick sends), and the frame moves to it.
    void SelectSlot(int32_t slot);
    // An index past the slots does nothing.
    void SetSlotTexts(int32_t index, System::String* name, int32_t power, int32_t level);
    void SetCounterText(System::String* text);
    // Nothing during the cool-down; else the roll again and two seconds of cool-down.
    void Match();
    void EndMatchCoolDown() { busy = 0; }
    bool IsMatchBusy() const { return busy != 0; }
    void ShowList();
    void HideList();
    // The buttons that lead on: each does nothing while the trio pick is busy (the window 80 one
    // always opens). StartParty presses the pick (a free pick sent, a paid one asked first, the
    // cooldown's reset offered, or text 21345 without attempts); windows 13 with [1], 106 with
    // [1, 51] and 80 with [8, 24, 0] open on the navigation stack.
    void StartParty();
    void OpenWindow13();
    void OpenWindow106();
    void OpenWindow80();
    void BackToMain();
    void GoBack();
    void UpdateCountdown();
    void Update() { UpdateCountdown(); }
    System::ArrayOf<PartySlotWidget*>* GetSlotWidgets() const { return slotWidgets; }
    void SetWidgets(LoopScrollList* historyList, NuvraEngine::GameObject* panel, NuvraEngine::GameObject* hint,
                    NuvraEngine::UI::Text* countdown, NuvraEngine::UI::Text* counter);

    // Slots outside 0..2 are ignored; an empty slot reads a null name. The slot's widgets show it.
    void UpdateSlot(int32_t slot, System::String* name, uint32_t power, int32_t experienceLevel);
    Window130Slot GetSlot(int32_t slot) const;
    // The trio pick's selected index once a roll ended: selected as a slot button selects it.
    void ShowSelected(int32_t index);
    int32_t GetShownSelected() const { return shownSelected; }
    void SetFreeAttemptText(System::String* text) { freeAttemptText = text; }
    System::String* GetFreeAttemptText() const { return freeAttemptText; }
    void SetOwnExperience(int32_t level, uint32_t value);
    int32_t GetOwnExperienceLevel() const { return ownLevel; }
    uint32_t GetOwnExperienceValue() const { return ownValue; }
    System::String* GetCountText() const { return countText; }
    int32_t GetPowerLabel() const { return powerLabel; }
    // The candidate the player chose (the trio pick reads it when it sends the pick).
    void SetSelection(uint8_t index) { selection = index; }
    uint8_t GetSelection() const { return selection; }

    // The routine that brings the slot to its candidate: its model first, then its texts (slots
    // outside 0..2: one that ends at once).
    Window130SlotAnimation* CreateSlotAnimation(int32_t slot, System::String* name, uint32_t power,
                                                int32_t experienceLevel, uint16_t characterId = 0, uint8_t outfit = 0);
    // The routine that loads the slot's model: null for a slot outside 0..2, character 0, outfit 0,
    // or without the hooks; an outfit above 4 counts as 1.
    System::Collections::IEnumerator* LoadSlotModel(int32_t slot, uint16_t characterId, uint8_t outfit);
    // Every slot's model back to its place, the selected one in state 1 and full light, the others
    // in state 0 and dimmed; the selection frame moved under the selected slot's button (drawn
    // under the slot's model and texts) at selectionFramePosition, the marker under the parent of
    // its model anchor at markerPosition (nothing while the window is hidden).
    void RefreshSelection();

    static void RegisterClass(Runtime::ClassBuilder<Window130>& builder);

    static constexpr const char* kTopImageName = "party_top.png";
    static constexpr const char* kMarkerImageName = "party_marker.png";
    NuvraEngine::UI::RawImage* topImage = nullptr;
    NuvraEngine::UI::RawImage* markerImage = nullptr;
    // Where the selection frame and the marker sit in the selected slot (their prefab's values).
    NuvraEngine::Vector3 selectionFramePosition{0.0f, 30.0f, -100.0f};
    NuvraEngine::Vector3 markerPosition{0.0f, 1.0f, 1000.0f};
    NuvraEngine::GameObject* selectionFrame = nullptr;

private:
    void OnImageLoaded();

    static inline ModelHooks s_ModelHooks{};

    System::String*& NameOf(int32_t slot) { return slot == 0 ? name0 : slot == 1 ? name1 : name2; }

    System::String* name0 = nullptr;
    System::String* name1 = nullptr;
    System::String* name2 = nullptr;
    uint32_t powers[kSlotCount] = {};
    int32_t levels[kSlotCount] = {};
    int32_t shownSelected = -1;
    System::String* freeAttemptText = nullptr;
    int32_t ownLevel = 0;
    uint32_t ownValue = 0;
    System::String* countText = nullptr;
    int32_t powerLabel = 0;
    uint8_t selection = 0;
    System::ArrayOf<PartySlotWidget*>* slotWidgets;
    LoopScrollList* list = nullptr;
    NuvraEngine::GameObject* listPanel = nullptr;
    NuvraEngine::GameObject* emptyHint = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::UI::Text* counterText = nullptr;
    uint8_t busy = 0;
    int32_t imagesLoaded = 0;
};

// The party window is the trio pick's window 130.
using PartyWindow = Window130;

// Registers the party window's slot, click and cool-down classes; later calls do nothing.
void RegisterPartyWindowClasses();

class Window130SlotAnimation final : public System::Object, public System::Collections::IEnumerator
{
public:
    Window130SlotAnimation() {}

    static Window130SlotAnimation* New(Window130* window, int32_t slot, System::String* name, uint32_t power,
                                       int32_t experienceLevel, uint16_t characterId, uint8_t outfit);
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    static void RegisterClass(Runtime::ClassBuilder<Window130SlotAnimation>& builder);

private:
    Window130* window = nullptr;
    System::String* name = nullptr;
    int32_t slot = 0;
    uint32_t power = 0;
    int32_t experienceLevel = 0;
    uint16_t characterId = 0;
    uint8_t outfit = 0;
    System::Object* current = nullptr;
    int32_t step = 0;
};

// Registers window 130's classes (the window and its slot animation) after the trio pick's; later
// calls do nothing.
void RegisterWindow130Classes();
