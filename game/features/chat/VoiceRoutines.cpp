/*
 * Loads and downloads voice files as hand-written state machines, where each MoveNext call does
 * one step. A true result means that the caller should wait for get_Current before calling again.
 * State 0 is the first step, 1 the step after the wait, and -1 a finished routine. The load
 * routine waits on the download it gets from the manager, and both derive the file from the same
 * key and sender, so the second read can find what the download wrote. The loaded voice is handed
 * over through the ChatMgr owner, not returned.
 */
#include "game/features/chat/VoiceRoutines.h"

#include "engine/ui/Image.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/features/chat/ChatMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

bool VoiceDownloadRoutine::MoveNext()
{
    // Cleared on each step, so a finished routine does not keep exposing the object it last waited
    // for.
    current = nullptr;
    switch (state)
    {
    case 0:
    {
        // Marked finished before any work, so an early return ends the routine for good; only
        // reaching the wait below sets state 1.
        state = -1;
        directory = ChatMgr::VoiceDirectory(key);
        fileName = ChatMgr::VoiceFileName(key, senderId);
        if (directory == nullptr || fileName == nullptr)
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8("A voice line's key names no file; nothing is fetched."));
            return false;
        }
        System::String* base = owner->GetVoiceBaseAddress();
        if (base == nullptr || base->GetLength() == 0)
        {
            // Until the server names its file server, the settings' default one.
            base = PlayerDataMgr::get_Instance()->GetVoiceAddress();
            if (base == nullptr)
                base = System::String::GetEmpty();
            // Kept on the owner, so later downloads skip the settings lookup once a non-empty
            // address is stored.
            owner->SetVoiceBaseAddress(base);
        }
        // The base is expected without a scheme, because one is put in front of it here.
        const std::string address = "http://" + System::String::ToUtf8(base) + ResPath::kSeparator +
                                    System::String::ToUtf8(directory) + ResPath::kSeparator +
                                    System::String::ToUtf8(fileName);
        url = System::String::NewUtf8(address.c_str());
        request = Runtime::New<NuvraEngine::WWW>(url);
        // The request is held in its own field as well, because the next MoveNext clears current
        // before the result is read.
        current = request;
        state = 1;
        return true;
    }
    case 1:
    {
        state = -1;
        System::String* error = request->get_error();
        // A null and an empty error text both count as success.
        if (error != nullptr && error->GetLength() > 0)
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("The voice file " + System::String::ToUtf8(fileName) + " was not fetched: " +
                 System::String::ToUtf8(error))
                    .c_str()));
        else
            ResPath::WriteBytes(request->get_bytes(), fileName);
        // Released after either outcome, and not before the error text and the bytes have been
        // read from it.
        request->Dispose();
        request = nullptr;
        return false;
    }
    // Reached with state -1, after the end or after Dispose, so further calls do nothing and
    // return false.
    default: return false;
    }
}

void VoiceDownloadRoutine::Reset()
{
    // A routine runs once; loading the same line again takes a new object.
    Runtime::ThrowNotSupported();
}

void VoiceDownloadRoutine::RegisterClass(Runtime::ClassBuilder<VoiceDownloadRoutine>& builder)
{
    builder.Field("owner", &VoiceDownloadRoutine::owner);
    builder.Field("key", &VoiceDownloadRoutine::key);
    builder.Field("senderId", &VoiceDownloadRoutine::senderId);
    builder.Field("directory", &VoiceDownloadRoutine::directory);
    builder.Field("fileName", &VoiceDownloadRoutine::fileName);
    builder.Field("url", &VoiceDownloadRoutine::url);
    builder.Field("request", &VoiceDownloadRoutine::request);
    builder.Field("current", &VoiceDownloadRoutine::current);
    builder.Field("state", &VoiceDownloadRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&VoiceDownloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&VoiceDownloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

bool VoiceLoadRoutine::MoveNext()
{
    current = nullptr;
    switch (state)
    {
    case 0:
        state = -1;
        owner->SetLoadedVoice(ChatMgr::ReadVoiceFile(key, senderId));
        // A file already on disk ends the routine without a download. The key is checked only when
        // the read found nothing.
        if (owner->GetLoadedVoice() != nullptr || !ChatMgr::IsUsableVoiceKey(key))
            return false;
        // The cast gives null if the returned routine is not a System::Object; state 1 follows in
        // either case.
        current = dynamic_cast<System::Object*>(owner->DownloadVoice(key, senderId));
        state = 1;
        return true;
    case 1:
        state = -1;
        // Stored even when it is null, so after a failed download the owner holds no voice instead
        // of an older one.
        owner->SetLoadedVoice(ChatMgr::ReadVoiceFile(key, senderId));
        return false;
    default: return false;
    }
}

void VoiceLoadRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void VoiceLoadRoutine::RegisterClass(Runtime::ClassBuilder<VoiceLoadRoutine>& builder)
{
    builder.Field("owner", &VoiceLoadRoutine::owner);
    builder.Field("key", &VoiceLoadRoutine::key);
    builder.Field("senderId", &VoiceLoadRoutine::senderId);
    builder.Field("current", &VoiceLoadRoutine::current);
    builder.Field("state", &VoiceLoadRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&VoiceLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&VoiceLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void VoicePulseEnd::Done()
{
    // The tween can outlast the row's image, so the image is tested before the fill is set to 1,
    // the full amount.
    if (NuvraEngine::Object::op_Implicit(image))
        image->set_fillAmount(1.0f);
}

void VoicePulseEnd::RegisterClass(Runtime::ClassBuilder<VoicePulseEnd>& builder)
{
    builder.Field("image", &VoicePulseEnd::image);
    builder.Method<&VoicePulseEnd::Done>("Done");
}
