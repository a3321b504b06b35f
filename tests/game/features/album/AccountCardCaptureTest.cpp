// The account card capture: nothing without an account, the plain screenshot off the iOS player,
// and on it the routine's screenshot, half-second wait and album copy of the documents file, both
// private to the owner; account texts that would leave the documents folder; the session's
// forwarding to the capture and its login-end hook (the notice pages), as installed at start.
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/album/AccountCardCapture.h"
#include "game/features/noticepages/NoticePageMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "platform/ios/PhotoAlbum.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string s_Account;
int32_t s_Platform = 8;
System::String* Account()
{
    return System::String::NewUtf8(s_Account.c_str());
}
int32_t Platform()
{
    return s_Platform;
}

uint32_t Mode(const fs::path& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class AccountCardCaptureTest : public ApiTest
{
protected:
    AccountCardCaptureTest()
    {
        root = fs::temp_directory_path() / ("account-card-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Documents");
        SetDocumentsFolder((root / "Documents").string());
        PhotoAlbum::SetFolder((root / "PhotoAlbum").string());
        AccountCardCapture::SetAccountSource(&Account);
        AccountCardCapture::SetPlatformSource(&Platform);
        Nuvra::DropPendingScreenshot();
        s_Account = "player7";
        s_Platform = 8;
    }
    ~AccountCardCaptureTest() override
    {
        Nuvra::DropPendingScreenshot();
        AccountCardCapture::SetAccountSource(nullptr);
        AccountCardCapture::SetPlatformSource(nullptr);
        PhotoAlbum::SetFolder("");
        SetDocumentsFolder("");
        fs::remove_all(root);
    }
    std::string Pending() const { return Nuvra::GetPendingScreenshotPath(); }
    fs::path root;
};
} // namespace

TEST_F(AccountCardCaptureTest, WithoutAnAccountNothingIsCaptured)
{
    for (const int32_t platform : {8, 9})
    {
        s_Platform = platform;
        s_Account = "";
        AccountCardCapture::Capture();
        EXPECT_FALSE(Nuvra::HasPendingScreenshot());
    }
}

TEST_F(AccountCardCaptureTest, OtherPlatformsTakeOnlyThePlainScreenshot)
{
    for (const int32_t platform : {9, 10, 0, 30})
    {
        SCOPED_TRACE(platform);
        s_Platform = platform;
        AccountCardCapture::Capture();
        EXPECT_EQ(Pending(), (root / "Documents" / "account-card-player7").string());
        Nuvra::DropPendingScreenshot();
    }
    EXPECT_FALSE(fs::exists(root / "PhotoAlbum"));
}

TEST_F(AccountCardCaptureTest, TheIosPlayerHandsTheCaptureToARoutine)
{
    const int32_t before = CoroutineMgr::get_Count();
    AccountCardCapture::Capture();
    EXPECT_EQ(CoroutineMgr::get_Count(), before + 1);
    CoroutineMgr::StopAll();
}

TEST_F(AccountCardCaptureTest, TheAndroidRoutineNotesTheNameAndWritesTheScreenIntoTheAlbumFolder)
{
    s_Platform = AccountCardCapture::kPlatformAndroid;
    const int32_t before = CoroutineMgr::get_Count();
    AccountCardCapture::Capture();
    EXPECT_EQ(CoroutineMgr::get_Count(), before + 1);
    EXPECT_FALSE(Nuvra::HasPendingScreenshot()) << "no engine screenshot on this platform";
    CoroutineMgr::StopAll();

    const fs::path list = root / "Documents" / "account-card-player7";
    const fs::path saved = root / "PhotoAlbum" / "account-card-player7";
    fs::create_directories(saved.parent_path());
    std::ofstream(saved, std::ios::binary) << "an older picture that is replaced";
    std::ofstream(list) << "account-card-player7\n";
    auto* routine = Runtime::New<AndroidCaptureRoutine>();
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_NE(dynamic_cast<NuvraEngine::WaitForEndOfFrame*>(routine->get_Current()), nullptr);
    EXPECT_EQ(fs::file_size(list), 21u) << "nothing written before the end of the frame";
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(routine->GetStep(), -1);

    // The name is one more line of the existing file; the screen's PNG replaces the album file.
    std::ifstream lines(list);
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "account-card-player7");
    EXPECT_EQ(second, "account-card-player7");
    EXPECT_EQ(System::String::ToUtf8(AccountCardCapture::GetAlbumFolder()), (root / "PhotoAlbum").string());
    EXPECT_EQ(System::String::ToUtf8(AccountCardCapture::GetSavedPath()), saved.string());
    std::ifstream picture(saved, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(Mode(saved), 0600u);
    EXPECT_EQ(Mode(list), 0600u);
}

