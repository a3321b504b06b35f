// The event data of UI events: BaseEventData (the owning event system and the used flag),
// AxisEventData (a move) and PointerEventData (the state of one pointer: a touch, or one mouse
// button), with the enumerations they use. Senders own and reuse them; receivers get them for
// the call and may read them later. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/events/RaycastResult.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Camera;
class GameObject;
}

namespace NuvraEngine::UI
{
class BaseInputModule;
class EventSystem;

enum class InputButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

class BaseEventData : public System::Object
{
public:
    explicit BaseEventData(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

    bool get_used() const { return m_Used; }
    void Use() { m_Used = true; }
    virtual void Reset() { m_Used = false; }
    BaseInputModule* get_currentInputModule();
    GameObject* get_selectedObject();
    // Selects through the owning event system with this data.
    void set_selectedObject(GameObject* selected);
    // Use through a null owner raises NullReferenceException.
    Runtime::Ref<EventSystem> GetEventSystem() const { return m_EventSystem; }

    static void RegisterClass(Runtime::ClassBuilder<BaseEventData>& builder);

private:
    EventSystem* m_EventSystem;
    bool m_Used = false;
};

class AxisEventData : public BaseEventData
{
public:
    static constexpr const char* kTypeName = "AxisEventData";
    explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 moveVector{0.0f, 0.0f};
    MoveDirection moveDir = MoveDirection::None;

    static void RegisterClass(Runtime::ClassBuilder<AxisEventData>& builder);
};

class PointerEventData : public BaseEventData
{
public:
    static constexpr const char* kTypeName = "PointerEventData";
    explicit PointerEventData(EventSystem* eventSystem);

    GameObject* get_pointerPress() const { return m_PointerPress; }
    // The same object (engine equality) changes nothing; another moves the old one to lastPress.
    void set_pointerPress(GameObject* value);
    GameObject* get_lastPress() const { return m_LastPress; }

    bool IsPointerMoving() const { return Vector2::SqrMagnitude(delta) > 0.0f; }
    bool IsScrolling() const { return Vector2::SqrMagnitude(scrollDelta) > 0.0f; }
    // The event camera of the current / press raycast's raycaster, or null without one.
    Camera* get_enterEventCamera() const;
    Camera* get_pressEventCamera() const;
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<PointerEventData>& builder);

private:
    GameObject* m_PointerPress = nullptr;

public:
    // Objects that got an enter event and no exit event yet.
    System::Collections::Generic::List<GameObject*>* hovered;
    GameObject* pointerEnter = nullptr;

private:
    GameObject* m_LastPress = nullptr;

public:
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast{};
    RaycastResult pointerPressRaycast{};
    bool eligibleForClick = false;
    int32_t pointerId = -1;
    Vector2 position{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};
    // Obsolete: never written ("Use either pointerCurrentRaycast.worldPosition or
    // pointerPressRaycast.worldPosition", and likewise for the normal).
    Vector3 worldPosition{0.0f, 0.0f, 0.0f};
    Vector3 worldNormal{0.0f, 0.0f, 0.0f};
    // Unscaled time of the last press.
    float clickTime = 0.0f;
    int32_t clickCount = 0;
    Vector2 scrollDelta{0.0f, 0.0f};
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;
};
} // namespace NuvraEngine::UI
