/*
 * Checks how BuildConfig's process-wide settings turn into a channel object and the answers that
 * object gives. Tests set kind, environment, flags and platform through Configure, or the kind
 * alone through Select, then read the chosen object with GetCurrent or PeekCurrent. The settings
 * outlive a test, so the fixture resets them before each one.
 */
#include "game/framework/BuildConfig.h"

#include "game/framework/ChannelConfig.h"
#include "game/framework/ContentSettings.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string BuildUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

// An empty list gives an array of length zero, not null; the null case is passed to Configure
// directly in the last test.
System::ArrayOf<int32_t>* BuildFlags(std::initializer_list<int32_t> flags)
{
    auto* array = System::ArrayOf<int32_t>::New(int32_t(flags.size()));
    int32_t i = 0;
    for (int32_t flag : flags)
        array->At(i++) = flag;
    return array;
}

// Each case starts from the class-initialisation values, as at the process's start.
class BuildConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildConfig::Reset(); }
};
} // namespace

TEST_F(BuildConfigTest, TheFirstGetCurrentAppliesTheShippedDefaults)
{
    // Before anything: the class-initialisation values, nothing selected.
    EXPECT_EQ(BuildConfig::PeekCurrent(), nullptr);
    EXPECT_EQ(BuildConfig::GetFlags(), 1);
    EXPECT_EQ(BuildConfig::GetPlatform(), 13);
    // A Configure before the first GetCurrent is overwritten by the defaults.
    BuildConfig::Configure(1, 1, BuildFlags({1}), 5);
    // The values just configured were kind 1, environment 1, flag 1 and platform 5. The
    // expectations below are kind 2, environment 3, flags 6 and platform 9, so none of them
    // survives this call.
    ChannelConfigBase* current = BuildConfig::GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(dynamic_cast<ChannelConfigB*>(current), nullptr);
    EXPECT_EQ(BuildConfig::GetKind(), 2);
    EXPECT_EQ(BuildConfig::GetEnvironment(), 3);
    EXPECT_EQ(BuildConfig::GetFlags(), 6);
    EXPECT_EQ(BuildConfig::GetPlatform(), 9);
    EXPECT_EQ(current->get_PlatformNumber(), 2);
    EXPECT_EQ(std::stoi(BuildUtf8(current->get_ServerListKey())), 1001);
    EXPECT_EQ(BuildUtf8(current->get_PlatformFolder()), "iOS_B");
    EXPECT_EQ(BuildUtf8(current->get_ServerHost()), ContentSettings::serverHost);
    EXPECT_EQ(BuildUtf8(current->ToString()), "channel 20 platform 2 key 1001 review 0 b");
    EXPECT_EQ(BuildConfig::GetCurrent(), current);
}

TEST_F(BuildConfigTest, VariantsAnswerByKindPlatformAndFlags)
{
    // Uses up the first call, which applies the defaults; without it the first Configure in the
    // loop would be overwritten.
    BuildConfig::GetCurrent();
    struct Case
    {
        int32_t kind;
        std::initializer_list<int32_t> flags;
        int32_t platform;
        const char* folder;
        int32_t platformNumber;
    };
    // The platform alone sets the number: 9 gives 2, 13 gives 1, 5 gives 3 and 7 gives 0. The
    // folder also depends on kind and flag 1: on platform 9, kind 2 goes from iOS_B to iOS with
    // the flag, kind 1 from iOS_B to iOS_A, while kind 4 answers iOS without it.
    const Case cases[] = {
        {2, {}, 9, "iOS_B", 2},     {2, {1}, 9, "iOS", 2},         {2, {1, 4}, 13, "Android", 1},
        {2, {}, 13, "Android_B", 1}, {1, {1}, 9, "iOS_A", 2},      {1, {}, 9, "iOS_B", 2},
        {1, {}, 5, "Desktop", 3},   {4, {}, 9, "iOS", 2},          {4, {}, 13, "Android", 1},
        {4, {1}, 7, "", 0},
    };
    for (const Case& c : cases)
    {
        BuildConfig::Configure(c.kind, 3, BuildFlags(c.flags), c.platform);
        ChannelConfigBase* current = BuildConfig::GetCurrent();
        EXPECT_EQ(BuildUtf8(current->get_PlatformFolder()), c.folder) << c.kind << " " << c.platform;
        EXPECT_EQ(current->get_PlatformNumber(), c.platformNumber) << c.platform;
    }
    // Kind 3 and unknown kinds keep the selection; each kind has its own object.
    BuildConfig::Select(1);
    ChannelConfigBase* first = BuildConfig::PeekCurrent();
    BuildConfig::Select(3);
    BuildConfig::Select(9);
    EXPECT_EQ(BuildConfig::PeekCurrent(), first);
    BuildConfig::Select(4);
    EXPECT_NE(BuildConfig::PeekCurrent(), first);
    BuildConfig::Select(1);
    // Coming back to kind 1 must give the same pointer, so selecting another kind may not replace
    // the earlier object.
    EXPECT_EQ(BuildConfig::PeekCurrent(), first);
    // The server-list key follows the environment.
    BuildConfig::Configure(2, 2, nullptr, 9);
    // Environment 2 gives 1002 here, where the default environment 3 gave 1001 in the first test.
    EXPECT_EQ(BuildUtf8(BuildConfig::GetCurrent()->get_ServerListKey()), "1002");
    BuildConfig::Init();
}
