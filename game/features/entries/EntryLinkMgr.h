// EntryLinkMgr: the entry links' manager, a plain singleton. Built so far: its option flag, which
// the end of the start-up loading sets from the root component's default (on); what the flag
// switches comes with the entry links. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

class EntryLinkMgr final : public Singleton<EntryLinkMgr>
{
public:
    EntryLinkMgr() {}

    void SetOption(bool value) { option = value; }
    bool GetOption() const { return option; }

    static void RegisterClass(Runtime::ClassBuilder<EntryLinkMgr>& builder);

private:
    bool option = false;
};
