// The device capability rating over device facts, and once over the engine's system information.
#include "game/features/devicerating/DeviceCapabilityMgr.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Mgr = DeviceCapabilityMgr;

// By these rows, graphics memory of 180 gives level 3 even with a system memory of 100, and 63
// stays at level 1 even with 4000. From 64 to 179 the system memory decides, with the same steps
// at 600 and 1200 as MemoryLevelOf.
TEST(DeviceCapabilityMgrTest, GraphicsAndMemoryLevels)
{
    struct Case
    {
        int32_t graphics, system, level;
    };
    const Case cases[] = {{180, 100, 3}, {63, 4000, 1}, {63, 100, 1}, {64, 599, 1},
                          {100, 600, 2}, {100, 1199, 2}, {100, 1200, 3}, {179, 1200, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(Mgr::GraphicsLevelOf(c.graphics, c.system), c.level) << c.graphics << " " << c.system;
    EXPECT_EQ(Mgr::MemoryLevelOf(599), 1);
    EXPECT_EQ(Mgr::MemoryLevelOf(600), 2);
    EXPECT_EQ(Mgr::MemoryLevelOf(1199), 2);
    EXPECT_EQ(Mgr::MemoryLevelOf(1200), 3);
}

// Most rows come in pairs on either side of a step, such as 7999 and 8000, so moving a bound by
// one fails a row.
TEST(DeviceCapabilityMgrTest, PropertyRatingsAtTheirBounds)
{
    struct Case
    {
        const char* what;
        // Fits the raters that take one integer. RateGpuVersion takes text and is therefore
        // checked after the loop.
        int32_t (*rate)(int32_t);
        int32_t value, rating;
    };
    const Case cases[] = {
        {"system memory", &Mgr::RateSystemMemory, 7999, 6}, {"system memory", &Mgr::RateSystemMemory, 8000, 8},
        {"system memory", &Mgr::RateSystemMemory, 3999, 5}, {"system memory", &Mgr::RateSystemMemory, 4000, 6},
        {"system memory", &Mgr::RateSystemMemory, 1999, 3}, {"system memory", &Mgr::RateSystemMemory, 1500, 3},
        {"system memory", &Mgr::RateSystemMemory, 1499, 2}, {"system memory", &Mgr::RateSystemMemory, 800, 2},
        {"system memory", &Mgr::RateSystemMemory, 799, 1},  {"graphics memory", &Mgr::RateGraphicsMemory, 900, 8},
        {"graphics memory", &Mgr::RateGraphicsMemory, 899, 5}, {"graphics memory", &Mgr::RateGraphicsMemory, 500, 5},
        {"graphics memory", &Mgr::RateGraphicsMemory, 499, 3}, {"graphics memory", &Mgr::RateGraphicsMemory, 300, 3},
        {"graphics memory", &Mgr::RateGraphicsMemory, 299, 1}, {"shader level", &Mgr::RateShaderLevel, 29, 1},
        {"shader level", &Mgr::RateShaderLevel, 30, 3},        {"texture size", &Mgr::RateMaxTextureSize, 8191, 1},
        {"texture size", &Mgr::RateMaxTextureSize, 8192, 8},   {"npot", &Mgr::RateNpotSupport, 2, 3},
        {"npot", &Mgr::RateNpotSupport, 1, 2},                 {"npot", &Mgr::RateNpotSupport, 0, 1},
        {"processors", &Mgr::RateProcessorCount, 3, 1},        {"processors", &Mgr::RateProcessorCount, 4, 5},
        {"render targets", &Mgr::RateRenderTargetCount, 0, 1}, {"render targets", &Mgr::RateRenderTargetCount, 1, 5},
        {"stencil", &Mgr::RateStencil, 0, 1},                  {"stencil", &Mgr::RateStencil, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rate(c.value), c.rating) << c.what << " " << c.value;
    EXPECT_EQ(Mgr::RateGpuVersion("OpenGL ES 3.2 Mesa"), 8);
    EXPECT_EQ(Mgr::RateGpuVersion("OpenGL ES 2.0"), 5);
    EXPECT_EQ(Mgr::RateGpuVersion("software"), 1);
}

// Follows one score through the levels, which change at 50 and 60, and then through the manager,
// which keeps the first score it works out.
TEST(DeviceCapabilityMgrTest, ScoreQualityAndItsCache)
{
    // Default facts put each of the sixteen rated properties at its lowest rating of 1, which adds
    // up to 16.
    DeviceFacts lowest;
    EXPECT_EQ(Mgr::ScoreOf(lowest), 16);
    EXPECT_EQ(Mgr::QualityLevelOf(16), 1);
    EXPECT_EQ(Mgr::QualityLevelOf(49), 1);
    EXPECT_EQ(Mgr::QualityLevelOf(50), 2);
    EXPECT_EQ(Mgr::QualityLevelOf(59), 2);
    EXPECT_EQ(Mgr::QualityLevelOf(60), 3);
    EXPECT_STREQ(Mgr::QualityNameOf(0), "");
    EXPECT_STREQ(Mgr::QualityNameOf(4), "");
    EXPECT_STREQ(Mgr::QualityNameOf(2), "Medium");

    // The nine numeric and text properties reach 8, 8, 3, 8, 3, 8, 5, 5 and 3, together 51. The
    // seven yes-or-no capabilities bring the remaining 21 of the 72.
    DeviceFacts highest;
    highest.graphicsDeviceVersion = "OpenGL ES 3.2";
    highest.graphicsMemorySize = 1024;
    highest.npotSupport = 2;
    highest.systemMemorySize = 8000;
    highest.graphicsShaderLevel = 50;
    highest.maxTextureSize = 16384;
    highest.processorCount = 8;
    highest.supportedRenderTargetCount = 8;
    highest.supports3DTextures = highest.supportsComputeShaders = highest.supportsImageEffects = true;
    highest.supportsInstancing = highest.supportsRenderTextures = highest.supportsRenderToCubemap = true;
    highest.supportsShadows = true;
    highest.supportsStencil = 1;
    EXPECT_EQ(Mgr::ScoreOf(highest), 72);

    // The score is cached in the instance, so one left by earlier code could answer with its own
    // score instead of rating these facts.
    Mgr::DestroyInstance();
    Mgr* manager = Mgr::get_Instance();
    EXPECT_EQ(manager->GetCapabilityScore(highest), 72);
    // Cached: other facts do not change it.
    EXPECT_EQ(manager->GetCapabilityScore(lowest), 72);
    // Takes no facts and works from the cached 72, which is at least 60 and so gives level 3,
    // "High".
    EXPECT_EQ(manager->GetQualityLevel(), 3);
    EXPECT_EQ(manager->GetQualityName()->ToUtf8(), "High");
    Mgr::DestroyInstance();
}

TEST(DeviceCapabilityMgrTest, ReportEndsWithTheSystemMemory)
{
    DeviceFacts facts;
    facts.deviceModel = "model-a";
    facts.systemMemorySize = 2048;
    facts.supportsShadows = true;
    const std::string report = Mgr::ReportOf(facts);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // first line of the report.
    EXPECT_EQ(report.rfind("Device model: model-a\n", 0), 0u);
    EXPECT_NE(report.find("\nShadows: True\n"), std::string::npos);
    const std::string tail = "\nSystem memory: 2048";
    // Has to hold before the subtraction below, which would wrap around for a report shorter than
    // the tail.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    // The last line ends without a newline, so 28 newlines mean 29 lines.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 28);

    // The engine's own facts rate within the score's bounds.
    Mgr::DestroyInstance();
    // With no facts passed, the engine's own are rated. They depend on the machine running the
    // test, so only the limits 16 and 72 can be checked, and a fresh instance is needed to avoid a
    // cached score.
    const int32_t score = Mgr::get_Instance()->GetCapabilityScore();
    EXPECT_GE(score, 16);
    EXPECT_LE(score, 72);
    EXPECT_EQ(Mgr::GetGraphicsLevel(),
              Mgr::GraphicsLevelOf(NuvraEngine::SystemInfo::get_graphicsMemorySize(), NuvraEngine::SystemInfo::get_systemMemorySize()));
    Mgr::DestroyInstance();
}
} // namespace