TEST_F(AccountCardCaptureTest, TheIosRoutineShootsWaitsHalfASecondThenSavesToTheAlbum)
{
    auto* routine = Runtime::New<IosCaptureRoutine>();
    ASSERT_TRUE(routine->MoveNext());
    const fs::path shot = root / "Documents" / "account-card-player7";
    EXPECT_EQ(Pending(), shot.string());
    auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetSeconds(), 0.5f);
    EXPECT_FALSE(fs::exists(root / "PhotoAlbum")) << "nothing is saved before the wait";

    // The engine's writer stores the frame meanwhile (here: a picture of our own, as it would).
    const std::vector<uint8_t> pixels(3 * 2 * 4, 7);
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(pixels.data(), 3, 2, 3 * 4, static_cast<int>(kTexFormatRGBA32), png));
    std::ofstream(shot, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    fs::permissions(shot, fs::perms(0644));
    EXPECT_EQ(System::String::ToUtf8(AccountCardCapture::GetFilePath()), shot.string());

    ASSERT_TRUE(routine->MoveNext());
    EXPECT_EQ(routine->get_Current(), nullptr);
    const fs::path saved = root / "PhotoAlbum" / "photo-0001.png";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), png.size());
    EXPECT_EQ(Mode(saved), 0600u);
    EXPECT_EQ(Mode(shot), 0600u) << "the documents copy shows the password too";
    EXPECT_FALSE(fs::exists(root / "PhotoAlbum" / "photo-0002.png"));

    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(routine->GetStep(), -1);
}

TEST_F(AccountCardCaptureTest, AnAccountNeverNamesAFileOutsideTheDocumentsFolder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a/../../b", "account-card-a_.._.._b"},
        {"..", "account-card-.."},
        {"x\\y\nz", "account-card-x_y_z"},
        {"名前", "account-card-名前"},
    };
    for (const auto& [account, name] : cases)
    {
        s_Account = account;
        EXPECT_EQ(System::String::ToUtf8(AccountCardCapture::GetFileName()), name);
    }
}

TEST_F(AccountCardCaptureTest, TheSessionForwardsToTheCaptureInstalledAtStart)
{
    s_Platform = 9;
    SessionMgr::get_Instance()->CaptureAccountCard();
    EXPECT_EQ(Pending(), (root / "Documents" / "account-card-player7").string());
}

std::vector<std::string> s_NoticeWindow;
TEST_F(AccountCardCaptureTest, TheLoginEndsWithTheNoticePagesFromPageZero)
{
    NoticePageMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
    NoticePageMgr::SetWindowHost({[](int32_t page) { s_NoticeWindow.push_back("show " + std::to_string(page)); },
                                  [] { s_NoticeWindow.push_back("hide"); }});
    s_NoticeWindow.clear();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(806, true); // the guide is finished
    for (const uint16_t flag : NoticePageMgr::kFlagIds)
        player->SetFlag(flag, true);
    ASSERT_NE(Group1Handlers::GetLoginEndHook(), nullptr);
    Group1Handlers::GetLoginEndHook()();
    EXPECT_EQ(s_NoticeWindow, std::vector<std::string>{"hide"}) << "every page seen: the walk ends at once";
    EXPECT_EQ(NoticePageMgr::get_Instance()->GetCurrentIndex(), -1);
    NoticePageMgr::ResetWindowHost();
    NoticePageMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
}
