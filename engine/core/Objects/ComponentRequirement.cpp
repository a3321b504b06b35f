/*
 * Answers, by class ID, which component classes a class requires, which it conflicts with and
 * whether it may occur more than once. The first query fills the shared tables from the rules in
 * `BuildTables`, and `AddRule` copies each requirement or conflict to the derived classes known at
 * that moment. The class registry must therefore be initialized before the first query, or derived
 * classes get no inherited rules. `ClearComponentRequirementTables` empties the tables, and the
 * next query builds them again.
 */
#include "engine/core/Objects/ComponentRequirement.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <initializer_list>
#include <map>
#include <set>

namespace
{
struct RuleTables
{
    // Kept apart from the maps because a query can add empty lists to them, so their size does not
    // tell whether the rules are in.
    bool built = false;
    std::map<int32_t, DynamicArray<int32_t>> required;
    std::map<int32_t, DynamicArray<int32_t>> conflicts;
    // Holds exact class IDs; unlike the two maps, it gets no entries for derived classes.
    std::set<int32_t> multipleAllowed;
};

// Created in the runtime-static pass (or on first use), destroyed with the runtime statics.
constinit RuntimeStatic<RuleTables> gRuleTables(kMemBaseObject);
[[maybe_unused]] const bool gRuleTablesRegistered =
    (gRuleTables.Register("ComponentRequirementTables", "Objects", kRuntimeStaticCreateInPass, 0), true);

// Gives the tables as they are, without filling them. The rule functions use this one and the
// queries use `BuiltTables`, which keeps building from calling itself.
RuleTables& Tables()
{
    if (!gRuleTables.IsCreated())
        gRuleTables.Create();
    return *gRuleTables;
}

// Finds or creates the list, so even a query can insert into the map. The list is constructed
// explicitly to give it its memory label, and a map insertion does not move the lists already
// handed out.
DynamicArray<int32_t>& Entry(std::map<int32_t, DynamicArray<int32_t>>& table, int32_t classID)
{
    auto it = table.find(classID);
    if (it == table.end())
        it = table.emplace(classID, DynamicArray<int32_t>(kMemBaseObject)).first;
    return it->second;
}

// Stores `value` under `classID` and under every registered class derived from it.
void AddRule(std::map<int32_t, DynamicArray<int32_t>>& table, int32_t classID, int32_t value)
{
    DynamicArray<int32_t> derived(kMemTempAlloc);
    // Abstract classes are included, so they can be queried too. If class 23 is registered below
    // 25, requiring 4 for 25 puts 4 in the lists of both.
    CollectDerivedClassIDs(classID, derived, false);
    bool selfIncluded = false;
    for (int32_t id : derived)
        selfIncluded |= id == classID;
    // A class the matrix does not know is missing from its own derived list, which is then empty.
    // Its rule is stored here, under that one ID.
    if (!selfIncluded)
        Entry(table, classID).PushBack(value);
    for (int32_t id : derived)
        Entry(table, id).PushBack(value);
}

// Pairs every class with every required value: one class with two values makes two `AddRule`
// calls. Values are appended in call order and repeats are not filtered out.
void Require(std::initializer_list<int32_t> classes, std::initializer_list<int32_t> required)
{
    for (int32_t classID : classes)
        for (int32_t value : required)
            AddRule(Tables().required, classID, value);
}

// Stores one direction only, so a mutual conflict takes two calls, as for `kMeshFilter` and
// `kTextMesh`. The other class is stored as given: a list holds the base `kCollider2D`, not the
// classes below it.
void Conflict(std::initializer_list<int32_t> classes, std::initializer_list<int32_t> others)
{
    for (int32_t classID : classes)
        for (int32_t value : others)
            AddRule(Tables().conflicts, classID, value);
}

// Derived classes do not inherit this permission, which is why the rules name `kHingeJoint`,
// `kFixedJoint` and the others one by one and not `kJoint`.
void AllowMultiple(std::initializer_list<int32_t> classes)
{
    for (int32_t classID : classes)
        Tables().multipleAllowed.insert(classID);
}

// These values must equal the IDs under which the classes are registered, because `AddRule` looks
// them up in the class registry.
enum : int32_t
{
    kTransform = 4,
    kParticleAnimator = 12,
    kEllipsoidParticleEmitter = 15,
    kCamera = 20,
    kMeshRenderer = 23,
    kRenderer = 25,
    kMeshFilter = 33,
    kSkybox = 45,
    kRigidbody2D = 50,
    kCollider2D = 53,
    kRigidbody = 54,
    kCollider = 56,
    kJoint = 57,
    kCircleCollider2D = 58,
    kHingeJoint = 59,
    kPolygonCollider2D = 60,
    kBoxCollider2D = 61,
    kMeshCollider = 64,
    kBoxCollider = 65,
    kEdgeCollider2D = 68,
    kConstantForce = 75,
    kWorldParticleCollider = 76,
    kAudioListener = 81,
    kAudioSource = 82,
    kGUILayer = 92,
    kTextMesh = 102,
    kLight = 108,
    kMonoBehaviour = 114,
    kHalo = 122,
    kFlareLayer = 124,
    kGUIElement = 133,
    kSphereCollider = 135,
    kCapsuleCollider = 136,
    kSkinnedMeshRenderer = 137,
    kFixedJoint = 138,
    kCharacterJoint = 144,
    kSpringJoint = 145,
    kNetworkView = 148,
    kConfigurableJoint = 153,
    kAudioReverbFilter = 164,
    kAudioHighPassFilter = 165,
    kAudioChorusFilter = 166,
    kAudioReverbZone = 167,
    kAudioEchoFilter = 168,
    kAudioLowPassFilter = 169,
    kAudioDistortionFilter = 170,
    kAudioBehaviour = 180,
    kCloth = 183,
    kOffMeshLink = 191,
    kParticleSystem = 198,
    kParticleSystemRenderer = 199,
    kSpriteRenderer = 212,
    kCanvas = 223,
    kRectTransform = 224,
    kJoint2D = 230,
    kSpringJoint2D = 231,
    kDistanceJoint2D = 232,
    kHingeJoint2D = 233,
    kSliderJoint2D = 234,
    kWheelJoint2D = 235,
    kPhysicsUpdateBehaviour2D = 246,
    kConstantForce2D = 247,
    kEffector2D = 248,
};

void BuildTables()
{
    Require({kRenderer, kMeshFilter, kParticleAnimator, kEllipsoidParticleEmitter, kWorldParticleCollider,
             kParticleSystem, kParticleSystemRenderer, kCamera, kLight},
            {kTransform});
    Conflict({kMeshFilter}, {kTextMesh});
    Conflict({kTextMesh}, {kMeshFilter});
    // If this class is registered below `kRenderer`, its list now holds `kTransform` twice, once
    // from the first rule and once from here.
    Require({kSpriteRenderer}, {kTransform});
    Conflict({kMeshFilter, kMeshRenderer}, {kSpriteRenderer});
    Conflict({kSpriteRenderer}, {kMeshFilter, kMeshRenderer});
    Require({kRigidbody}, {kTransform});
    Conflict({kRigidbody}, {kRigidbody2D, kCollider2D, kJoint2D});
    Conflict({kCollider, kJoint, kConstantForce}, {kRigidbody2D, kCollider2D, kJoint2D});
    Require({kRigidbody2D, kCollider2D, kJoint2D}, {kTransform});
    AllowMultiple({kSpringJoint2D, kDistanceJoint2D, kHingeJoint2D, kSliderJoint2D, kWheelJoint2D, kConstantForce2D});
    // Adds to the rule for `kJoint2D` above, whose list becomes `kTransform`, then `kRigidbody2D`.
    Require({kJoint2D, kConstantForce2D}, {kRigidbody2D});
    Conflict({kRigidbody2D, kCollider2D, kJoint2D}, {kRigidbody, kCollider, kJoint, kConstantForce});
    Conflict({kPhysicsUpdateBehaviour2D}, {kRigidbody, kCollider, kJoint});
    // `kEffector2D` stands on both sides, so the base is also in the conflict list of every
    // registered class derived from it.
    Conflict({kEffector2D}, {kRigidbody, kCollider, kEffector2D});
    Require({kGUIElement, kAudioSource, kAudioListener, kAudioReverbZone}, {kTransform});
    Require({kAudioLowPassFilter, kAudioEchoFilter, kAudioDistortionFilter, kAudioReverbFilter, kAudioHighPassFilter,
             kAudioChorusFilter},
            {kAudioBehaviour});
    Require({kTextMesh}, {kTransform, kMeshRenderer});
    Require({kCollider}, {kTransform});
    // Lists hold direct needs only: this rule adds `kRigidbody`, and `kTransform` follows from the
    // list of `kRigidbody` itself.
    Require({kJoint, kConstantForce}, {kRigidbody});
    Require({kFlareLayer, kGUILayer}, {kCamera});
    Require({kHalo}, {kTransform});
    Require({kCanvas}, {kRectTransform});
    Require({kCloth}, {kTransform, kSkinnedMeshRenderer});
    AllowMultiple({kHingeJoint, kFixedJoint, kCharacterJoint, kConfigurableJoint, kSpringJoint, kAudioSource,
                   kOffMeshLink, kSkybox, kMonoBehaviour, kNetworkView, kBoxCollider, kSphereCollider,
                   kCapsuleCollider, kMeshCollider, kCircleCollider2D, kBoxCollider2D, kEdgeCollider2D,
                   kPolygonCollider2D});
}

// Builds once and then keeps the result: a class registered later inherits no rules until the
// tables are cleared and queried again.
RuleTables& BuiltTables()
{
    RuleTables& tables = Tables();
    if (!tables.built)
    {
        tables.built = true;
        BuildTables();
    }
    return tables;
}
} // namespace

// The reference stays valid through further queries but not past
// `ClearComponentRequirementTables`. A class without rules gets an empty list.
const DynamicArray<int32_t>& GetRequiredComponentClasses(int32_t classID)
{
    return Entry(BuiltTables().required, classID);
}

const DynamicArray<int32_t>& GetConflictingComponentClasses(int32_t classID)
{
    return Entry(BuiltTables().conflicts, classID);
}

// Only looks the ID up and inserts nothing; a class not named in the rules gives false.
bool AllowsMultipleComponents(int32_t classID)
{
    return BuiltTables().multipleAllowed.count(classID) != 0;
}

// Destroys the lists, so references from earlier queries must no longer be used.
void ClearComponentRequirementTables()
{
    RuleTables& tables = Tables();
    tables.required.clear();
    tables.conflicts.clear();
    tables.multipleAllowed.clear();
    // Without this reset, later queries would answer from the emptied tables and never rebuild
    // them.
    tables.built = false;
}
