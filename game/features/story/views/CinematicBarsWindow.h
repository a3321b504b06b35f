// CinematicBarsWindow: window 52, the letterbox of a staged scene. Shown with [skip shown, bar
// mode] beside window 8, it listens to the hub's game events until it is hidden: event 10 slides
// both bars from their home positions to their mirror images through the horizontal axis of
// their anchors over 1 second (a second 10 starts them again from home); event 12 slides them
// home over 0.5 seconds, hides each as it arrives and closes the window when the second bar is
// home. Bar mode 2 keeps the bars still: 10 does nothing and 12 closes at once. Closing hides the
// window with notice and posts game event 13 (the staged scene goes on); the skip control posts
// 11 (the scene's sequence is killed). Hiding the window always hides window 8 with it. Game
// events are posted through the event scripts' hub route. Owned by the UI manager's registry;
// main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
}

namespace NuvraEngine::UI
{
class Graphic;
class Text;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tweener;
}

class CinematicBarsWindow final : public WindowBase, public IGameEventListener<GameEventCode>
{
public:
    static constexpr int32_t kWindowId = 52;
    static constexpr int32_t kCompanionWindow = 8;
    static constexpr int32_t kInEvent = 10;
    static constexpr int32_t kOutEvent = 12;
    static constexpr int32_t kSkipEvent = 11;
    static constexpr int32_t kClosedEvent = 13;
    static constexpr int32_t kStillMode = 2;
    static constexpr uint32_t kSkipText = 20666;
    static constexpr float kInSeconds = 1.0f;
    static constexpr float kOutSeconds = 0.5f;
    static constexpr char kPrefabName[] = "UI052CinematicBars";

    CinematicBarsWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    void OnGameEvent(GameEventCode code) override;
    void OnDestroy() { Unlisten(); }

    void BarsIn();
    void BarsOut();
    void OnClickSkip();
    void Close();
    void OnBarAHome();
    void OnBarBHome();

    bool IsAnimated() const { return animate; }
    NuvraEngine::Vector2 GetHomeA() const { return homeA; }
    NuvraEngine::Vector2 GetHomeB() const { return homeB; }

    bool animate = true;
    NuvraEngine::UI::Graphic* barA = nullptr;
    NuvraEngine::UI::Graphic* barB = nullptr;
    NuvraEngine::UI::Text* skipLabel = nullptr;
    NuvraEngine::Component* skipControl = nullptr;
    NuvraEngine::Vector2 homeA{};
    NuvraEngine::Vector2 homeB{};

    static void RegisterClass(Runtime::ClassBuilder<CinematicBarsWindow>& builder);

private:
    void ShowBars(bool shown);
    void KillTweens();
    void Unlisten();

    DG::Tweening::Tweener* tweenA = nullptr;
    DG::Tweening::Tweener* tweenB = nullptr;
    bool listening = false;
};

// Posts a game event the way the event scripts post their hub codes (nothing when none is
// installed).
void PostGameEvent(int32_t code);

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterCinematicBarsWindowClasses();
