// ModelPlayMgr: the state of window 110's model play as far as its parts read it, a plain
// singleton: the state record the server sent (null before one arrived) with the player's option
// flag (on: the play's hints stay hidden and a tap on the model plays nothing). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class ModelPlayState final : public System::Object
{
public:
    ModelPlayState() {}

    bool optionFlag = false;

    static void RegisterClass(Runtime::ClassBuilder<ModelPlayState>& builder);
};

class ModelPlayMgr final : public Singleton<ModelPlayMgr>
{
public:
    ModelPlayMgr() {}

    ModelPlayState* GetState() const { return state; }
    void SetState(ModelPlayState* value) { state = value; }
    // The option flag of the state record; off without one.
    bool IsOptionOn() const { return state != nullptr && state->optionFlag; }

    static void RegisterClass(Runtime::ClassBuilder<ModelPlayMgr>& builder);

private:
    ModelPlayState* state = nullptr;
};
