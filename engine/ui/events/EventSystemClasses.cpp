#include "engine/ui/UIClasses.h"

#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Physics2DRaycaster.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/TouchInputModule.h"
#include "engine/ui/imgui/Event.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine::UI
{
void RegisterEventSystemClasses(Runtime::Image* ui)
{
    constexpr const char* kEvents = "NuvraEngine.EventSystems";
    RegisterEventHandlerInterfaces(ui);
    // The GUI's input event record, read by the input field's keyboard editing.
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    Runtime::RegisterEnum<InputButton>(ui, kEvents, "InputButton",
                                       {{"Left", InputButton::Left}, {"Right", InputButton::Right},
                                        {"Middle", InputButton::Middle}});
    Runtime::RegisterEnum<MoveDirection>(ui, kEvents, "MoveDirection",
                                         {{"Left", MoveDirection::Left}, {"Up", MoveDirection::Up},
                                          {"Right", MoveDirection::Right}, {"Down", MoveDirection::Down},
                                          {"None", MoveDirection::None}});
    Runtime::RegisterEnum<FramePressState>(ui, kEvents, "FramePressState",
                                           {{"Pressed", FramePressState::Pressed},
                                            {"Released", FramePressState::Released},
                                            {"PressedAndReleased", FramePressState::PressedAndReleased},
                                            {"NotChanged", FramePressState::NotChanged}});
    Runtime::RegisterEnum<InputMode>(ui, kEvents, "InputMode",
                                     {{"Mouse", InputMode::Mouse}, {"Buttons", InputMode::Buttons}});
    Runtime::RegisterValueType<RaycastResult>(ui, kEvents, "RaycastResult");
    Runtime::RegisterClass<BaseEventData>(ui, kEvents, "BaseEventData");
    Runtime::RegisterClass<AxisEventData, BaseEventData>(ui, kEvents, "AxisEventData");
    Runtime::RegisterClass<PointerEventData, BaseEventData>(ui, kEvents, "PointerEventData");
    Runtime::RegisterClass<MouseButtonEventData>(ui, kEvents, "MouseButtonEventData");
    Runtime::RegisterClass<ButtonState>(ui, kEvents, "ButtonState");
    Runtime::RegisterClass<MouseState>(ui, kEvents, "MouseState");
    Runtime::RegisterClass<BaseRaycaster, UIBehaviour>(ui, kEvents, "BaseRaycaster",
                                                       Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<PhysicsRaycaster, BaseRaycaster>(ui, kEvents, "PhysicsRaycaster");
    Runtime::RegisterClass<Physics2DRaycaster, PhysicsRaycaster>(ui, kEvents, "Physics2DRaycaster");
    Runtime::RegisterClass<EventSystem, UIBehaviour>(ui, kEvents, "EventSystem");
    Runtime::RegisterClass<BaseInputModule, UIBehaviour>(ui, kEvents, "BaseInputModule",
                                                         Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<PointerInputModule, BaseInputModule>(ui, kEvents, "PointerInputModule",
                                                                Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<StandaloneInputModule, PointerInputModule>(ui, kEvents, "StandaloneInputModule");
    Runtime::RegisterClass<TouchInputModule, PointerInputModule>(ui, kEvents, "TouchInputModule");
}
} // namespace NuvraEngine::UI
