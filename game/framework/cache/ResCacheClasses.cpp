/*
 * Registers the cache's classes with the runtime's metadata and keeps the generic definition that
 * concrete caches are instantiated from. RegisterResCacheClasses fills the static that
 * GetResCacheDefinition hands out, and ResCache's RegisterGenericInstance passes it on to the
 * class builder, so this registration has to run before a concrete cache class is registered.
 */
#include "game/framework/cache/ResCacheClasses.h"

#include "game/lib/generic/GenericClasses.h"
#include "game/framework/cache/CacheEntry.h"
#include "game/framework/cache/CacheEntryCallback.h"
#include "game/framework/cache/CacheHolder.h"
#include "game/framework/cache/CacheLoadRequest.h"
#include "game/framework/cache/CacheLoadRoutine.h"
#include "game/framework/cache/ResCacheCore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
Runtime::Class* s_ResCacheDefinition = nullptr;
} // namespace

Runtime::Class* GetResCacheDefinition()
{
    return s_ResCacheDefinition;
}

void RegisterResCacheClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call returns at once instead of registering the
    // classes twice.
    s_Registered = true;
    RegisterGenericClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GameFirstPass.dll");
    const char* ns = "Game.Generic";
    const uint32_t kSealed = Runtime::kClassPublic | Runtime::kClassSealed;
    Runtime::RegisterClass<ResCacheCore, CachedBehaviour>(image, ns, "ResCacheCore", Runtime::kClassPublic | Runtime::kClassAbstract);
    // ResCacheCore is registered just above because the definition names it as its parent; the 2
    // counts the type parameters K and V.
    s_ResCacheDefinition = Runtime::MetadataRegistry::RegisterGenericDefinition(
        image, ns, "ResCache`2", 2, Runtime::ClassOf<ResCacheCore>(), Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<CacheEntry, System::Object>(image, ns, "CacheEntry", kSealed);
    Runtime::RegisterClass<CacheEntryCallback, System::MulticastDelegate>(image, ns, "CacheEntryCallback", kSealed);
    Runtime::RegisterClass<CacheHolder, System::Object>(image, ns, "CacheHolder", kSealed);
    Runtime::RegisterClass<CacheLoadRequest, System::Object>(image, ns, "CacheLoadRequest", kSealed);
    Runtime::RegisterClass<CacheLoadRoutine, System::Object>(image, ns, "CacheLoadRoutine", kSealed);
}
