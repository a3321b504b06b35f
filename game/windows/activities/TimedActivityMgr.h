// TimedActivityMgr: the timed activity the server describes (message group 19), a plain
// singleton. Built so far: the activity's id, its start and end, three values A and two values B
// (indices past them are ignored), whether it is active, and Stop. IsActivityUnderway (the
// event scripts do not start while it holds) is true when the activity is active and its start
// lies before the server's current time; the time since that start is what condition 141 of the
// event scripts compares. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class TimedActivityMgr final : public Singleton<TimedActivityMgr>
{
public:
    static constexpr int32_t kValueACount = 3;
    static constexpr int32_t kValueBCount = 2;

    TimedActivityMgr() {}

    void SetActivityId(uint32_t id) { activityId = id; }
    uint32_t GetActivityId() const { return activityId; }
    // Setting a start makes the activity active.
    void SetStartTime(System::DateTime value);
    void SetEndTime(System::DateTime value) { endTime = value; }
    System::DateTime GetStartTime() const { return startTime; }
    System::DateTime GetEndTime() const { return endTime; }
    void SetValueA(int32_t index, uint8_t value);
    void SetValueB(int32_t index, uint8_t value);
    uint8_t GetValueA(int32_t index) const;
    uint8_t GetValueB(int32_t index) const;

    bool IsActive() const { return active != 0; }
    void Stop() { active = 0; }
    bool IsActivityUnderway() const;
    // The seconds from the activity's start to the server's current time (negative before it).
    double GetSecondsSinceStart() const;

    static void RegisterClass(Runtime::ClassBuilder<TimedActivityMgr>& builder);

private:
    uint32_t activityId = 0;
    System::DateTime startTime{};
    System::DateTime endTime{};
    uint8_t valuesA[kValueACount] = {};
    uint8_t valuesB[kValueBCount] = {};
    uint8_t active = 0;
};
