/*
 * Drives an InputManager by hand and checks what it reports for keys, named axes and buttons. Raw
 * input goes in through SetKeyState, SetJoystickAxisValue and the public mouse fields;
 * ProcessFrameInput turns it into axis values, and EndFrame then clears what belongs to one frame
 * only. Most tests use a manager built directly by the fixture. The registration test instead goes
 * through the class registry and the manager context, in a process of its own.
 */
#include "engine/core/Objects/InputManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "tests/engine/core/Objects/TapeTransfer.h"
#include "tests/engine/core/Strings/StringTestUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Nuvra::InputManager;
using Nuvra::KeyCodeForName;
using Nuvra::KeyNameForCode;

namespace
{
class InputManagerTest : public testing::Test
{
protected:
    InputManagerTest() : input(kMemBaseObject, kCreateObjectDefault) {}

    // Runs `frames` frames of `dt` seconds each.
    void Frames(int frames, float dt = 0.02f)
    {
        for (int i = 0; i < frames; ++i)
        {
            // This order matters: EndFrame zeroes the mouse deltas and drops the pressed and
            // released marks, so axes have to be computed before it. At the default step of 0.02
            // s, five frames make 0.1 s.
            input.ProcessFrameInput(dt);
            input.EndFrame();
        }
    }
    void Key(const char* name, bool down) { input.SetKeyState(KeyCodeForName(S(name)), down); }

    InputManager input;
};
} // namespace

TEST(KeyNamesTest, NamesAndCodes)
{
    struct Case
    {
        int32_t code;
        const char* name;
    };
    // Joystick buttons come in blocks of 20 from 330 on, the first block without a joystick
    // number. So "joystick 11 button 19" is 330 + 11 * 20 + 19 = 569, the highest code.
    const Case cases[] = {
        {8, "backspace"}, {32, "space"}, {33, "!"}, {64, "@"}, {92, "\\"}, {97, "a"}, {122, "z"},
        {127, "delete"}, {160, "world 0"}, {255, "world 95"}, {256, "[0]"}, {271, "enter"},
        {272, "equals"}, {276, "left"}, {282, "f1"}, {296, "f15"}, {306, "left ctrl"}, {322, "undo"},
        {323, "mouse 0"}, {329, "mouse 6"}, {330, "joystick button 0"}, {350, "joystick 1 button 0"},
        {569, "joystick 11 button 19"},
    };
    // Checks both directions, so each name has to map to its code and back.
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyCodeForName(S(c.name)), c.code) << c.name;
        EXPECT_EQ(std::string(KeyNameForCode(c.code).c_str()), c.name) << c.code;
    }
    EXPECT_EQ(KeyCodeForName(S("")), 0);
    // An unknown name gives 0, the same as an empty one, so 0 means that no key was found.
    EXPECT_EQ(KeyCodeForName(S("no such key")), 0);
    // Codes inside the range can lack a name too, as 37 does; 570 is the first one past the end.
    EXPECT_TRUE(KeyNameForCode(37).empty());
    EXPECT_TRUE(KeyNameForCode(570).empty());
    EXPECT_TRUE(KeyNameForCode(-1).empty());
}

TEST_F(InputManagerTest, DefaultAxesTable)
{
    // Reset has not been called here, so the constructor alone fills in the default table.
    const InputManager::AxisList& axes = input.GetAxes();
    ASSERT_EQ(axes.size(), 18u);
    // Names repeat on purpose. Several entries may serve one name, and a lookup by name has to
    // consider all of them.
    const char* names[] = {"Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y",
                           "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump",
                           "Submit", "Submit", "Cancel"};
    for (size_t i = 0; i < 18; ++i)
        EXPECT_EQ(std::string(axes[i].GetName().c_str()), names[i]) << i;
    // Codes are those of the key name table: 97 is "a", 323 is "mouse 0" and 32 is "space".
    EXPECT_EQ(axes[0].positiveKey, 275);
    EXPECT_EQ(axes[0].altNegativeKey, 97);
    EXPECT_TRUE(axes[0].snap);
    EXPECT_FLOAT_EQ(axes[0].gravity, 3.0f);
    EXPECT_EQ(axes[2].altPositiveKey, 323);
    EXPECT_FLOAT_EQ(axes[2].sensitivity, 1000.0f);
    EXPECT_EQ(axes[8].type, 1);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_FLOAT_EQ(axes[10].dead, 0.19f);
    EXPECT_EQ(axes[16].altPositiveKey, 32);
}

