// VoiceLoadRoutine and VoiceDownloadRoutine: the two routines of a received voice line (started
// with CoroutineMgr::StartRoutine by whoever plays it).
// - VoiceLoadRoutine: the manager's loaded voice becomes the local file of the key and sender;
//   when there is none it runs the download (nested) and reads the file again.
// - VoiceDownloadRoutine: GET <voice address>/<folder>/<file> over the engine's WWW; a success
//   is written to the file in the persistent data folder, a failure logged (no file).
// - VoicePulseEnd: the end of an unplayed voice line's pulse (the chat window's tween of the
//   line's voice fill): the fill back to whole.
// An unusable key loads and fetches nothing. Reset is not supported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
namespace UI
{
class Image;
}
} // namespace NuvraEngine

namespace System
{
class String;
}

class ChatMgr;

class VoiceDownloadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    VoiceDownloadRoutine() {}
    VoiceDownloadRoutine(ChatMgr* owner, System::String* key, uint32_t senderId)
        : owner(owner), key(key), senderId(senderId)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;
    void Dispose() { state = -1; }

    static void RegisterClass(Runtime::ClassBuilder<VoiceDownloadRoutine>& builder);

private:
    ChatMgr* owner = nullptr;
    System::String* key = nullptr;
    uint32_t senderId = 0;
    System::String* directory = nullptr;
    System::String* fileName = nullptr;
    System::String* url = nullptr;
    NuvraEngine::WWW* request = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
};

class VoiceLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    VoiceLoadRoutine() {}
    VoiceLoadRoutine(ChatMgr* owner, System::String* key, uint32_t senderId) : owner(owner), key(key), senderId(senderId)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override;
    void Dispose() { state = -1; }

    static void RegisterClass(Runtime::ClassBuilder<VoiceLoadRoutine>& builder);

private:
    ChatMgr* owner = nullptr;
    System::String* key = nullptr;
    uint32_t senderId = 0;
    System::Object* current = nullptr;
    int32_t state = 0;
};

class VoicePulseEnd final : public System::Object
{
public:
    VoicePulseEnd() {}
    explicit VoicePulseEnd(NuvraEngine::UI::Image* image) : image(image) {}

    void Done();

    static void RegisterClass(Runtime::ClassBuilder<VoicePulseEnd>& builder);

private:
    NuvraEngine::UI::Image* image = nullptr;
};
