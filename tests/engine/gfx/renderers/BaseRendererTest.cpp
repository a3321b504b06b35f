// The base renderer's lightmap indices.
#include "engine/gfx/renderers/BaseRenderer.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Tries both lightmap slots with values around the 16-bit limit. Up to 65535 a value is stored
// without an error, and -1 becomes 0xFFFF; from 65536 on, the call logs an error and stores
// 0xFFFF.
TEST(BaseRendererTest, LightmapIndicesAboveTheLastValueAreRefused)
{
    RendererTestScene scene;
    CountingRenderer& renderer = scene.MakeRenderer("lit");
    EXPECT_EQ(renderer.GetLightmapIndex(0), BaseRenderer::kNoLightmap);
    const struct
    {
        int32_t value;
        uint16_t stored;
        bool error;
    } cases[] = {{3, 3, false}, {-1, 0xFFFF, false}, {65535, 0xFFFF, false}, {65536, 0xFFFF, true},
                 {70000, 0xFFFF, true}};
    for (int which : {0, 1})
        for (const auto& c : cases)
        {
            // Storing 7 first proves that a 0xFFFF read afterwards was written by this call and
            // not left by the previous case.
            renderer.SetLightmapIndex(7, which);
            ConsoleCapture capture;
            renderer.SetLightmapIndex(c.value, which);
            EXPECT_EQ(renderer.GetLightmapIndex(which), c.stored) << c.value;
            EXPECT_EQ(capture.Contains("Lightmap index must be less than 65535"), c.error) << c.value;
        }
    EXPECT_EQ(renderer.GetLightmapIndex(0), 0xFFFF);
}
} // namespace
