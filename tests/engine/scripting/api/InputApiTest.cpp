// Keys, mouse buttons, axes and touches through the API.
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "platform/runtime/System/ArgumentException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cstring>

using namespace NuvraEngine;

namespace
{
// A touch table of two records; record 1 vanishes when `g_LoseSecondTouch` is set.
bool g_LoseSecondTouch = false;

// Stays at 2 even when the second touch is lost, so index 1 still passes the range check and the
// failure comes from fetching the record.
int32_t TwoTouches()
{
    return 2;
}

bool FillTouch(int32_t index, void* record)
{
    if (index == 1 && g_LoseSecondTouch)
        return false;
    // The whole record is filled with 0xEE before the touch is laid over its start, so any bytes
    // beyond the Touch hold a visible pattern instead of zeros. The Touch must not be larger than
    // the record.
    unsigned char bytes[Scripting::Bindings::kHostTouchRecordSize];
    for (int i = 0; i < Scripting::Bindings::kHostTouchRecordSize; ++i)
        bytes[i] = 0xEE;
    Touch touch{};
    // The values depend on the index, so a wrong record is noticed: index 1 gives finger 41 at
    // position (10, 20).
    touch.m_FingerId = 40 + index;
    touch.m_Position = Vector2{10.0f * index, 20.0f};
    touch.m_PositionDelta = Vector2{1.0f, -1.0f};
    touch.m_Phase = 1;
    touch.m_AzimuthAngle = 0.25f;
    std::memcpy(bytes, &touch, sizeof(touch));
    std::memcpy(record, bytes, sizeof(bytes));
    return true;
}

class InputApiTest : public ApiTest
{
protected:
    InputApiTest() : m_Input(kMemBaseObject, kCreateObjectDefault)
    {
        m_Input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        Scripting::Bindings::ScriptHostServices host;
        host.touchCount = &TwoTouches;
        host.getTouch = &FillTouch;
        Scripting::Bindings::SetScriptHostServices(&host);
        // The flag is global and a test leaves it set, so it is reset for each new fixture.
        g_LoseSecondTouch = false;
    }
    // The body runs before m_Input is destroyed, so the context lets go of the pointer while the
    // manager still exists.
    ~InputApiTest() override
    {
        Scripting::Bindings::SetScriptHostServices(nullptr);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
    }

    Nuvra::InputManager m_Input;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Exceptions of
// other types are not caught here and reach the test.
std::string ArgumentMessage(void (*call)())
{
    try
    {
        call();
    }
    catch (System::ArgumentException* exception)
    {
        return Utf8(exception->GetMessage());
    }
    return "no exception";
}
} // namespace

TEST_F(InputApiTest, KeyCodesAreCheckedBeforeTheStateIsRead)
{
    // 569 is the highest code accepted: it reads as pressed, while 570 raises. Code 0 is valid too
    // and simply reads as not pressed.
    m_Input.SetKeyState(569, true);
    EXPECT_TRUE(Input::GetKey(569));
    EXPECT_TRUE(Input::GetKeyDown(569));
    EXPECT_FALSE(Input::GetKey(0));
    EXPECT_FALSE(Input::GetKeyDownInt(0));
    EXPECT_EQ(ArgumentMessage([] { Input::GetKeyInt(570); }), "Invalid KeyCode enum.");
    EXPECT_EQ(ArgumentMessage([] { Input::GetKeyDownInt(-1); }), "Invalid KeyCode enum.");
}

TEST_F(InputApiTest, MouseButtonsAreKeysFrom323)
{
    // Button n is key 323 + n, so key 329 is button 6, the last valid one; button 7 raises.
    m_Input.SetKeyState(329, true);
    EXPECT_TRUE(Input::GetMouseButton(6));
    EXPECT_TRUE(Input::GetMouseButtonDown(6));
    EXPECT_FALSE(Input::GetMouseButton(0));
    m_Input.SetKeyState(323, true);
    EXPECT_EQ(Input::GetMouseButton(0), Input::GetKeyInt(323));
    EXPECT_EQ(ArgumentMessage([] { Input::GetMouseButton(7); }), "Invalid mouse button index.");
    EXPECT_EQ(ArgumentMessage([] { Input::GetMouseButtonUp(-1); }), "Invalid mouse button index.");
    EXPECT_EQ(Input::get_mousePosition().z, 0.0f);
    EXPECT_FALSE(Input::get_mousePresent());
}

TEST_F(InputApiTest, AxesOfOneNameGiveTheLargestMagnitude)
{
    Nuvra::InputManager::AxisList& axes = m_Input.GetAxes();
    // Drops the axes that Reset may have set up, so that the two entries added here are the whole
    // list.
    axes.clear();
    axes.emplace_back("Steer");
    axes.back().value = 0.3f;
    axes.emplace_back("Steer");
    // The magnitude 0.7 beats 0.3 although -0.7 is the smaller number, and the sign is kept in the
    // result.
    axes.back().value = -0.7f;
    axes.back().rawValue = -1.0f;
    EXPECT_EQ(Input::GetAxis(Text("Steer")), -0.7f);
    EXPECT_EQ(Input::GetAxisRaw(Text("Steer")), -1.0f);
    // An unknown axis name reads as zero and raises nothing.
    EXPECT_EQ(Input::GetAxis(Text("Nothing")), 0.0f);
}

TEST_F(InputApiTest, TouchesCopySixtyEightBytesAndCheckTheIndex)
{
    ASSERT_EQ(Input::get_touchCount(), 2);
    const Touch touch = Input::GetTouch(1);
    EXPECT_EQ(touch.get_identifier(), 41);
    EXPECT_TRUE((touch.get_position() == Vector2{10.0f, 20.0f}));
    EXPECT_TRUE((touch.get_positionDelta() == Vector2{1.0f, -1.0f}));
    EXPECT_EQ(touch.get_phase(), 1);
    EXPECT_EQ(touch.m_AzimuthAngle, 0.25f);

    // 2 equals the touch count and is the first index out of range.
    EXPECT_EQ(ArgumentMessage([] { Input::GetTouch(2); }), "Index out of bounds.");
    EXPECT_EQ(ArgumentMessage([] { Input::GetTouch(-1); }), "Index out of bounds.");
    g_LoseSecondTouch = true;
    // The index is in range, but the host reports no record for it, which must raise instead of
    // returning an unfilled touch.
    EXPECT_THROW(Input::GetTouch(1), System::Exception*);

    // Without host services the count is 0, so even index 0 is out of bounds.
    Scripting::Bindings::SetScriptHostServices(nullptr);
    EXPECT_EQ(Input::get_touchCount(), 0);
    EXPECT_EQ(ArgumentMessage([] { Input::GetTouch(0); }), "Index out of bounds.");
}