TEST_F(InputManagerTest, HorizontalHeldReleasedAndSnapped)
{
    Key("right", true);
    Frames(5); // 0.1 s at sensitivity 3
    // Five frames of 0.02 s at sensitivity 3 give 5 * 0.02 * 3 = 0.3, while the raw value jumps to
    // 1 at once.
    EXPECT_NEAR(input.GetAxis(S("Horizontal")), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(S("Horizontal")), 1.0f);
    Key("right", false);
    // Each frame takes off 0.02 * 3 = 0.06, so four frames leave 0.06 of the 0.3 and the fifth
    // reaches rest.
    Frames(4);
    EXPECT_GT(input.GetAxis(S("Horizontal")), 0.0f);
    Frames(1); // 0.1 s at gravity 3 brings it back to rest
    EXPECT_NEAR(input.GetAxis(S("Horizontal")), 0.0f, 1e-5f);

    Key("right", true);
    Frames(5);
    Key("right", false);
    Key("a", true); // alternative negative; snap jumps to 0 first
    // The axis stands at 0.3 when the direction flips. Snap spends this frame on going to 0, and
    // the next one moves it by 3 * 0.02 to -0.06.
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), 0.0f);
    Frames(1);
    EXPECT_NEAR(input.GetAxis(S("Horizontal")), -0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(S("Horizontal")), -1.0f);
}

TEST_F(InputManagerTest, BothDirectionsHoldAndValueIsCapped)
{
    Key("right", true);
    // Two seconds at sensitivity 3 would add up to 6; the value stops at 1.
    Frames(100);
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), 1.0f);
    Key("left", true);
    Frames(3);
    // With both keys down the raw value cancels to 0, yet the smoothed value holds. Gravity would
    // have brought it down to 0.82 in three frames.
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(S("Horizontal")), 0.0f);
}

TEST_F(InputManagerTest, JoystickDeadZoneInversionAndLargestMagnitude)
{
    struct Case
    {
        int32_t axis;
        float reading;
        const char* name;
        float expected;
    };
    // What lies beyond the dead zone of 0.19 is rescaled by 0.81 to fill the range up to 1, so 0.5
    // becomes 0.31 / 0.81, about 0.38, negated because Vertical is inverted. A reading of 0.1 is
    // inside the dead zone and gives 0, and 1.5 is capped at 1.
    const Case cases[] = {
        {1, 0.5f, "Vertical", -(0.5f - 0.19f) / 0.81f},
        {0, 0.1f, "Horizontal", 0.0f},
        {0, 1.5f, "Horizontal", 1.0f},
        {0, -0.6f, "Horizontal", -(0.6f - 0.19f) / 0.81f},
    };
    for (const Case& c : cases)
    {
        // Clears the reading and axis values of the previous row, which would otherwise carry over
        // into this one.
        input.ResetInputState();
        input.SetJoystickAxisValue(3, c.axis, c.reading); // combined into row 0
        Frames(1);
        EXPECT_NEAR(input.GetAxis(S(c.name)), c.expected, 1e-5f) << c.name << " " << c.reading;
    }
    // Keys give 0.06 on the key axis, the joystick 1: the larger wins.
    input.ResetInputState();
    Key("right", true);
    input.SetJoystickAxisValue(1, 0, 0.0f);
    Frames(1);
    EXPECT_NEAR(input.GetAxis(S("Horizontal")), 0.06f, 1e-5f);
    // By the next frame the key axis has grown to 0.12. The joystick wins by magnitude although
    // its value is negative, and the result keeps its sign.
    input.SetJoystickAxisValue(1, 0, -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), -1.0f);
    // An unknown axis name reads as 0.
    EXPECT_FLOAT_EQ(input.GetAxis(S("NoSuchAxis")), 0.0f);
}

