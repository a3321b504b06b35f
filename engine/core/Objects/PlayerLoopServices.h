// The per-frame services that the player loop needs from layers above engine/core (loading,
// scripting, the graphics device, renderers, audio, the screen and the host). Like
// `PlayerLoopHooks`, one global record of optional function pointers: each upper layer stores its
// entries while it starts up, and the loop skips every entry that is null (the fallback a null
// entry stands for is given with it). The record is zero-initialised static storage and holds no
// objects. Main thread only; install before the first frame, never while `PlayerLoop` runs.
#pragma once

struct PlayerLoopServices
{
    using Step = void (*)();

    // ---- Graphics device ----
    bool (*deviceIsValidState)();       // null: the state counts as valid
    bool (*deviceHandleInvalidState)(); // null: the state cannot be restored (false)
    bool (*deviceIsInsideFrame)();      // null: not inside a frame
    Step deviceBeginFrame;
    Step deviceEndFrame;
    Step deviceFinishFrame;               // the frame's pending work is finished
    void (*deviceFrameComplete)(int arg); // rendering of the frame is complete (called with 0)
    Step devicePresent;
    bool (*deviceGetSRGBWrite)(); // null: sRGB writes are neither saved nor switched
    void (*deviceSetSRGBWrite)(bool enabled);
    Step deviceDynamicBufferFrameEnd; // frame end of the device's dynamic vertex buffer
    Step deviceResetFrameStats;

    // ---- Loading ----
    Step updateWebStreams;
    Step integratePreloadedObjects; // within the preload manager's time budget

    // ---- Rendering ----
    Step applyPendingRendererChanges;
    void (*renderTexturePoolFrameMaintenance)(int frameLimit); // called with 15
    Step updateAllRenderers;
    Step updateSkinnedMeshes; // only while the device state is valid
    Step renderCameras;       // the off-screen cameras, then the on-screen ones
    Step clearCameraIntermediateRenderers; // every camera's list, on a frame that is not presented
    Step processShaderFallbacks; // shaders whose programs failed while drawing give up subshaders
    Step rendererSceneEndOfFrame;
    Step proceduralMaterialsUpdate; // set only while the procedural-material system exists
    Step releaseQueuedShaderData;

    // ---- Screen ----
    float (*screenRefreshRate)(); // null or <= 0: 60
    int (*screenWidth)();         // null: 0
    int (*screenHeight)();        // null: 0
    void (*setMouseInsideWindow)(bool inside);
    Step applyPendingResolution; // applies a pending resolution request, when there is one

    // ---- Host ----
    Step dispatchPendingPlatformEvents;
    Step deliverGameCenterCallback; // delivers at most one queued callback
    void (*targetFrameRateChanged)(int targetFrameRate);

    // ---- Scripting ----
    bool (*usesOnMouseEvents)(); // the build settings' "usesOnMouseEvents"; null: false
    Step sendMouseEvents;        // invokes `DoSendMouseEvents` of `SendMouseEvents` with 1
    Step networkingFrameUpdate;  // set only when the networking assembly's update method exists
    Step deliverNativeSendMessages;
    Step runManagedFinalizers; // the finalizer pump: finalizers queued by the collector, main thread

    // ---- Audio, video, GUI ----
    Step audioFixedUpdate;
    Step audioUpdate;
    Step updateVideoTextures; // only while the device state is valid
    Step discardGUIEvents;
};

// The one global record.
PlayerLoopServices& GetPlayerLoopServices();
// Replaces the whole record (a zeroed record removes every service).
void SetPlayerLoopServices(const PlayerLoopServices& services);
