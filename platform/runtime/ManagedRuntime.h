// Start and stop of the managed runtime, and its error reporting. Initialize runs first on the
// main thread (before any managed object exists): it starts the collector (GC_INIT, thread
// registration allowed, finalizers on demand), attaches the main thread, creates the root
// domain and registers the core library "mscorlib.dll" (System.Object, the primitive value
// types, String, Array, Type, Attribute, Delegate, Exception and the standard exceptions).
// The other libraries then register their classes and start-up ends with
// MetadataRegistry::Freeze. Errors of the runtime (registration problems, misuse, unhandled
// exceptions without a handler) go to one error handler: stderr until the host installs its
// own. Initialize and Shutdown on the main thread only; ReportError from any thread.
#pragma once

#include <cstdarg>

namespace Runtime
{
using ErrorHandler = void (*)(const char* message);

class ManagedRuntime
{
public:
    // Idempotent: later calls do nothing and answer true.
    static bool Initialize(const char* rootDomainName = "Nuvra Domain");
    // Runs the pending finalizers and marks the runtime stopped. The collector itself cannot
    // be restarted; objects and metadata stay valid.
    static void Shutdown();
    static bool IsInitialized();

    // Replaces the error handler (null restores stderr).
    static void SetErrorHandler(ErrorHandler handler);
    // printf-style; the message goes to the handler without a trailing newline.
    static void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void ReportErrorV(const char* format, va_list arguments);
};
} // namespace Runtime
