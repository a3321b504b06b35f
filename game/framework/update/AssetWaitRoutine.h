// AssetWaitRoutine: the two-argument ResUpdateMgr::LoadAssetRoutine: its first step starts the
// three-argument routine (no callback) through the routine manager and waits for that routine's
// engine coroutine; its second step ends. Nothing runs before the first step, so a holder stays
// untouched until the routine is started. Dispose ends it (the started routine runs on); Reset
// is not supported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}
namespace System
{
class String;
}

class ObjectHolder;

class AssetWaitRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
{
public:
    AssetWaitRoutine() {}
    AssetWaitRoutine(System::String* assetName, Runtime::Class* type, ObjectHolder* result)
        : name(assetName), assetClass(type), holder(result)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<AssetWaitRoutine>& builder);

private:
    System::String* name = nullptr;
    Runtime::Class* assetClass = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
