// Window88Entry: the activity hub's record of one activity feature kind shown in window 88: the
// kind, its name (the activity-kind record's name text), the activity id the kind serves, its
// feature state (1 idle, 2 something to claim, 3 nothing left or closed) and the ActivityEntry of
// the activity (null until set). Made by the hub, one per kind; main thread.
// Block 1 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class ActivityEntry;

namespace System
{
class String;
}

class Window88Entry final : public System::Object
{
public:
    Window88Entry() {}

    static Window88Entry* New(int32_t kind, int32_t state);

    void SetActivity(ActivityEntry* value) { activity = value; }
    void SetState(int32_t value) { state = value; }

    int32_t kind = 0;
    System::String* name = nullptr;
    int32_t activityId = 0;
    int32_t state = 0;
    ActivityEntry* activity = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window88Entry>& builder);
};
