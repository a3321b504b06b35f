#include "engine/serialize/CopySerializedData.h"

#include "engine/serialize/CollectReferencedObjects.h"
#include "engine/serialize/IDCollectorFunctor.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/serialize/ConsoleTextTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// An asset with every kind of field the copies must carry, and strong and weak references for the
// collection. Counts its post-load hooks and the remapping visits it receives.
class RefHolder : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 1901;
    RefHolder(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), strongList(label) {}
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override
    {
        ++afterLoadCount;
        lastLoadMode = mode;
    }
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        if (transfer.IsRemapping())
            ++s_RemapVisits[GetInstanceID()];
        TransferField(transfer, "m_Value", value);
        TransferField(transfer, "m_Scale", scale);
        TransferField(transfer, "m_Note", note);
        TransferPPtr(transfer, "m_Strong", "PPtr<Object>", strong, kStrongPPtrMetaFlag);
        TransferPPtr(transfer, "m_Weak", "PPtr<Object>", weak);
        TransferPPtrArray(transfer, "m_StrongList", "PPtr<Object>", strongList, kStrongPPtrMetaFlag);
    }

    int32_t value = 0;
    float scale = 0.0f;
    EngineString note;
    int32_t strong = 0;
    int32_t weak = 0;
    DynamicArray<int32_t> strongList;
    int afterLoadCount = 0;
    int lastLoadMode = -1;
    static inline std::map<int32_t, int> s_RemapVisits;
};

// A class whose layout varies per instance, as a script behaviour's does with its script.
class VariableLayoutBehaviour : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 1902;
    VariableLayoutBehaviour(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    bool IsMonoBehaviour() const override { return true; }
    void OnAfterLoad(int) override { ++afterLoadCount; }
    void TransferFields(Transfer& transfer) override
    {
        Component::TransferFields(transfer);
        TransferField(transfer, "m_Speed", speed);
        if (hasExtraField)
            TransferField(transfer, "m_Extra", extra);
    }

    bool hasExtraField = false;
    float speed = 0.0f;
    int32_t extra = 0;
    int afterLoadCount = 0;
};

void RegisterCopyTestClassRecords()
{
    RegisterClass(RefHolder::kClassID, Nuvra::NamedObject::kClassID, "RefHolder", sizeof(RefHolder),
                  &ProduceObjectOfClass<RefHolder>, false);
    RegisterClass(VariableLayoutBehaviour::kClassID, Nuvra::Component::kClassID, "VariableLayoutBehaviour",
                  sizeof(VariableLayoutBehaviour), &ProduceObjectOfClass<VariableLayoutBehaviour>, false);
}

class SerializedCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterObjectTestClasses();
        if (FindClassByID(RefHolder::kClassID) == nullptr)
        {
            RegisterClassCallback(RefHolder::kClassID, &RegisterCopyTestClassRecords, nullptr, nullptr, nullptr);
            InitializeClassRegistry();
        }
        RefHolder::s_RemapVisits.clear();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectWithInstanceID(*it);
    }
    template <class T>
    T* Make(int32_t instanceID = 0)
    {
        Nuvra::Object* object = Nuvra::Object::Produce(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault);
        EXPECT_NE(object, nullptr);
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

    std::vector<int32_t> m_Objects;
};
} // namespace

TEST_F(SerializedCopyTest, CollectionFollowsStrongReferencesOnceThroughCycles)
{
    RefHolder* a = Make<RefHolder>();
    RefHolder* b = Make<RefHolder>();
    RefHolder* c = Make<RefHolder>();
    RefHolder* d = Make<RefHolder>();
    RefHolder* e = Make<RefHolder>();
    RefHolder* dead = Make<RefHolder>();
    const int32_t deadID = dead->GetInstanceID();
    DestroySingleObject(dead);

    a->strong = b->GetInstanceID();
    a->weak = c->GetInstanceID();     // weak: C is neither added nor followed
    c->strong = e->GetInstanceID();   // so E stays out too
    b->strong = a->GetInstanceID();   // cycle back to A
    for (int32_t id : {d->GetInstanceID(), a->GetInstanceID(), b->GetInstanceID(), deadID, 0})
        b->strongList.PushBack(id);   // D, the cycle, itself, a stale ID, null
    d->strong = d->GetInstanceID();   // self reference

    std::set<int32_t> ids = {42};
    CollectReferencedObjects(*a, ids);
    EXPECT_EQ(ids, (std::set<int32_t>{42, a->GetInstanceID(), b->GetInstanceID(), d->GetInstanceID()}));
    EXPECT_EQ(RefHolder::s_RemapVisits,
              (std::map<int32_t, int>{{a->GetInstanceID(), 1}, {b->GetInstanceID(), 1}, {d->GetInstanceID(), 1}}));

    // Nothing is remapped, and an ID already in the set is not walked again.
    EXPECT_EQ(a->strong, b->GetInstanceID());
    RefHolder::s_RemapVisits.clear();
    CollectReferencedObjects(*b, ids);
    EXPECT_TRUE(RefHolder::s_RemapVisits.empty());

    // The functor on its own: weak flags give the ID back without collecting it.
    std::set<int32_t> direct;
    IDCollectorFunctor collector(direct);
    EXPECT_EQ(collector.GenerateInstanceID(c->GetInstanceID(), 0), c->GetInstanceID());
    EXPECT_TRUE(direct.empty());
    EXPECT_EQ(collector.GenerateInstanceID(c->GetInstanceID(), kStrongPPtrMetaFlag | 1), c->GetInstanceID());
    EXPECT_EQ(direct, (std::set<int32_t>{c->GetInstanceID(), e->GetInstanceID()}));
}

