/*
 * Checks the list of native plugins: how a render event travels through the registered callbacks
 * and how audio effect definitions are fetched by index. Callbacks write to globals, which the
 * tests compare with the begin and end counts kept by the device.
 */
#include "engine/gfx/device/NativePluginRecord.h"

#include "tests/engine/gfx/device/CpuBufferDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> g_Events;
int g_BeginsSeenByCallback = 0;

void RecordEvent(int eventID)
{
    g_Events.push_back(eventID);
    // Read during the call, so the test can see that the begin came before the callback and not
    // after it.
    g_BeginsSeenByCallback = static_cast<CpuBufferDevice&>(GetGfxDevice()).pluginBegins;
}

// Registers a second plugin from inside the callback: it is called in the same pass.
void RegisterAnother(int eventID)
{
    // The negated id tells this callback's entry from the one RecordEvent adds.
    g_Events.push_back(-eventID);
    NativePluginRecord record;
    record.renderEvent = &RecordEvent;
    RegisterNativePlugin(record);
}

int TwoDefinitions(void*** out)
{
    // Static, because the caller uses the array after this function has returned.
    static void* definitions[2] = {};
    *out = definitions;
    return 2;
}

class NativePluginRecordTest : public testing::Test
{
protected:
    NativePluginRecordTest()
    {
        // The plugin list is global, so it is emptied both before and after a test.
        ClearNativePlugins();
        g_Events.clear();
    }
    ~NativePluginRecordTest() override
    {
        ClearNativePlugins();
        DestroyGfxDevice();
    }
};

TEST_F(NativePluginRecordTest, EmptyListCallsNoBracketAndNoDeviceReturnsAtOnce)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    device->IssuePluginEvent(7);
    EXPECT_EQ(device->pluginBegins, 0);
    EXPECT_EQ(device->pluginEnds, 0);
    DestroyGfxDevice();

    NativePluginRecord record;
    record.renderEvent = &RecordEvent;
    RegisterNativePlugin(record);
    // A callback is registered but there is no device, so the event must stop before reaching it.
    IssuePluginEvent(7);
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(NativePluginRecordTest, EventsReachEveryCallbackInsideTheBracket)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    NativePluginRecord none;
    RegisterNativePlugin(none);
    NativePluginRecord adder;
    adder.renderEvent = &RegisterAnother;
    RegisterNativePlugin(adder);
    device->IssuePluginEvent(3);
    // The record without a callback gets no bracket. The adder and the plugin it registers get one
    // each, so there are two begins for three records.
    EXPECT_EQ(g_Events, (std::vector<int>{-3, 3}));
    EXPECT_EQ(device->pluginBegins, 2);
    EXPECT_EQ(device->pluginEnds, 2);
    EXPECT_EQ(g_BeginsSeenByCallback, 2);
    EXPECT_EQ(GetNativePluginCount(), 3);
}

TEST_F(NativePluginRecordTest, AudioEffectDefinitionsByIndex)
{
    NativePluginRecord without;
    RegisterNativePlugin(without);
    NativePluginRecord with;
    with.audioEffectDefinitions = &TwoDefinitions;
    RegisterNativePlugin(with);
    void** definitions = nullptr;
    EXPECT_EQ(GetPluginAudioEffectDefinitions(0, &definitions), 0);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(1, &definitions), 2);
    EXPECT_NE(definitions, nullptr);
    // An index equal to the count, or a negative one, gives 0 just like a plugin without
    // definitions.
    EXPECT_EQ(GetPluginAudioEffectDefinitions(GetNativePluginCount(), &definitions), 0);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(-1, &definitions), 0);
}
} // namespace
