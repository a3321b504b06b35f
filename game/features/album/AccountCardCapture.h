// AccountCardCapture: saves a picture of the screen with the account card on it (the current
// login's account name and password, shown by design so that the player keeps them) into the
// device's photo album. Capture does nothing without an account. On the iOS player (platform 8) a
// routine asks the engine for a screenshot under the account's file name (written into the
// documents folder from the next presented frame), waits 0.5 s and hands that file to the album;
// on every other platform only the screenshot is asked for. Because the picture holds a
// password, both the documents file and the album copy are kept to mode 0600 (the album makes its
// copy so; the routine sets the documents file so before saving). The account text becomes part
// of a file name: path separators and control characters in it are written as '_', so no
// account can name a file outside the documents folder. Static class; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class AccountCardCapture
{
public:
    static constexpr int32_t kPlatformIos = 8;
    static constexpr float kSaveDelaySeconds = 0.5f;
    static constexpr const char* kFilePrefix = "account-card-";
    static constexpr const char* kSeparator = "/";

    static void Capture();
    // The prefix and the account text (made safe as a file name part); null without an account.
    static System::String* GetFileName();
    // The persistent data folder, the separator, the file name.
    static System::String* GetFilePath();
    static void SaveToPhotoAlbum(System::String* path);
    static void StartIosCapture();

    // The account the card shows (the session's by default) and the platform code (the
    // engine's by default); null restores the default.
    static void SetAccountSource(System::String* (*source)()) { s_Account = source; }
    static void SetPlatformSource(int32_t (*source)()) { s_Platform = source; }

private:
    static inline System::String* (*s_Account)() = nullptr;
    static inline int32_t (*s_Platform)() = nullptr;
};

// Step 0 asks for the screenshot and waits 0.5 s; step 1 saves the file to the album and
// yields nothing; step 2 ends.
class IosCaptureRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    IosCaptureRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    int32_t GetStep() const { return step; }

    static void RegisterClass(Runtime::ClassBuilder<IosCaptureRoutine>& builder);

private:
    int32_t step = 0;
    System::Object* current = nullptr;
};

// Registers the capture's classes in the game's assembly; later calls do nothing.
void RegisterAlbumClasses();
