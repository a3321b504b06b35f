// NuvraEngine.SendMouseEvents: the script-side sender of mouse messages to scene objects. Once a
// frame (`DoSendMouseEvents`, called by name by the player loop while the build settings ask for
// mouse events) it finds what lies under the mouse in three slots (0 a legacy GUI element through
// a camera's GUI layer, 1 the 3D physics world, 2 the 2D physics world), compares each slot with
// the previous frame and with the press, and sends "OnMouseDown", "OnMouseUpAsButton" (release
// over the pressed object), "OnMouseUp", "OnMouseDrag", "OnMouseExit", "OnMouseEnter" and
// "OnMouseOver" to the game objects concerned, without argument and without requiring a
// receiver. The native GUI sets the mouse-used flag (`SetMouseMoved`, called by name after a GUI
// event in which the GUI used the mouse): the next pass then hits nothing, and it clears the
// flag when it ends. The state (flag, the three hit arrays, the camera array) lives for the
// process (the collector sees the static references). Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class Camera;
class GameObject;

class SendMouseEvents : public System::Object
{
public:
    // What one slot hit: the game object and the camera it was hit through (both null: nothing).
    struct CameraHit
    {
        GameObject* target;
        Camera* camera;

        // Both are live engine objects.
        bool IsValid() const;
        static void RegisterClass(Runtime::ClassBuilder<CameraHit>& builder);
    };

    static void SetMouseMoved() { s_MouseUsed = true; }
    static bool GetMouseUsed() { return s_MouseUsed; }
    // The sending pass clears it when it ends.
    static void ClearMouseUsed() { s_MouseUsed = false; }

    // The frame's hit tests and messages; a non-zero argument skips the cameras that render into
    // a texture.
    static void DoSendMouseEvents(int32_t skipRenderTextureCameras);
    // The message logic of one slot for this frame's hit.
    static void SendHitEvents(int32_t index, CameraHit hit);

    static void RegisterClass(Runtime::ClassBuilder<SendMouseEvents>& builder);

private:
    static constexpr int32_t kHitSlots = 3;

    static void EnsureState();

    static inline bool s_MouseUsed = false;
    static inline System::ArrayOf<CameraHit>* s_LastHit = nullptr;
    static inline System::ArrayOf<CameraHit>* s_MouseDownHit = nullptr;
    static inline System::ArrayOf<CameraHit>* s_CurrentHit = nullptr;
    static inline System::ArrayOf<Camera*>* s_Cameras = nullptr;
};

// Registers SendMouseEvents and its hit record in "NuvraEngine.dll" (once; the core classes'
// registration and the GUI's both call it).
void RegisterNuvraEngineMouseEventClasses();
} // namespace NuvraEngine
