// ResPath: where content lives. The server-list address and the base address of the selected
// content folder on the content server (scheme prefix and host from ContentSettings, the
// platform folder from the build configuration), the per-kind segments, the local copies in the
// persistent folder, the files shipped with the application, which platforms use asset bundles,
// the cipher of the encrypted resource list and a few file helpers. Values are fixed when the
// class is first used. Every remote address ends with "?" and the local date and time as an OLE
// Automation date in the runtime's default text (up to 15 significant digits), so no cache
// serves an old copy.
//
// The cipher: DES-CBC with PKCS#7 padding over the UTF-8 bytes of the text, key and vector the
// ASCII bytes of ContentSettings' two 8-character texts, stored as standard Base64 with padding.
// A malformed text or wrong padding throws to the caller. Main thread; the file helpers read or
// write one file synchronously.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IO/FileSystemEntries.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
}
namespace System::IO
{
class Stream;
}
namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine::Events
{
class EngineAction;
}

// The three resource lists of a content folder (also the download kind of their groups).
enum class ResListKind : int32_t
{
    Full = 0,
    Patch = 1,
    Main = 2,
};

class ResPath
{
public:
    static constexpr const char* kSeparator = "/";
    static constexpr const char* kTimeSeparator = "?";
    static constexpr const char* kListExtension = ".json";
    static constexpr const char* kBundleExtension = ".assetbundle";
    static constexpr const char* kServerListName = "serverlist.json";
    static constexpr const char* kLocalFileScheme = "file://";
    static constexpr const char* kRawFolder = "/Raw/";
    static constexpr int32_t kPlatformIPhone = 8;
    static constexpr int32_t kPlatformAndroid = 11;

    // Fixes the values (as a first use does) and marks the class initialised; the root
    // component's start-up calls it first thing. Later calls change nothing.
    static void Init();
    static bool IsInitialised();

    static System::String* BaseUrl();
    static System::String* RemoteUrl(ResListKind kind, System::String* name);
    static System::String* GetMainSegment();
    static System::String* GetPatchSegment();
    static System::String* GetFullSegment();
    // The server list's address: the server-list base, its file name, the time suffix.
    static System::String* ServerListUrl();
    static System::String* DataUrl(System::String* relativePath);
    static System::String* FormatDataUrl(System::String* value, System::String* name);
    static System::String* GetServerListBase();

    static System::String* LocalPath(System::String* name);
    // Whether a name from the content server may become a path below the persistent folder:
    // not empty, not absolute, no ".." component, no backslash and no NUL character.
    static bool IsSafeName(System::String* name);
    static bool IsSafeName(const std::string& utf8Name);
    static bool LocalFileExists(System::String* name);
    static System::String* LocalFileUrl(System::String* name);
    static bool AppFileExists(System::String* name);
    // The file a "file://" address names (percent escapes decoded); empty for any other address.
    static std::string FilePathOfFileUrl(const std::string& url);
    static System::String* AppFileUrl(System::String* name);
    // The iPhone, Android and two further players, unless ContentSettings turns bundles off.
    static bool UsesBundles();
    // Downloaded copy first, then the shipped one, else the content server.
    static System::String* BundleUrl(System::String* bundleName);

    // The selected content folder (set by a successful server-list fetch) and its clearing
    // (which also sets the fail state to 0 and empties the update's note).
    static void SelectContentFolder(System::String* folder);
    static void ClearServerSelection();
    // Empties the folder path only (the folder text stays until the next selection).
    static void ClearContentFolderPath();
    // A routine: fetches the server list and selects this build's content folder.
    static System::Collections::IEnumerator* FetchServerList();
    // A routine: fetches the server list again; onSame runs when it still maps this build's key
    // to the selected folder, else the stored account is reset and the content-changed dialog
    // shows (also when the list cannot be fetched or read). The request is disposed.
    static System::Collections::IEnumerator* RecheckServerList(NuvraEngine::Events::EngineAction* onSame);
    static System::String* GetContentFolder();
    // The byte cap of a web transfer of this address by what it fetches (ContentSettings).
    static uint64_t TransferCapOf(const std::string& url);
    // A server-list fetch selected this build's content folder (its path is set).
    static bool HasContentFolderPath();

    static System::String* EncryptText(System::String* text);
    static System::String* DecryptText(System::String* text);

    // Into the persistent folder, marked as excluded from backups; false on any failure.
    static bool WriteBytes(System::ArrayOf<uint8_t>* bytes, System::String* name);
    // The file of the persistent folder, or null on any failure.
    static System::ArrayOf<uint8_t>* ReadBytes(System::String* name);
    // Lower-case hexadecimal MD5 of the file.
    static System::String* FileMd5(System::String* path);
    static uint32_t FileCrc32(System::String* path);
    // The decimal text of value padded on the left with zeros to width characters (never cut).
    static System::String* PadNumber(int32_t value, int32_t width);
    // Every file the search finds gets its extension changed to extension ("." added when
    // missing).
    static void MoveWithExtension(System::String* folder, System::String* pattern, System::String* extension,
                                  System::IO::SearchOption option);
    // Blocks of at most 2048 bytes until input ends, then a flush of output; an exception is
    // logged, not raised.
    static void CopyStream(System::IO::Stream* input, System::IO::Stream* output);
};
