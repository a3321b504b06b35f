// The routines of the scene effects, explicit state machines stepped by the routine manager:
// FxSetupRoutine (a handle's set-up: placeholder or the asset's load, then the clone's set-up),
// FxLoadRoutine (one asset name into the cache: nothing when cached; a live result is added when
// the name is still not cached) and FxPreloadRoutine (an effect played once out of sight unless
// its asset is cached). Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class FxHandle;
class ObjectHolder;

class FxSetupRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    FxSetupRoutine() {}
    explicit FxSetupRoutine(FxHandle* target) : handle(target) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<FxSetupRoutine>& builder);

private:
    FxHandle* handle = nullptr;
    System::String* name = nullptr;
    int32_t state = 0;
    System::Object* current = nullptr;
};

class FxLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    FxLoadRoutine() {}
    explicit FxLoadRoutine(System::String* assetName) : name(assetName) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<FxLoadRoutine>& builder);

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t state = 0;
    System::Object* current = nullptr;
};

class FxPreloadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    FxPreloadRoutine() {}
    FxPreloadRoutine(int32_t effectKind, uint16_t effectId) : kind(effectKind), id(effectId) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<FxPreloadRoutine>& builder);

private:
    int32_t kind = 0;
    uint16_t id = 0;
    int32_t state = 0;
    System::Object* current = nullptr;
};
