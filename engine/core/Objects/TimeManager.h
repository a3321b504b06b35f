// `Nuvra::TimeManager` (class 5 "TimeManager", base GlobalGameManager): the project-wide owner of
// game time. It keeps the per-frame (dynamic) clock and its smoothed delta, the fixed-step clock the
// fixed-update loop runs on, the time scale (0 to 100), the cap on one frame's advance, the frame
// counters and unscaled real time. All time queries read the active record: a copy of the fixed
// record while a fixed step runs, of the dynamic record otherwise.
//
// Owned by the object registry; current in manager-context slot 7 (`GetTimeManager`). Real time
// comes from a time source (`GetTimeSinceStartup` unless another is installed, e.g. by tests).
// Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"

#include <cstdint>

namespace Nuvra
{
struct TimeHolder
{
    double m_CurFrameTime = 0.0;
    double m_LastFrameTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_SmoothDeltaTime = 0.0f;
    float m_SmoothingWeight = 0.0f;
    float m_InvDeltaTime = 0.0f;
};

class TimeManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 5;
    // Seconds of real time; must never decrease.
    using RealTimeSource = double (*)();

    TimeManager(MemLabel label, ObjectCreationMode mode);
    ~TimeManager() override;

    // Ignores the mode: the fixed record's inverse and smoothed delta follow the fixed timestep.
    void OnAfterLoad(int mode) override;
    // Fixed timestep clamped to [0.0001, 10]; the maximum timestep raised to it when smaller.
    void CheckConsistency() override;
    // Fixed timestep 0.02, time scale 1, maximum allowed timestep 1/3.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Operation TimeManager adds ----
    // Advances the dynamic clock once per frame.
    virtual void Update();

    // True when one fixed step is to run now (the active record is then the fixed one); false
    // when none is due (the active record is the dynamic one again).
    bool StepFixedTime();
    // Resets all clocks; the next update counts the frame only, the one after advances by the
    // nominal delta, and the first fixed step does not advance the fixed clock.
    void ResetTime(bool playing);
    void DidFinishLoadingLevel();
    void ResetDeltaAfterPause();
    // Keeps the old scale and reports an error for values outside [0, 100] (and NaN).
    void SetTimeScale(float scale);
    float GetTimeScale() const { return m_TimeScale; }
    // Real time now minus the real time at the last reset.
    double GetRealtimeSinceStartup() const;

    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    void SetFixedDeltaTime(float fixedDeltaTime) { m_FixedTime.m_DeltaTime = fixedDeltaTime; }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }
    void SetMaximumTimestep(float maximum) { m_MaximumTimestep = maximum; }
    double GetRealtimeSinceReset() const { return m_RealtimeSinceReset; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetRenderFrameCount() const { return m_RenderFrameCount; }
    bool IsInFixedStep() const { return m_InFixedStep; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }
    void SetSyncFrameInterval(int32_t interval) { m_SyncFrameInterval = interval; }
    int32_t GetSyncFrameInterval() const { return m_SyncFrameInterval; }

    // Installs the real-time source; null restores `GetTimeSinceStartup`. The clocks carry on from
    // the last update: the real time between it and the switch is not counted.
    void SetRealTimeSource(RealTimeSource source);

    static void RegisterClassRecord();

private:
    double RealTime() const;

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_SkipNextFrame = false;
    bool m_UseNominalDelta = false;
    bool m_FirstFixedFrame = false;
    bool m_InFixedStep = false;
    int32_t m_FrameCount = 0;
    int32_t m_RenderFrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_RealZeroTime = 0.0;
    double m_LevelLoadOffset = 0.0;
    double m_RealtimeSinceReset = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
    int32_t m_SyncFrameInterval = -1;
    RealTimeSource m_RealTimeSource;
};

// 1/dt when dt > 0.00001, else 1.
float CalcInvDeltaTime(float dt);

// The manager in manager-context slot 7 (the pointer form answers null when unset).
TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();
} // namespace Nuvra
