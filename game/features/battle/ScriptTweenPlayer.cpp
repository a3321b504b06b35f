/*
 * Joins two independently running parts, the builder's object steps and the battle's staged steps,
 * into one playback with a single completion callback. Play counts the parts it starts, each part
 * reports its end through PartPlayed, and the last report leads to Completed. Stop and Cancel
 * reset the same counter and flag, which turns late reports into no-ops. OnInit must run before
 * the other methods, since they use the builder without a null check.
 */
#include "game/features/battle/ScriptTweenPlayer.h"

#include "game/script/SequencePlayer.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/BattleSequence.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/TweenSequenceBuilder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The battle's staged steps: the event scripts' battle actions append them to the battle's own
// sequence, which this player plays beside its object steps.
SequencePlayer* BattleSteps()
{
    return BattleSequence::HasInstance() ? BattleSequence::get_Instance()->GetSequence() : nullptr;
}

// The completion is a plain function without an object, so it looks the player up again and does
// nothing once the player is gone.
void BattleStepsPlayed()
{
    if (ScriptTweenPlayer::HasInstance())
        ScriptTweenPlayer::get_Instance()->PartPlayed();
}
} // namespace

void ScriptTweenPlayer::OnInit()
{
    awaitedWindowId = kNoWindow;
    builder = Runtime::New<TweenSequenceBuilder>();
    auto* onWindow = static_cast<WindowEventCallback*>(
        System::Delegate::Of<&ScriptTweenPlayer::OnWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), this));
    // Kept so that OnRelease can remove the same delegate from the hub.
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
    SequencePlayer* steps = BattleSteps();
    return builder->HasSequence() || (steps != nullptr && steps->IsActive());
}

void ScriptTweenPlayer::AddObjectStep(DG::Tweening::Tween* step)
{
    builder->AddObjectStep(step);
}

void ScriptTweenPlayer::Play(DG::Tweening::TweenCallback* onDone)
{
    if (!HasSequence())
    {
        playing = false;
        if (onDone != nullptr)
            onDone->Invoke();
        return;
    }
    playing = true;
    callback = onDone;
    // Both parts start before either can end: one that ends at once must not complete the other.
    SequencePlayer* steps = BattleSteps();
    const bool ownSteps = builder->HasSequence();
    const bool battleSteps = steps != nullptr && steps->IsActive();
    // The extra 1 is held by Play itself and given back by the PartPlayed call at its end. With
    // both parts the count starts at 3; if the object steps end at once it drops to 2, the
    // battle's steps still start, and Play's own report leaves 1 for them.
    pendingParts = (ownSteps ? 1 : 0) + (battleSteps ? 1 : 0) + 1;
    if (ownSteps)
        builder->Play(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&ScriptTweenPlayer::PartPlayed>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    if (battleSteps)
    {
        steps->AddCompletion(&BattleStepsPlayed);
        steps->Start();
    }
    PartPlayed();
}

void ScriptTweenPlayer::PartPlayed()
{
    // Reports that arrive after Stop or Cancel find playing false and are dropped.
    if (!playing || pendingParts <= 0)
        return;
    if (--pendingParts == 0)
        Completed();
}

void ScriptTweenPlayer::Completed()
{
    // The callback is taken out and the player stopped before it is invoked, so a callback that
    // calls Play starts from a clean state and its new callback is not overwritten.
    DG::Tweening::TweenCallback* onDone = callback;
    callback = nullptr;
    Stop();
    if (onDone != nullptr)
        onDone->Invoke();
}

void ScriptTweenPlayer::Stop()
{
    builder->Kill();
    StopBattleSteps();
    playing = false;
    pendingParts = 0;
}

void ScriptTweenPlayer::StopBattleSteps()
{
    // Only a sequence still playing: at its own end the steps the callbacks append stay queued.
    SequencePlayer* steps = BattleSteps();
    if (steps != nullptr && steps->IsPlaying())
        steps->KillAndClear();
}

void ScriptTweenPlayer::Resume()
{
    builder->Play();
}

void ScriptTweenPlayer::Pause()
{
    builder->Pause();
}

void ScriptTweenPlayer::Cancel()
{
    if (!playing)
        return;
    builder->Kill();
    StopBattleSteps();
    playing = false;
    pendingParts = 0;
    // Dropped without being invoked: a cancelled sequence does not report completion.
    callback = nullptr;
    if (awaitedWindowId != kNoWindow)
    {
        // Forgotten before GoBack, so a hidden event for that window no longer matches in
        // OnWindowEvent and cannot resume the killed sequence.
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
