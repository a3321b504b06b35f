// ScriptTweenPlayer: the event scripts' presentation sequence. Their actions append steps to one
// tween sequence, which plays with a completion callback, pauses, resumes and is cancelled; a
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

    bool HasSequence() const;
    bool IsPlaying() const { return playing; }
    void AddObjectStep(DG::Tweening::Tween* step);
    // Without a sequence: not playing, the callback at once. Else playing until the sequence ends,
    // then Stop and the callback.
    void Play(DG::Tweening::TweenCallback* callback);
    void Stop();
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

    TweenSequenceBuilder* builder = nullptr;
    DG::Tweening::TweenCallback* callback = nullptr;
    System::Object* listener = nullptr;
    int32_t awaitedWindowId = kNoWindow;
    bool playing = false;
};
