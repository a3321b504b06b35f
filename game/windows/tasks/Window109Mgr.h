// Window109Mgr: the manager of window 109, a plain singleton. Built so far: the callback and value
// that SetCallback stores (requesting the window's data on a new server day comes with the
// window). Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class Delegate;
}

class Window109Mgr final : public Singleton<Window109Mgr>
{
public:
    Window109Mgr() {}

    // Null: none.
    void SetCallback(System::Delegate* newCallback, int32_t newValue)
    {
        callback = newCallback;
        value = newValue;
        ++callbackSets;
    }
    System::Delegate* GetCallback() const { return callback; }
    int32_t GetValue() const { return value; }
    int32_t GetCallbackSetCount() const { return callbackSets; }

    static void RegisterClass(Runtime::ClassBuilder<Window109Mgr>& builder);

private:
    System::Delegate* callback = nullptr;
    int32_t value = 0;
    int32_t callbackSets = 0;
};
