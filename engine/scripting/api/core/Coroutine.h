// The yield objects of coroutines: NuvraEngine.WaitInstruction and its subclasses
// WaitForSeconds (seconds of scaled game time; 0 waits for the next frame), WaitForFixedUpdate,
// WaitForEndOfFrame, Coroutine (the handle of a running coroutine: its engine record in "m_Ptr")
// and AsyncOperation (an engine operation in "m_Ptr"). The engine decides by the yielded value's
// class when to resume. Coroutine and AsyncOperation give their engine record back when they
// are finalized (the collector's finalizer pump, main thread). Registered in "NuvraEngine.dll"
// by `RegisterNuvraEngineCoreClasses`.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
class WaitInstruction : public System::Object
{
public:
    static void RegisterClass(Runtime::ClassBuilder<WaitInstruction>& builder);
};

class WaitForSeconds : public WaitInstruction
{
public:
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float GetSeconds() const { return m_Seconds; }
    static void RegisterClass(Runtime::ClassBuilder<WaitForSeconds>& builder);

private:
    float m_Seconds = 0.0f;
};

class WaitForFixedUpdate : public WaitInstruction
{
};

class WaitForEndOfFrame : public WaitInstruction
{
};

class Coroutine : public WaitInstruction
{
public:
    void* GetNativeCoroutine() const { return m_Ptr; }
    // The engine's side lets go of the record.
    void DetachNative() { m_Ptr = nullptr; }
    // The engine record is given back; the field is cleared.
    void ReleaseCoroutine();
    // ReleaseCoroutine, then the base finalizer (which runs also when the release raised).
    void Finalize() override;
    static void RegisterClass(Runtime::ClassBuilder<Coroutine>& builder);

private:
    void* m_Ptr = nullptr;
};

class AsyncOperation : public WaitInstruction
{
public:
    void* GetNativeOperation() const { return m_Ptr; }
    void DetachNative() { m_Ptr = nullptr; }
    // The engine stores the native operation (one reference) in a request it creates; the request's
    // finalizer gives it back, so an operation still held by a request at exit is no leak.
    void AttachNative(void* operation);
    float get_progress();
    void InternalDestroy();
    void Finalize() override;
    static void RegisterClass(Runtime::ClassBuilder<AsyncOperation>& builder);

private:
    void* m_Ptr = nullptr;
};
} // namespace NuvraEngine
