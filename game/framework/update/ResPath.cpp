#include "game/framework/update/ResPath.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ServerListRoutine.h"
#include "game/framework/update/Crc32Helper.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/Security/Cryptography/CryptoStream.h"
#include "platform/runtime/System/Security/Cryptography/DESCryptoServiceProvider.h"
#include "platform/runtime/System/Security/Cryptography/MD5.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// The values fixed at the class's first use.
struct ResPathValues
{
    std::string platformFolder;
    std::string serverHost;
    std::string environmentPath;
    std::string serverListBase;
    std::string environmentBase;
    std::string contentFolderPath;
    std::string contentFolder;
};

ResPathValues& PathValues()
{
    static ResPathValues values = [] {
        ResPathValues v;
        ChannelConfigBase* config = BuildConfig::GetCurrent();
        v.platformFolder = System::String::ToUtf8(config->get_PlatformFolder());
        v.serverHost = System::String::ToUtf8(config->get_ServerHost());
        v.environmentPath = System::String::ToUtf8(config->get_EnvironmentPath());
        v.serverListBase = ContentSettings::schemePrefix + v.serverHost + ResPath::kSeparator + v.platformFolder +
                           ResPath::kSeparator;
        v.environmentBase = "http://" + v.environmentPath + ".nuvra-game.com/";
        return v;
    }();
    return values;
}

System::String* PathText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

std::string PathUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

std::string TimeSuffixText()
{
    return std::string(ResPath::kTimeSeparator) + System::Number::FormatDouble(System::DateTime::GetNow().ToOADate());
}

std::string SegmentOf(ResListKind kind)
{
    switch (kind)
    {
    case ResListKind::Patch: return "patch/";
    case ResListKind::Full: return "full/";
    default: return "main/";
    }
}

int32_t RunningPlatform()
{
    return NuvraEngine::Application::get_platform();
}

std::string LocalPathText(System::String* name)
{
    return PathUtf8(NuvraEngine::Application::get_persistentDataPath()) + ResPath::kSeparator + PathUtf8(name);
}

System::ArrayOf<uint8_t>* CipherBytes(const std::string& text)
{
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(text.size()));
    std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}

System::Security::Cryptography::DESCryptoServiceProvider* ListCipher()
{
    auto* des = Runtime::New<System::Security::Cryptography::DESCryptoServiceProvider>();
    des->set_Key(CipherBytes(ContentSettings::cipherKey));
    des->set_IV(CipherBytes(ContentSettings::cipherIv));
    return des;
}

// The bytes through a transform, the final block finished; both streams closed on every path.
System::ArrayOf<uint8_t>* RunListCipher(System::Security::Cryptography::SymmetricTransform* transform,
                                        System::ArrayOf<uint8_t>* input)
{
    using namespace System::Security::Cryptography;
    System::IO::MemoryStream* memory = Runtime::New<System::IO::MemoryStream>();
    CryptoStream* stream = Runtime::New<CryptoStream>(memory, transform, CryptoStreamMode::Write);
    try
    {
        stream->Write(input, 0, input->GetLength());
        stream->FlushFinalBlock();
    }
    catch (System::Exception*)
    {
        stream->Close();
        throw;
    }
    System::ArrayOf<uint8_t>* output = memory->ToArray();
    stream->Close();
    return output;
}
} // namespace

System::String* ResPath::GetServerListBase()
{
    return PathText(PathValues().serverListBase);
}

namespace
{
bool g_ResPathInitialised = false;
}

void ResPath::Init()
{
    PathValues();
    g_ResPathInitialised = true;
}

bool ResPath::IsInitialised()
{
    return g_ResPathInitialised;
}

System::String* ResPath::BaseUrl()
{
    const std::string absolute = PathUtf8(NuvraEngine::Application::get_absoluteURL());
    if (!absolute.empty())
    {
        const size_t slash = absolute.rfind('/');
        return PathText(slash == std::string::npos ? absolute : absolute.substr(0, slash + 1));
    }
    return PathText(PathValues().serverListBase + PathValues().contentFolderPath);
}

System::String* ResPath::GetMainSegment()
{
    return PathText(SegmentOf(ResListKind::Main));
}

System::String* ResPath::GetPatchSegment()
{
    return PathText(SegmentOf(ResListKind::Patch));
}

System::String* ResPath::GetFullSegment()
{
    return PathText(SegmentOf(ResListKind::Full));
}

System::String* ResPath::RemoteUrl(ResListKind kind, System::String* name)
{
    return PathText(PathUtf8(BaseUrl()) + SegmentOf(kind) + PathUtf8(name) + TimeSuffixText());
}

System::String* ResPath::ServerListUrl()
{
    return PathText(PathValues().serverListBase + kServerListName + TimeSuffixText());
}

System::String* ResPath::DataUrl(System::String* relativePath)
{
    return PathText(PathUtf8(BaseUrl()) + PathUtf8(relativePath) + TimeSuffixText());
}

