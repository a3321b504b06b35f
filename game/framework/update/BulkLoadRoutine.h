// BulkLoadRoutine: ResUpdateMgr::LoadAll, an explicit state machine: waits for the content
// update, then walks the names in order: while fewer loads than the limit are in flight (across
// every bulk load) it starts the name's untyped load and waits for it; otherwise it queues the
// name as a pending load, which ResUpdateMgr::OnLoadFinished starts once a place is free. Main
// thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class AssetCallback;

class BulkLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    BulkLoadRoutine() {}
    BulkLoadRoutine(System::ArrayOf<System::String*>* assetNames, AssetCallback* assetCallback)
        : names(assetNames), onAsset(assetCallback)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<BulkLoadRoutine>& builder);

private:
    System::ArrayOf<System::String*>* names = nullptr;
    AssetCallback* onAsset = nullptr;
    // -1 until the update was waited for, then the next name's index.
    int32_t next = -1;
    bool started = false;
    System::Object* current = nullptr;
};
