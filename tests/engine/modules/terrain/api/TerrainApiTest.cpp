/*
 * Checks the managed terrain API against native objects built afresh for each test. The fixture
 * installs a scripting manager, creates a terrain component with its data, and hands out managed
 * wrappers, so a test can change or read the native side and compare what the wrapper returns.
 * Objects are tracked by instance ID, which lets a test destroy one early without upsetting
 * teardown.
 */
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/terrain/Terrain.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tools/terrain/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace Api = NuvraEngine;

class TerrainApiTest : public testing::Test
{
protected:
    TerrainApiTest()
    {
        // The manager is installed and its tables filled before any object exists, since the tests
        // later ask for wrappers of these objects.
        SetScriptingManager(&m_Scripting);
        m_Scripting.FillCommonTable();
        m_Scripting.RebuildClassTables();
        data = Nuvra::Tools::CreateTerrainData("Api Terrain", 1, Vector3f(2, 40, 3), Nuvra::Tools::HillsHeight);
        m_Objects.push_back(data->GetInstanceID());
        terrain = Nuvra::Tools::CreateTerrainObject("Terrain", data, Vector3f(1, 2, 3));
        m_Objects.push_back(terrain->GetGameObject().GetInstanceID());
    }
    ~TerrainApiTest() override
    {
        // Reverse creation order removes the terrain before the data it uses. An ID whose object a
        // test has already destroyed looks up as null and is skipped.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        // Clears the global pointer while m_Scripting is still alive; members are destroyed after
        // this body.
        SetScriptingManager(nullptr);
    }
    // The cast is unchecked, so T must be the managed class that matches the native object.
    template <class T>
    static T* Wrapper(Nuvra::Object* object)
    {
        return reinterpret_cast<T*>(Scripting::WrapperForObject(object));
    }

    Nuvra::TerrainData* data = nullptr;
    Nuvra::Terrain* terrain = nullptr;
    std::vector<int32_t> m_Objects;

private:
    ScriptingManager m_Scripting;
};

TEST_F(TerrainApiTest, TheDataViewsReadTheHeightmap)
{
    Api::TerrainData* view = Wrapper<Api::TerrainData>(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->get_heightmapWidth(), 33);
    EXPECT_EQ(view->get_heightmapHeight(), 33);
    const Api::Vector3 scale = view->get_heightmapScale();
    EXPECT_EQ(scale.y, 40.0f);
    const Api::Vector3 size = view->get_size();
    // 33 samples span 32 intervals: 32 * 2 = 64 along x and 32 * 3 = 96 along z.
    EXPECT_EQ(size.x, 64.0f);
    EXPECT_EQ(size.z, 96.0f);
    Api::Terrain* component = Wrapper<Api::Terrain>(terrain);
    EXPECT_EQ(component->get_terrainData(), view);
    EXPECT_EQ(component->GetPosition().z, 3.0f);
    // The existing wrapper must follow a change made on the native component.
    terrain->SetTerrainData(0);
    EXPECT_EQ(component->get_terrainData(), nullptr);
}

