// Windows' pictures from the local folder under the real routine manager. Window 111: the backdrop
// loaded at start-up and shown, the puzzle picture loaded hidden and handed to every piece once the
// load ends; a picture missing from the folder leaves the pieces without a texture. Window 56: the
// hole takes its picture and, once loaded, is shown exactly when the hand pointer is. Window 130:
// the top picture and the marker shown, a missing one left hidden, the count of loads back to 0.
// The member upgrade page: the glow shown behind the member, hidden while it is not in the folder.
// The friend window: the picture child of a panel shows the panel's picture. Window 126: the menu
// list's picture.
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIClasses.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/features/triopick/views/Window130.h"
#include "game/ui/UIMgr.h"
#include "host/web/WWWConnection.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/images/PngFixtureWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using NuvraEngine::UI::RawImage;

// Runs the picture loading of several windows from file to widget. A test writes small PNG files
// into a persistent folder, starts the load through the window's own method and pumps connections
// and frames until the expected texture name shows on a RawImage. A load ends some frames after it
// starts, so results are awaited and not read at once. The base fixture supplies the folder, the
// writer and the pump; the puzzle fixture adds a window with its pieces, and the other suites are
// aliases that build their windows inside the test.
constexpr int32_t kPieces = 3;

// Registers the classes the windows need and owns the picture folder of the test. The aliases
// further down reuse it unchanged, so that each window's tests get a suite name of their own.
class LocalPictureTest : public SceneTest
{
protected:
    LocalPictureTest()
    {
        RegisterNuvraEngineGraphicsClasses();
        RegisterNuvraEngineUIClasses();
        RegisterGameUIClasses();
        RegisterPuzzleClasses();
        RegisterGuideWindowClasses();
        RegisterTrioPickClasses();
        RegisterWindow130Classes();
        RegisterMemberUpgradePageClasses();
        RegisterMenuListClasses();
        RegisterOptionMenuWindowClasses();
        // Comes after the registrations so that the refreshed tables include them; a new
        // registration belongs above this call.
        RefreshClassTables();
        folder = MakePersistentFolder("windowpictures");
    }
    ~LocalPictureTest() override { DestroyTestObjects(); }

    // Writes a picture of one flat value, two pixels high. The width is the caller's choice, so a
    // test can recognise its picture by size as well as by name.
    void WritePicture(const char* name, int width)
    {
        Nuvra::Tools::PngFixture fixture;
        fixture.width = width;
        fixture.height = 2;
        // Four samples a pixel: a width of 8 gives 8 * 2 * 4 = 64 samples, all 90.
        fixture.samples.assign(size_t(width) * 2 * 4, 90);
        const std::vector<uint8_t> bytes = Nuvra::Tools::WritePngFixture(fixture);
        // Opening the stream replaces an older file of that name, and it closes when the method
        // returns, so the file is complete before a load starts.
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Checks the condition before each round, so one that already holds costs no frame. After at
    // most 5000 rounds it is checked a last time, and a load that never ends fails the test
    // instead of hanging it.
    void PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 5000 && !done(); ++i)
        {
            PumpWWWConnections();
            Frame();
            // Gives work outside this thread some time between rounds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this method; the calling test carries on with its next line.
        ASSERT_TRUE(done());
    }
    // Gives the name of the texture on the image, or an empty text without one. A loaded texture
    // carries its file name, so comparing names shows which picture arrived.
    static std::string Shown(RawImage* image)
    {
        NuvraEngine::Texture* texture = image->get_sourceTexture();
        return texture != nullptr ? System::String::ToUtf8(texture->get_name()) : "";
    }

    std::string folder;
};

// Builds the puzzle window by hand, with a backdrop, a whole picture and three pieces, each having
// its RawImage on its own object. The fields are filled here because no layout is loaded to do it.
class PuzzlePictureTest : public LocalPictureTest
{
protected:
    PuzzlePictureTest()
    {
        NuvraEngine::GameObject* root = NewObject("UI111Puzzle");
        window = root->AddComponent<PuzzleWindow>();
        window->background = NewObject("Background")->AddComponent<RawImage>();
        window->picture = NewObject("Picture")->AddComponent<RawImage>();
        window->pieces = System::ArrayOf<PuzzlePiece*>::New(kPieces);
        for (int32_t i = 0; i < kPieces; ++i)
        {
            NuvraEngine::GameObject* object = NewObject(std::to_string(i).c_str());
            auto* piece = object->AddComponent<PuzzlePiece>();
            piece->image = object->AddComponent<RawImage>();
            window->pieces->At(i) = piece;
        }
    }
    RawImage* PieceImage(int32_t i) const { return window->pieces->At(i)->image; }

    PuzzleWindow* window = nullptr;
};

TEST_F(PuzzlePictureTest, TheBackdropIsShownAndThePiecesTakeThePictureLoadedHidden)
{
    // The widths differ, 8 and 6, so the width check on the backdrop would notice the puzzle
    // picture in its place.
    WritePicture(PuzzleWindow::kBackgroundName, 8);
    WritePicture(PuzzleWindow::kPictureName, 6);
    window->OnInit();
    window->OnVisible(true);
    // The pieces and the backdrop are awaited separately, so the test doesn't depend on which load
    // ends first.
    PumpUntil([&] { return Shown(PieceImage(kPieces - 1)) == PuzzleWindow::kPictureName; });
    PumpUntil([&] { return Shown(window->background) == PuzzleWindow::kBackgroundName; });
    EXPECT_TRUE(window->background->get_gameObject()->get_activeSelf());
    EXPECT_EQ(window->background->get_sourceTexture()->get_width(), 8);
    EXPECT_EQ(Shown(window->picture), PuzzleWindow::kPictureName);
    EXPECT_FALSE(window->picture->get_gameObject()->get_activeSelf()) << "the whole picture stays hidden";
    for (int32_t i = 0; i < kPieces; ++i)
        EXPECT_EQ(PieceImage(i)->get_sourceTexture(), window->picture->get_sourceTexture()) << i;
}

TEST_F(PuzzlePictureTest, AMissingPictureStillEndsWithThePiecesCleared)
{
    auto* stale = Runtime::New<NuvraEngine::Texture2D>(2, 2);
    // The pieces start with a texture so that null afterwards proves the failed load cleared them.
    // Without it they would be empty from the start and the wait would end at once.
    for (int32_t i = 0; i < kPieces; ++i)
        window->pieces->At(i)->SetTexture(stale);
    window->LoadPicture(System::String::NewUtf8("absent_picture.png"));
    PumpUntil([&] { return PieceImage(0)->get_sourceTexture() == nullptr; });
    EXPECT_EQ(PieceImage(kPieces - 1)->get_sourceTexture(), nullptr);
    EXPECT_FALSE(window->picture->get_gameObject()->get_activeSelf());
}

using GuideHoleTest = LocalPictureTest;

TEST_F(GuideHoleTest, TheLoadedHoleFollowsTheHandPointer)
{
    WritePicture(GuideWindow::kHolePicture, 4);
    for (const bool pointed : {true, false})
    {
        NuvraEngine::GameObject* root = NewObject("Wi056Guide");
        auto* window = root->AddComponent<GuideWindow>();
        auto* hole = NewObject("Hole")->AddComponent<RawImage>();
        window->hole = hole;
        window->handPointer = NewObject("Hand")->AddComponent<RawImage>();
        // Set before the load starts, because the pointer's state decides whether the loaded hole
        // is shown.
        window->handPointer->get_gameObject()->SetActive(pointed);
        window->LoadHole();
        // Waits for the texture and not for the hole to appear, which would never happen in the
        // pass with the pointer hidden.
        PumpUntil([&] { return Shown(hole) == GuideWindow::kHolePicture; });
        EXPECT_EQ(hole->get_gameObject()->get_activeSelf(), pointed) << (pointed ? "pointer shown" : "pointer hidden");
    }
}

using PartyPicturesTest = LocalPictureTest;

TEST_F(PartyPicturesTest, BothPicturesAreShownAndAMissingOneStaysHidden)
{
    WritePicture(Window130::kTopImageName, 5);
    const struct
    {
        bool markerInFolder;
        const char* what;
    } cases[] = {{true, "both in the folder"}, {false, "no marker"}};
    // The pass with both files comes first, so the second has to delete the marker; the top
    // picture stays in the folder for both.
    for (const auto& c : cases)
    {
        if (c.markerInFolder)
            WritePicture(Window130::kMarkerImageName, 3);
        else
            std::remove((folder + "/" + Window130::kMarkerImageName).c_str());
        auto* window = NewObject("UI130Party")->AddComponent<Window130>();
        window->topImage = NewObject("Top")->AddComponent<RawImage>();
        window->markerImage = NewObject("Marker")->AddComponent<RawImage>();
        window->LoadImages();
        // Only the top picture can be awaited in both passes, since a missing marker never gets a
        // name. The 20 frames that follow give the marker's load time to end.
        PumpUntil([&] { return Shown(window->topImage) == Window130::kTopImageName; });
        for (int i = 0; i < 20; ++i)
            Frame();
        // A load that finds no file must lower the count too, so 0 is expected in both passes.
        EXPECT_EQ(window->GetImagesLoaded(), 0) << c.what << ": both loads ended";
        EXPECT_TRUE(window->topImage->get_gameObject()->get_activeSelf()) << c.what;
        EXPECT_EQ(Shown(window->markerImage), c.markerInFolder ? Window130::kMarkerImageName : "") << c.what;
        EXPECT_EQ(window->markerImage->get_gameObject()->get_activeSelf(), c.markerInFolder) << c.what;
    }
}

using OnePictureTest = LocalPictureTest;

TEST_F(OnePictureTest, ThePictureIsShownFromTheFolderAndHiddenWithoutIt)
{
    const struct
    {
        const char* what;
        const char* name;
        // Hides how each window is built and told to load, so that one loop can check them in the
        // same way.
        std::function<void(RawImage*)> load;
    } windows[] = {
        {"member glow", MemberUpgradePage::kGlowImageName,
         [](RawImage* image) {
             // The page is created without a game object; the glow needs only the image set on the
             // next line.
             auto* page = Runtime::New<MemberUpgradePage>();
             page->backgroundImage = image;
             page->AttachGlow();
         }},
        {"menu list", MenuListSource::kImageName,
         [this](RawImage* image) {
             auto* window = NewObject("UI126MenuList")->AddComponent<OptionMenuWindow>();
             // Only the picture widget is supplied, and the other three stay null because this
             // load doesn't need them.
             window->SetWidgets(nullptr, nullptr, image, nullptr);
             window->SetImage(System::String::NewUtf8(MenuListSource::kImageName));
         }},
    };
    for (const auto& w : windows)
        for (const bool inFolder : {false, true})
        {
            if (inFolder)
                WritePicture(w.name, 7);
            RawImage* image = NewObject("Picture")->AddComponent<RawImage>();
            w.load(image);
            // Without a file there is no event to wait for, so both cases get 20 rounds before the
            // image is checked. With a file the wait below allows as much longer as the load
            // needs.
            for (int i = 0; i < 20; ++i)
            {
                PumpWWWConnections();
                Frame();
            }
            if (inFolder)
                PumpUntil([&] { return Shown(image) == w.name; });
            EXPECT_EQ(image->get_gameObject()->get_activeSelf(), inFolder) << w.what;
            EXPECT_EQ(Shown(image), inFolder ? w.name : "") << w.what;
        }
}

using FriendPanelPictureTest = LocalPictureTest;

TEST_F(FriendPanelPictureTest, ThePanelsPictureChildShowsThePicture)
{
    WritePicture(FriendWindow::kDetailPictureName, 5);
    NuvraEngine::GameObject* panel = NewObject("DetailPanel");
    NuvraEngine::GameObject* child = NewObject(FriendWindow::kPictureChildName);
    // The panel's picture is found as a child with this name, so the child has to be attached
    // before the load is asked for.
    child->get_transform()->SetParent(panel->get_transform());
    auto* picture = child->AddComponent<RawImage>();
    FriendWindow::LoadPanelPicture(panel, FriendWindow::kDetailPictureName);
    // A panel without such a child, and a null panel in the next call, must be passed over without
    // disturbing the load already started.
    FriendWindow::LoadPanelPicture(NewObject("NoPicture"), FriendWindow::kDetailPictureName);
    FriendWindow::LoadPanelPicture(nullptr, FriendWindow::kDetailPictureName);
    PumpUntil([&] { return Shown(picture) == FriendWindow::kDetailPictureName; });
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_EQ(picture->get_sourceTexture()->get_width(), 5);
}
} // namespace
