// PendingLoad: a bulk load waiting for a free place under the load limit: the asset's name and
// the callback its asset goes to.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

namespace System
{
class String;
}
class AssetCallback;

class PendingLoad final : public System::Object
{
public:
    PendingLoad() {}
    PendingLoad(System::String* assetName, AssetCallback* callback) : name(assetName), onAsset(callback) {}

    System::String* name = nullptr;
    AssetCallback* onAsset = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<PendingLoad>& builder);
};
