/*
 * Checks how device-event callbacks are registered, removed and limited through the graphics
 * plugin interface, and which renderer number it reports. Each callback appends its letter and the
 * event type to one string, so a single comparison shows who was called and in what order. The
 * callback list belongs to the engine-wide callbacks, so the fixture empties it before and after
 * each test.
 */
#include "engine/core/Plugins/GraphicsPluginInterface.h"

#include "engine/core/Objects/EngineCallbacks.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string gDeviceEvents;
// The char and the number join as text, so type 1 appends "a1".
void OnEventA(int32_t type) { gDeviceEvents += 'a' + std::to_string(type); }
void OnEventB(int32_t type) { gDeviceEvents += 'b' + std::to_string(type); }
void OnEventC(int32_t type) { gDeviceEvents += 'c' + std::to_string(type); }

// Fires the device-event list the way the device does.
std::string FireDeviceEvent(int32_t type)
{
    gDeviceEvents.clear();
    const CallbackArray& list = GetEngineCallbacks().deviceEvents();
    for (uint32_t i = 0; i < list.count; ++i)
        reinterpret_cast<GraphicsDeviceEventCallback>(list.functions[i])(type);
    return gDeviceEvents;
}

class GraphicsPluginInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGraphicsPluginInterface();
        GetEngineCallbacks().deviceEvents() = CallbackArray{};
    }
    void TearDown() override { GetEngineCallbacks().deviceEvents() = CallbackArray{}; }
    GraphicsPluginInterface& graphics = GetGraphicsPluginInterface();
};
} // namespace

TEST_F(GraphicsPluginInterfaceTest, ReportsRendererFour)
{
    EXPECT_EQ(graphics.GetRenderer(), 4);
}

TEST_F(GraphicsPluginInterfaceTest, UnregisterKeepsOrderAndIgnoresAbsentCallback)
{
    graphics.RegisterDeviceEventCallback(&OnEventA);
    graphics.RegisterDeviceEventCallback(&OnEventB);
    graphics.RegisterDeviceEventCallback(&OnEventC);
    EXPECT_EQ(FireDeviceEvent(1), "a1b1c1");

    graphics.UnregisterDeviceEventCallback(&OnEventA);
    EXPECT_EQ(FireDeviceEvent(2), "b2c2");
    EXPECT_EQ(GetEngineCallbacks().deviceEvents().count, 2u);

    graphics.UnregisterDeviceEventCallback(&OnEventA); // no longer present
    EXPECT_EQ(FireDeviceEvent(3), "b3c3");
}

TEST_F(GraphicsPluginInterfaceTest, ThirtyThirdCallbackIsReportedAndNotStored)
{
    // The same function fills all 32 places, which also shows that a repeated registration is
    // stored again.
    for (uint32_t i = 0; i < CallbackArray::kMaxCallback; ++i)
        graphics.RegisterDeviceEventCallback(&OnEventA);
    // Capturing starts only after the list is full, so the one log expected below belongs to the
    // refused registration.
    ConsoleCapture console;
    graphics.RegisterDeviceEventCallback(&OnEventB);
    ASSERT_EQ(console.scriptLogs.size(), 1u);
    EXPECT_EQ(console.scriptLogs[0].message, "Callback registration failed. Increase kMaxCallback.");
    EXPECT_EQ(console.scriptLogs[0].logType, kLogTypeError);
    EXPECT_EQ(GetEngineCallbacks().deviceEvents().count, 32u);
    EXPECT_EQ(FireDeviceEvent(0).find('b'), std::string::npos);
}
