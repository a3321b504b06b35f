// ObjectiveMgr: the player's current objective, a plain singleton. Built so far: the 16-bit
// value the login reply hands over (static) and the hold flag that the start-choice reply
// clears. Choosing and showing objectives comes with the objective window. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class ObjectiveMgr final : public Singleton<ObjectiveMgr>
{
public:
    ObjectiveMgr() {}

    static uint16_t GetStaticValue() { return s_StaticValue; }
    static void SetStaticValue(uint16_t value) { s_StaticValue = value; }

    bool holdFlag = false;

    static void RegisterClass(Runtime::ClassBuilder<ObjectiveMgr>& builder);

private:
    static inline uint16_t s_StaticValue = 0;
};
