// One line per class of engine/serialize. The order of the lines does not matter;
// `InitializeClassRegistry` registers in ascending class-ID order.
#include "engine/serialize/SerializeClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManifest.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/PreloadData.h"
#include "engine/serialize/assets/ResourceManager.h"

// Hands the class registry one entry per serialization class, pairing the class ID with the
// address of that class's `RegisterClassRecord`. It has to run before the registry is initialized,
// since that step works through the entries collected here.
void RegisterSerializeClassCallbacks()
{
    using namespace Nuvra;
    // ID and function must come from the same class; a mixed pair would file one class's callback
    // under another's ID.
    RegisterClassCallback(ResourceManager::kClassID, &ResourceManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(BuildSettings::kClassID, &BuildSettings::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AssetBundle::kClassID, &AssetBundle::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(AssetBundleManifest::kClassID, &AssetBundleManifest::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(PreloadData::kClassID, &PreloadData::RegisterClassRecord, nullptr, nullptr, nullptr);
}