TEST_F(SerializedCopyTest, CollectionOfALongChainDoesNotExhaustTheStack)
{
    constexpr int kLength = 100000;
    std::vector<RefHolder*> chain;
    chain.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        chain.push_back(Make<RefHolder>());
    for (int i = 0; i + 1 < kLength; ++i)
        chain[size_t(i)]->strong = chain[size_t(i) + 1]->GetInstanceID();
    std::set<int32_t> ids;
    CollectReferencedObjects(*chain.front(), ids);
    EXPECT_EQ(ids.size(), size_t(kLength));
    EXPECT_EQ(ids.count(chain.back()->GetInstanceID()), 1u);
}

namespace
{
// A stand-in persistent manager: positive IDs from 8100001 to 8100003 are "on disk", each loaded
// object strongly referencing the next.
constexpr int32_t kFirstDiskID = 8100001;
constexpr int32_t kLastDiskID = 8100003;
std::vector<int32_t> gDiskLoads;
Nuvra::Object* LoadFromFakeDisk(int32_t instanceID)
{
    if (instanceID < kFirstDiskID || instanceID > kLastDiskID)
        return nullptr;
    gDiskLoads.push_back(instanceID);
    auto* object = static_cast<RefHolder*>(
        Nuvra::Object::Produce(RefHolder::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
    if (instanceID < kLastDiskID)
        object->strong = instanceID + 1;
    return object;
}
} // namespace

TEST_F(SerializedCopyTest, CollectionLoadsStronglyReferencedObjectsFromDisk)
{
    const PersistentManagerHooks saved = GetPersistentManagerHooks();
    PersistentManagerHooks hooks = {};
    hooks.readObject = &LoadFromFakeDisk;
    SetPersistentManagerHooks(&hooks);
    gDiskLoads.clear();

    RefHolder* root = Make<RefHolder>();
    root->strong = kFirstDiskID;
    root->weak = kLastDiskID + 1; // weak and not loadable: never asked for
    std::set<int32_t> ids;
    CollectReferencedObjects(*root, ids);
    SetPersistentManagerHooks(&saved);
    for (int32_t id = kFirstDiskID; id <= kLastDiskID; ++id)
        m_Objects.push_back(id);

    EXPECT_EQ(gDiskLoads, (std::vector<int32_t>{kFirstDiskID, kFirstDiskID + 1, kLastDiskID}));
    EXPECT_EQ(ids, (std::set<int32_t>{root->GetInstanceID(), kFirstDiskID, kFirstDiskID + 1, kLastDiskID}));
}

TEST_F(SerializedCopyTest, CopyCarriesEverySerializedFieldAndWakesTheDestinationOnce)
{
    RefHolder* target = Make<RefHolder>();
    RefHolder* source = Make<RefHolder>();
    source->SetName("Source");
    source->value = -7;
    source->scale = 2.5f;
    source->note = "note with some length";
    source->strong = target->GetInstanceID();
    source->weak = source->GetInstanceID();
    for (int32_t id : {target->GetInstanceID(), 0, source->GetInstanceID()})
        source->strongList.PushBack(id);

    RefHolder* destination = Make<RefHolder>();
    destination->strongList.PushBack(99); // replaced, not appended to
    ConsoleCapture console;
    EXPECT_TRUE(CopySerializedData(*source, *destination));
    EXPECT_EQ(WithoutAllocatorNotice(console.Text()), "");

    EXPECT_STREQ(destination->GetName(), "Source");
    EXPECT_EQ(destination->value, -7);
    EXPECT_EQ(destination->scale, 2.5f);
    EXPECT_STREQ(destination->note.c_str(), "note with some length");
    // Pointers travel as instance IDs: the copy refers to the same objects.
    EXPECT_EQ(destination->strong, target->GetInstanceID());
    EXPECT_EQ(destination->weak, source->GetInstanceID());
    ASSERT_EQ(destination->strongList.size(), 3u);
    EXPECT_EQ(destination->strongList[0], target->GetInstanceID());
    EXPECT_EQ(destination->strongList[1], 0);
    EXPECT_EQ(destination->strongList[2], source->GetInstanceID());
    EXPECT_EQ(destination->afterLoadCount, 1);
    EXPECT_EQ(destination->lastLoadMode, kLoadModeCreatedAtRunTime);
    EXPECT_EQ(source->afterLoadCount, 0);
}

TEST_F(SerializedCopyTest, CopyOfATransformTakesLocalValuesButNotHierarchyLinks)
{
    auto* parent = Make<Nuvra::Transform>();
    auto* source = Make<Nuvra::Transform>();
    auto* destination = Make<Nuvra::Transform>();
    parent->Reset();
    source->Reset();
    destination->Reset();
    ASSERT_TRUE(source->SetParent(parent, kLocalPositionStays | kDisableTransformMessage));
    source->SetLocalPosition(Vector3f(1.0f, -2.0f, 3.5f));
    source->SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    source->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));

