// The engine's classes with the graphics and the animation module's, their messages and the
// manager context, registered and initialised once for the programs of the animation writer's
// users (benchmarks, tools) that run Animators outside the player. Main thread, before any
// object is made; a second call does nothing.
#pragma once

namespace animationfixtures
{
void InitializeAnimationClasses();
}
