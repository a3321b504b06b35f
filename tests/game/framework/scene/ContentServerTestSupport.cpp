/*
 * Runs the one loopback server that the content tests share and makes the bytes they serve from
 * it. PointContentAtLoopback marks where a test's requests begin, and RequestCountOf counts from
 * that mark, so a test that skips the first call also counts earlier tests' requests. Packs and
 * chunk streams come from the game's PackFile, and results return through a recorder whose log
 * holds one text per callback.
 */
#include "tests/game/framework/scene/ContentServerTestSupport.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/lz4/PackFile.h"
#include "game/framework/lz4/PackUnpacker.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "game/framework/lz4/Lz4ChunkStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

LoopbackHttpServer& ContentServer()
{
    // Destroyed at exit, which joins its answering threads.
    static LoopbackHttpServer server(100000, 3600);
    // The comma expression lets a static initialiser make the call, so concurrent answering is
    // switched on once, at the first use of the server.
    static const bool concurrent = (server.AnswerConcurrently(), true);
    (void)concurrent;
    return server;
}

namespace
{
// The number of requests the server had seen when the current test pointed the content at it.
size_t s_RequestsBefore = 0;
} // namespace

void PointContentAtLoopback()
{
    ContentSettings::serverHost = "127.0.0.1:" + std::to_string(ContentServer().Port());
    // The server's request list runs on across tests, so its present length serves as the starting
    // index.
    s_RequestsBefore = ContentServer().Requests().size();
}

std::string RoutePathOf(System::String* url)
{
    std::string text = System::String::ToUtf8(url);
    const size_t host = text.find("://");
    const size_t path = text.find('/', host == std::string::npos ? 0 : host + 3);
    text = path == std::string::npos ? std::string() : text.substr(path);
    return text.substr(0, text.find('?'));
}

int RequestCountOf(const std::string& path)
{
    int count = 0;
    // Works on one copy, so the size and the entries agree even while the server's threads record
    // more requests.
    const std::vector<LoopbackHttpServer::Request> requests = ContentServer().Requests();
    for (size_t i = s_RequestsBefore; i < requests.size(); ++i)
        if (requests[i].path.substr(0, requests[i].path.find('?')) == path)
            ++count;
    return count;
}

LoopbackHttpServer::Route Body(const std::string& body)
{
    LoopbackHttpServer::Route route;
    route.body = body;
    return route;
}

std::string ReadFileText(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, so
    // this result alone does not tell a missing file from an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

System::ArrayOf<uint8_t>* ManagedBytes(const std::string& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& scratch)
{
    auto* names = System::ArrayOf<System::String*>::New(static_cast<int32_t>(entries.size()));
    auto* contents = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The length is passed along, so a name with a NUL inside, such as the three bytes of
        // "a\0b", is not cut short here.
        names->At(static_cast<int32_t>(i)) =
            System::String::NewUtf8(entries[i].first.data(), static_cast<int32_t>(entries[i].first.size()));
        contents->At(static_cast<int32_t>(i)) = ManagedBytes(entries[i].second);
    }
    // The writer works on a file, so the pack is read back from the scratch path, which is then
    // deleted to leave nothing behind in the test's folder.
    PackFile::Write(System::String::NewUtf8(scratch.c_str()), names, contents);
    const std::string bytes = ReadFileText(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

std::string ChunkStreamBytes(const std::string& bytes)
{
    System::ArrayOf<uint8_t>* compressed = PackFile::Compress(ManagedBytes(bytes));
    return std::string(reinterpret_cast<const char*>(compressed->Data()), static_cast<size_t>(compressed->GetLength()));
}

std::string MakePersistentFolder(const char* label)
{
    // Label "Foo" in process 42 gives "persistent-Foo-42" under the temporary directory. The
    // process id keeps parallel runs apart, and the removal below clears what an earlier process
    // with the same id left.
    const std::string folder = ::testing::TempDir() + "persistent-" + label + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetDocumentsFolder(folder);
    return folder;
}

void DownloadRecorder::OnDownloaded(DownloadKind kind, System::Object* userData, bool ok, bool save)
{
    // User data must be a string or null, as the cast is unchecked. Kind 2 for "ui", with both
    // flags set, logs "ui:2:ok:save"; null user data logs "-" as the name.
    const std::string name = userData != nullptr ? System::String::ToUtf8(static_cast<System::String*>(userData)) : "-";
    log.push_back(name + ":" + std::to_string(static_cast<int>(kind)) + (ok ? ":ok" : ":no") + (save ? ":save" : ""));
}

void DownloadRecorder::RegisterClass(Runtime::ClassBuilder<DownloadRecorder>& builder)
{
    builder.Method<&DownloadRecorder::OnDownloaded>("OnDownloaded");
}

// The caller has to keep the recorder reachable, for instance through a GC handle, for as long as
// downloads may report to it.
DownloadRecorder* NewDownloadRecorder()
{
    return Runtime::New<DownloadRecorder>();
}

DownloadCallback* CallbackOf(DownloadRecorder* recorder)
{
    return static_cast<DownloadCallback*>(
        System::Delegate::Of<&DownloadRecorder::OnDownloaded>(Runtime::ClassOf<DownloadCallback>(), recorder));
}

void RegisterContentTestClasses()
{
    // The recorder goes into an image created for the tests, while the unpacker's classes go into
    // the game's script image, which is opened by name.
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ContentUpdateTests.dll");
    Runtime::RegisterClass<DownloadRecorder, System::Object>(tests, "Tests", "DownloadRecorder");
    Runtime::Image* game = Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll");
    RegisterPackUnpackerClasses(game);
}
