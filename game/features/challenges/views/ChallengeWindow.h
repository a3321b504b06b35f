// ChallengeWindow: window 125 as the challenge manager drives it: the three opponent cards (name,
// power, points), a card's reveal, the result for the selected slot, the attempts in the status
// text, the progress ratio on its bar (its label, and the done mark once full), the counter-27
// value in the number display (the number and its caption), the streak status in one of the two
// message texts (the on one for a set flag, else the off one), and the power, count and
// special-counter texts; the navigation buttons (the challenge, the lineup, the boards, a new set
// of opponents, the shop, home and back) act only once the cards' reveal is done. A widget its
// prefab leaves unset is left alone, the window keeping what it was told. Opening the window registers the
// manager with the hub, clears the model stage and, once its three pictures have loaded (the
// first background, the second frame, the second background, each counted when its load ends,
// found or not; a missing picture counts at once), asks for the progress value {2, 4} (15/101),
// the opponents and the counters; a show while the last pictures are still counted waits for the
// same three. Hiding it unregisters the manager and clears the model stage. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "game/ui/WindowBase.h"
#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Image;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One character slot of window 125, set by its prefab: the parent of its model, its select
// button, its name and its two number texts.
struct SlotView
{
    NuvraEngine::Transform* modelHolder;
    NuvraEngine::UI::Button* selectButton;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* firstNumberText;
    NuvraEngine::UI::Text* secondNumberText;

    static void RegisterClass(Runtime::ClassBuilder<SlotView>& builder);
};

// What window 125 asks of the model stage (installed by the world's start-up; an unset hook does
// nothing): a slot's model state reset, an animation state played on it, its tint.
struct ThreeSlotModelHooks
{
    void (*resetSlot)(int32_t slot) = nullptr;
    void (*playState)(int32_t slot, int32_t state) = nullptr;
    void (*setTint)(int32_t slot, NuvraEngine::Color colour) = nullptr;
    // The routine that loads a character's model at a level into the slot under the holder.
    System::Collections::IEnumerator* (*loadModel)(int32_t slot, NuvraEngine::Transform* holder, uint16_t characterId,
                                                   uint16_t level) = nullptr;
    // Every model shown removed.
    void (*clearAll)() = nullptr;
};

class ChallengeWindow final : public WindowBase, public IGameEventListener<ChallengeChange>
{
public:
    static constexpr int32_t kWindowId = 125;
    static constexpr int32_t kSlotCount = 3;
    static constexpr uint32_t kFirstNumberText = 21108;
    static constexpr uint32_t kSecondNumberText = 20726;
    static constexpr NuvraEngine::Vector3 kFrameAnchor{0.0f, 30.0f, -100.0f};
    // The opening's pictures (the local image cache's names) and the progress value it asks for.
    static constexpr const char* kBackground1Picture = "three_slot_back_1.png";
    static constexpr const char* kFrame2Picture = "three_slot_frame_2.png";
    static constexpr const char* kBackground2Picture = "three_slot_back_2.png";
    static constexpr int32_t kPictureCount = 3;
    static constexpr uint8_t kInfoKind = 2;
    static constexpr uint16_t kInfoId = 4;
    static constexpr NuvraEngine::Vector3 kFrame2Anchor{0.0f, 1.0f, 1000.0f};
    // The progress label's texts (full, not yet) and the number caption's.
    static constexpr uint32_t kProgressFullText = 20729;
    static constexpr uint32_t kProgressText = 20554;
    static constexpr uint32_t kNumberCaptionText = 20733;
    // Where the navigation buttons lead: the lineup window [1, 0], the boards [1, 52] and the
    // shop's page (window 80's opener with 8, 24, 0).
    static constexpr int32_t kLineupWindow = 13;
    static constexpr int32_t kBoardsWindow = 106;
    static constexpr int32_t kBoardsPage = 52;
    static constexpr int32_t kShopGroup = 8;
    static constexpr int32_t kShopPage = 24;
    static NuvraEngine::Color SelectedTint() { return NuvraEngine::Color{189 / 255.0f, 189 / 255.0f, 189 / 255.0f, 1.0f}; }
    static NuvraEngine::Color OtherTint() { return NuvraEngine::Color{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1.0f}; }

    // The three slot views, empty until the prefab sets them.
    ChallengeWindow();

    // "UI125Challenge": the window registers under 125.
    System::String* GetWindowName() override;

