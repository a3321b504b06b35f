// BattleResultWindow: window 34, the battle result screen, opened with an empty argument array
// (its set-up runs in the visibility hook). A won battle shows the victory panel with the reward
// list, the two result values of the battle's result kind, effect 64, sound 1004 and, once that
// effect's object is there (polled every 0.5 s for up to 10 s), one to three star effects (65)
// at fixed places; a lost one the defeat panel with the two advice lists, effect 66 and sound
// 1005. The repeat button shows when the battle allows a repeat and the player holds flag 806:
// it fights the same stage again, or in the stage-chain mode (13) starts the chain's next stage,
// on its own after a 3-2-1 countdown when the player's option 14 is set. While shown it hears the
// result's redraws (BattleResultMgr::Redraws), and in no case after its OnDestroy. Hiding the window stops its effects
// and kills the countdown without completing it, and so does a dropped connection at the
// countdown's next step, so the chain only moves on while the window stays up and connected.
//
// What it reads lives elsewhere: the battle (BattleMgr: won, mode, result kind, repeat flag, the
// stage), the result (BattleResultMgr: stars, values, list counts), the event the player is in
// (TimedActivityMgr, message group 19), the stage chain (EventChainMgr) and the options
// (DisplayOptions). Scene effects belong to the world, which installs them (SetEffectHooks);
// without hooks no effect plays and no star appears. A widget the prefab lacks is skipped. The
// window's objects live as long as its prefab. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoopScrollList;

namespace DG::Tweening
{
class Sequence;
}

namespace NuvraEngine
{
class Component;
class RectTransform;
class Transform;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class BattleResultWindow final : public WindowBase, public IGameEventListener<BattleResultRedraw>
{
public:
    using Vector3 = NuvraEngine::Vector3;

    static constexpr int32_t kWindowId = 34;
    static constexpr const char* kWindowName = "UI034BattleResult";
    static constexpr int32_t kChainBattleMode = 13;
    static constexpr int32_t kRepeatFlag = 806;
    static constexpr int32_t kAutoContinueOption = 14;
    static constexpr int32_t kEffectKind = 0;
    static constexpr uint16_t kVictoryEffect = 64;
    static constexpr uint16_t kStarEffect = 65;
    static constexpr uint16_t kDefeatEffect = 66;
    static constexpr int32_t kVictorySound = 1004;
    static constexpr int32_t kDefeatSound = 1005;
    static constexpr uint32_t kRepeatText = 20748;
    static constexpr uint32_t kNextStageText = 161651;
    static constexpr uint32_t kCountdownText = 161652;
    static constexpr uint32_t kNoAttemptsText = 28127;
    static constexpr int32_t kTipStyle = 7;
    static constexpr float kCountdownStep = 1.0f;

    // The stars' places under the window: one (1), three (1, 3, 2 in that order), two (4, 5).
    static constexpr Vector3 kStarPosition1{16, 135, 1};
    static constexpr Vector3 kStarPosition2{-45, 135, 1};
    static constexpr Vector3 kStarPosition3{77, 135, 1};
    static constexpr Vector3 kStarPosition4{-28, 135, 1};
    static constexpr Vector3 kStarPosition5{44, 135, 1};
    // The main button alone, and beside the repeat button.
    static constexpr Vector3 kMainButtonAlone{21.5f, -211, 0};
    static constexpr Vector3 kMainButtonShared{154, -211, 0};

    // The world's scene effects: play (kind, id, flag, parent, local offset) answers a handle or
    // null; stop marks a handle to stop; ready tells whether the handle's object exists.
    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, bool flag, NuvraEngine::Transform* parent,
                                Vector3 offset) = nullptr;
        void (*stop)(System::Object* handle) = nullptr;
        bool (*ready)(System::Object* handle) = nullptr;
    };
    static void SetEffectHooks(const EffectHooks& hooks);

    // One victory's stars: its first step waits for the result effect's object (none: it ends
    // at once for 0 stars), its second places the stars and ends.
    class StarRoutine final : public System::Object,
                              public System::Collections::IEnumerator,
                              public System::IDisposable
    {
    public:
        StarRoutine() {}
        StarRoutine(BattleResultWindow* owner, int32_t stars) : count(stars), stars(stars), window(owner) {}

        bool MoveNext() override;
        System::Object* get_Current() override { return current; }
        void Reset() override;
        void Dispose() override;

        static void RegisterClass(Runtime::ClassBuilder<StarRoutine>& builder);

    private:
        System::Object* current = nullptr;
        int32_t state = 0;
        int32_t count = 0;
        int32_t stars = 0;
        BattleResultWindow* window = nullptr;
    };

    BattleResultWindow();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    // The repeat button.
    void OnAgain();
    void OnGameEvent(BattleResultRedraw redraw) override;
    void OnDestroy();

    void Refresh();
    void ShowVictory();
    void ShowDefeat();
    // The victory list's line count; scrolled to its first line when not 0; its rows refreshed.
    void ShowVictoryList(int32_t count);
    void ShowResultTexts();
    void PlayStars();
    void StopResultEffect();
    void StopStarEffects();
    void StartCountdown();
    void CountdownTick(int32_t value);
    void CountdownTick3() { CountdownTick(3); }
    void CountdownTick2() { CountdownTick(2); }
    void CountdownTick1() { CountdownTick(1); }
    void CountdownEnd();
    void KillCountdown();
    System::Collections::IEnumerator* MakeStarRoutine(int32_t stars);

    // The star routine's wait: the result effect is there and its object exists.
    bool IsResultEffectReady();
    System::Object* GetResultEffect() const { return resultEffect; }
    int32_t GetStarEffectCount() const;
    DG::Tweening::Sequence* GetCountdown() const { return countdown; }

    static void RegisterClass(Runtime::ClassBuilder<BattleResultWindow>& builder);

    // The prefab's widgets.
    LoopScrollList* victoryList = nullptr;
    LoopScrollList* defeatListA = nullptr;
    LoopScrollList* defeatListB = nullptr;
    NuvraEngine::UI::Text* label1 = nullptr;
    NuvraEngine::UI::Text* label2 = nullptr;
    NuvraEngine::UI::Text* value1 = nullptr;
    NuvraEngine::UI::Text* value2 = nullptr;
    NuvraEngine::UI::Text* repeatLabel = nullptr;
    NuvraEngine::Component* repeatButton = nullptr;
    NuvraEngine::RectTransform* mainButtonRect = nullptr;
    NuvraEngine::GameObject* victoryPanel = nullptr;
    NuvraEngine::GameObject* defeatPanel = nullptr;

private:
    void PlaceStar(Vector3 position);
    void ShowRepeatButton(bool shown);
    void SetRepeatLabel(System::String* text);

    System::Object* resultEffect = nullptr;
    System::Collections::Generic::List<System::Object*>* starEffects = nullptr;
    DG::Tweening::Sequence* countdown = nullptr;
    // Whether the client was connected when the countdown began (a later drop ends it).
    bool countdownConnected = false;
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterBattleResultWindowClasses();

// BattleRewardLine: a line of window 34's victory list: the reward of its line among the battle
// result's grouped entries on its text, "<name> x<amount>" (the item's id for an item without a
// name); a line past the entries shows nothing.
class BattleRewardLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<BattleRewardLine>& builder);

    NuvraEngine::UI::Text* label = nullptr;
};
