// JoystickWindow: window 49, the heads-up window on the lowest UI layer that turns touches on a
// full-screen pad area into a floating joystick. A press on the pad area puts the base and the
// thumb where the finger went down and presses the scene input; a drag moves the thumb with the
// finger, at most the radius (GameConst::ScaledClampRadius, 40 at a screen width of 1024) from
// the touch point; while the thumb is off centre its offset is passed to the scene input every
// frame, which walks the main actor. Releasing (or hiding the window) recentres the thumb and
// releases the input; the offset is kept, the input ignores it while not pressed. A click on the
// pad area that did not press the joystick is a tap on the scene. The base, the thumb, the
// action button, the extra object and the label show the scene input's look (a TargetInfo:
// Dragging the thumb, DragFlag the base, TargetShownFlag the action button, Shown the extra
// object, ShownCopy the label, with Name its text, LabelColor its colour, and Label the action
// button's icon, loaded when HasName is set), refreshed on the frame after it changed. Both
// buttons run the scene input's action on the current target.
//
// Pointer positions are Input.mousePosition in UI units: ((x - half screen width) x UI scale,
// (y - half screen height) x UI scale) with the values DataMgr keeps.
//
// The scene input lives with the world: the scene target manager installs it at start
// (SetInput); a member not installed does nothing and answers false (its look: an empty record).
// Owned by the UI manager's registry; main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/events/EventInterfaces.h"
#include "game/ui/WindowBase.h"
#include "game/features/joystick/TargetInfo.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class PointerEventData;
class Text;
} // namespace NuvraEngine::UI

// The scene input the window drives (the joystick manager's operations).
struct JoystickInput
{
    TargetInfo (*getLook)() = nullptr;
    bool (*isLookDirty)() = nullptr;
    void (*clearLookDirty)() = nullptr;
    bool (*isPressed)() = nullptr;
    void (*press)(NuvraEngine::UI::PointerEventData* event) = nullptr;
    void (*release)() = nullptr;
    void (*tap)(NuvraEngine::UI::PointerEventData* event) = nullptr;
    void (*move)(float x, float y) = nullptr;
    void (*onActionButton)() = nullptr;
};

class JoystickWindow final : public WindowBase,
                             public NuvraEngine::UI::IPointerDownHandler,
                             public NuvraEngine::UI::IDragHandler,
                             public NuvraEngine::UI::IPointerUpHandler,
                             public NuvraEngine::UI::IPointerClickHandler
{
public:
    static constexpr int32_t kWindowId = 49;

    JoystickWindow() {}

    static void SetInput(const JoystickInput& input);
    static const JoystickInput& GetInput();

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void Update();

    void OnPointerDown(NuvraEngine::UI::PointerEventData* event) override;
    void OnDrag(NuvraEngine::UI::PointerEventData* event) override;
    void OnPointerUp(NuvraEngine::UI::PointerEventData* event) override;
    void OnPointerClick(NuvraEngine::UI::PointerEventData* event) override;
    void Recenter();
    void RefreshLook();
    void OnClickButtonA();
    void OnClickButtonB();

    NuvraEngine::Vector2 GetDirection() const { return direction; }
    NuvraEngine::Vector2 GetOrigin() const { return origin; }

    static void RegisterClass(Runtime::ClassBuilder<JoystickWindow>& builder);

    NuvraEngine::GameObject* padArea = nullptr;
    NuvraEngine::UI::Graphic* padBase = nullptr;
    NuvraEngine::Component* thumb = nullptr;

private:
    NuvraEngine::Vector3 grabOffset{};
    NuvraEngine::Vector2 thumbTarget{};
    NuvraEngine::Vector2 direction{};
    NuvraEngine::Vector2 origin{};

public:
    NuvraEngine::Component* extraObject = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Button* buttonB = nullptr;
    NuvraEngine::UI::Button* buttonA = nullptr;
};

void RegisterJoystickClasses();