TEST_F(TerrainApiTest, HeightBlocksAreCheckedBeforeAnyCopy)
{
    Api::TerrainData* view = Wrapper<Api::TerrainData>(data);
    struct Case
    {
        int32_t x, y, width, height;
        bool throws;
    };
    // Blocks may touch the last sample, 32, but not pass it. Zero-sized blocks are valid and give
    // an empty array, not null. In the last case 1 + 2147483647 does not fit in int32_t, so a
    // plain end-coordinate sum could not be trusted to reject it.
    const Case cases[] = {
        {0, 0, 33, 33, false}, {0, 0, 34, 33, true},  {0, 0, 33, 34, true}, {-1, 0, 1, 1, true},
        {0, -1, 1, 1, true},   {5, 7, 0, 3, false},   {5, 7, 3, 0, false},  {32, 32, 1, 1, false},
        {33, 0, 1, 1, true},   {1, 1, 2147483647, 1, true},
    };
    for (const Case& c : cases)
    {
        if (c.throws)
        {
            try
            {
                view->GetHeights(c.x, c.y, c.width, c.height);
                ADD_FAILURE() << c.x << " " << c.y << " " << c.width << " " << c.height;
            }
            catch (System::ArgumentException* e)
            {
                EXPECT_EQ(System::String::ToUtf8(e->GetMessage()), "Trying to access out-of-bounds terrain height information.");
            }
            continue;
        }
        System::Array* heights = view->GetHeights(c.x, c.y, c.width, c.height);
        ASSERT_NE(heights, nullptr);
        ASSERT_EQ(heights->GetRank(), 2);
        EXPECT_EQ(heights->GetLength(0), c.height);
        EXPECT_EQ(heights->GetLength(1), c.width);
        // An empty block has no last element, and a zero width would divide by zero below.
        if (c.width > 0 && c.height > 0)
        {
            const float* values = static_cast<const float*>(heights->GetData());
            // Element [j, i] is sample (x + i, y + j) over 32766.
            const int last = c.width * c.height - 1;
            // For the full block last is 1088, giving i = 32 and j = 32.
            const int i = last % c.width, j = last / c.width;
            // Native samples are stored with z running fastest, the managed array with x running
            // fastest, so a swapped copy would show up here.
            const int16_t raw = data->GetHeightmap().GetHeights()[size_t(c.x + i) * 33 + size_t(c.y + j)];
            EXPECT_FLOAT_EQ(values[last], raw / 32766.0f);
        }
    }
}

TEST_F(TerrainApiTest, TreesAreCopiesAndPrototypesNewObjects)
{
    Api::TerrainData* view = Wrapper<Api::TerrainData>(data);
    EXPECT_EQ(view->get_treeInstances()->GetLength(), 0);
    Nuvra::GameObject* prefab = Nuvra::Tools::CreateTerrainObject("Tree Prefab", nullptr, Vector3f(0, 0, 0))
                                    ->GetGameObjectPtr();
    // Registered last, so teardown destroys the prefab first.
    m_Objects.push_back(prefab->GetInstanceID());
    data->GetTreeDatabase().GetPrototypes().push_back(Nuvra::TreePrototype{prefab->GetInstanceID(), 0.25f});
    Nuvra::TreeInstance tree;
    tree.position = Vector3f(0.5f, 0, 0.25f);
    tree.widthScale = 2;
    tree.color = ColorRGBA32(9, 8, 7, 6);
    data->GetTreeDatabase().GetInstances().push_back(tree);

    System::ArrayOf<Api::TreeInstance>* trees = view->get_treeInstances();
    ASSERT_EQ(trees->GetLength(), 1);
    EXPECT_EQ(trees->At(0).widthScale, 2.0f);
    EXPECT_EQ(trees->At(0).color.g, 8);
    // Writing to the returned element must leave the native tree at 2.
    trees->At(0).widthScale = 5;
    EXPECT_EQ(data->GetTreeDatabase().GetInstances()[0].widthScale, 2.0f) << "a copy";

    System::ArrayOf<Api::TreePrototype*>* first = view->get_treePrototypes();
    System::ArrayOf<Api::TreePrototype*>* second = view->get_treePrototypes();
    ASSERT_EQ(first->GetLength(), 1);
    EXPECT_NE(first->At(0), second->At(0)) << "new objects on every call";
    // The prototype objects differ per call, yet the prefab resolves to its one wrapper.
    EXPECT_EQ(first->At(0)->get_prefab(), Wrapper<Api::GameObject>(prefab));
    EXPECT_EQ(first->At(0)->get_bendFactor(), 0.25f);
}

TEST_F(TerrainApiTest, DestroyedObjectsRaiseNullReference)
{
    Api::TerrainData* view = Wrapper<Api::TerrainData>(data);
    // The wrapper is fetched first and outlives its native object. The block requested below is in
    // range, so the bounds check cannot account for the exception.
    DestroyObjectHighLevel(data, true);
    EXPECT_THROW(view->get_heightmapWidth(), System::NullReferenceException*);
    EXPECT_THROW(view->GetHeights(0, 0, 1, 1), System::NullReferenceException*);
}
} // namespace
