// Registration of the resource cache's managed classes (image "GameFirstPass.dll", namespace
// "Game.Generic"): the generic definition "ResCache`2" (a component class below CachedBehaviour)
// and its entry, load request, holder, callback and load routine classes. Call once on the main
// thread after the game framework's and the generic classes' registration, before the registry
// is frozen; later calls do nothing.
#pragma once

namespace Runtime
{
class Class;
}

void RegisterResCacheClasses();
// The generic definition of ResCache<K,V> (null before RegisterResCacheClasses).
Runtime::Class* GetResCacheDefinition();
