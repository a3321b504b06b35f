/*
 * Plays one tween sequence for a script and reports its end through a callback. Steps are added to
 * the builder first, then Play starts them, and Completed stops the player before calling back. A
 * window listener, held from OnInit to OnRelease, lets the sequence go on once an awaited window
 * is hidden.
 */
#include "game/windows/battle/ScriptTweenPlayer.h"

#include "game/ui/UIMgr.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/windows/events/GameEventHub.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/TweenSequenceBuilder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

void ScriptTweenPlayer::OnInit()
{
    awaitedWindowId = kNoWindow;
    builder = Runtime::New<TweenSequenceBuilder>();
    auto* onWindow = static_cast<WindowEventCallback*>(
        System::Delegate::Of<&ScriptTweenPlayer::OnWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), this));
    // Kept so that OnRelease can remove the same delegate it added.
    listener = onWindow;
    GameEventHub::get_Instance()->AddWindowListener(onWindow);
}

void ScriptTweenPlayer::OnRelease()
{
    if (GameEventHub::HasInstance() && listener != nullptr)
        GameEventHub::get_Instance()->RemoveWindowListener(static_cast<WindowEventCallback*>(listener));
    listener = nullptr;
    builder->Kill();
}

bool ScriptTweenPlayer::HasSequence() const
{
    return builder->HasSequence();
}

void ScriptTweenPlayer::AddObjectStep(DG::Tweening::Tween* step)
{
    builder->AddObjectStep(step);
}

void ScriptTweenPlayer::Play(DG::Tweening::TweenCallback* onDone)
{
    // With nothing to play the callback runs at once, inside this call, so a caller must be ready
    // for it before Play returns.
    if (!builder->HasSequence())
    {
        playing = false;
        if (onDone != nullptr)
            onDone->Invoke();
        return;
    }
    playing = true;
    callback = onDone;
    builder->Play(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&ScriptTweenPlayer::Completed>(
        Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void ScriptTweenPlayer::Completed()
{
    // The callback is taken out and the player stopped before the call, so that onDone may start a
    // new Play without its sequence or callback being wiped afterwards.
    DG::Tweening::TweenCallback* onDone = callback;
    callback = nullptr;
    Stop();
    if (onDone != nullptr)
        onDone->Invoke();
}

void ScriptTweenPlayer::Stop()
{
    builder->Kill();
    playing = false;
}

void ScriptTweenPlayer::Resume()
{
    builder->Play();
}

void ScriptTweenPlayer::Pause()
{
    builder->Pause();
}

// Ends a running sequence without calling the callback, and does nothing when none is playing.
void ScriptTweenPlayer::Cancel()
{
    if (!playing)
        return;
    builder->Kill();
    playing = false;
    callback = nullptr;
    if (awaitedWindowId != kNoWindow)
    {
        // Cleared before GoBack, so that a hidden event for that window is ignored by
        // OnWindowEvent.
        awaitedWindowId = kNoWindow;
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
    }
}

void ScriptTweenPlayer::OnWindowEvent(int32_t windowId, int32_t kind)
{
    if (awaitedWindowId == kNoWindow || awaitedWindowId != windowId || kind != kWindowHidden)
        return;
    awaitedWindowId = kNoWindow;
    // The sequence resumes only while the battle is started; otherwise what is left of it is
    // dropped.
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBattleStarted())
        Resume();
    else if (builder->HasSequence())
        builder->Kill();
}

void ScriptTweenPlayer::RegisterClass(Runtime::ClassBuilder<ScriptTweenPlayer>& builder)
{
    builder.Field("builder", &ScriptTweenPlayer::builder);
    builder.Field("callback", &ScriptTweenPlayer::callback);
    builder.Field("listener", &ScriptTweenPlayer::listener);
}
