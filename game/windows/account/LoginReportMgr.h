// LoginReportMgr: the report sent after a login (request 1/60: a byte, then a text), a plain
// singleton. Send (clear): with clear the text is emptied first; without it nothing is sent
// while the text is empty; then 1/60 goes out with the byte and the text. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class LoginReportMgr final : public Singleton<LoginReportMgr>
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kSubtype = 60;

    LoginReportMgr() {}

    void Send(bool clear);
    void SetReport(uint8_t value, System::String* text);

    static void RegisterClass(Runtime::ClassBuilder<LoginReportMgr>& builder);

private:
    uint8_t reportByte = 0;
    System::String* reportText = nullptr;
};
