// ActivityWatchMgr: watches the player's activity changes, a plain singleton. OnLogin subscribes
// to the change kinds 1 and 118 and asks the server for them with request 4/106 (a count byte,
// then one byte per kind). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class ActivityWatchMgr final : public Singleton<ActivityWatchMgr>
{
public:
    static constexpr uint8_t kRequestGroup = 4;
    static constexpr uint8_t kRequestSubtype = 106;
    static constexpr uint8_t kKinds[] = {1, 118};

    ActivityWatchMgr() {}

    void OnLogin();

    static void RegisterClass(Runtime::ClassBuilder<ActivityWatchMgr>& builder);
};
