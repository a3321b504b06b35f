// LoginFollowUpRoutine: the routine the login manager runs once the start choice is confirmed. Its
// one step counts the run with the login manager and ends.
// Block 3 of the game's features.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class LoginFollowUpRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    LoginFollowUpRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<LoginFollowUpRoutine>& builder);

private:
    int32_t step = 0;
};