    EXPECT_TRUE(CopySerializedData(*source, *destination));
    EXPECT_EQ(destination->GetLocalPosition(), source->GetLocalPosition());
    EXPECT_EQ(destination->GetLocalRotation(), source->GetLocalRotation());
    EXPECT_EQ(destination->GetLocalScale(), source->GetLocalScale());
    EXPECT_EQ(destination->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildrenCount(), 1);
}

TEST_F(SerializedCopyTest, CopyRefusesMismatchedTypesAndLeavesTheDestinationAlone)
{
    RefHolder* holder = Make<RefHolder>();
    holder->value = 5;
    TestThing* thing = Make<TestThing>();
    thing->m_Count = 3;
    {
        ConsoleCapture console;
        EXPECT_FALSE(CopySerializedData(*holder, *thing));
        EXPECT_TRUE(console.Contains("Source and Destination Types do not match"));
    }
    EXPECT_EQ(thing->m_Count, 3);

    // Same class, but the per-instance layouts differ.
    auto* source = Make<VariableLayoutBehaviour>();
    auto* destination = Make<VariableLayoutBehaviour>();
    source->speed = 4.0f;
    source->hasExtraField = true;
    source->extra = 11;
    destination->speed = 1.0f;
    {
        ConsoleCapture console;
        EXPECT_FALSE(CopySerializedData(*source, *destination));
        EXPECT_TRUE(console.Contains("Source and Destination Types do not match"));
    }
    EXPECT_EQ(destination->speed, 1.0f);
    EXPECT_EQ(destination->afterLoadCount, 0);

    // The same layout copies.
    destination->hasExtraField = true;
    EXPECT_TRUE(CopySerializedData(*source, *destination));
    EXPECT_EQ(destination->speed, 4.0f);
    EXPECT_EQ(destination->extra, 11);
    EXPECT_EQ(destination->afterLoadCount, 1);
}

TEST_F(SerializedCopyTest, BufferRoundTripAndTruncatedBuffer)
{
    RefHolder* source = Make<RefHolder>();
    source->value = 0x01020304;
    source->note = "abc";
    DynamicArray<uint8_t> buffer(kMemSerialization);
    for (int i = 0; i < 500; ++i)
        buffer.PushBack(0xEE); // emptied before writing
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, kTransferOmitHierarchyLinks));
    // Name "" (4), value (4), scale (4), "abc" (4 + 3 + pad 1), strong and weak (12 each), empty list (4).
    EXPECT_EQ(buffer.size(), 4u + 4u + 4u + 8u + 12u + 12u + 4u);
    EXPECT_EQ(buffer[4], 0x04);
    EXPECT_EQ(buffer[7], 0x01);

    RefHolder* copy = Make<RefHolder>();
    EXPECT_TRUE(ReadObjectFromBuffer(*copy, buffer, kTransferOmitHierarchyLinks));
    EXPECT_EQ(copy->value, 0x01020304);
    EXPECT_STREQ(copy->note.c_str(), "abc");

    // Cut before the string: the read runs past the end, reports it and reads zeros.
    DynamicArray<uint8_t> truncated(kMemSerialization);
    truncated.Assign(buffer.begin(), buffer.begin() + 12);
    RefHolder* damaged = Make<RefHolder>();
    damaged->strong = 1234;
    ConsoleCapture console;
    EXPECT_FALSE(ReadObjectFromBuffer(*damaged, truncated, kTransferOmitHierarchyLinks));
    EXPECT_TRUE(console.Contains("Error while reading serialized data."));
    EXPECT_EQ(damaged->value, 0x01020304);
    EXPECT_STREQ(damaged->note.c_str(), "");
    EXPECT_EQ(damaged->strong, 0);
}
