// Window138: window 138, a list of players. Built so far: the records of its player list, as the
// server's player summaries fill it (the list's items come with its scroll list), and the state
// of its switch (15/5 and 15/27 set it; its toggle widget comes with the prefab). Main thread.
// One of the game's panels and further windows.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/ui/WindowBase.h"

namespace System
{
template <class T>
class ArrayOf;
}

class Window138 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 138;

    Window138() {}

    // The list takes the records (null: an empty list).
    void FillPlayerList(System::ArrayOf<PlayerSummary>* list);
    System::ArrayOf<PlayerSummary>* GetPlayerList() const { return players; }
    void SetSwitch(bool on) { switchOn = on; }
    bool GetSwitch() const { return switchOn; }

    static void RegisterClass(Runtime::ClassBuilder<Window138>& builder);

private:
    System::ArrayOf<PlayerSummary>* players = nullptr;
    bool switchOn = false;
};

// Registers window 138's class in the game's assembly; later calls do nothing.
void RegisterWindow138Classes();
