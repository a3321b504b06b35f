// `Nuvra::InputAxis`: one configured virtual axis or button of the input settings. It maps up to
// four keys, a mouse axis or a joystick axis to a value that `Update` advances once per frame
// (gravity, sensitivity, dead zone, snapping, inversion).
//
// Ownership: held by value in the input manager's axis list. Main thread only.
// Guarantees: the name hash always matches the name (`SetName` recomputes it); key codes that are
// not valid key codes read as "not held".
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>

class Transfer;

namespace Nuvra
{
class InputManager;

class InputAxis
{
public:
    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    explicit InputAxis(const char* name = "");
    virtual ~InputAxis() = default;

    // Advances the value by one frame of `deltaTime` seconds from the manager's key, mouse and
    // joystick state.
    virtual void Update(const InputManager& input, float deltaTime);

    void SetName(const EngineString& name);
    const EngineString& GetName() const { return m_Name; }
    uint32_t GetNameHash() const { return m_NameHash; }
    // Same hash, then same length and bytes.
    bool HasName(const EngineString& name, uint32_t nameHash) const;

    // "m_Name", the display names, the four keys by name, gravity ... "joyNum"; reading
    // recomputes the name hash.
    void TransferFields(Transfer& transfer);

    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    int32_t positiveKey = 0;
    int32_t negativeKey = 0;
    int32_t altPositiveKey = 0;
    int32_t altNegativeKey = 0;
    int32_t joystickNumber = 0;
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

private:
    void UpdateKeys(const InputManager& input, float deltaTime);

    EngineString m_Name;
    uint32_t m_NameHash = 0;
};
} // namespace Nuvra
