// ObjectiveMgr: the player's current objective, a plain singleton. Built so far: the 16-bit value
// the login reply hands over (static), the hold flag that the start-choice reply clears, the
// current objective's id, its reset and the choice of an objective. Reset with its flag first
// reports a current objective of the guide (ids 751-850) as done to the server while logged in
// (request 4/55 with the id as a UInt16), then clears the current objective. Select keeps the
// mode, id and callback of the last choice and mode 2 makes the id current. Choosing the next
// objective (mode 1), showing the choice on window 51 and the reset's text of the objective come
// with the objective table and window 51. The event scripts leave a request for after the
// script (pendingRequest: 0 none, 65535 the next objective, else an objective id), which
// ApplyPendingRequest makes once a begun script has finished. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class Delegate;
}

class ObjectiveMgr final : public Singleton<ObjectiveMgr>
{
public:
    static constexpr int32_t kSelectNext = 1;
    static constexpr int32_t kSelectId = 2;
    static constexpr int32_t kFirstGuideId = 751;
    static constexpr int32_t kLastGuideId = 850;
    static constexpr uint8_t kDoneGroup = 4;
    static constexpr uint8_t kDoneSubtype = 55;

    ObjectiveMgr() {}

    static uint16_t GetStaticValue() { return s_StaticValue; }
    static void SetStaticValue(uint16_t value) { s_StaticValue = value; }

    static constexpr uint16_t kNextObjective = 65535;

    bool holdFlag = false;
    uint16_t pendingRequest = 0;

    // The pending request as a choice (65535: Select mode 1; an id: mode 2), then none.
    void ApplyPendingRequest();

    // Reports a guide objective when flag is set (see above), clears the current objective (id 0)
    // and counts the reset.
    void Reset(int32_t mode, bool flag);
    void Select(int32_t mode, int32_t id, System::Delegate* callback);

    int32_t GetCurrentId() const { return currentId; }
    int32_t GetResetCount() const { return resets; }
    int32_t GetSelectCount() const { return selects; }
    int32_t GetLastSelectMode() const { return lastSelectMode; }
    int32_t GetLastSelectId() const { return lastSelectId; }
    System::Delegate* GetLastSelectCallback() const { return lastSelectCallback; }

    static void RegisterClass(Runtime::ClassBuilder<ObjectiveMgr>& builder);

private:
    int32_t currentId = 0;
    int32_t resets = 0;
    int32_t selects = 0;
    int32_t lastSelectMode = 0;
    int32_t lastSelectId = 0;
    System::Delegate* lastSelectCallback = nullptr;

    static inline uint16_t s_StaticValue = 0;
};
