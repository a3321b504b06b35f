#include "engine/core/Plugins/PluginInterfaceRegistry.h"

#include "engine/core/Plugins/GraphicsPluginInterface.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
int gFirst, gSecond, gThird, gLater;
} // namespace

TEST(PluginInterfaceRegistryTest, MapsFullIdentifiersAndKeepsFirstRegistration)
{
    CreatePluginInterfaceRegistry();
    PluginInterfaceRegistry& registry = GetPluginInterfaceRegistry();
    ASSERT_NE(registry.RegisterInterface, nullptr);
    ASSERT_NE(registry.GetInterface, nullptr);

    registry.RegisterInterface({5, 2}, &gSecond);
    registry.RegisterInterface({5, 1}, &gFirst);  // same high, different low: its own entry
    registry.RegisterInterface({0, ~0ULL}, &gThird);
    registry.RegisterInterface({5, 1}, &gLater);  // ignored

    struct Case
    {
        InterfaceGUID guid;
        void* expected;
    };
    const Case cases[] = {
        {{5, 1}, &gFirst},  {{5, 2}, &gSecond}, {{0, ~0ULL}, &gThird},
        {{5, 3}, nullptr},  {{1, 1}, nullptr},  {{~0ULL, 2}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registry.GetInterface(c.guid), c.expected) << c.guid.high << ":" << c.guid.low;

    // Many more entries, registered out of order, all stay reachable.
    static int many[40];
    for (int i = 39; i >= 0; --i)
        registry.RegisterInterface({7, uint64_t(i * 7919 % 40)}, &many[i * 7919 % 40]);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(registry.GetInterface({7, uint64_t(i)}), &many[i]) << i;
    EXPECT_EQ(registry.GetInterface({5, 1}), &gFirst);

    DestroyPluginInterfaceRegistry();
    EXPECT_EQ(registry.GetInterface({5, 1}), nullptr); // the map is gone
    registry.RegisterInterface({5, 1}, &gFirst);        // and nothing is stored without it
    EXPECT_EQ(registry.GetInterface({5, 1}), nullptr);
}

// A fresh process: the start-up pass creates the registry (order -1) before the graphics
// interface registers itself in it (order 0).
TEST(PluginInterfaceRegistryTest, StartUpPassRegistersGraphicsInterface)
{
    EXPECT_EXIT(
        {
            InitializeRuntimeStatics();
            PluginInterfaceRegistry& registry = GetPluginInterfaceRegistry();
            bool ok = registry.GetInterface != nullptr;
            void* found = ok ? registry.GetInterface({0x7CBA0A9CA4DDB544ULL, 0x8C5AD4926EB17B11ULL}) : nullptr;
            ok = ok && found == &GetGraphicsPluginInterface();
            ok = ok && static_cast<GraphicsPluginInterface*>(found)->GetRenderer() == 4;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
