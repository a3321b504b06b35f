// Window 117's notice pages in a scene stepped by the real routine manager: pictures written by
// the PNG fixture writer and served by the loopback content server, downloaded over the engine's
// WWW into textures in page order; pages whose flag is set, whose download fails (one client
// report to the loopback game server) or whose bytes are not a picture are skipped; seen pages
// are reported (4/55). Without a window host, window 117 is shown and hidden through the UI
// manager, and nothing is done once the UI manager is gone. The picture and address checks on
// their own.
#include "game/features/noticepages/NoticePageMgr.h"

#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/data/GameDataClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/noticepages/NoticePicture.h"
#include "game/features/noticepages/views/NoticePictureWindow.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/reports/ClientReportMgr.h"
#include "host/web/WWWConnection.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/images/PngFixtureWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> s_Window;
void ShowPage(int32_t page)
{
    s_Window.push_back("show " + std::to_string(page));
}
void HidePages()
{
    s_Window.push_back("hide");
}

// A width x 2 RGBA picture.
std::string Picture(int width)
{
    Nuvra::Tools::PngFixture fixture;
    fixture.width = width;
    fixture.height = 2;
    fixture.samples.assign(size_t(width) * 2 * 4, 200);
    const std::vector<uint8_t> bytes = Nuvra::Tools::WritePngFixture(fixture);
    return std::string(bytes.begin(), bytes.end());
}

class NoticePageMgrTest : public SceneTest
{
protected:
    NoticePageMgrTest()
    {
        RegisterNuvraEngineGraphicsClasses();
        RegisterGameDataClasses();
        RegisterGameNetClasses();
        RegisterClientReportClasses();
        RegisterNoticePageClasses();
        RegisterNoticePictureWindowClasses();
        RefreshClassTables();
        PointContentAtLoopback();
        // The content server is shared by the whole run: each case starts with no page served,
        // as the first one does.
        for (int32_t page = 0; page < NoticePageMgr::kPageCount; ++page)
            Serve(page, "missing", 404);
        NoticePageMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetFlag(806, true); // the guide is finished
        NoticePageMgr::SetWindowHost({&ShowPage, &HidePages});
        s_Window.clear();
        EXPECT_TRUE(server.Start());
        NetClient::Init();
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~NoticePageMgrTest() override
    {
        // A download the case left running ends here, not in the next case's request count.
        if (NoticePageMgr::HasInstance())
            PumpUntil([] { return !Mgr()->IsLoading(); });
        NoticePageMgr::ResetWindowHost();
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        NoticePageMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DestroyTestObjects();
    }

    static NoticePageMgr* Mgr() { return NoticePageMgr::get_Instance(); }
    static std::string PagePath(int32_t page) { return RoutePathOf(NoticePageMgr::PageAddress(page)); }
    static void Serve(int32_t page, const std::string& body, int status = 200)
    {
        LoopbackHttpServer::Route route = Body(body);
        route.status = status;
        route.reason = status == 200 ? "OK" : "Not Found";
        ContentServer().Add(PagePath(page), route);
    }
    // Frames, with the host's transfer pump, until the condition holds (at most about five
    // seconds).
    void PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 5000 && !done(); ++i)
        {
            PumpWWWConnections();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Until the download ends and the window was told something since the mark.
    void WaitForDownload()
    {
        const size_t before = s_Window.size();
        PumpUntil([&] { return !Mgr()->IsLoading() && s_Window.size() > before; });
    }
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    LoopbackGameServer server;
};
} // namespace

