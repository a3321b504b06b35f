// Pictures from the local folder shown in raw images, over the engine's transfer of "file://"
// addresses and the real routine manager: an image that shows another name is hidden until the
// load ends, one that already shows the name stays visible, a load without the show flag fills
// the image and leaves it hidden; a missing file, an unsafe name and bytes that are not a
// picture leave the image hidden with one warning per name, and the completion still runs (also
// for an image destroyed during the load).
#include "game/framework/LocalImageCache.h"

#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIClasses.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "host/web/WWWConnection.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/images/PngFixtureWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using NuvraEngine::UI::RawImage;

int s_LocalImagesDone = 0;
void CountLocalImageDone()
{
    ++s_LocalImagesDone;
}

class LocalImageCacheTest : public SceneTest
{
protected:
    LocalImageCacheTest()
    {
        RegisterNuvraEngineGraphicsClasses();
        RegisterNuvraEngineUIClasses();
        RefreshClassTables();
        folder = MakePersistentFolder("localimage");
        s_LocalImagesDone = 0;
    }
    ~LocalImageCacheTest() override { DestroyTestObjects(); }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> Picture(int width)
    {
        Nuvra::Tools::PngFixture fixture;
        fixture.width = width;
        fixture.height = 2;
        fixture.samples.assign(size_t(width) * 2 * 4, 180);
        return Nuvra::Tools::WritePngFixture(fixture);
    }
    RawImage* Image(const char* name, const char* showing = nullptr)
    {
        auto* image = NewObject(name)->AddComponent<RawImage>();
        if (showing != nullptr)
        {
            auto* texture = Runtime::New<NuvraEngine::Texture2D>(2, 2);
            texture->set_name(SceneText(showing));
            image->set_sourceTexture(texture);
        }
        return image;
    }
    static LoadDoneCallback* Done()
    {
        return static_cast<LoadDoneCallback*>(
            System::Delegate::Of<&CountLocalImageDone>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));
    }
    void PumpUntilDone(int count)
    {
        for (int i = 0; i < 5000 && s_LocalImagesDone < count; ++i)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(s_LocalImagesDone, count);
    }
    static bool Active(RawImage* image) { return image->get_gameObject()->get_activeSelf(); }
    static std::string Shown(RawImage* image)
    {
        return image->get_sourceTexture() != nullptr ? System::String::ToUtf8(image->get_sourceTexture()->get_name()) : "";
    }

    std::string folder;
};

TEST_F(LocalImageCacheTest, ThePictureIsShownByTheFlagAndAnImageOfThatNameStaysVisible)
{
    WriteFile("banner.png", Picture(6));
    RawImage* other = Image("Other", "old.png");
    RawImage* same = Image("Same", "banner.png");
    RawImage* quiet = Image("Quiet");
    LocalImageCache::LoadImage(SceneText("banner.png"), other, true, Done());
    LocalImageCache::LoadInto(SceneText("banner.png"), same, true, Done());
    LocalImageCache::LoadImage(SceneText("banner.png"), quiet, false, Done());
    EXPECT_FALSE(Active(other)) << "another picture: hidden while the file loads";
    EXPECT_TRUE(Active(same));
    EXPECT_FALSE(Active(quiet));
    PumpUntilDone(3);
    for (RawImage* image : {other, same, quiet})
    {
        EXPECT_EQ(Shown(image), "banner.png");
        EXPECT_EQ(image->get_sourceTexture()->get_width(), 6);
    }
    EXPECT_TRUE(Active(other));
    EXPECT_TRUE(Active(same));
    EXPECT_FALSE(Active(quiet)) << "no show flag: filled, left hidden";

    // Shown again: the image already shows that name and stays visible throughout.
    LocalImageCache::LoadImage(SceneText("banner.png"), other, true, nullptr);
    EXPECT_TRUE(Active(other));
}

TEST_F(LocalImageCacheTest, WhatCannotBeLoadedLeavesTheImageHiddenWithOneWarningPerName)
{
    // The cache warns once per name for the life of the process: each run of this case uses
    // names of its own.
    static int s_Run = 0;
    const std::string run = std::to_string(++s_Run);
    const std::string names[] = {"absent" + run + ".png", "../outside" + run + ".png", "notes" + run + ".png"};
    WriteFile(names[2], {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
    WriteFile("late.png", Picture(4));
    LogCapture log;
    std::vector<RawImage*> images;
    for (int round = 0; round < 2; ++round)
        for (const std::string& name : names)
        {
            images.push_back(Image(name.c_str(), "old.png"));
            LocalImageCache::LoadImage(SceneText(name.c_str()), images.back(), true, Done());
        }
    RawImage* gone = Image("Gone");
    LocalImageCache::LoadImage(SceneText("late.png"), gone, true, Done());
    NuvraEngine::Object::DestroyImmediate(gone->get_gameObject());
    PumpUntilDone(7);
    for (RawImage* image : images)
    {
        EXPECT_FALSE(Active(image));
        EXPECT_EQ(Shown(image), "old.png");
    }
    int warnings = 0;
    for (const CapturedMessage& message : log.Messages())
        warnings += message.text.rfind(LocalImageCache::kMissingWarning, 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 3) << "one for each name, not for each load";
    EXPECT_FALSE(LocalImageCache::IsPictureBytes(nullptr, 0));
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
    EXPECT_TRUE(LocalImageCache::IsPictureBytes(jpeg, sizeof jpeg));
}
} // namespace
