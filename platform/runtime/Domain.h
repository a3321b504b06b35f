// The root application domain: the runtime has exactly one, created by
// ManagedRuntime::Initialize. It carries the unhandled-exception event: a delegate invoked with
// the exception as its one argument when an exception is reported as unhandled. Thread-safe.
#pragma once

namespace System
{
class Delegate;
class Exception;
}

namespace Runtime
{
class Domain
{
public:
    static Domain* GetRoot();
    const char* GetName() const;

    // Replaces the handler (null removes it); the domain keeps it alive.
    void SetUnhandledExceptionHandler(System::Delegate* handler);
    System::Delegate* GetUnhandledExceptionHandler() const;
    // Fires the unhandled-exception event; without a handler the exception is reported through
    // ManagedRuntime's error handler. An exception thrown by the handler is reported and
    // swallowed.
    void ReportUnhandledException(System::Exception* exception);

private:
    friend class ManagedRuntime;
    Domain() = default;
    // Creates the root domain once.
    static Domain* CreateRoot(const char* name);
};
} // namespace Runtime
