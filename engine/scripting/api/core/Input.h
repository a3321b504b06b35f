// NuvraEngine.Input and NuvraEngine.Touch: the frame's keys, mouse buttons, named axes and
// buttons, mouse position and scroll, touches and the input-method composition state, read from
// the engine's input manager and the host's touch table. Key codes are 1 to 569 (0 is no key and
// reads false; others raise ArgumentException "Invalid KeyCode enum."); mouse button b (0 to 6)
// is key 323 + b (others raise "Invalid mouse button index."); `GetTouch` outside the frame's
// touches raises "Index out of bounds.". Plain internal-call wrappers. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
// The touch record as the host fills it: seventeen 4-byte fields, copied unchanged.
struct Touch
{
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
    int32_t m_Type;
    float m_Pressure;
    float m_MaximumPossiblePressure;
    float m_Radius;
    float m_RadiusVariance;
    float m_AltitudeAngle;
    float m_AzimuthAngle;

    int32_t get_identifier() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_positionDelta() const { return m_PositionDelta; }
    int32_t get_phase() const { return m_Phase; }

    static void RegisterClass(Runtime::ClassBuilder<Touch>& builder);
};
static_assert(sizeof(Touch) == 68, "seventeen 4-byte fields");

class Input : public System::Object
{
public:
    static bool GetKeyInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKey(int32_t key) { return GetKeyInt(key); }
    static bool GetKeyDown(int32_t key) { return GetKeyDownInt(key); }
    static float GetAxis(System::String* axisName);
    static float GetAxisRaw(System::String* axisName);
    static bool GetButtonDown(System::String* buttonName);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    static bool get_mousePresent();
    static Touch GetTouch(int32_t index);
    static int32_t get_touchCount();
    static bool get_touchSupport() { return true; }
    static void set_imeCompositionMode(int32_t mode);
    static System::String* get_compositionString();
    static void set_compositionCursorPos(Vector2 position);
};
} // namespace NuvraEngine