TEST_F(InputManagerTest, MouseAxesScaleDeltas)
{
    input.mouseDelta[0] = 10.0f;
    input.scrollDelta[1] = -2.0f;
    // Called without Frames so that the deltas can be checked separately after EndFrame. The mouse
    // axes scale by 0.1 and ignore the frame time: 10 gives 1 and -2 gives -0.2.
    input.ProcessFrameInput(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(S("Mouse X")), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(S("Mouse ScrollWheel")), -0.2f);
    input.EndFrame();
    EXPECT_FLOAT_EQ(input.mouseDelta[0], 0.0f);
}

TEST_F(InputManagerTest, KeyStatesWithinAFrame)
{
    // Key queries reflect SetKeyState at once, with no ProcessFrameInput in between.
    input.SetKeyState(97, true);
    input.SetKeyState(97, false);
    EXPECT_TRUE(input.GetKey(97)); // pressed and released within the frame
    EXPECT_TRUE(input.GetKeyDown(97));
    EXPECT_TRUE(input.GetKeyUp(97));
    input.EndFrame();
    EXPECT_FALSE(input.GetKey(97));
    EXPECT_FALSE(input.GetKeyUp(97));

    Key("left", true);
    // "left" is the negative key of Horizontal, so a button query by axis name reacts to either
    // direction.
    EXPECT_TRUE(input.GetButtonDown(S("Horizontal")));
    EXPECT_FALSE(input.GetButtonDown(S("Jump")));
    input.EndFrame();
    // The press lasts one frame only, while the key itself still reads as held.
    EXPECT_FALSE(input.GetButtonDown(S("Horizontal")));
    EXPECT_TRUE(input.GetKey(276));
}

TEST_F(InputManagerTest, OutOfRangeCodesAndJoystickCellsAreRefused)
{
    // Valid codes end at 569. The list covers both sides of the range, the first code past it and
    // the lowest int32_t.
    for (int32_t code : {-1, 570, 100000, INT32_MIN})
    {
        input.SetKeyState(code, true);
        EXPECT_FALSE(input.GetKey(code)) << code;
        EXPECT_FALSE(input.GetKeyDown(code)) << code;
        EXPECT_FALSE(input.GetKeyUp(code)) << code;
    }
    // A bad row, a bad column and a negative pair are each ignored on writing; reading such a cell
    // gives 0.
    input.SetJoystickAxisValue(12, 0, 1.0f);
    input.SetJoystickAxisValue(0, 20, 1.0f);
    input.SetJoystickAxisValue(-1, -1, 1.0f);
    EXPECT_FLOAT_EQ(input.GetJoystickAxisValue(12, 0), 0.0f);
    EXPECT_FLOAT_EQ(input.GetJoystickAxisValue(0, 20), 0.0f);
    // A stored axis with an out-of-range key code stays harmless.
    input.GetAxes()[0].positiveKey = 9999;
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), 0.0f);
}

