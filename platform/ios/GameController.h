// The GameController framework, headless: present only when controllers are declared (the
// scenario names them, or a test does); then `controllers` lists that many connected extended
// gamepads, whose elements the scenario presses and moves. A controller's pause button calls its
// paused handler. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GCControllerButtonInput
{
    bool pressed = false;
    float value = 0;
};

struct GCControllerAxisInput
{
    float value = 0;
};

struct GCControllerDirectionPad
{
    GCControllerAxisInput xAxis;
    GCControllerAxisInput yAxis;
    GCControllerButtonInput up;
    GCControllerButtonInput down;
    GCControllerButtonInput left;
    GCControllerButtonInput right;
};

struct GCGamepad
{
    GCControllerDirectionPad dpad;
    GCControllerButtonInput buttonA;
    GCControllerButtonInput buttonB;
    GCControllerButtonInput buttonX;
    GCControllerButtonInput buttonY;
    GCControllerButtonInput leftShoulder;
    GCControllerButtonInput rightShoulder;
};

struct GCExtendedGamepad : GCGamepad
{
    GCControllerDirectionPad leftThumbstick;
    GCControllerDirectionPad rightThumbstick;
    GCControllerButtonInput leftTrigger;
    GCControllerButtonInput rightTrigger;
};

class GCController
{
public:
    using PausedHandler = std::function<void(GCController&)>;

    // Whether the framework (and its "GCController" class) is present.
    static bool isAvailable();
    static const std::vector<std::shared_ptr<GCController>>& controllers();
    // Declares `count` connected controllers (0: the framework is absent again, unless a host
    // declared it present).
    static void setControllerCount(int count);
    // A host whose controllers come and go (the desktop's): the framework is present with none
    // connected, and each connection adds a controller at the end of the list, each
    // disconnection takes that one out (false when it is not connected).
    static void setFrameworkPresent(bool present);
    static std::shared_ptr<GCController> connectController();
    static bool disconnectController(const GCController* controller);

    // Null when the controller has only the basic profile.
    GCExtendedGamepad* extendedGamepad() { return m_Extended ? &m_Pad : nullptr; }
    GCGamepad* gamepad() { return &m_Pad; }
    void setExtended(bool extended) { m_Extended = extended; }
    PausedHandler controllerPausedHandler;

    // The pause button: the paused handler runs (nothing without one).
    void pressPause();
    // A named button ("a", "b", "x", "y", "up", "down", "left", "right", "l1", "r1", "l2", "r2")
    // or axis ("leftX", "leftY", "rightX", "rightY", "dpadX", "dpadY"); false for another name.
    bool setButton(const std::string& name, bool pressed);
    bool setAxis(const std::string& name, float value);
    static bool isButtonName(const std::string& name);
    static bool isAxisName(const std::string& name);

private:
    GCExtendedGamepad m_Pad;
    bool m_Extended = true;
};