    // The slot's name and its two numbers (texts 21108 and 20726 formatted with them); nothing
    // for a slot past the three.
    void SetSlotTexts(uint8_t slot, System::String* name, uint32_t power, uint16_t points);
    // While the reveal is done and the window shows: the manager's selected slot, then the
    // selection (255: none).
    void Select(int32_t slot);
    // Every slot's model state reset; the selected slot's model plays state 1 tinted (189, 189,
    // 189), the others state 0 tinted (80, 80, 80); the selection frame goes under the selected
    // slot's button and the second frame under the parent of its model holder, or, when none (a
    // slot above 2) is selected, under the deselect button and first under frame2Home; both keep
    // their world position, then take their anchored positions kFrameAnchor and kFrame2Anchor.
    void ShowSelection();
    static void SetModelHooks(const ThreeSlotModelHooks& hooks) { s_ModelHooks = hooks; }
    static const ThreeSlotModelHooks& GetModelHooks() { return s_ModelHooks; }
    // The card's reveal as a routine (see CardRevealRoutine).
    System::Collections::IEnumerator* PlaySlotReveal(uint8_t slot, const ChallengeOpponent& opponent);
    void ShowResult(uint8_t slot)
    {
        resultSlot = slot;
        ++resultsShown;
    }
    // The attempts in the status text.
    void SetAttemptsText(System::String* text);
    // The ratio now / maximum (0 for a maximum of 0) on the bar: its fill, and the label text
    // 20729 with the done mark shown once it is full, else text 20554 with the mark hidden.
    void SetProgress(uint8_t now, uint8_t maximum);
    // The number display: the value in decimal and the caption text 20733 formatted with it.
    void SetCounter27(uint8_t value);
    // The on message shown with the text for a set flag, else the off one; the other hidden.
    void SetStreakStatus(bool flag, System::String* text);
    void SetSpecialCounterText(System::String* text);
    void SetPowerText(System::String* text);
    void SetCountText(System::String* text);
    // The navigation buttons (stored calls of the prefab's buttons); each does nothing until
    // the cards' reveal is done.
    void OnChallengeClick();
    void OnLineupClick();
    void OnBoardsClick();
    void OnNewOpponentsClick();
    void OnShopClick();
    void OnHomeClick();
    void OnBackClick();

    // The challenge's changes heard; each slot's select button selects its slot and the deselect
    // button none (Select); no picture counted.
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>*) override;
    void OnVisible(bool visible) override;
    // The challenge changed (heard from OnInit or being shown until the object is destroyed):
    // the texts it shows follow, when this is the registered window 125.
    void OnGameEvent(ChallengeChange change) override;
    // Leaves the challenge's events.
    void OnDestroy();
    // Window 125: the one the manager last found while it is alive, else the UI manager's when it
    // is a challenge window (kept with the manager); null without one.
    static ChallengeWindow* Find();

    System::String* GetCardName(int32_t slot) const { return slot >= 0 && slot < 3 ? cardNames[slot] : nullptr; }
    uint16_t GetCardPoints(int32_t slot) const { return slot >= 0 && slot < 3 ? cardPoints[slot] : 0; }
    int32_t GetRevealsPlayed() const { return revealsPlayed; }
    uint8_t GetResultSlot() const { return resultSlot; }
    int32_t GetResultsShown() const { return resultsShown; }
    System::String* GetAttemptsText() const { return attemptsText; }
    System::String* GetStreakText() const { return streakText; }
    System::String* GetSpecialCounterText() const { return specialCounterText; }
    uint8_t GetCounter27() const { return counter27; }
    System::String* GetPowerText() const { return powerText; }
    System::String* GetCountText() const { return countText; }

    System::ArrayOf<SlotView>* slots = nullptr;
    NuvraEngine::GameObject* selectionFrame = nullptr;
    NuvraEngine::UI::Button* deselectButton = nullptr;
    // The second frame, following the selection, and its place while nothing is selected.
    NuvraEngine::GameObject* frame2 = nullptr;
    NuvraEngine::GameObject* frame2Home = nullptr;
    // The two backgrounds; the second frame's picture is its RawImage.
    NuvraEngine::UI::RawImage* background1 = nullptr;
    NuvraEngine::UI::RawImage* background2 = nullptr;
    // The progress bar (a filled image), its label and the mark shown once it is full.
    NuvraEngine::UI::Image* progressBar = nullptr;
    NuvraEngine::UI::Text* progressLabel = nullptr;
    NuvraEngine::GameObject* doneMark = nullptr;
    // The status text (the attempts), the number display, the two message texts.
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Text* numberText = nullptr;
    NuvraEngine::UI::Text* numberCaption = nullptr;
    NuvraEngine::UI::Text* messageOn = nullptr;
    NuvraEngine::UI::Text* messageOff = nullptr;
    // The power, count and special-counter texts.
    NuvraEngine::UI::Text* powerLabel = nullptr;
    NuvraEngine::UI::Text* countLabel = nullptr;
    NuvraEngine::UI::Text* specialCounterLabel = nullptr;
    // The pictures loaded in this opening (0 to 3).
    int32_t imagesLoaded = 0;
    void OnPictureLoaded() { ++imagesLoaded; }
    // The opening: see above (OpeningRoutine).
    void OnOpened();
    // After the wait: the count back to 0 and the three requests.
    void FinishOpening();

    static void RegisterClass(Runtime::ClassBuilder<ChallengeWindow>& builder);

