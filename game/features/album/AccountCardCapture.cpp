#include "game/features/album/AccountCardCapture.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/session/SessionMgr.h"
#include "host/native/PhotoAlbumBridge.h"
#include "platform/ios/PhotoAlbum.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
System::String* CurrentAccount()
{
    return SessionMgr::get_Instance()->GetAccount();
}

bool HasAccount(System::String* account)
{
    return account != nullptr && account->GetLength() != 0;
}
} // namespace

void AccountCardCapture::Capture()
{
    if (!HasAccount(s_Account != nullptr ? s_Account() : CurrentAccount()))
        return;
    const int32_t platform = CurrentPlatform();
    if (platform == kPlatformIos)
        StartIosCapture();
    else if (platform == kPlatformAndroid)
        StartAndroidCapture();
    else
        NuvraEngine::Application::CaptureScreenshot(GetFileName(), 0);
}

int32_t AccountCardCapture::CurrentPlatform()
{
    return s_Platform != nullptr ? s_Platform() : NuvraEngine::Application::get_platform();
}

void AccountCardCapture::StartAndroidCapture()
{
    CoroutineMgr::StartRoutine(Runtime::New<AndroidCaptureRoutine>());
}

System::String* AccountCardCapture::GetFileName()
{
    System::String* account = s_Account != nullptr ? s_Account() : CurrentAccount();
    if (account == nullptr)
        return nullptr;
    std::u16string name;
    for (const char c : std::string(kFilePrefix))
        name.push_back(static_cast<char16_t>(c));
    const char16_t* units = account->GetChars();
    for (int32_t i = 0; i < account->GetLength(); ++i)
    {
        const char16_t unit = units[i];
        name.push_back(unit == u'/' || unit == u'\\' || unit < 0x20 || unit == 0x7f ? u'_' : unit);
    }
    return System::String::NewUtf16(name.data(), static_cast<int32_t>(name.size()));
}

System::String* AccountCardCapture::GetFilePath()
{
    System::String* folder = NuvraEngine::Application::get_persistentDataPath();
    return System::String::Concat(System::String::Concat(folder, System::String::NewUtf8(kSeparator)), GetFileName());
}

void AccountCardCapture::SaveToPhotoAlbum(System::String* path)
{
    const std::string utf8 = System::String::ToUtf8(path);
    SaveImageToPhotoAlbum(utf8.c_str());
}

void AccountCardCapture::StartIosCapture()
{
    CoroutineMgr::StartRoutine(Runtime::New<IosCaptureRoutine>());
}

bool IosCaptureRoutine::MoveNext()
{
    switch (step)
    {
    case 0:
        NuvraEngine::Application::CaptureScreenshot(AccountCardCapture::GetFileName(), 0);
        current = Runtime::New<NuvraEngine::WaitForSeconds>(AccountCardCapture::kSaveDelaySeconds);
        step = 1;
        return true;
    case 1:
    {
        System::String* path = AccountCardCapture::GetFilePath();
        // The picture shows the password: the documents copy is for the owner only.
        std::error_code error;
        std::filesystem::permissions(System::String::ToUtf8(path),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        AccountCardCapture::SaveToPhotoAlbum(path);
        current = nullptr;
        step = 2;
        return true;
    }
    default:
        current = nullptr;
        step = -1;
        return false;
    }
}

namespace
{
// The picture and the file beside it show the login: kept for the owner only.
void OwnerOnly(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
}
} // namespace

bool AndroidCaptureRoutine::MoveNext()
{
    if (step == 0)
    {
        current = Runtime::New<NuvraEngine::WaitForEndOfFrame>();
        step = 1;
        return true;
    }
    current = nullptr;
    if (step != 1)
    {
        step = -1;
        return false;
    }
    step = -1;
    const int32_t width = NuvraEngine::Screen::get_width();
    const int32_t height = NuvraEngine::Screen::get_height();
    texture = Runtime::New<NuvraEngine::Texture2D>(width, height, AccountCardCapture::kCaptureFormat, false);
    texture->ReadPixels(NuvraEngine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0, true);
    png = texture->EncodeToPNG();
    texture->Compress(true);
    texture->Apply();

    System::String* name = AccountCardCapture::GetFileName();
    const std::string nameUtf8 = System::String::ToUtf8(name);
    const std::filesystem::path listPath = System::String::ToUtf8(AccountCardCapture::GetFilePath());
    {
        std::ofstream list(listPath, std::ios::app);
        if (!list)
            return false;
        list << nameUtf8 << '\n';
    }
    OwnerOnly(listPath);
    if (AccountCardCapture::CurrentPlatform() == AccountCardCapture::kPlatformAndroid)
    {
        const std::string folder = PhotoAlbum::GetFolder();
        if (folder.empty())
            return false;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return false;
        AccountCardCapture::s_AlbumFolder = System::String::NewUtf8(folder.c_str());
        AccountCardCapture::s_SavedPath = System::String::Concat(
            System::String::Concat(AccountCardCapture::s_AlbumFolder, System::String::NewUtf8(AccountCardCapture::kSeparator)),
            name);
    }
    if (AccountCardCapture::s_SavedPath == nullptr || png == nullptr)
        return false;
    const std::filesystem::path saved = System::String::ToUtf8(AccountCardCapture::s_SavedPath);
    std::ofstream out(saved, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(png->Data()), png->GetLength());
    out.close();
    OwnerOnly(saved);
    return false;
}

void AndroidCaptureRoutine::RegisterClass(Runtime::ClassBuilder<AndroidCaptureRoutine>& builder)
{
    builder.Field("step", &AndroidCaptureRoutine::step);
    builder.Field("current", &AndroidCaptureRoutine::current);
    builder.Field("texture", &AndroidCaptureRoutine::texture);
    builder.Field("png", &AndroidCaptureRoutine::png);
}

void IosCaptureRoutine::RegisterClass(Runtime::ClassBuilder<IosCaptureRoutine>& builder)
{
    builder.Field("step", &IosCaptureRoutine::step);
    builder.Field("current", &IosCaptureRoutine::current);
}

void RegisterAlbumClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<IosCaptureRoutine, System::Object>(game, "", "IosCaptureRoutine");
    Runtime::RegisterClass<AndroidCaptureRoutine, System::Object>(game, "", "AndroidCaptureRoutine");
}
