// The player loop: `PlayerLoop` runs one frame of the engine in a fixed order of steps (time,
// input, the fixed-step loop, the update, late-update and delayed-call passes, the module hooks of
// `PlayerLoopHooks`, rendering, presentation and the frame's bookkeeping). Steps of engine/core
// are called directly; those of the layers above go through `PlayerLoopServices`; an unset hook
// or service is skipped, a missing global manager skips its steps.
//
// The platform layer calls `PlayerLoop` once per displayed frame. A nested call is refused with an
// error and changes nothing. The loop owns no objects; its state is the recursion guard, the
// target frame rate and the `PlayerLoopTimings` record. Main thread only, no locks.
#pragma once

#include <cstdint>

// Accumulated durations of the frame's phases, in platform ticks; cleared by `PresentFrame`.
struct PlayerLoopTimings
{
    uint64_t fixedBehaviourTime; // fixed-update pass and `directorFixedUpdate`
    uint64_t physicsTime;        // `physicsFixedStep` and `physics2DFixedStep`
    uint64_t behaviourTime;      // update pass with `directorAfterUpdate`, and the late-update block
    uint64_t delayedCallTime;    // every delayed-call pass
    uint64_t skinningTime;       // the skinned-mesh update
    uint64_t animationTime;      // `animationUpdate` in fixed steps and the after-update animation block
    uint64_t renderTime;         // frame rendering and presentation
    int32_t fixedStepCount;      // fixed steps run in this frame
};

// Runs one frame.
void PlayerLoop();
// True while a `PlayerLoop` call runs.
bool IsInPlayerLoop();
// Whether the world runs in play mode: always, in a player, unless a tool says otherwise.
bool IsWorldPlaying();
void SetIsWorldPlaying(bool playing);

// Stores the frame-rate cap in the time manager (`m_SyncFrameInterval`) and runs its `Update`.
void UpdateFrameTime();
// The refresh rate divided by `vSyncCount` when it is >= 1, else the target frame rate; a result
// of 0 or less, or above 1000, is 1000.
float ComputeFrameRateCap(int vSyncCount);
// Tells the screen whether the input manager's mouse position lies inside the window.
void UpdateMouseInsideWindow();
// Renders all cameras and overlays of the frame; skipped (with a log line) while the device
// state is invalid and cannot be restored.
void RenderFrame();
// Renders the immediate-mode GUI overlay with sRGB writes switched off.
void RenderGUIOverlay();
// Presents the frame and clears `PlayerLoopTimings`.
void PresentFrame();
// End-of-frame delayed calls, then `vrEndOfFrame`.
void EndOfFrameCallbacks();

// Initially -1. The setter passes the new value on to the host.
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t targetFrameRate);

PlayerLoopTimings& GetPlayerLoopTimings();
// The timings of the frame last handed to the device's present, copied before the live record
// starts again. A threaded device's worker reads it while the main thread runs on: the main
// thread writes it next only after the worker has done that present (the client waits for it at
// the next frame's start).
const PlayerLoopTimings& GetPresentedLoopTimings();
void SetPresentedLoopTimings(const PlayerLoopTimings& timings);
