// NuvraEngine.EventSystems.TouchInputModule: one pointer per finger on touch screens; where touch
// is unsupported it fakes one touch from mouse button 0. It sends no navigation events. Main
// thread.
#pragma once

#include "engine/ui/events/PointerInputModule.h"

namespace NuvraEngine::UI
{
class TouchInputModule : public PointerInputModule
{
public:
    bool get_forceModuleActive() const { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }
    // Obsolete alias of forceModuleActive.
    bool get_allowActivationOnStandalone() const { return m_ForceModuleActive; }
    void set_allowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void Process() override;
    System::String* ToString() override;

    bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released)
    {
        ProcessPress(pointerEvent, pressed, released, true);
    }

    static void RegisterClass(Runtime::ClassBuilder<TouchInputModule>& builder);

private:
    Vector2 m_LastMousePosition{0.0f, 0.0f};
    Vector2 m_MousePosition{0.0f, 0.0f};
    bool m_ForceModuleActive = false;
};
} // namespace NuvraEngine::UI
