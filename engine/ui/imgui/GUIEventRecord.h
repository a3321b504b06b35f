// `GUIEventRecord`: one immediate-mode GUI event, the native record behind the script's `Event`.
// The platform's input appends emulated mouse events of this kind to the GUI's queue; the GUI
// state holds one current record that every control reads. Positions are GUI points with the
// origin at the top left, y growing downwards (inside OnGUI relative to the current clip).
//
// A new record has type Ignore, every number 0 and no command name. A copy owns its own copy of
// the command name; assigning frees the target's name first. Plain value type, main thread.
#pragma once

#include <cstdint>

enum GUIEventType : int32_t
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIDragUpdated = 9,
    kGUIDragPerform = 10,
    kGUIIgnore = 11,
    kGUIUsed = 12,
    kGUIValidateCommand = 13,
    kGUIExecuteCommand = 14,
    kGUIDragExited = 15,
    kGUIContextClick = 16,
};

struct GUIEventRecord
{
    // The platform input layer's names for the types it queues.
    enum Type : int32_t
    {
        kMouseDown = kGUIMouseDown,
        kMouseUp = kGUIMouseUp,
        kMouseMove = kGUIMouseMove,
        kMouseDrag = kGUIMouseDrag,
        kIgnore = kGUIIgnore,
        kIgnoreOther = kGUIContextClick,
    };

    GUIEventRecord() = default;
    GUIEventRecord(const GUIEventRecord& other);
    GUIEventRecord& operator=(const GUIEventRecord& other);
    ~GUIEventRecord();

    // The command name (null when none); a copy of `name` (null clears it).
    const char* GetCommandName() const { return commandName; }
    void SetCommandName(const char* name);

    // A signed 64-bit word; scripts read and write it as int32.
    int64_t type = kGUIIgnore;
    float position[2] = {0.0f, 0.0f};
    // Movement since the previous event; for ScrollWheel the scroll amount.
    float delta[2] = {0.0f, 0.0f};
    int32_t button = 0;
    // Bit 0 Shift, 1 Control, 2 Alt, 3 Command, 4 Numeric, 5 CapsLock, 6 FunctionKey.
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;

private:
    char* commandName = nullptr;
};
