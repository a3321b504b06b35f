/*
 * Turns the device state held by InputManager into one signed number per axis, frame by frame.
 * Update picks the source by type: mouse and joystick axes are computed afresh from the current
 * reading, while key axes go through UpdateKeys, which moves the previous value by speed times
 * deltaTime. With invert set the sign is flipped on the way in and again on the way out. Keys are
 * numbers in memory but names in stored data.
 */
#include "engine/core/Objects/InputAxis.h"

#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/HashFNV1a.h"

#include <cstring>

namespace Nuvra
{
namespace
{
constexpr uint32_t kKeyNameMetaFlags = 0x800;

// Keys are stored by name; a name not in the map reads as 0 (no key).
void TransferKey(Transfer& transfer, const char* field, int32_t& code)
{
    EngineString name;
    // The name is filled only when writing and decoded only after reading, so a pass that does
    // neither leaves the code untouched.
    if (transfer.IsWriting())
        name = KeyNameForCode(code);
    TransferField(transfer, field, name, kKeyNameMetaFlags);
    if (transfer.IsReading())
        code = KeyCodeForName(name);
}
} // namespace

InputAxis::InputAxis(const char* name) : m_Name(name), m_NameHash(HashStringFNV1a(name))
{
}

void InputAxis::SetName(const EngineString& name)
{
    m_Name = name;
    m_NameHash = HashStringFNV1a(m_Name.c_str());
}

bool InputAxis::HasName(const EngineString& name, uint32_t nameHash) const
{
    // The hash rejects mismatches cheaply; the bytes must still be compared because two names can
    // share a hash.
    return m_NameHash == nameHash && m_Name.size() == name.size() &&
           std::memcmp(m_Name.data(), name.data(), name.size()) == 0;
}

void InputAxis::TransferFields(Transfer& transfer)
{
    TransferField(transfer, "m_Name", m_Name);
    // HasName tests the hash first, so with a stale one a freshly read axis could not be found by
    // its name.
    if (transfer.IsReading())
        m_NameHash = HashStringFNV1a(m_Name.c_str());
    TransferField(transfer, "descriptiveName", descriptiveName);
    TransferField(transfer, "descriptiveNegativeName", descriptiveNegativeName);
    TransferKey(transfer, "negativeButton", negativeKey);
    TransferKey(transfer, "positiveButton", positiveKey);
    TransferKey(transfer, "altNegativeButton", altNegativeKey);
    TransferKey(transfer, "altPositiveButton", altPositiveKey);
    TransferField(transfer, "gravity", gravity);
    TransferField(transfer, "dead", dead);
    TransferField(transfer, "sensitivity", sensitivity, 0x800);
    TransferField(transfer, "snap", snap);
    TransferField(transfer, "invert", invert);
    transfer.Align();
    TransferField(transfer, "type", type, 0x800);
    TransferField(transfer, "axis", axis);
    TransferField(transfer, "joyNum", joystickNumber);
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The value is kept inverted; work on the plain value.
    if (invert)
        value = -value;

    if (type == kJoystickAxis)
    {
        rawValue = input.GetJoystickAxisValue(joystickNumber, axis);
        // The dead zone applies after scaling, and the rest is stretched to start at 0. With
        // sensitivity 1 and dead 0.19, a reading of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and
        // -0.595 gives -0.5.
        const float v = sensitivity * rawValue;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (-dead < v && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
    }
    else if (type == kMouseMovement)
    {
        // Axis 2 has no case of its own and takes the default, as does any other unlisted number.
        // Unlike the other types, the result is not clamped to 1.
        switch (axis)
        {
        case 0: rawValue = input.mouseDelta[0]; break;
        case 1: rawValue = input.mouseDelta[1]; break;
        case 3: rawValue = input.scrollDelta[0]; break;
        default: rawValue = input.scrollDelta[1]; break;
        }
        value = sensitivity * rawValue;
    }
    else if (type == kKeyOrMouseButton)
    {
        UpdateKeys(input, deltaTime);
    }

    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(positiveKey) || input.GetKey(altPositiveKey);
    const bool negative = input.GetKey(negativeKey) || input.GetKey(altNegativeKey);
    rawValue = 0.0f;
    if (positive && !negative)
    {
        // With snap, a reversal spends this frame jumping to 0 and grows from the next one.
        // Without it, gravity helps while the value is still on the wrong side: at 0.02 s with
        // both speeds 3, -0.5 becomes -0.44 and then -0.38.
        if (snap && value < 0.0f)
            value = 0.0f;
        else
        {
            value += deltaTime * sensitivity;
            if (value < 0.0f)
                value += deltaTime * gravity;
        }
        if (value > 1.0f)
            value = 1.0f;
        rawValue = 1.0f;
    }
    else if (negative && !positive)
    {
        if (snap && value > 0.0f)
            value = 0.0f;
        else
        {
            value -= deltaTime * sensitivity;
            if (value > 0.0f)
                value -= deltaTime * gravity;
        }
        if (value < -1.0f)
            value = -1.0f;
        rawValue = -1.0f;
    }
    else if (!positive && !negative && gravity != 0.0f)
    {
        // Reached only with no key held; holding both directions freezes the value. The inner sign
        // tests stop the fall at 0, so a long frame cannot carry the value past it.
        if (value > 0.0f)
        {
            value -= deltaTime * gravity;
            if (value < 0.0f)
                value = 0.0f;
        }
        else if (value < 0.0f)
        {
            value += deltaTime * gravity;
            if (value > 0.0f)
                value = 0.0f;
        }
    }
}
} // namespace Nuvra