System::String* ResPath::FormatDataUrl(System::String* value, System::String* name)
{
    // "{0}{1}<name>?v={2}&t={3}"
    return PathText(PathUtf8(BaseUrl()) + SegmentOf(ResListKind::Main) + PathUtf8(name) + "?v=" + PathUtf8(value) +
                    "&t=" + TimeSuffixText().substr(1));
}

System::String* ResPath::LocalPath(System::String* name)
{
    return PathText(LocalPathText(name));
}

bool ResPath::IsSafeName(System::String* name)
{
    if (name == nullptr)
        return false;
    // A NUL inside the managed text would be cut by the UTF-8 form, so it is looked for here.
    for (int32_t i = 0; i < name->GetLength(); ++i)
    {
        if (name->GetChars()[i] == 0)
            return false;
    }
    return IsSafeName(PathUtf8(name));
}

bool ResPath::IsSafeName(const std::string& utf8Name)
{
    if (utf8Name.empty() || utf8Name.front() == '/')
        return false;
    if (utf8Name.find('\\') != std::string::npos || utf8Name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= utf8Name.size())
    {
        size_t end = utf8Name.find('/', start);
        if (end == std::string::npos)
            end = utf8Name.size();
        if (utf8Name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ResPath::LocalFileExists(System::String* name)
{
    return System::IO::File::Exists(LocalPath(name));
}

System::String* ResPath::LocalFileUrl(System::String* name)
{
    // The absolute URI of an absolute path is the same "file://" form on every platform here.
    return PathText(std::string(kLocalFileScheme) + LocalPathText(name));
}

bool ResPath::AppFileExists(System::String* name)
{
    if (RunningPlatform() == kPlatformIPhone)
        return System::IO::File::Exists(
            PathText(PathUtf8(NuvraEngine::Application::get_dataPath()) + kRawFolder + PathUtf8(name)));
    return System::IO::File::Exists(
        PathText(PathUtf8(NuvraEngine::Application::get_streamingAssetsPath()) + kSeparator + PathUtf8(name)));
}

System::String* ResPath::AppFileUrl(System::String* name)
{
    const int32_t platform = RunningPlatform();
    if (platform == kPlatformIPhone)
        return PathText(std::string(kLocalFileScheme) + PathUtf8(NuvraEngine::Application::get_dataPath()) + kRawFolder +
                        PathUtf8(name));
    const std::string streaming = PathUtf8(NuvraEngine::Application::get_streamingAssetsPath()) + kSeparator + PathUtf8(name);
    if (platform == kPlatformAndroid)
        return PathText(streaming);
    return PathText(std::string(kLocalFileScheme) + streaming);
}

bool ResPath::UsesBundles()
{
    if (!ContentSettings::assetBundles)
        return false;
    const int32_t platform = RunningPlatform();
    return platform == 1 || platform == 2 || platform == kPlatformIPhone || platform == kPlatformAndroid;
}

System::String* ResPath::BundleUrl(System::String* bundleName)
{
    System::String* file = PathText(PathUtf8(bundleName) + kBundleExtension);
    if (LocalFileExists(file))
        return LocalFileUrl(file);
    if (AppFileExists(file))
        return AppFileUrl(file);
    return RemoteUrl(ResListKind::Main, file);
}

void ResPath::SelectContentFolder(System::String* folder)
{
    PathValues().contentFolder = PathUtf8(folder);
    PathValues().contentFolderPath = PathUtf8(folder) + kSeparator;
}

void ResPath::ClearServerSelection()
{
    PathValues().contentFolder.clear();
    PathValues().contentFolderPath.clear();
    ResUpdateMgr::SetFailState(0);
    ResUpdateMgr::SetNote(System::String::NewUtf8(""));
}

void ResPath::ClearContentFolderPath()
{
    PathValues().contentFolderPath.clear();
}

System::Collections::IEnumerator* ResPath::FetchServerList()
{
    return Runtime::New<ServerListRoutine>();
}

System::Collections::IEnumerator* ResPath::RecheckServerList(NuvraEngine::Events::EngineAction* onSame)
{
    return Runtime::New<ServerListRoutine>(onSame);
}

uint64_t ResPath::TransferCapOf(const std::string& url)
{
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const auto endsWith = [&](const char* tail) {
        const size_t length = std::char_traits<char>::length(tail);
        return path.size() >= length && path.compare(path.size() - length, length, tail) == 0;
    };
    if (endsWith(kListExtension))
        return ContentSettings::listMaxBytes;
    if (endsWith(kBundleExtension))
        return ContentSettings::bundleMaxBytes;
    return ContentSettings::fileMaxBytes;
}

bool ResPath::HasContentFolderPath()
{
    return !PathValues().contentFolderPath.empty();
}

System::String* ResPath::GetContentFolder()
{
    return PathText(PathValues().contentFolder);
}

System::String* ResPath::EncryptText(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    const std::string plain = text->ToUtf8();
    return System::Convert::ToBase64String(RunListCipher(ListCipher()->CreateEncryptor(), CipherBytes(plain)));
}

System::String* ResPath::DecryptText(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("text");
    System::ArrayOf<uint8_t>* cipher = System::Convert::FromBase64String(text);
    System::ArrayOf<uint8_t>* plain = RunListCipher(ListCipher()->CreateDecryptor(), cipher);
    return System::String::NewUtf8(reinterpret_cast<const char*>(plain->Data()), plain->GetLength());
}

bool ResPath::WriteBytes(System::ArrayOf<uint8_t>* bytes, System::String* name)
{
    System::IO::FileStream* file = nullptr;
    try
    {
        System::String* path = LocalPath(name);
        file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create, System::IO::FileAccess::Write);
        file->Write(bytes, 0, bytes->GetLength());
        NuvraEngine::iOS::Device::SetNoBackupFlag(path);
        file->Close();
        return true;
    }
    catch (System::Exception*)
    {
        if (file != nullptr)
            file->Close();
        return false;
    }
}

System::ArrayOf<uint8_t>* ResPath::ReadBytes(System::String* name)
{
    System::IO::FileStream* file = nullptr;
    try
    {
        file = Runtime::New<System::IO::FileStream>(LocalPath(name), System::IO::FileMode::Open,
                                                    System::IO::FileAccess::Read);
        const int64_t length = file->GetLength();
        if (length > 0x7FFFFFC7)
            Runtime::ThrowOutOfMemory();
        System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(length));
        int32_t read = 0;
        while (read < bytes->GetLength())
        {
            const int32_t got = file->Read(bytes, read, bytes->GetLength() - read);
            if (got <= 0)
                break;
            read += got;
        }
        file->Close();
        return bytes;
    }
    catch (System::Exception*)
    {
        if (file != nullptr)
            file->Close();
        return nullptr;
    }
}

System::String* ResPath::FileMd5(System::String* path)
{
    System::IO::FileStream* file =
        Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    System::Security::Cryptography::MD5* md5 = System::Security::Cryptography::MD5::Create();
    System::ArrayOf<uint8_t>* digest;
    try
    {
        digest = md5->ComputeHash(file);
    }
    catch (System::Exception*)
    {
        file->Close();
        throw;
    }
    file->Close();
    md5->Clear();
    std::string text;
    for (uint8_t byte : *digest)
    {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return PathText(text);
}

uint32_t ResPath::FileCrc32(System::String* path)
{
    System::IO::FileStream* file =
        Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    Crc32Helper crc;
    System::ArrayOf<uint8_t>* piece = System::ArrayOf<uint8_t>::New(65536);
    try
    {
        for (int32_t got; (got = file->Read(piece, 0, piece->GetLength())) > 0;)
            crc.Update(piece->Data(), static_cast<size_t>(got));
    }
    catch (System::Exception*)
    {
        file->Close();
        throw;
    }
    file->Close();
    return crc.GetChecksum();
}

System::String* ResPath::PadNumber(int32_t value, int32_t width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int32_t>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return PathText(digits);
}

void ResPath::MoveWithExtension(System::String* folder, System::String* pattern, System::String* extension,
                                System::IO::SearchOption option)
{
    std::string suffix = PathUtf8(extension);
    if (suffix.empty() || suffix[0] != '.')
        suffix.insert(0, ".");
    System::ArrayOf<System::String*>* files = System::IO::Directory::GetFiles(folder, pattern, option);
    for (System::String* found : *files)
    {
        std::string path = PathUtf8(found);
        for (size_t at; (at = path.find('\\')) != std::string::npos;)
            path.replace(at, 1, kSeparator);
        const size_t slash = path.rfind('/');
        const size_t dot = path.rfind('.');
        const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                     ? path.substr(0, dot)
                                     : path;
        System::IO::File::Move(found, PathText(stem + suffix));
    }
}

void ResPath::CopyStream(System::IO::Stream* input, System::IO::Stream* output)
{
    try
    {
        System::ArrayOf<uint8_t>* block = System::ArrayOf<uint8_t>::New(2048);
        for (int32_t got; (got = input->Read(block, 0, block->GetLength())) > 0;)
            output->Write(block, 0, got);
        output->Flush();
    }
    catch (System::Exception* exception)
    {
        NuvraEngine::Debug::LogException(exception);
    }
}

std::string ResPath::FilePathOfFileUrl(const std::string& url)
{
    const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return "";
    std::string path;
    // A query or fragment (the time suffix of a data address) is no part of the file's name.
    const size_t end = std::min(url.find_first_of("?#", scheme.size()), url.size());
    for (size_t i = scheme.size(); i < end; ++i)
    {
        if (url[i] == '%' && i + 2 < end && std::isxdigit(uint8_t(url[i + 1])) && std::isxdigit(uint8_t(url[i + 2])))
        {
            path += char(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            path += url[i];
    }
    return path;
}
