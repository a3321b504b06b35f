// TimedActionWindow: window 54, a small popup whose bar fills over a given time while the player
// performs an action (an event script's timed choice, the relay's requests). The action comes as
// a TimedConfirmRequest over the game-event hub's confirm channel once the window is shown: its
// text, the seconds, the cancel action (first) and the completion action (second), either may be
// null. Begin (ignored while an action runs): the label shows the text, the bar goes from 0 to 1
// in a straight line over the seconds; full, Complete hides the window (with notice) and runs the
// completion action; stopped first (Stop, or the events below), Interrupt hides the window while
// it is active and runs the cancel action. Exactly one of the two runs for each action, once.
// While shown the window listens to the confirm channel, to the hub's scene events (OnEventA:
// kinds 1, 2 and 3 interrupt a running action) and to its state codes (OnEventB: 5, 6 and 8
// interrupt it); hidden, or destroyed, it stops listening to all three. Hidden by others while
// running, the bar goes on and its end still runs its action; shown again before that end, the
// action ends as interrupted (its cancel runs) and the window waits for the next. Main thread.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Slider;
class Text;
}
namespace DG::Tweening
{
class Tween;
}
class TimedConfirmRequest;
class SceneEventCallback;

class TimedActionWindow final : public WindowBase,
                                public IGameEventListener<TimedConfirmRequest*>,
                                public IGameEventListener<GameEventCode>
{
public:
    static constexpr int32_t kWindowId = 54;

    TimedActionWindow() {}

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void OnGameEvent(TimedConfirmRequest* request) override { Begin(request); }
    void OnGameEvent(GameEventCode code) override { OnEventB(static_cast<int32_t>(code)); }

    void Begin(TimedConfirmRequest* request);
    void OnEventA(int32_t kind);
    void OnEventB(int32_t kind);
    void Stop();
    void Interrupt();
    void Complete();
    void OnDestroy();

    bool IsRunning() const { return running; }
    TimedConfirmRequest* GetRecord() const { return record; }
    NuvraEngine::UI::Slider* GetBar() const { return bar; }
    NuvraEngine::UI::Text* GetLabel() const { return label; }
    void SetWidgets(NuvraEngine::UI::Slider* progressBar, NuvraEngine::UI::Text* text)
    {
        bar = progressBar;
        label = text;
    }
    // The bar's value (0 without a bar); the tween's setter.
    float GetBarValue() const;
    void SetBarValue(float value);

    static void RegisterClass(Runtime::ClassBuilder<TimedActionWindow>& builder);

private:
    // The cancel path; hide: the window hides first while it is active.
    void EndInterrupted(bool hide);
    void Listen(bool on);
    SceneEventCallback* SceneListener();
    void KillTween();

    bool running = false;
    DG::Tweening::Tween* tween = nullptr;
    NuvraEngine::UI::Slider* bar = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    TimedConfirmRequest* record = nullptr;
};

// Registers the window's class (and the relay's); later calls do nothing.
void RegisterTimedActionWindowClasses();
