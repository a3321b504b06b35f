/*
 * Loads a picture file into a raw image through a coroutine. LoadImage settles the visibility at
 * once and hands a LocalImageRoutine to CoroutineMgr. The first MoveNext starts the read and
 * yields the request, the next one applies the result, and a name that cannot be read ends in the
 * first call. Both endings go through Finish, which runs the completion.
 */
#include "game/framework/LocalImageCache.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/web/WWW.h"
#include "engine/ui/RawImage.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
// Engine equality: false for null and also for a destroyed object whose pointer is still held.
bool IsAlive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// One warning per name: a window that asks again on every show does not fill the log.
void WarnOnce(System::String* name)
{
    static std::set<std::string> s_Warned;
    // A null name is remembered and logged as empty text, so it too warns once.
    const std::string text = name != nullptr ? System::String::ToUtf8(name) : std::string();
    if (!s_Warned.insert(text).second)
        return;
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8((LocalImageCache::kMissingWarning + text).c_str()));
}
} // namespace

CoroutineEx* LocalImageCache::LoadImage(System::String* name, NuvraEngine::UI::RawImage* image, bool show,
                                        LoadDoneCallback* done)
{
    if (IsAlive(image))
    {
        NuvraEngine::Texture* current = image->get_sourceTexture();
        // Hides an old picture while the new one loads. When the wanted picture is already in
        // place the object is activated here, even if show is false.
        image->get_gameObject()->SetActive(IsAlive(current) && name != nullptr &&
                                           System::String::Equals(current->get_name(), name));
    }
    return CoroutineMgr::StartRoutine(Runtime::New<LocalImageRoutine>(name, image, show, done));
}

bool LocalImageCache::IsPictureBytes(const uint8_t* bytes, size_t length)
{
    static const uint8_t kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
    if (bytes == nullptr)
        return false;
    // Length is tested before memcmp so short input is not read past its end: the 3 bytes FF D8 FF
    // are too few for the PNG test, then match as a JPEG.
    if (length >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0)
        return true;
    return length >= sizeof kJpeg && std::memcmp(bytes, kJpeg, sizeof kJpeg) == 0;
}

bool LocalImageRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        // Finished unless a request starts below and sets step to 1. A call after the end then
        // reaches default and does not run the completion again.
        step = 2;
        // Only a plain name below the local folder is read.
        if (name != nullptr && ResPath::IsSafeName(name) && ResPath::LocalFileExists(name))
        {
            request = Runtime::New<NuvraEngine::WWW>(ResPath::LocalFileUrl(name));
            // The request is the yielded value, for the driver of the routine to wait on.
            current = request;
            step = 1;
            return true;
        }
        WarnOnce(name);
        break;
    case 1:
        // Advanced before Apply, so if Apply raises, a further call ends the routine instead of
        // applying again.
        step = 2;
        Apply();
        break;
    default:
        return false;
    }
    Finish();
    return false;
}

void LocalImageRoutine::Apply()
{
    NuvraEngine::WWW* read = request;
    // Dropping the field keeps the finished routine from holding on to the request; each path
    // below disposes of it.
    request = nullptr;
    System::ArrayOf<uint8_t>* bytes = System::String::IsNullOrEmpty(read->get_error()) ? read->get_bytes() : nullptr;
    if (bytes == nullptr || !LocalImageCache::IsPictureBytes(bytes->Data(), static_cast<size_t>(bytes->GetLength())))
    {
        read->Dispose();
        WarnOnce(name);
        return;
    }
    // The texture is taken before Dispose ends the request. The cast gives null for a texture of
    // another class, which the next test turns away.
    auto* texture = dynamic_cast<NuvraEngine::Texture2D*>(read->get_texture());
    read->Dispose();
    if (!IsAlive(texture) || !IsAlive(image))
        return;
    // LoadImage compares this name on the next request; without it the same picture would be
    // hidden during each reload.
    texture->set_name(name);
    image->set_sourceTexture(texture);
    if (show)
        image->get_gameObject()->SetActive(true);
}

void LocalImageRoutine::Finish()
{
    if (done != nullptr)
        done->Invoke();
}

void LocalImageRoutine::RegisterClass(Runtime::ClassBuilder<LocalImageRoutine>& builder)
{
    builder.Field("name", &LocalImageRoutine::name);
    builder.Field("image", &LocalImageRoutine::image);
    builder.Field("show", &LocalImageRoutine::show);
    builder.Field("step", &LocalImageRoutine::step);
    builder.Field("done", &LocalImageRoutine::done);
    builder.Field("request", &LocalImageRoutine::request);
    builder.Field("current", &LocalImageRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&LocalImageRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&LocalImageRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterLocalImageCacheClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<LocalImageRoutine, System::Object>(game, "", "LocalImageRoutine",
                                                              Runtime::kClassPublic | Runtime::kClassSealed);
}
