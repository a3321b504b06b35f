// The two routines of the session. ConnectRoutine: state 0 clears the logged-in flag and takes the
// selected server's host (none: it ends without connecting or calling back), waits one frame,
// then (state 1) connects and hands the outcome to its callback. LogoutRoutine: state 0 clears
// the logged-in flag and switches to the login scene (no scene switch of the world yet: the
// routine goes on at the next frame), then (state 1) runs the session's full reset. Neither can
// be reset (NotSupportedException); disposing ends it. Block 3 of the game's features.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ConnectCallback;

class ConnectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ConnectRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Dispose() { state = -1; }

    ConnectCallback* callback = nullptr;
    System::String* host = nullptr;
    int32_t state = 0;

    static void RegisterClass(Runtime::ClassBuilder<ConnectRoutine>& builder);
};

class LogoutRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    LogoutRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Dispose() { state = -1; }

    int32_t state = 0;

    static void RegisterClass(Runtime::ClassBuilder<LogoutRoutine>& builder);
};