TEST_F(NoticePageMgrTest, ThePicturesAreFetchedInOrderAndSeenPagesAreReported)
{
    Serve(0, Picture(4));
    Serve(1, Picture(6));
    Serve(2, Picture(8));
    Mgr()->ShowFrom(0);
    EXPECT_TRUE(Mgr()->IsLoading());
    Mgr()->Next();
    EXPECT_EQ(Mgr()->GetCurrentIndex(), 0) << "Next does nothing while a download runs";
    PumpUntil([] { return !s_Window.empty(); });
    ASSERT_EQ(s_Window, std::vector<std::string>{"show 0"});
    ASSERT_NE(Mgr()->GetTexture(0), nullptr);
    EXPECT_EQ(Mgr()->GetTexture(0)->get_width(), 4);

    Mgr()->SetMarkSeen(true);
    Mgr()->Next();
    EXPECT_EQ(NextSent(), "4/55: 167 27") << "page 0's flag 7079";
    WaitForDownload();
    Mgr()->Next(); // page 1 shown, not marked: nothing sent
    WaitForDownload();
    EXPECT_EQ(s_Window, (std::vector<std::string>{"show 0", "show 1", "show 2"}));
    EXPECT_EQ(Mgr()->GetTexture(2)->get_width(), 8);
    Mgr()->SetMarkSeen(true);
    Mgr()->Next();
    EXPECT_EQ(NextSent(), "4/55: 169 27");
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(s_Window.back(), "hide");
    EXPECT_EQ(Mgr()->GetCurrentIndex(), -1);
    EXPECT_EQ(Mgr()->GetTexture(0), nullptr) << "the end drops the pictures";
    for (int32_t page = 0; page < 3; ++page)
        EXPECT_EQ(RequestCountOf(PagePath(page)), 1) << page;
}

TEST_F(NoticePageMgrTest, PagesWithTheirFlagSetAreNotFetched)
{
    for (int32_t flag : NoticePageMgr::kFlagIds)
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    Mgr()->ShowFrom(0);
    EXPECT_FALSE(Mgr()->IsLoading());
    EXPECT_EQ(s_Window, std::vector<std::string>{"hide"}) << "straight to the end";
    Mgr()->ShowFrom(-1);
    EXPECT_EQ(s_Window.size(), 1u) << "the current index again: nothing";

    PlayerDataMgr::get_Instance()->SetFlag(7080, false);
    Serve(1, Picture(4));
    s_Window.clear();
    Mgr()->ShowFrom(0);
    PumpUntil([] { return !s_Window.empty(); });
    Mgr()->Next();
    EXPECT_EQ(s_Window, (std::vector<std::string>{"show 1", "hide"}));
    EXPECT_EQ(RequestCountOf(PagePath(0)), 0);
    EXPECT_EQ(RequestCountOf(PagePath(2)), 0);

    PlayerDataMgr::get_Instance()->SetFlag(806, false);
    s_Window.clear();
    Mgr()->ShowFrom(1);
    EXPECT_TRUE(s_Window.empty()) << "nothing before the guide is finished";
}

TEST_F(NoticePageMgrTest, AFailedDownloadOrABadPictureSkipsItsPage)
{
    Serve(0, "missing", 404);
    Serve(1, std::string("GIF89a") + std::string(64, '\0')); // not a PNG or JPEG
    Serve(2, Picture(4));
    Mgr()->ShowFrom(0);
    PumpUntil([] { return !s_Window.empty(); });
    EXPECT_EQ(s_Window, std::vector<std::string>{"show 2"});
    EXPECT_EQ(Mgr()->GetTexture(0), nullptr);
    EXPECT_EQ(Mgr()->GetTexture(1), nullptr);
    // The failed download, reported once; the bad picture is not a failed download.
    EXPECT_EQ(NextSent().rfind("1/101:", 0), 0u);
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(NoticePageMgrTest, WithoutAHostWindow117IsShownThroughTheUIManager)
{
    NoticePageMgr::ResetWindowHost();
    RegisterGameUIClasses();
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("UI117Notice");
    holder->SetActive(false);
    WindowBase* window = holder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(NoticePageMgr::kWindowId, window));
    PlayerDataMgr::get_Instance()->SetFlag(7080, true);
    PlayerDataMgr::get_Instance()->SetFlag(7081, true);
    Serve(0, Picture(4));
    Mgr()->ShowFrom(0);
    PumpUntil([&] { return window->IsShown(); });
    EXPECT_TRUE(window->IsShown());
    Mgr()->Next();
    EXPECT_FALSE(window->IsShown()) << "the end hides it";

    // The UI manager gone (its one creation used): the walk shows and hides nothing.
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    for (UIMgr* left = UIMgr::get_Instance(); left != nullptr; left = UIMgr::get_Instance())
        NuvraEngine::Object::DestroyImmediate(left->get_gameObject());
    PlayerDataMgr::get_Instance()->SetFlag(7079, true);
    EXPECT_NO_THROW(Mgr()->ShowFrom(1));
    EXPECT_EQ(Mgr()->GetCurrentIndex(), -1);
    UIMgr::ResetStatics();
}

