/*
 * Forwards LZ4 jobs to one worker that lives from OnInit to Release. Jobs that run over frames are
 * wrapped in Lz4JobRoutine, while the others call the worker directly and finish before returning.
 * Install connects the downloader through plain functions that look up the singleton on each call,
 * so they hold no pointer to an instance that has been destroyed.
 */
#include "game/framework/lz4/Lz4JobMgr.h"

#include "game/framework/update/DownloadMgr.h"
#include "game/framework/lz4/Lz4JobRoutine.h"
#include "game/framework/lz4/Lz4PackWorker.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

namespace
{
System::Collections::IEnumerator* UnpackPackBytes(System::ArrayOf<uint8_t>* bytes)
{
    return Lz4JobMgr::get_Instance()->Unpack(bytes);
}

System::Collections::IEnumerator* UnpackFileBytes(System::ArrayOf<uint8_t>* bytes, System::String* path)
{
    return Lz4JobMgr::get_Instance()->DecompressToFile(bytes, path);
}
} // namespace

void Lz4JobMgr::OnInit()
{
    worker = Runtime::New<Lz4PackWorker>();
}

void Lz4JobMgr::OnRelease()
{
    Release();
}

Lz4PackWorker* Lz4JobMgr::RequireWorker() const
{
    // Runs when a routine is requested, not at its first step, so a released worker shows up at
    // the call itself.
    if (worker == nullptr)
        Runtime::ThrowInvalidOperation("The LZ4 job front has no worker (it was released).");
    return worker;
}

System::Collections::IEnumerator* Lz4JobMgr::Unpack(System::ArrayOf<uint8_t>* pack)
{
    return Runtime::New<Lz4JobRoutine>(RequireWorker()->UnpackRoutine(pack));
}

System::Collections::IEnumerator* Lz4JobMgr::DecompressToFile(System::ArrayOf<uint8_t>* packed, System::String* path)
{
    return Runtime::New<Lz4JobRoutine>(RequireWorker()->DecompressBytesRoutine(packed, path));
}

System::Collections::IEnumerator* Lz4JobMgr::DecompressFile(System::String* source, System::String* target)
{
    return Runtime::New<Lz4JobRoutine>(RequireWorker()->DecompressFileRoutine(source, target));
}

void Lz4JobMgr::UnpackNow(System::ArrayOf<uint8_t>* pack, System::String* rootPath)
{
    RequireWorker()->UnpackNow(pack, rootPath);
}

bool Lz4JobMgr::CompressBytesToFile(System::ArrayOf<uint8_t>* bytes, System::String* path)
{
    // False covers both a missing worker and a failure reported by the worker; IsEmpty tells the
    // two apart.
    return worker != nullptr && worker->CompressBytesToFile(bytes, path);
}

bool Lz4JobMgr::CompressFileToFile(System::String* source, System::String* target)
{
    return worker != nullptr && worker->CompressFileToFile(source, target);
}

System::ArrayOf<uint8_t>* Lz4JobMgr::DecompressBytes(System::ArrayOf<uint8_t>* packed)
{
    return worker == nullptr ? nullptr : worker->DecompressBytes(packed);
}

bool Lz4JobMgr::DecompressBytesToFile(System::ArrayOf<uint8_t>* packed, System::String* path)
{
    return worker != nullptr && worker->DecompressBytesToFile(packed, path);
}

float Lz4JobMgr::get_Progress() const
{
    // Read the progress before Release, because a finished job also reads 0 afterwards.
    return worker == nullptr ? 0.0f : worker->get_Progress();
}

void Lz4JobMgr::Release()
{
    // The worker is disposed before the pointer is dropped, and a second call does nothing. Only
    // OnInit makes a worker, so this instance stays without one from here on.
    if (worker != nullptr)
        worker->Dispose();
    worker = nullptr;
}

void Lz4JobMgr::Install()
{
    DownloadMgr::Unpacker unpacker;
    unpacker.unpackPack = &UnpackPackBytes;
    unpacker.unpackFile = &UnpackFileBytes;
    // Destroys the instance instead of calling Release, which would leave a singleton without a
    // worker whose Unpack raises.
    unpacker.release = [] { Lz4JobMgr::DestroyInstance(); };
    DownloadMgr::SetUnpacker(unpacker);
}

void Lz4JobMgr::RegisterClass(Runtime::ClassBuilder<Lz4JobMgr>& builder)
{
    builder.Field("worker", &Lz4JobMgr::worker);
}
