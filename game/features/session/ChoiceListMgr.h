// ChoiceListMgr: the data source of window 116's list, a plain singleton: in mode 0 the game
// servers of the server list (to choose before logging in), in mode 1 the current scene's lines;
// any other mode answers no rows, ids -1, empty names and leaves labels alone. Each row has its
// id, its name and two labels with their markers (the probe's answer and the server state, or the
// line's flag). Select hides window 116 (notified) and applies the choice: the selected server
// (then the login window's refresh), or the switch to line id + 1. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Text;
}

enum class ChoiceListMode : int32_t
{
    Servers = 0,
    SceneLines = 1,
};

class ChoiceListMgr final : public Singleton<ChoiceListMgr>
{
public:
    static constexpr int32_t kWindowId = 116;
    static constexpr int32_t kLoginWindowId = 101;
    static constexpr uint32_t kProbeAnsweredText = 20317;
    static constexpr uint32_t kServerBusyText = 230680;
    static constexpr uint32_t kServerOpenText = 230679;
    static constexpr uint32_t kLineFlaggedText = 21650;

    ChoiceListMgr() {}

    void SetMode(int32_t value) { mode = value; }
    int32_t get_Mode() const { return mode; }

    int32_t GetCount() const;
    int32_t GetId(int32_t index) const;
    System::String* GetName(int32_t index) const;
    void FillProbeLabel(int32_t index, NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label) const;
    void FillStateLabel(int32_t index, NuvraEngine::GameObject* marker, NuvraEngine::UI::Text* label) const;
    void Select(int32_t rowId);
    // In server mode, tells the login window to refresh (SessionMgr::ServerChoices).
    void RefreshLoginWindow();

    static void RegisterClass(Runtime::ClassBuilder<ChoiceListMgr>& builder);

private:
    int32_t mode = 0;
};
