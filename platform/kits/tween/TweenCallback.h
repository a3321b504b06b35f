// TweenCallback ("DG.Tweening.TweenCallback"): the tweening library's callback delegate, without
// arguments or result; a tween's start and completion callbacks are of this type. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"

namespace DG::Tweening
{
class TweenCallback : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<TweenCallback>&) {}
};
} // namespace DG::Tweening
