// Group19Mgr: the component singleton (MonoSingleton<Group19Mgr>) that handles message group 19.
// Built so far: its 32-bit state word, which the group's handlers set and clear; while it is not
// 0 the state counts as set, and text links only show a message when clicked. The results of
// the group's battle (null until the group's handlers store them; the battle result counts the
// nonzero ones among the first three), the empty request 19/2 (SendRequest2) and the stop flag:
// while it is set an automatic run (AutoRunMgr) ends at its next step and no new one starts.
// Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

class Group19Mgr final : public MonoSingleton<Group19Mgr>
{
public:
    bool IsStateSet() const { return stateWord != 0; }
    uint32_t GetStateWord() const { return stateWord; }
    void SetStateWord(uint32_t value) { stateWord = value; }
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) { stopped = value; }
    System::ArrayOf<int32_t>* GetResultValues() const { return resultValues; }
    void SetResultValues(System::ArrayOf<int32_t>* values) { resultValues = values; }
    // The empty request 19/2.
    static void SendRequest2();

    static void RegisterClass(Runtime::ClassBuilder<Group19Mgr>& builder);

private:
    uint32_t stateWord = 0;
    bool stopped = false;
    System::ArrayOf<int32_t>* resultValues = nullptr;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterGroup19MgrClass();
