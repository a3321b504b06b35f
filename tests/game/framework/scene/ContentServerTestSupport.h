// Test support of the content update: one loopback content server for the whole test program
// (the content addresses are fixed at their first use, so the host and port are too), answering
// each connection on its own thread, routes replaced by each test; a fresh persistent folder per
// test; packs and chunk streams written with the game's own writers; a recorder of download
// callbacks. Main thread.
#pragma once

#include "game/framework/update/DownloadTask.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"
#include "tests/support/LoopbackHttpServer.h"

#include <map>
#include <string>
#include <vector>

namespace System
{
class String;
}

LoopbackHttpServer& ContentServer();
// Sets the content host to the loopback server (before the first content address is built) and
// starts the request count of the test that calls it (each fixture does, on construction).
void PointContentAtLoopback();
// The path and query of an address of the loopback server, without the query.
std::string RoutePathOf(System::String* url);
// How many requests the server saw for that path (query ignored) since PointContentAtLoopback.
int RequestCountOf(const std::string& path);
LoopbackHttpServer::Route Body(const std::string& body);

// The bytes of a pack of (name, content) entries, written by PackFile::Write.
std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& scratch);
// A chunked LZ4 stream of the bytes.
std::string ChunkStreamBytes(const std::string& bytes);
std::string ReadFileText(const std::string& path);
System::ArrayOf<uint8_t>* ManagedBytes(const std::string& bytes);

// A fresh temporary persistent folder, set as the application's documents folder.
std::string MakePersistentFolder(const char* label);

class DownloadRecorder : public System::Object
{
public:
    void OnDownloaded(DownloadKind kind, System::Object* userData, bool ok, bool save);
    static void RegisterClass(Runtime::ClassBuilder<DownloadRecorder>& builder);

    std::vector<std::string> log;
};
DownloadRecorder* NewDownloadRecorder();
DownloadCallback* CallbackOf(DownloadRecorder* recorder);
void RegisterContentTestClasses();