private:
    static inline ThreeSlotModelHooks s_ModelHooks{};

    System::String* cardNames[3] = {};
    uint32_t cardPower[3] = {};
    uint16_t cardPoints[3] = {};
    System::String* attemptsText = nullptr;
    System::String* streakText = nullptr;
    System::String* specialCounterText = nullptr;
    System::String* powerText = nullptr;
    System::String* countText = nullptr;
    int32_t revealsPlayed = 0;
    int32_t resultsShown = 0;
    uint8_t resultSlot = ChallengeMgr::kNoSlot;
    uint8_t progressNow = 0;
    uint8_t progressMax = 0;
    uint8_t counter27 = 0;
    bool streakFlag = false;
};

// Window 125 and its manager by the names of its three slots.
using ThreeSlotWindow = ChallengeWindow;
using ThreeSlotMgr = ChallengeMgr;

// Window 125's opening: the manager registered and the stage cleared, the three pictures loaded
// when none is counted yet, then one frame after another until all three are counted, then
// FinishOpening.
class OpeningRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit OpeningRoutine(ChallengeWindow* owner = nullptr) : window(owner) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<OpeningRoutine>& builder);

private:
    ChallengeWindow* window = nullptr;
    int32_t step = 0;
};

// The reveal routines: all three cards (each slot's reveal started, then the result once the
// three have finished) and one card (the window's reveal, waited for, then counted). Both refuse
// Reset (NotSupportedException, as the enumerator base does).
class RevealAllRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit RevealAllRoutine(ChallengeMgr* owner = nullptr) : mgr(owner) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<RevealAllRoutine>& builder);

private:
    ChallengeMgr* mgr = nullptr;
    int32_t started = 0;
    int32_t step = 0;
};

class RevealSlotRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    RevealSlotRoutine() {}
    RevealSlotRoutine(uint8_t slotIndex, ChallengeMgr* owner) : slot(slotIndex), mgr(owner) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return reveal; }
    static void RegisterClass(Runtime::ClassBuilder<RevealSlotRoutine>& builder);

private:
    uint8_t slot = 0;
    ChallengeMgr* mgr = nullptr;
    // The card reveal's coroutine, yielded to wait for it (null when it ended at once). Not its
    // record: an ended record goes back to the pool and may carry another routine meanwhile.
    System::Object* reveal = nullptr;
    int32_t step = 0;
};

// A card's reveal: the slot's model loaded and waited for (none for character 0 or level 0, or
// without the model hook: then PlaySlotReveal sets the texts before it returns the routine), then
// the slot's texts.
class CardRevealRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    CardRevealRoutine() {}
    CardRevealRoutine(ChallengeWindow* owner, uint8_t slotIndex, const ChallengeOpponent& shown)
        : window(owner), slot(slotIndex), opponent(shown)
    {
    }
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    static void RegisterClass(Runtime::ClassBuilder<CardRevealRoutine>& builder);

private:
    ChallengeWindow* window = nullptr;
    uint8_t slot = 0;
    ChallengeOpponent opponent{};
    int32_t step = 0;
    System::Object* current = nullptr;
};

// Registers window 125's classes and its routines in the game's assembly; later calls do nothing.
void RegisterChallengeWindowClasses();
