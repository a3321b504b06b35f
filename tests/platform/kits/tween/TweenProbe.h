// The tweened object of the kit's tests: three floats read and written through the getter and
// setter a tweener is given, and a count of the writes.
#pragma once

#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

class TweenProbe final : public System::Object
{
public:
    float values[3] = {};
    int32_t writes = 0;

    static void Get(System::Object* target, float* out);
    static void Set(System::Object* target, const float* in);
    static void RegisterClass(Runtime::ClassBuilder<TweenProbe>& builder);
};

void RegisterTweenProbeClass();
