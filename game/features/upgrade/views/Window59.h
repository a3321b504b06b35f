// Window59: window 59, the scene upgrade list of the scene the player is in, on two tabs: the
// scene's own entries (tab 0) and the entries of every scene (tab 1). It shows the first scene
// entry's title, the first common entry's title as its subtitle (hidden when there is none), on
// tab 0 the usage line (the level of the scene's upgrade slot and the highest level, text 21687)
// and a button that offers one more level (tip 21684 at the highest level). Every opening and
// every refresh of SceneUpgradeMgr (its window-59 hook, installed at start-up) loads the lists
// anew; a failed load goes back. The tab is the manager's selector and returns to 0 when the
// window closes. The list's rows fill themselves from the manager. Owned by the UI manager's
// registry; main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

namespace NuvraEngine::UI
{
class Text;
}

class LoopScrollList;

enum class Window59Tab : int32_t
{
    Scene = 0,
    Common = 1,
};

class Window59 final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 59;
    static constexpr uint32_t kUsageText = 21687;
    static constexpr uint32_t kAtLimitText = 21684;
    static constexpr int32_t kTipStyle = 7;
    static constexpr const char* kLoadFailedLine = "Scene upgrades: the list of this scene did not load; back.";

    Window59() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    void Reload();
    void RequestScene(uint16_t sceneId);
    void OnLoaded(bool ok);
    void OnTab(int32_t tab);
    void OnUseButton();
    void Close();
    // The manager's window-59 hook: reloads the registered window while it is shown.
    static void ReloadIfShown();

    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::GameObject* subtitleGroup = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    NuvraEngine::GameObject* usageGroup = nullptr;
    NuvraEngine::UI::Text* usageLine = nullptr;
    LoopScrollList* entryList = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window59>& builder);
};

void RegisterWindow59Classes();
