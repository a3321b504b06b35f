// ScriptTweenPlayer: the event scripts' presentation sequence in a battle. It plays the battle's
// own staged steps (the sequence BattleSequence holds, which the scripts' battle actions fill)
// together with the object steps appended here, as one sequence: it plays with a completion
// callback once both parts have played, pauses, resumes and is cancelled (both parts); a
// sequence waiting for a window goes on when that window is hidden (inside a battle) or is killed
// (outside one). The battle's opening hands its start action to Play, so the fight begins when the
// pending sequence has played (at once without one); the battle's end and message 5/21 cancel it.
// Plain singleton; main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class TweenSequenceBuilder;

namespace DG::Tweening
{
class Tween;
class TweenCallback;
} // namespace DG::Tweening

class ScriptTweenPlayer final : public Singleton<ScriptTweenPlayer>
{
public:
    static constexpr int32_t kNoWindow = -1;
    static constexpr int32_t kWindowHidden = 2;

    ScriptTweenPlayer() {}
    // Listens to the windows' events and makes the builder.
    void OnInit();
    void OnRelease();

    // Object steps are held, or the battle's staged steps are queued or playing.
    bool HasSequence() const;
    bool IsPlaying() const { return playing; }
    void AddObjectStep(DG::Tweening::Tween* step);
    // Without a sequence: not playing, the callback at once. Else playing until the sequence ends,
    // then Stop and the callback.
    void Play(DG::Tweening::TweenCallback* callback);
    void Stop();
    // One part of the sequence has played; the last one completes it.
    void PartPlayed();
    void Resume();
    void Pause();
    // Nothing unless playing: the sequence killed; a window waited for is forgotten and the UI goes
    // back one window.
    void Cancel();
    void OnWindowEvent(int32_t windowId, int32_t kind);

    int32_t GetAwaitedWindowId() const { return awaitedWindowId; }
    void SetAwaitedWindowId(int32_t windowId) { awaitedWindowId = windowId; }
    TweenSequenceBuilder* GetBuilder() const { return builder; }

    static void RegisterClass(Runtime::ClassBuilder<ScriptTweenPlayer>& builder);

private:
    void Completed();
    void StopBattleSteps();

    TweenSequenceBuilder* builder = nullptr;
    DG::Tweening::TweenCallback* callback = nullptr;
    System::Object* listener = nullptr;
    int32_t awaitedWindowId = kNoWindow;
    int32_t pendingParts = 0;
    bool playing = false;
};
