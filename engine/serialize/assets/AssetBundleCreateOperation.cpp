/*
 * Stores a finished creation request's result as an instance ID and looks the bundle up again on
 * each query.
 */
#include "engine/serialize/assets/AssetBundleCreateOperation.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/assets/AssetBundle.h"

void AssetBundleCreateOperation::Complete(Nuvra::AssetBundle* bundle)
{
    m_BundleInstanceID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    m_Done = true;
    // Comes last because the resumed coroutine may ask for the result at once, and GetAssetBundle
    // answers null until m_Done is set.
    InvokeCoroutineCallback();
}

Nuvra::AssetBundle* AssetBundleCreateOperation::GetAssetBundle() const
{
    if (!m_Done || m_BundleInstanceID == 0)
        return nullptr;
    Nuvra::Object* object = Nuvra::Object::IDToPointer(m_BundleInstanceID);
    return IsObjectDerivedFrom(object, Nuvra::AssetBundle::kClassID) ? static_cast<Nuvra::AssetBundle*>(object)
                                                                      : nullptr;
}