TEST(NoticePictureTest, OnlyBoundedPngOrJpegBytesAndTheContentHost)
{
    const std::vector<uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0};
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    std::vector<uint8_t> big(NoticePicture::kMaxBytes + 1, 0);
    big[0] = 0xFF, big[1] = 0xD8, big[2] = 0xFF;
    EXPECT_TRUE(NoticePicture::IsAcceptable(png.data(), png.size()));
    EXPECT_TRUE(NoticePicture::IsAcceptable(jpeg.data(), jpeg.size()));
    EXPECT_TRUE(NoticePicture::IsAcceptable(big.data(), NoticePicture::kMaxBytes));
    EXPECT_FALSE(NoticePicture::IsAcceptable(big.data(), big.size())) << "over 4 MB";
    EXPECT_FALSE(NoticePicture::IsAcceptable(png.data(), 7)) << "a cut signature";
    EXPECT_FALSE(NoticePicture::IsAcceptable(nullptr, 0));

    const std::string base = "http://127.0.0.1:8080/content/";
    struct Case
    {
        const char* url;
        bool same;
    } cases[] = {
        {"http://127.0.0.1:8080/content/notice/page1?1", true},
        {"HTTP://127.0.0.1:8080/other", true},
        {"http://127.0.0.1:8081/content/notice/page1", false},
        {"https://127.0.0.1:8080/content/", false},
        {"http://127.0.0.1:8080@10.0.0.1/content/", false},
        {"http://10.0.0.1/content/", false},
        {"file:///content/notice", false},
        {"/content/notice/page1", false},
        {"http:///content", false},
        {"http://:8080/content/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoticePicture::IsSameOrigin(c.url, base), c.same) << c.url;
    EXPECT_EQ(NoticePicture::OriginOf("http://example.test/a"), "http://example.test:80");
}

// Window 117 over the walk: the page's picture shown with the toggle taking the manager's flag,
// the toggle setting it, the next button hiding the picture and moving on (the seen page
// reported), a page without a picture moving on at once.
TEST_F(NoticePageMgrTest, Window117ShowsThePagesPictureAndItsButtonsDriveTheWalk)
{
    Serve(0, Picture(4));
    Mgr()->ShowFrom(0);
    PumpUntil([] { return !s_Window.empty(); });
    ASSERT_NE(Mgr()->GetTexture(0), nullptr);
    NuvraEngine::GameObject* root = NewObject("Wi117NoticePicture");
    NuvraEngine::GameObject* pictureObject = NewObject(NoticePictureWindow::kPictureName);
    pictureObject->get_transform()->SetParent(root->get_transform(), false);
    auto* picture = pictureObject->AddComponent<NuvraEngine::UI::RawImage>();
    NuvraEngine::GameObject* toggleObject = NewObject(NoticePictureWindow::kToggleName);
    toggleObject->get_transform()->SetParent(root->get_transform(), false);
    auto* toggle = toggleObject->AddComponent<NuvraEngine::UI::Toggle>();
    auto* window = root->AddComponent<NoticePictureWindow>();
    window->InitWidgets();
    ASSERT_EQ(window->GetPicture(), picture);

    pictureObject->SetActive(false);
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    window->OnShow(args);
    EXPECT_TRUE(pictureObject->get_activeSelf());
    EXPECT_EQ(picture->get_sourceTexture(), Mgr()->GetTexture(0));
    EXPECT_FALSE(toggle->get_isOn());
    window->OnToggleChanged(true);
    EXPECT_TRUE(Mgr()->GetMarkSeen());
    window->OnNextButton();
    EXPECT_FALSE(pictureObject->get_activeSelf());
    EXPECT_EQ(NextSent(), "4/55: 167 27") << "page 0 marked seen";
    EXPECT_EQ(Mgr()->GetCurrentIndex(), 1);

    // Page 2 has no picture: showing it moves on at once.
    Mgr()->StopDownload();
    Mgr()->SetLoading(false);
    const int32_t before = Mgr()->GetCurrentIndex();
    const size_t told = s_Window.size();
    args->At(0) = 2;
    window->OnShow(args);
    EXPECT_TRUE(Mgr()->GetCurrentIndex() != before || s_Window.size() > told) << "the walk moved on";
}
