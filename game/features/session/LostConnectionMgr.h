// LostConnectionMgr: what the confirm button of the connection-lost dialog does, a plain
// singleton. LostConnectionHandler closes what is left of the connection to the game server and
// starts the start-up sequence again (server list, content update, login); without one installed
// (a session without the content update) it starts the account store's logout, which resets the
// session and shows the login window. Registering the
// session's classes (RegisterSessionClasses) installs it as the dialog's confirm action. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class LostConnectionMgr final : public Singleton<LostConnectionMgr>
{
public:
    LostConnectionMgr() {}

    void LostConnectionHandler();
    // The dialog button's form (dialog object, button value) of LostConnectionHandler.
    static void OnDialogConfirm(System::Object* dialog, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<LostConnectionMgr>& builder);
};