TEST_F(InputManagerTest, ResetInputStateAndReset)
{
    Key("right", true);
    input.SetJoystickAxisValue(1, 0, 1.0f);
    input.mousePosition[0] = 5.0f;
    Frames(1);
    // CheckConsistency drops held keys, joystick readings and axis values but keeps the mouse
    // position.
    input.CheckConsistency();
    EXPECT_FALSE(input.GetKey(275));
    EXPECT_FLOAT_EQ(input.GetAxis(S("Horizontal")), 0.0f);
    EXPECT_FLOAT_EQ(input.GetJoystickAxisValue(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(input.mousePosition[0], 5.0f);

    // Reset goes further than clearing input: it restores the 18 default axes and empties the
    // composition string.
    input.GetAxes().clear();
    input.compositionString = S("ime");
    input.Reset();
    EXPECT_EQ(input.GetAxes().size(), 18u);
    EXPECT_TRUE(input.compositionString.empty());
}

TEST_F(InputManagerTest, TransferRoundTripAndVersion1Read)
{
    // Keeps only the first two default axes, Horizontal and Vertical; the second is then turned
    // into a custom one.
    input.GetAxes().resize(2);
    input.GetAxes()[1].SetName(S("Custom"));
    input.GetAxes()[1].positiveKey = KeyCodeForName(S("joystick 2 button 5"));
    input.GetAxes()[1].sensitivity = 2.5f;
    TapeTransfer writer(TapeTransfer::kWrite);
    input.TransferFields(writer);
    // Copied out of the writer so that two independent readers can replay the same recording.
    const Tape stored = writer.events;

    InputManager loaded(kMemBaseObject, kCreateObjectDefault);
    TapeTransfer reader(TapeTransfer::kRead, 0, &stored);
    loaded.TransferFields(reader);
    ASSERT_EQ(loaded.GetAxes().size(), 2u);
    // 330 + 2 * 20 + 5 = 375 for button 5 of joystick 2.
    EXPECT_EQ(loaded.GetAxes()[1].positiveKey, 375);
    EXPECT_FLOAT_EQ(loaded.GetAxes()[1].sensitivity, 2.5f);
    EXPECT_EQ(loaded.GetAxes()[0].negativeKey, 276);
    EXPECT_TRUE(loaded.GetAxes()[1].HasName(S("Custom"), loaded.GetAxes()[1].GetNameHash()));
    // Shows that the loaded axis works as well as compares equal: its key code drives the button
    // of that name.
    loaded.SetKeyState(375, true);
    EXPECT_TRUE(loaded.GetButtonDown(S("Custom")));

    // Data of layout version 1 gains "Submit", "Submit", "Cancel" at the end.
    InputManager old(kMemBaseObject, kCreateObjectDefault);
    TapeTransfer oldReader(TapeTransfer::kRead, 0, &stored);
    oldReader.safeRead = true;
    // Presents the same recording as version 1 data, so that only the version makes the three axes
    // appear: 2 stored + 3 added = 5.
    oldReader.storedVersion = 1;
    old.TransferFields(oldReader);
    ASSERT_EQ(old.GetAxes().size(), 5u);
    EXPECT_EQ(std::string(old.GetAxes()[2].GetName().c_str()), "Submit");
    EXPECT_EQ(std::string(old.GetAxes()[4].GetName().c_str()), "Cancel");
}

TEST(InputManagerRegistrationTest, RegisteredAsGlobalManager)
{
    // Runs in a child process because it fills the global class registry and manager context.
    // Callbacks are registered before the registry is built, and the context exists before an
    // object is put in it. The exit code names the failed step: 1 for the class record or its
    // base, 2 for creating the object, 3 for the axis count through GetInputManager, 4 if the
    // context still points at the manager after it was destroyed.
    EXPECT_EXIT(
        {
            RegisterCoreClassCallbacks();
            InitializeClassRegistry();
            InitializeManagerContext();
            CallClassInitializationHooks();
            const ClassRecord* record = FindClassByID(InputManager::kClassID);
            if (record == nullptr || std::string(record->name) != "InputManager" || GetBaseClassID(13) != 6)
                exit(1);
            Nuvra::Object* object = Nuvra::Object::Produce(13, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr || !IsObjectDerivedFrom(object, 6))
                exit(2);
            object->Reset();
            SetManagerInContext(ManagerContext::kInputManager, object);
            if (Nuvra::GetInputManager().GetAxes().size() != 18)
                exit(3);
            DestroySingleObject(object);
            exit(Nuvra::GetInputManagerPtr() == nullptr ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
