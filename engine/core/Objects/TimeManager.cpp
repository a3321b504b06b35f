#include "engine/core/Objects/TimeManager.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/internal/SettingsMetaFlags.h"
#include "engine/core/Utilities/Clock.h"

#include <cmath>

namespace Nuvra
{
namespace
{
constexpr float kNominalDelta = 0.02f;
constexpr float kMinimumElapsed = 0.00001f;
constexpr float kSmoothingFactor = 0.2f;
} // namespace

float CalcInvDeltaTime(float dt)
{
    return dt > 0.00001f ? 1.0f / dt : 1.0f;
}

TimeManager::TimeManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_RealTimeSource(&GetTimeSinceStartup)
{
    m_FixedTime.m_DeltaTime = kNominalDelta;
    ResetTime(true);
}

TimeManager::~TimeManager() = default;

void TimeManager::SetRealTimeSource(RealTimeSource source)
{
    m_RealTimeSource = source != nullptr ? source : &GetTimeSinceStartup;
    // The clocks go on from the last update on the new source: its "now" stands for the moment of
    // the last update, so the next update measures only what the new source advanced. Left on the
    // old source's zero points, the real time since the reset would be the new source's reading
    // minus the old one's (a negative unscaled delta, and an unscaled time that depends on how long
    // the start took when the new source is a fixed step clock).
    const double now = RealTime();
    m_RealZeroTime = now - m_RealtimeSinceReset;
    m_ZeroTime = now - m_DynamicTime.m_CurFrameTime;
}

double TimeManager::RealTime() const
{
    return m_RealTimeSource();
}

void TimeManager::OnAfterLoad(int /*mode*/)
{
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency()
{
    if (m_FixedTime.m_DeltaTime < 0.0001f)
        m_FixedTime.m_DeltaTime = 0.0001f;
    else if (m_FixedTime.m_DeltaTime > 10.0f)
        m_FixedTime.m_DeltaTime = 10.0f;
    if (m_MaximumTimestep < m_FixedTime.m_DeltaTime)
        m_MaximumTimestep = m_FixedTime.m_DeltaTime;
    // A loaded time scale is kept in its valid range (damaged data could ask for billions of
    // fixed steps in one frame).
    if (std::isnan(m_TimeScale))
        m_TimeScale = 1.0f;
    else if (m_TimeScale < 0.0f)
        m_TimeScale = 0.0f;
    else if (m_TimeScale > 100.0f)
        m_TimeScale = 100.0f;
}

void TimeManager::Reset()
{
    GlobalGameManager::Reset();
    m_FixedTime.m_DeltaTime = kNominalDelta;
    m_TimeScale = 1.0f;
    m_MaximumTimestep = 1.0f / 3.0f;
}

void TimeManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    TransferField(transfer, "Fixed Timestep", m_FixedTime.m_DeltaTime, kSettingsMetaFlags);
    TransferField(transfer, "Maximum Allowed Timestep", m_MaximumTimestep, kSettingsMetaFlags);
    TransferField(transfer, "m_TimeScale", m_TimeScale, kSettingsMetaFlags);
}

void TimeManager::ResetTime(bool playing)
{
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    m_DynamicTime.m_DeltaTime = playing ? kNominalDelta : 0.0f;
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;
    m_DynamicTime.m_InvDeltaTime = playing ? 50.0f : 0.0f;
    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    m_SkipNextFrame = true;
    m_UseNominalDelta = true;
    m_FirstFixedFrame = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_ZeroTime = RealTime();
    m_RealZeroTime = m_ZeroTime;
    m_RealtimeSinceReset = 0.0;
    m_UnscaledDeltaTime = 0.0;
    m_LevelLoadOffset = 0.0;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;

    const double now = RealTime();
    const double sinceReset = now - m_RealZeroTime;
    m_UnscaledDeltaTime = sinceReset - m_RealtimeSinceReset;
    m_RealtimeSinceReset = sinceReset;

    if (m_SkipNextFrame)
    {
        m_SkipNextFrame = false;
        return;
    }

    const double last = m_DynamicTime.m_CurFrameTime;
    double next;
    if (m_UseNominalDelta)
    {
        next = last + double(kNominalDelta * m_TimeScale);
    }
    else
    {
        const double elapsed = (now - m_ZeroTime) - last;
        if (elapsed > double(m_MaximumTimestep))
            next = last + double(m_MaximumTimestep * m_TimeScale);
        else if (elapsed < double(kMinimumElapsed))
            next = last + double(kMinimumElapsed * m_TimeScale);
        else if (std::fabs(m_TimeScale - 1.0f) <= 0.000001f)
            next = now - m_ZeroTime;
        else
            next = last + double(float(elapsed) * m_TimeScale);
    }

    m_DynamicTime.m_LastFrameTime = last;
    m_DynamicTime.m_CurFrameTime = next;
    m_DynamicTime.m_DeltaTime = float(next - last);
    m_DynamicTime.m_InvDeltaTime = CalcInvDeltaTime(m_DynamicTime.m_DeltaTime);

    m_DynamicTime.m_SmoothingWeight = m_DynamicTime.m_SmoothingWeight * (1.0f - kSmoothingFactor) + kSmoothingFactor;
    const float f = kSmoothingFactor / m_DynamicTime.m_SmoothingWeight;
    m_DynamicTime.m_SmoothDeltaTime = (1.0f - f) * m_DynamicTime.m_SmoothDeltaTime + f * m_DynamicTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    m_ZeroTime = now - next;

    if (m_UseNominalDelta)
    {
        m_UseNominalDelta = false;
        m_DynamicTime.m_SmoothingWeight = 0.0f;
    }
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + double(m_FixedTime.m_DeltaTime);
    const bool due = next <= m_DynamicTime.m_CurFrameTime;
    if (!due && !m_FirstFixedFrame)
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedStep = false;
        return false;
    }
    m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    if (due && !m_FirstFixedFrame)
        m_FixedTime.m_CurFrameTime = next;
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedFrame = false;
    return true;
}

void TimeManager::DidFinishLoadingLevel()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_SkipNextFrame = true;
    m_UseNominalDelta = true;
}

void TimeManager::ResetDeltaAfterPause()
{
    m_UseNominalDelta = true;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale >= 0.0f && scale <= 100.0f)
        m_TimeScale = scale;
    else
        NUVRA_ERROR_MSG("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return RealTime() - m_RealZeroTime;
}

void TimeManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord, "TimeManager",
                          int32_t(sizeof(TimeManager)), &ProduceObjectOfClass<TimeManager>, false);
}

TimeManager& GetTimeManager()
{
    return *GetTimeManagerPtr();
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}
} // namespace Nuvra
