/*
 * Registers the core library's enumerator, disposal, delegate and asynchronous-call types with the
 * metadata registry. Each step looks a type up by namespace and name and registers it only when
 * the lookup finds nothing, so a class that is already there is kept and a repeated call adds
 * nothing. The order matters where one type builds on another.
 */
#include "platform/runtime/System/MulticastDelegate.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IAsyncResult.h"
#include "platform/runtime/System/IDisposable.h"

namespace System
{
void RegisterCoreInterfaces(Runtime::Image* core)
{
    if (Runtime::MetadataRegistry::FindClass(core, "System.Collections", "IEnumerator") == nullptr)
        Runtime::RegisterInterface<Collections::IEnumerator>(core, "System.Collections", "IEnumerator");
    if (Runtime::MetadataRegistry::FindClass(core, "System", "IDisposable") == nullptr)
        Runtime::RegisterInterface<IDisposable>(core, "System", "IDisposable");
    // Must come before AsyncCallback, which names MulticastDelegate as its base. The class is
    // registered abstract because only the typed delegates below it are meant to be instantiated.
    if (Runtime::MetadataRegistry::FindClass(core, "System", "MulticastDelegate") == nullptr)
        Runtime::RegisterClass<MulticastDelegate, Delegate>(core, "System", "MulticastDelegate",
                                                           Runtime::kClassPublic | Runtime::kClassAbstract |
                                                               Runtime::kClassSerializable);
    if (Runtime::MetadataRegistry::FindClass(core, "System", "IAsyncResult") == nullptr)
        Runtime::RegisterInterface<IAsyncResult>(core, "System", "IAsyncResult");
    // Sealed, unlike its base: a callback type is a leaf of the delegate hierarchy.
    if (Runtime::MetadataRegistry::FindClass(core, "System", "AsyncCallback") == nullptr)
        Runtime::RegisterClass<AsyncCallback, MulticastDelegate>(core, "System", "AsyncCallback",
                                                                 Runtime::kClassPublic | Runtime::kClassSealed |
                                                                     Runtime::kClassSerializable);
    // Derives straight from Object, not from a delegate class, and lives in the remoting
    // namespace, so the lookup and the registration must both spell that longer name.
    if (Runtime::MetadataRegistry::FindClass(core, "System.Runtime.Remoting.Messaging", "AsyncResult") == nullptr)
        Runtime::RegisterClass<AsyncResult, Object>(core, "System.Runtime.Remoting.Messaging", "AsyncResult");
}
} // namespace System
