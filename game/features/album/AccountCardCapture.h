// AccountCardCapture: saves a picture of the screen with the account card on it (the current
// login's account name and password, shown by design so that the player keeps them) into the
// device's photo album. Capture does nothing without an account. On the iOS player (platform 8) a
// routine asks the engine for a screenshot under the account's file name (written into the
// documents folder from the next presented frame), waits 0.5 s and hands that file to the album.
// On the Android player (platform 11) a routine waits for the end of the frame, reads the screen
// into a texture and encodes it as PNG, adds the file name as a line to the text file at the
// documents path (created when missing), and writes the PNG into the album folder (AlbumFolder:
// the device's album folder, created when missing) under the file name (SavedPath), replacing
// what is there; a write that fails ends the routine without a message. On every other platform
// only the screenshot is asked for. Because the picture holds a password, the documents file and
// the album copy are kept to mode 0600 (the iOS album makes its copy so; the routines set their
// own files so). The account text becomes part of a file name: path separators and control
// characters in it are written as '_', so no account can name a file outside its folder. Static
// class; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
}

class AccountCardCapture
{
public:
    static constexpr int32_t kPlatformIos = 8;
    static constexpr int32_t kPlatformAndroid = 11;
    // 24-bit RGB.
    static constexpr int32_t kCaptureFormat = 3;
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
    static void StartAndroidCapture();
    // The album folder and the path of the last picture the Android routine wrote (empty until
    // then).
    static System::String* GetAlbumFolder() { return s_AlbumFolder; }
    static System::String* GetSavedPath() { return s_SavedPath; }
    static int32_t CurrentPlatform();

    // The account the card shows (the session's by default) and the platform code (the
    // engine's by default); null restores the default.
    static void SetAccountSource(System::String* (*source)()) { s_Account = source; }
    static void SetPlatformSource(int32_t (*source)()) { s_Platform = source; }

private:
    friend class AndroidCaptureRoutine;
    static inline System::String* (*s_Account)() = nullptr;
    static inline int32_t (*s_Platform)() = nullptr;
    static inline System::String* s_AlbumFolder = nullptr;
    static inline System::String* s_SavedPath = nullptr;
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

namespace NuvraEngine
{
class Texture2D;
}

// Step 0 waits for the end of the frame; step 1 reads the screen, writes the files and ends.
class AndroidCaptureRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    AndroidCaptureRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    int32_t GetStep() const { return step; }

    static void RegisterClass(Runtime::ClassBuilder<AndroidCaptureRoutine>& builder);

private:
    int32_t step = 0;
    System::Object* current = nullptr;
    NuvraEngine::Texture2D* texture = nullptr;
    System::ArrayOf<uint8_t>* png = nullptr;
};

// Registers the capture's classes in the game's assembly; later calls do nothing.
void RegisterAlbumClasses();
