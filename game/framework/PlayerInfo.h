// PlayerInfo: the player's own data record as the UI framework reads it, a plain singleton
// (Singleton<PlayerInfo>). Built so far: the player's name (the empty text until the server's
// name message sets it), which the player-name markup of window texts shows. Main thread only.
#pragma once

#include "game/framework/Singleton.h"

namespace System
{
class String;
}

class PlayerInfo final : public Singleton<PlayerInfo>
{
public:
    PlayerInfo();

    // Never null.
    System::String* get_Name() const { return name; }
    // Null stores the empty text.
    void set_Name(System::String* value);

    static void RegisterClass(Runtime::ClassBuilder<PlayerInfo>& builder);

private:
    System::String* name;
};
