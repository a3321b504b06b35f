// Lz4JobMgr: the LZ4 job front, a plain singleton owning one pack worker (Lz4PackWorker, made
// when the singleton initialises). The content downloader unpacks through it (Install): a pack
// download with Unpack, a single compressed download with DecompressToFile; the end of an update
// run releases it. Each routine here yields the worker's routine as its one step. Without a worker
// (after Release) the routines raise InvalidOperationException, the file operations answer
// false (DecompressBytes null) and the progress reads 0. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
class Lz4PackWorker;

class Lz4JobMgr final : public Singleton<Lz4JobMgr>
{
public:
    Lz4JobMgr() {}
    void OnInit();
    // Runs Release.
    void OnRelease();

    System::Collections::IEnumerator* Unpack(System::ArrayOf<uint8_t>* pack);
    System::Collections::IEnumerator* DecompressToFile(System::ArrayOf<uint8_t>* packed, System::String* path);
    System::Collections::IEnumerator* DecompressFile(System::String* source, System::String* target);
    void UnpackNow(System::ArrayOf<uint8_t>* pack, System::String* rootPath);

    bool CompressBytesToFile(System::ArrayOf<uint8_t>* bytes, System::String* path);
    bool CompressFileToFile(System::String* source, System::String* target);
    System::ArrayOf<uint8_t>* DecompressBytes(System::ArrayOf<uint8_t>* packed);
    bool DecompressBytesToFile(System::ArrayOf<uint8_t>* packed, System::String* path);

    float get_Progress() const;
    Lz4PackWorker* get_Worker() const { return worker; }
    bool IsEmpty() const { return worker == nullptr; }
    // The worker's release step (PackUnpacker::Dispose), then the worker is forgotten.
    void Release();
    static bool IsAvailable() { return true; }

    // Makes the content downloader unpack through the front; its release destroys the front, so
    // the next update run gets a new one with a new worker.
    static void Install();

    static void RegisterClass(Runtime::ClassBuilder<Lz4JobMgr>& builder);

private:
    Lz4PackWorker* RequireWorker() const;

    Lz4PackWorker* worker = nullptr;
};
