#include "tools/serialize/TextAssetBundleWriter.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cctype>
#include <map>

namespace
{
// Stand-in instance IDs of the bundle's references, each written as (0, path ID).
std::map<int32_t, int64_t> g_BundleReferences;

int32_t BundleReference(int64_t pathID)
{
    const int32_t id = -300000 - static_cast<int32_t>(g_BundleReferences.size()) * 2;
    g_BundleReferences[id] = pathID;
    return id;
}

void BundleReferenceIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    const auto found = g_BundleReferences.find(instanceID);
    fileID = 0;
    pathID = found != g_BundleReferences.end() ? found->second : 0;
}

template <class T, class Fill>
void AddBundleObject(SerializedFileBuilder& builder, int64_t pathID, Fill fill)
{
    T* object = static_cast<T*>(ProduceObjectOfClass<T>(kMemBaseObject, kCreateObjectFromLoadingThread));
    fill(*object);
    builder.AddObject(pathID, *object);
    Nuvra::Object::DestroyPreparedObject(object);
}
} // namespace

std::vector<uint8_t> BuildTextAssetBundle(const std::string& bundleName, const std::vector<BundleStreamFile>& assets,
                                          bool compressed)
{
    const PersistentManagerHooks previous = GetPersistentManagerHooks();
    PersistentManagerHooks hooks = previous;
    hooks.instanceIDToSerializedObjectIdentifier = &BundleReferenceIdentifier;
    SetPersistentManagerHooks(&hooks);
    g_BundleReferences.clear();
    SerializedFileBuilder builder;
    AddBundleObject<Nuvra::AssetBundle>(builder, 1, [&](Nuvra::AssetBundle& bundle) {
        bundle.m_AssetBundleName = bundleName.c_str();
        for (size_t i = 0; i < assets.size(); ++i)
        {
            const int64_t pathID = static_cast<int64_t>(i) + 2;
            Nuvra::AssetInfo info;
            info.preloadIndex = static_cast<int32_t>(bundle.m_PreloadTable.size());
            info.preloadSize = 1;
            info.asset = BundleReference(pathID);
            bundle.m_PreloadTable.PushBack(BundleReference(pathID));
            // The bundle finds assets by their lower-case names.
            std::string key = assets[i].name;
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            bundle.m_Container.emplace(key.c_str(), info);
            if (i == 0)
                bundle.m_MainAsset = info;
        }
    });
    for (size_t i = 0; i < assets.size(); ++i)
        AddBundleObject<Nuvra::TextAsset>(builder, static_cast<int64_t>(i) + 2, [&](Nuvra::TextAsset& text) {
            text.SetName(assets[i].name.c_str());
            text.SetScriptText(EngineString(reinterpret_cast<const char*>(assets[i].bytes.data()), assets[i].bytes.size()));
        });
    SetPersistentManagerHooks(&previous);
    g_BundleReferences.clear();
    BundleStreamWriter writer;
    writer.SetCompressed(compressed);
    writer.AddFile("CAB-" + bundleName, builder.Build());
    return writer.Build();
}
