/*
 * Checks the serialized form of the preload data in two ways. A type tree built from a fresh
 * object shows the field names, types and order, and a written file read back through the
 * persistent manager shows that the lists keep their contents. The references in the asset list
 * change form on the way, from file and path to instance ID.
 */
#include "engine/serialize/assets/PreloadData.h"

#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

#include <string>

using Nuvra::PreloadData;

class PreloadDataTest : public AssetLoadingTest
{
};

TEST_F(PreloadDataTest, PreloadDataNamesItsListsAndReadsThemBack)
{
    {
        PreloadData* data = static_cast<PreloadData*>(
            ProduceObjectOfClass<PreloadData>(kMemBaseObject, kCreateObjectFromLoadingThread));
        TypeTree tree;
        TypeTreeBuildTransfer::BuildObjectTypeTree(*data, tree, 0);
        EXPECT_STREQ(tree.Root().Name(), "Base");
        EXPECT_STREQ(tree.Root().Type(), "PreloadData");
        std::vector<std::string> fields;
        // Walks only the direct children of the root. Their order is compared too, as it is the
        // order in which the fields are stored.
        for (TypeTreeNodeRef child = tree.Root().FirstChild(); child; child = child.NextSibling())
            fields.push_back(std::string(child.Name()) + ":" + child.Type());
        EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_Assets:vector", "m_Dependencies:vector"}));
        Nuvra::Object::DestroyPreparedObject(data);
    }

    SerializedFileBuilder assets;
    AddAssetThing(assets, 5, 55);
    const std::string assetsPath = Write(assets, "assets");
    SerializedFileBuilder preload;
    preload.AddExternal(assetsPath);
    const int32_t reference = FixtureReference(1, 5);
    AddFixtureObject<PreloadData>(preload, 1, [&](PreloadData& data) {
        data.GetAssets().PushBack(reference);
        // A null reference has to come back as 0 in its own place, not be dropped, so the list
        // still has two entries after reading.
        data.GetAssets().PushBack(0);
        data.GetDependencies() = {EngineString("bundle-a"), EngineString("")};
    });
    const std::string preloadPath = Write(preload, "sharedassets0.assets");
    PersistentManager& manager = StartManager();

    Nuvra::Object* object = manager.ReadObject(manager.GetInstanceIDOfObject(preloadPath.c_str(), 1));
    ASSERT_NE(object, nullptr);
    // Checked before the unchecked cast below, which would otherwise reinterpret an object of
    // another class.
    ASSERT_EQ(object->GetClassID(), PreloadData::kClassID);
    const PreloadData& data = *static_cast<PreloadData*>(object);
    ASSERT_EQ(data.GetAssets().size(), 2u);
    // The stored reference names a file and a path. After reading it equals the ID the manager
    // gives for path 5 of the assets file.
    EXPECT_EQ(data.GetAssets()[0], manager.GetInstanceIDOfObject(assetsPath.c_str(), 5));
    EXPECT_EQ(data.GetAssets()[1], 0);
    EXPECT_EQ(data.GetDependencies(), (std::vector<EngineString>{"bundle-a", ""}));
}
