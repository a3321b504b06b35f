// 2D components and settings stored in serialized files by the fixture writer and read back:
// current records round-trip, and the older stored forms (renamed fields, version 1 layouts)
// load into the current fields.
#include "engine/modules/physics2d/PolygonCollider2D.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"
#include "tools/physics2d/Physics2DRecordWriter.h"

#include <gtest/gtest.h>

namespace
{
// Produces a T that belongs to no game object and notes its instance ID in the list, which is what
// gets it destroyed later. The reference stays usable only until the owner of that list cleans up.
template <class T>
T& Loose(std::vector<int32_t>& keep)
{
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    keep.push_back(object->GetInstanceID());
    return *object;
}

// Owns the objects made by Loose through their IDs. The cleanup sits in the destructor because a
// failed ASSERT returns from the test early, and the objects must still be destroyed then.
struct LooseObjects
{
    std::vector<int32_t> ids;
    ~LooseObjects()
    {
        for (int32_t id : ids)
            DestroySingleObject(Nuvra::Object::IDToPointer(id));
    }
};
} // namespace

TEST(Physics2DStoredRecordsTest, SettingsRoundTripAndReadTheirOlderNames)
{
    // Has to come before the first Loose call, since it registers the 2D classes that Produce
    // looks up by class ID.
    EnsurePhysics2DTestEnvironment();
    LooseObjects loose;
    // A separate settings object, not the one in the manager context, so the values changed here
    // do not leak into other tests.
    Physics2DSettings& stored = Loose<Physics2DSettings>(loose.ids);
    stored.m_Gravity = Vector2f(1, -3);
    stored.m_VelocityIterations = 11;
    stored.m_QueriesHitTriggers = false;
    stored.m_QueriesStartInColliders = false;
    stored.m_ChangeStopsCallbacks = true;
    // Bits 0 to 3 set: word 4 keeps only layers 0, 1, 2 and 3 as colliding.
    stored.m_LayerCollisionMatrix[4] = 0x0F;

    Physics2DSettings& current = Loose<Physics2DSettings>(loose.ids);
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(stored), current));
    EXPECT_FLOAT_EQ(current.m_Gravity.x, 1);
    EXPECT_EQ(current.m_VelocityIterations, 11);
    EXPECT_FALSE(current.m_QueriesHitTriggers);
    EXPECT_TRUE(current.m_ChangeStopsCallbacks);
    ASSERT_EQ(current.m_LayerCollisionMatrix.size(), 32u);
    EXPECT_EQ(current.m_LayerCollisionMatrix[4], 0x0Fu);

    // Version 1 kept the query switches as "m_Raycasts..."; "m_DeleteStopsCallbacks" is the
    // older name of the callback switch.
    Physics2DRecordOptions older;
    older.classVersion = 1;
    // Each pair holds the field's current name first, then the name it is written under.
    older.renames = {{"m_QueriesHitTriggers", "m_RaycastsHitTriggers"},
                     {"m_QueriesStartInColliders", "m_RaycastsStartInColliders"},
                     {"m_ChangeStopsCallbacks", "m_DeleteStopsCallbacks"}};
    Physics2DSettings& old = Loose<Physics2DSettings>(loose.ids);
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(stored, older), old));
    EXPECT_FALSE(old.m_QueriesHitTriggers);
    EXPECT_FALSE(old.m_QueriesStartInColliders);
    EXPECT_TRUE(old.m_ChangeStopsCallbacks);
}

TEST(Physics2DStoredRecordsTest, ColliderAndBodyRecordsOfOlderVersions)
{
    EnsurePhysics2DTestEnvironment();
    LooseObjects loose;
    // Boxes and circles of version 1 stored their offset as "m_Center".
    BoxCollider2D& box = Loose<BoxCollider2D>(loose.ids);
    box.SetSize(Vector2f(2, 3));
    // Different x and y values, so swapped components would show up in the checks below.
    box.SetOffset(Vector2f(3, 4));
    BoxCollider2D& readBox = Loose<BoxCollider2D>(loose.ids);
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(box, {1, {{"m_Offset", "m_Center"}}, {}}), readBox));
    EXPECT_FLOAT_EQ(readBox.GetOffset().x, 3);
    EXPECT_FLOAT_EQ(readBox.GetOffset().y, 4);
    EXPECT_FLOAT_EQ(readBox.GetSize().y, 3);

    // Polygons stored as "m_Poly".
    PolygonCollider2D& polygon = Loose<PolygonCollider2D>(loose.ids);
    // Paths of three and four points, so the check on the second path's size also shows that the
    // boundary between them survived. Its point 2 is (6, 6).
    polygon.GetPolygon().paths = {{{0, 0}, {2, 0}, {2, 2}}, {{5, 5}, {6, 5}, {6, 6}, {5, 6}}};
    PolygonCollider2D& readPolygon = Loose<PolygonCollider2D>(loose.ids);
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(polygon, {0, {{"m_Points", "m_Poly"}}, {}}), readPolygon));
    ASSERT_EQ(readPolygon.GetPolygon().paths.size(), 2u);
    EXPECT_EQ(readPolygon.GetPolygon().paths[1].size(), 4u);
    EXPECT_FLOAT_EQ(readPolygon.GetPolygon().paths[1][2].y, 6);

    // Bodies of version 1 kept the rotation freeze as "m_FixedAngle".
    Rigidbody2D& body = Loose<Rigidbody2D>(loose.ids);
    body.SetMass(4);
    body.SetConstraints(1);
    Rigidbody2D& readBody = Loose<Rigidbody2D>(loose.ids);
    // The stored 1 is read as a yes/no freeze under the old name and comes back as the
    // kFreezeRotation bits.
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(body, {1, {{"m_Constraints", "m_FixedAngle"}}, "m_FixedAngle"}), readBody));
    EXPECT_FLOAT_EQ(readBody.GetMass(), 4);
    EXPECT_EQ(readBody.GetConstraints() & kFreezeRotation, kFreezeRotation);
    // The same body written in the current form: here the 1 is a plain constraint mask and returns
    // unchanged.
    Rigidbody2D& current = Loose<Rigidbody2D>(loose.ids);
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(body), current));
    EXPECT_EQ(current.GetConstraints(), 1);
}
