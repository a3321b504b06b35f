// LocalImageCache: pictures kept as files in the game's local folder (the persistent folder the
// local cache and the content download write to), shown in raw images by name.
//
// LoadImage first sets the image's game object active only when the image already shows a
// texture of that name (else it hides it), then starts a routine that reads the file through the
// engine's transfer (its "file://" address), decodes it into a new texture named after the file,
// gives it to the image and activates the object when the show flag is set; the completion runs
// at the end, also when nothing loaded. A name that is not a safe local name, a missing file, a
// failed read or bytes that are not a PNG or JPEG leave the image as the first step left it,
// with one warning per name for the life of the process. An image destroyed during the load is
// passed over. LoadInto is the same operation. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>

namespace NuvraEngine
{
class WWW;
namespace UI
{
class RawImage;
}
} // namespace NuvraEngine
namespace System
{
class String;
}
namespace Runtime
{
template <class T>
class ClassBuilder;
}
class CoroutineEx;
class LoadDoneCallback;

class LocalImageCache
{
public:
    static constexpr const char* kMissingWarning = "Local image not loaded: ";

    static CoroutineEx* LoadImage(System::String* name, NuvraEngine::UI::RawImage* image, bool show,
                                  LoadDoneCallback* done = nullptr);
    static CoroutineEx* LoadInto(System::String* name, NuvraEngine::UI::RawImage* picture, bool show,
                                 LoadDoneCallback* done = nullptr)
    {
        return LoadImage(name, picture, show, done);
    }
    // A PNG (89 50 4E 47 0D 0A 1A 0A) or a JPEG (FF D8 FF) by its signature: the engine turns
    // any other bytes into its error picture.
    static bool IsPictureBytes(const uint8_t* bytes, size_t length);
};

// The load of one name into one image.
class LocalImageRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    LocalImageRoutine() {}
    LocalImageRoutine(System::String* key, NuvraEngine::UI::RawImage* target, bool showFlag, LoadDoneCallback* completion)
        : name(key), image(target), show(showFlag), done(completion)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<LocalImageRoutine>& builder);

private:
    void Apply();
    void Finish();

    System::String* name = nullptr;
    NuvraEngine::UI::RawImage* image = nullptr;
    bool show = false;
    int32_t step = 0;
    LoadDoneCallback* done = nullptr;
    NuvraEngine::WWW* request = nullptr;
    System::Object* current = nullptr;
};

// Registers the routine in the game's assembly; later calls do nothing.
void RegisterLocalImageCacheClasses();
