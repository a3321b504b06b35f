// The animator's generic bindings over the hierarchy prefab: the active flag, animator curves,
// component fields through their class tables, custom bindings, and the value writers.
#include "engine/core/Interfaces/IAnimationBinding.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/modules/animation/binding/GenericBindingCache.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
GenericBinding Binding(uint32_t path, const char* attribute, uint16_t classID, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = Crc(attribute);
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

// A custom binding that answers kind 213 and records the floats written through it.
struct RecordingBinding : IAnimationBinding
{
    mutable float written = 0.0f;
    float GetFloatValue(const BoundCurve&) const override { return 0.25f; }
    void SetFloatValue(const BoundCurve&, float value) const override { written = value; }
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const EngineString&, bool) const override { return true; }
    int32_t GetValueTypeTag() const override { return 213; }
};
} // namespace

TEST(GenericBindingCacheTest, BindsOverTheHierarchyPrefab)
{
    GenericBindingCache cache;
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    Nuvra::Transform& root = prefab.root->GetTransform();
    struct Case
    {
        GenericBinding binding;
        Nuvra::Transform* transform;
        int32_t kind;
        int32_t type;
    };
    const Case cases[] = {
        {Binding(0, "m_IsActive", 1), &root, -1, 0},                         // the animator's own object
        {Binding(Crc("Arm"), "m_IsActive", 1), prefab.arm, 100001, 7},
        {Binding(0, "Speed", 95), &root, 100002, 0},                         // feeds the animator
        {Binding(0, "m_LocalPosition.y", 4), prefab.hand, 100002, 5},        // a float of the class table
        {Binding(0, "m_NoSuchField", 4), prefab.hand, -1, 0},
        {Binding(0, "m_Enabled", 114), prefab.hand, -1, 0},                   // no script field tables yet
        {Binding(0, "m_Materials", 25, 21), prefab.hand, -1, 0},              // custom type not registered
        {Binding(0, "m_Materials", 25, 30), prefab.hand, -1, 0},              // above 24
    };
    for (const Case& c : cases)
    {
        BoundProperty bound;
        EXPECT_EQ(cache.BindGenericCurve(c.binding, *c.transform, bound), c.kind) << c.binding.classID;
        EXPECT_EQ(bound.type, c.type) << c.binding.classID;
        if (c.kind == -1 || c.type == 0)
        {
            EXPECT_EQ(bound.targetObject, nullptr);
        }
    }
    BoundProperty y;
    ASSERT_EQ(cache.BindGenericCurve(Binding(0, "m_LocalPosition.y", 4), *prefab.hand, y), 100002);
    EXPECT_EQ(y.target, &prefab.hand->GetLocalPosition().y);
    EXPECT_TRUE(WriteBoundFloat(y, 3.0f));
    EXPECT_FALSE(WriteBoundFloat(y, 3.0f)) << "an equal value is no change";
    EXPECT_FLOAT_EQ(ReadBoundFloat(y), 3.0f);

    // The class table is built once and sorted by hash as unsigned numbers.
    const std::vector<PropertyBindingEntry>* table = cache.GetClassTable(4);
    ASSERT_NE(table, nullptr);
    for (size_t i = 1; i < table->size(); ++i)
        EXPECT_LE((*table)[i - 1].hash, (*table)[i].hash);

    // A registered custom binding serves its type; a later registration replaces it.
    RecordingBinding first, second;
    cache.RegisterCustomBinding(25, 21, &first);
    cache.RegisterCustomBinding(25, 21, &second);
    BoundProperty custom;
    EXPECT_EQ(cache.BindGenericCurve(Binding(0, "m_Materials", 25, 21), *prefab.hand, custom), 213);
    EXPECT_EQ(custom.customBinding, &second);
    EXPECT_EQ(custom.targetObject, static_cast<Nuvra::Object*>(prefab.renderer));
    EXPECT_FALSE(WriteBoundFloat(custom, 0.75f));
    EXPECT_FLOAT_EQ(second.written, 0.75f);
    EXPECT_FLOAT_EQ(ReadBoundFloat(custom), 0.25f);

    // The active flag: written on and off, read back from the object's own flag.
    BoundProperty active;
    ASSERT_EQ(cache.BindGenericCurve(Binding(Crc("Arm/Hand/Tip"), "m_IsActive", 1), *prefab.tip, active), 100001);
    WriteBoundFloat(active, 0.0f);
    EXPECT_FLOAT_EQ(ReadBoundFloat(active), 0.0f);
    WriteBoundFloat(active, 1.0f);
    EXPECT_TRUE(prefab.tip->GetGameObject().IsSelfActive());
    animationfixtures::DestroyHierarchyPrefab(prefab);
}

TEST(GenericBindingCacheTest, BooleanWritesReportChangesOfTheStoredByte)
{
    uint8_t stored = 1;
    BoundProperty flag;
    flag.type = 6;
    flag.target = &stored;
    EXPECT_TRUE(WriteBoundFloat(flag, 0.0005f));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(WriteBoundFloat(flag, 0.0005f));
    EXPECT_TRUE(WriteBoundFloat(flag, -0.5f));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(GetGenericBindingCache() != nullptr, true) << "the cache lives with the runtime statics";
}
