// The player loop's module hooks: one global record of optional parameterless functions, each
// filled by one module while it initialises and called by the player loop at a fixed point of
// the frame. Every field is null until its module sets it; callers skip null fields
// (CallPlayerLoopHook). The record is zero-initialised static storage. Main thread only.
#pragma once

struct PlayerLoopHooks
{
    using Hook = void (*)();

    Hook navigationBeforeUpdate;
    Hook navigationAfterUpdate;
    Hook physicsFixedStep;
    Hook physicsAfterFixedSteps;
    Hook physicsTimeScaleZero;
    Hook physicsBeforeRender;
    Hook physicsBeforeFirstFixedStep;
    Hook physics2DFixedStep;
    Hook physics2DAfterFixedSteps;
    Hook animationUpdate;
    Hook canvasAfterUpdateManager;
    Hook canvasAfterJobs;
    Hook canvasRenderOverlays;
    Hook canvasRefresh;
    Hook canvasAfterLateUpdate;
    Hook canvasWillRender;
    Hook textFrameStart;
    Hook particlesBeginUpdate;
    Hook particlesEndUpdate;
    Hook legacyParticlesUpdate;
    Hook directorAfterUpdate;
    Hook directorAfterLateUpdate;
    Hook directorFixedUpdate;
    Hook directorBeforeAnimation;
    Hook directorAfterAnimation;
    Hook directorAfterFixedStep;
    Hook directorAfterRender;
    Hook directorBeforeFixedSteps;
    Hook directorFixedStepBegin;
    Hook windUpdate;
    Hook giUpdate;
    Hook cloudServicesFrameStart;
    Hook vrAfterLateUpdate;
    Hook vrAfterLateUpdate2;
    Hook vrEndOfFrame;
    Hook vrFrameStart;
    Hook imguiRenderOverlay;
    Hook imguiAfterFixedSteps;
};

// The one global record.
PlayerLoopHooks& GetPlayerLoopHooks();

// Calls the hook when it is set; a null hook is skipped.
inline void CallPlayerLoopHook(PlayerLoopHooks::Hook hook)
{
    if (hook != nullptr)
        hook();
}
