// Window102: window 102, the character creation. Built so far: its issued-account part, shown
// while the issued-account flag it is given is not 0 (the part comes with the window's prefab; a
// window without it only keeps the flag). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class Window102 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 102;

    Window102() {}

    void SetIssuedAccountFlag(uint8_t flag);
    uint8_t GetIssuedAccountFlag() const { return issuedAccountFlag; }

    NuvraEngine::GameObject* issuedAccountPart = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window102>& builder);

private:
    uint8_t issuedAccountFlag = 0;
};

// Registers window 102's classes in the game's assembly; later calls do nothing.
void RegisterWindow102Classes();
