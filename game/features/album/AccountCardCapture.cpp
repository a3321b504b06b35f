#include "game/features/album/AccountCardCapture.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/ios/PhotoAlbum.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <filesystem>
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
    const int32_t platform = s_Platform != nullptr ? s_Platform() : NuvraEngine::Application::get_platform();
    // The Android album routine is not part of this client: every platform but iOS takes the
    // plain screenshot.
    if (platform == kPlatformIos)
        StartIosCapture();
    else
        NuvraEngine::Application::CaptureScreenshot(GetFileName(), 0);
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
}
