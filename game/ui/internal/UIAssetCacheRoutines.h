// The UI sprite cache's routines, explicit state machines stepped by the routine manager. Each
// wait starts a routine through the routine manager and resumes when that routine's engine
// coroutine has ended (one frame when it ended within its first step).
//
// UIPreloadRoutine: states 0 to 5 keep the resident bundles and wait for the six warm-up loads
// one by one; state 6 starts the seven sprite-list loads without waiting for them; state 7 yields
// frame by frame until thirteen loads have been counted.
// UIAssetLoadRoutine: state 0 starts the asset load into a new holder and waits; state 1 caches
// the sprites of a loaded sprite list (sprite-list loads only) and releases the holder (warm-up
// loads keep the asset in the holder), counts the load and ends. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ObjectHolder;

class UIPreloadRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
{
public:
    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<UIPreloadRoutine>& builder);

private:
    int32_t state = 0;
    System::Object* current = nullptr;
};

class UIAssetLoadRoutine final : public System::Object,
                                 public System::Collections::IEnumerator,
                                 public System::IDisposable
{
public:
    UIAssetLoadRoutine() {}
    UIAssetLoadRoutine(System::String* assetName, bool isSpriteList) : name(assetName), spriteList(isSpriteList) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<UIAssetLoadRoutine>& builder);

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    bool spriteList = false;
};
