// Window91Mgr: the manager of window 91, a plain singleton. Built so far: the result of its
// request (3/26): the message of the result (none for 1; text 28110 for 2; 320565 + result for 3
// to 20; text 320586 formatted with the result for 0 and results above 20), then, for every
// result, its refresh step: counted, then the refresh listener the start installs (the crafting
// list's rebuild lives above this folder's library). Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;

class Window91Mgr final : public Singleton<Window91Mgr>
{
public:
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kResultSubtype = 26;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kOtherResultText = 320586;

    Window91Mgr() {}

    void Refresh();
    static void SetRefreshListener(void (*listener)()) { s_RefreshListener = listener; }
    // Cleared by the main screen's button before it opens window 91.
    bool GetFlag() const { return flag; }
    void SetFlag(bool value) { flag = value; }
    int32_t GetRefreshCount() const { return refreshes; }
    // The text id the result shows (0: none).
    static uint32_t ResultText(uint8_t result);
    void OnRequestResult(uint8_t result);

    static void OnResultMessage(Packet& packet);
    static void RegisterHandlers();
    static void RegisterClass(Runtime::ClassBuilder<Window91Mgr>& builder);

private:
    static inline void (*s_RefreshListener)() = nullptr;

    int32_t refreshes = 0;
    bool flag = false;
};
