// PromptMgr: the game's one entry point for short messages, a plain singleton with no state of
// its own. ShowMessage hands the text to the tip window (window 5) when the UI manager has one
// registered and alive; otherwise nothing happens and callers never learn of it. Built so far:
// the messages. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

class PromptMgr final : public Singleton<PromptMgr>
{
public:
    PromptMgr() {}

    void ShowMessage(int32_t style, System::String* text);
};

// Registers the classes of the game's script side (and the windows they drive) in the game's
// assembly and installs PromptMgr::ShowMessage as the tip handler of TextUtil; later calls do
// nothing.
void RegisterGameScriptClasses();
