// `Nuvra::InputManager` (class 13 "InputManager", base GlobalGameManager): turns raw input into
// the named virtual axes and buttons that scripts query. It keeps the configured `InputAxis` list
// (the project's stored input settings), the per-frame key state as three 570-bit sets (held,
// pressed this frame, released this frame), mouse position and deltas, a 12 x 20 joystick table
// (row 0 = all joysticks combined), the text-input and IME state and the quit request.
//
// Ownership: one manager, created by the class factory when the global managers are loaded and
// kept in manager-context slot 1 (`GetInputManager`). It owns its axes and strings.
//
// Key codes are 0 to 569 (0 = no key). Codes outside that range are refused by every key
// operation: queries answer false and `SetKeyState` changes nothing. Joystick rows and axes
// outside the table read 0 and ignore writes.
//
// Main thread only (the platform layer reports input on the main thread before the frame runs).
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/InputAxis.h"
#include "engine/core/Strings/EngineString.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace Nuvra
{
class InputManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 13;
    static constexpr int kKeyCount = 570;
    static constexpr int kFirstMouseButtonKey = 323;
    static constexpr int kJoystickRowCount = 12;
    static constexpr int kJoystickAxisCount = 20;
    static constexpr int32_t kTransferVersion = 2;

    using AxisList = std::vector<InputAxis>;
    using KeySet = std::bitset<kKeyCount>;

    InputManager(MemLabel label, ObjectCreationMode mode);
    ~InputManager() override;

    // Removes all axes, empties the composition string and rebuilds the default axes.
    void Reset() override;
    // Runs `ResetInputState`.
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    // "m_Axes"; layout version 2 (data of version 1 or older gains the UI axes after a read).
    void TransferFields(Transfer& transfer) override;

    // The default axis table; `AppendUIAxes` adds its last three ("Submit", "Submit", "Cancel").
    static void MakeDefaultAxes(AxisList& axes);
    static void AppendUIAxes(AxisList& axes);

    // ---- Axes and buttons by name (no match: 0 / false) ----
    // The value of largest magnitude among the axes of that name; ties keep the first.
    float GetAxis(const EngineString& name) const;
    // The same over raw readings (key axes their raw value, mouse and joystick axes their value).
    float GetAxisRaw(const EngineString& name) const;
    // Some key-type axis of that name has one of its four keys pressed this frame.
    bool GetButtonDown(const EngineString& name) const;

    // ---- Keys ----
    // Held or pressed this frame (a key pressed and released within one frame counts).
    bool GetKey(int32_t code) const;
    bool GetKeyDown(int32_t code) const;
    bool GetKeyUp(int32_t code) const;
    void SetKeyState(int32_t code, bool down);

    // ---- Mouse, joysticks ----
    float GetJoystickAxisValue(int32_t row, int32_t axis) const;
    void SetJoystickAxisValue(int32_t row, int32_t axis, float value);
    float mouseDelta[2] = {0.0f, 0.0f};
    float scrollDelta[2] = {0.0f, 0.0f};
    float mousePosition[2] = {0.0f, 0.0f};

    // ---- Frame ----
    // Combines the joystick rows into row 0, then updates every axis in list order by
    // `deltaTime` (the time manager's current delta time).
    void ProcessFrameInput(float deltaTime);
    // Clears the pressed and released sets, zeroes mouse and scroll deltas, empties the input string.
    void EndFrame();
    // Zeroes axis values, all key sets, joystick values and the deltas (position and strings stay).
    void ResetInputState();

    AxisList& GetAxes() { return m_Axes; }
    const AxisList& GetAxes() const { return m_Axes; }

    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool value) { m_TextFieldInput = value; }
    bool GetShouldQuit() const { return m_QuitRequested; }
    void SetShouldQuit(bool value) { m_QuitRequested = value; }
    bool GetTouchesEmulateMouse() const { return m_TouchesEmulateMouse; }
    void SetTouchesEmulateMouse(bool value) { m_TouchesEmulateMouse = value; }
    int32_t GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int32_t mode) { m_IMECompositionMode = mode; }

    EngineString inputString;
    EngineString compositionString;
    float compositionCursor[2] = {0.0f, 0.0f};

    static void RegisterClassRecord();
    // Builds the key name map once; cleanup releases it.
    static void InitializeClass();
    static void CleanupClass();

private:
    const InputAxis* FindLargest(const EngineString& name, bool raw, float& result) const;

    AxisList m_Axes;
    KeySet m_KeysHeld;
    KeySet m_KeysPressed;
    KeySet m_KeysReleased;
    float m_Joysticks[kJoystickRowCount][kJoystickAxisCount] = {};
    bool m_TextFieldInput = false;
    int32_t m_IMECompositionMode = 0;
    bool m_QuitRequested = false;
    bool m_TouchesEmulateMouse = true;
};

// Key names: a code in 0-569 has a fixed (possibly empty) name.
void InitializeKeyNameMap();
void CleanupKeyNameMap();
// 0 for an empty name or one not in the map (the map is built on first use when needed).
int32_t KeyCodeForName(const EngineString& name);
// The name, or an empty text for a code outside 0-569.
EngineString KeyNameForCode(int32_t code);

// The manager of manager-context slot 1; the global managers must be loaded.
InputManager& GetInputManager();
InputManager* GetInputManagerPtr();
} // namespace Nuvra
