// The pictures windows 13 and 14 take from the local folder, over the real local image cache and
// routine manager: with the files there the pictures load and show (the formation marker filled
// and left hidden); missing, every picture stays hidden.
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIClasses.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/framework/LocalImageCache.h"
#include "host/web/WWWConnection.h"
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

// One picture of a window once its load has begun: the file it asks for, the component that takes
// it, and whether its object should be active when the file is there. With shown false and the
// file present, the texture must still be set while the object stays inactive, as for the
// formation marker.
struct PictureSlot
{
    const char* file;
    RawImage* image;
    bool shown;
};

// The constructor registers the classes of both windows before it refreshes the class tables, and
// this must be done before a test adds a component of those classes. Objects made through
// NewObject stay until the destructor, so the raw pointers in the slots hold for a whole test.
class WindowPicturesTest : public SceneTest
{
protected:
    WindowPicturesTest()
    {
        RegisterNuvraEngineGraphicsClasses();
        RegisterNuvraEngineUIClasses();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        RegisterPlayerInfoWindowClasses();
        RefreshClassTables();
        folder = MakePersistentFolder("windowpictures");
    }
    ~WindowPicturesTest() override { DestroyTestObjects(); }

    // Puts the same 3 by 2 picture (24 sample bytes) under each name, exactly as given, with no
    // extension added. Each stream closes at the end of its loop turn, so the files are complete
    // before a load starts.
    void WriteAll(const std::vector<const char*>& files)
    {
        Nuvra::Tools::PngFixture fixture;
        fixture.width = 3;
        fixture.height = 2;
        fixture.samples.assign(size_t(3) * 2 * 4, 90);
        const std::vector<uint8_t> bytes = Nuvra::Tools::WritePngFixture(fixture);
        for (const char* file : files)
        {
            std::ofstream out(folder + "/" + file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    RawImage* Image(const char* name) { return NewObject(name)->AddComponent<RawImage>(); }
    // Runs a fixed 200 turns of at least 1 ms each and doesn't stop early. A missing file has no
    // result to wait for, so both passes get the same time before the pictures are judged.
    void Pump()
    {
        for (int i = 0; i < 200; ++i)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Gives an empty string when no texture is set, so one comparison covers both passes: the
    // file's name when present, nothing when missing.
    static std::string Shown(RawImage* image)
    {
        return image->get_sourceTexture() != nullptr ? System::String::ToUtf8(image->get_sourceTexture()->get_name()) : "";
    }

    std::string folder;
};

// For each window the missing pass must come first, because WriteAll leaves its files in the
// folder. The player info's missing pass therefore runs with the formation's files already there,
// which works as long as its own name is none of theirs.
TEST_F(WindowPicturesTest, TheWindowsPicturesLoadFromTheLocalFolderAndStayHiddenWithoutTheirFiles)
{
    struct Case
    {
        const char* window;
        std::vector<const char*> files;
        // Builds a fresh window with new images on each call, so a texture set in one pass can't
        // be seen in the next.
        std::function<std::vector<PictureSlot>()> load;
    };
    const Case cases[] = {
        {"formation",
         {FormationWindow::kPictureNames[0], FormationWindow::kPictureNames[1], FormationWindow::kPictureNames[2]},
         [this] {
             NuvraEngine::GameObject* root = NewObject("Formation");
             auto* window = root->AddComponent<FormationWindow>();
             window->set_enabled(false); // no touches in this host
             window->picture1 = Image("Back");
             window->markerPicture = Image("Marker");
             window->picture3 = Image("Floor");
             window->LoadPictures();
             return std::vector<PictureSlot>{{FormationWindow::kPictureNames[0], window->picture1, true},
                                             {FormationWindow::kPictureNames[1], window->markerPicture, false},
                                             {FormationWindow::kPictureNames[2], window->picture3, true}};
         }},
        {"player info",
         {PlayerInfoWindow::kBackgroundName},
         [this] {
             NuvraEngine::GameObject* root = NewObject("PlayerInfo");
             auto* window = root->AddComponent<PlayerInfoWindow>();
             window->background = Image("Back");
             window->LoadBackground();
             return std::vector<PictureSlot>{{PlayerInfoWindow::kBackgroundName, window->background, true}};
         }},
    };
    for (const Case& c : cases)
        for (bool present : {false, true})
        {
            LogCapture log;
            if (present)
                WriteAll(c.files);
            const std::vector<PictureSlot> slots = c.load();
            Pump();
            for (const PictureSlot& slot : slots)
            {
                SCOPED_TRACE(std::string(c.window) + " " + slot.file + (present ? " present" : " missing"));
                // With the files present, picture 1 gives true and the marker gives false; with
                // them missing, both give false. The texture's name is checked as well, since the
                // active state alone can't tell a filled marker from one that never loaded.
                EXPECT_EQ(slot.image->get_gameObject()->get_activeSelf(), present && slot.shown);
                EXPECT_EQ(Shown(slot.image), present ? slot.file : "");
            }
        }
}
} // namespace
