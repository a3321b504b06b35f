// ActorViewPool: the component singleton of the actor body pool (MonoSingleton). Built so far: the
// singleton itself, whose object the avatar part pools hang under; the pool of actor bodies and
// its reserved body come with the scene bodies. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

class ActorViewPool final : public MonoSingleton<ActorViewPool>
{
public:
    ActorViewPool() {}

    static void RegisterClass(Runtime::ClassBuilder<ActorViewPool>&) {}
};

// Registers the body pool's class; later calls do nothing.
void RegisterActorViewPoolClass();
