/*
 * Keeps the project's 2D physics settings as plain fields, holds them in range and hands them to
 * the running module. A load pushes gravity into the world and then the tuning into one shared
 * Physics2DSolverTuning record; a reset refreshes only the tuning. The consistency check and the
 * tuning step both read values through CheckedTuning and its table, so they arrive at the same
 * numbers whichever runs first. Angles stay in degrees in the fields and become radians only in
 * the shared record.
 */
#include "engine/modules/physics2d/Physics2DSettings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/PhysicsMaterial2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace
{
constexpr float kDegreesToRadians2D = 0.017453292f;
constexpr int32_t kLayerMatrixWords = 32;

constexpr float kTuningMinimum = 0.0001f;
constexpr float kTuningMaximum = 1000000.0f;
constexpr float kSkinRadiusMaximum = 1.0f;

// A value within [lowest, highest]; one that is not a number (which std::clamp lets through)
// becomes `fallback`, the field's default, named once while the settings object's field stays
// not a number: a field that holds a number again (a reset, a new load) is named again the next
// time it is not one.
float TuningInRange(const Physics2DSettings& settings, const char* field, float value, float lowest, float highest,
                    float fallback)
{
    // The key pairs instance ID with field name, so two settings objects, or two fields of one
    // object, are reported separately.
    static std::set<std::pair<int32_t, std::string>> named;
    if (!std::isnan(value))
    {
        // The empty test spares the usual case, with nothing recorded, from building a std::string
        // key on each call.
        if (!named.empty())
            named.erase({settings.GetInstanceID(), field});
        // Infinities are ordered, so they clamp like other values: positive infinity becomes
        // `highest`, negative infinity `lowest`.
        return std::clamp(value, lowest, highest);
    }
    if (named.emplace(settings.GetInstanceID(), field).second)
    {
        const std::string message = Format("Physics2DSettings '%s': %s is not a number; %g used",
                                           settings.GetName(), field, double(fallback));
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, settings.GetInstanceID());
    }
    return fallback;
}

// The tuning fields with their defaults and ranges.
struct TuningField
{
    const char* name;
    float Physics2DSettings::*field;
    float fallback;
    float highest;
};
// The fallbacks repeat the numbers in SetDefaults and must change together with them, or a NaN
// would turn into something other than the default. The skin radius alone has the tight limit of
// 1: a stored 5 becomes 1 there, while m_TimeToSleep keeps a 5. CheckedTuning passes on a field
// missing from this table unchecked.
constexpr TuningField kTuningFields[] = {
    {"m_VelocityThreshold", &Physics2DSettings::m_VelocityThreshold, 1.0f, kTuningMaximum},
    {"m_MaxLinearCorrection", &Physics2DSettings::m_MaxLinearCorrection, 0.2f, kTuningMaximum},
    {"m_MaxAngularCorrection", &Physics2DSettings::m_MaxAngularCorrection, 8.0f, kTuningMaximum},
    {"m_MaxTranslationSpeed", &Physics2DSettings::m_MaxTranslationSpeed, 100.0f, kTuningMaximum},
    {"m_MaxRotationSpeed", &Physics2DSettings::m_MaxRotationSpeed, 360.0f, kTuningMaximum},
    {"m_MinPenetrationForPenalty", &Physics2DSettings::m_MinPenetrationForPenalty, 0.01f, kSkinRadiusMaximum},
    {"m_BaumgarteScale", &Physics2DSettings::m_BaumgarteScale, 0.2f, kTuningMaximum},
    {"m_BaumgarteTimeOfImpactScale", &Physics2DSettings::m_BaumgarteTimeOfImpactScale, 0.75f, kTuningMaximum},
    {"m_TimeToSleep", &Physics2DSettings::m_TimeToSleep, 0.5f, kTuningMaximum},
    {"m_LinearSleepTolerance", &Physics2DSettings::m_LinearSleepTolerance, 0.01f, kTuningMaximum},
    {"m_AngularSleepTolerance", &Physics2DSettings::m_AngularSleepTolerance, 2.0f, kTuningMaximum},
};

// The field's value as the solver may take it (the settings themselves unchanged).
float CheckedTuning(const Physics2DSettings& settings, float Physics2DSettings::*field)
{
    for (const TuningField& entry : kTuningFields)
        if (entry.field == field)
            return TuningInRange(settings, entry.name, settings.*field, kTuningMinimum, entry.highest, entry.fallback);
    return settings.*field;
}
} // namespace

// One record for the process, built on the first call from the struct's own initial values.
// Callers get a reference, so later writes by ApplySolverTuning show through it; a copy would go
// stale.
Physics2DSolverTuning& GetPhysics2DSolverTuning()
{
    static Physics2DSolverTuning tuning;
    return tuning;
}

Physics2DSettings::Physics2DSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    SetDefaults();
}

Physics2DSettings::~Physics2DSettings() = default;

void Physics2DSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::GlobalGameManager::kClassID, &Nuvra::GlobalGameManager::RegisterClassRecord,
                          "Physics2DSettings", int32_t(sizeof(Physics2DSettings)),
                          &ProduceObjectOfClass<Physics2DSettings>, false);
}

void Physics2DSettings::InitializeClass()
{
    RegisterAllowNameConversion("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    InitializePhysics2D();
}

void Physics2DSettings::CleanupClass()
{
    CleanupPhysics2D();
}

void Physics2DSettings::SetDefaults()
{
    m_Gravity = Vector2f(0, -9.81f);
    m_DefaultMaterial = 0;
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_QueriesHitTriggers = true;
    m_QueriesStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // A set bit means the two layers collide, so all ones lets every layer meet every other. A
    // loaded matrix of another length is also brought back to 32 words.
    m_LayerCollisionMatrix.assign(kLayerMatrixWords, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    GlobalGameManager::Reset();
    SetDefaults();
    // Must follow SetDefaults, since it reads the fields. Gravity is not sent to the world here;
    // that is ApplyGravity's work.
    ApplySolverTuning(*this);
}

void Physics2DSettings::OnAfterLoad(int mode)
{
    GlobalGameManager::OnAfterLoad(mode);
    ApplyGravity(*this);
    ApplySolverTuning(*this);
}

void Physics2DSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // Only a lower limit: 0 or -4 becomes 1, and 500 stays 500.
    m_VelocityIterations = std::max(m_VelocityIterations, int32_t(1));
    m_PositionIterations = std::max(m_PositionIterations, int32_t(1));
    // Writes the checked value back, so a NaN field holds its default afterwards and the next
    // check of it drops the reporting entry.
    for (const TuningField& entry : kTuningFields)
        this->*entry.field = CheckedTuning(*this, entry.field);
}

// The same calls serve reading and writing, so the names and their order are the stored layout;
// changing either needs a new version or a registered rename to keep old data readable.
void Physics2DSettings::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferVector2f(transfer, "m_Gravity", m_Gravity);
    TransferPPtr(transfer, "m_DefaultMaterial", "PPtr<PhysicsMaterial2D>", m_DefaultMaterial);
    TransferField(transfer, "m_VelocityIterations", m_VelocityIterations);
    TransferField(transfer, "m_PositionIterations", m_PositionIterations);
    TransferField(transfer, "m_VelocityThreshold", m_VelocityThreshold);
    TransferField(transfer, "m_MaxLinearCorrection", m_MaxLinearCorrection);
    TransferField(transfer, "m_MaxAngularCorrection", m_MaxAngularCorrection);
    TransferField(transfer, "m_MaxTranslationSpeed", m_MaxTranslationSpeed);
    TransferField(transfer, "m_MaxRotationSpeed", m_MaxRotationSpeed);
    TransferField(transfer, "m_MinPenetrationForPenalty", m_MinPenetrationForPenalty);
    TransferField(transfer, "m_BaumgarteScale", m_BaumgarteScale);
    TransferField(transfer, "m_BaumgarteTimeOfImpactScale", m_BaumgarteTimeOfImpactScale);
    TransferField(transfer, "m_TimeToSleep", m_TimeToSleep);
    TransferField(transfer, "m_LinearSleepTolerance", m_LinearSleepTolerance);
    TransferField(transfer, "m_AngularSleepTolerance", m_AngularSleepTolerance);
    // Version 1 stored the two query switches under their older names.
    const bool oldQueryNames = transfer.IsReading() && transfer.IsStoredVersionAtMost(1);
    // Only a read of old data uses the old names; a write uses the new ones along with version 2.
    TransferField(transfer, oldQueryNames ? "m_RaycastsHitTriggers" : "m_QueriesHitTriggers", m_QueriesHitTriggers);
    TransferField(transfer, oldQueryNames ? "m_RaycastsStartInColliders" : "m_QueriesStartInColliders",
                  m_QueriesStartInColliders);
    TransferField(transfer, "m_ChangeStopsCallbacks", m_ChangeStopsCallbacks);
    transfer.Align();
    TransferArrayField(transfer, "m_LayerCollisionMatrix", m_LayerCollisionMatrix, 1);
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const
{
    // The ID may name any object, so it is resolved as a plain Object and its class compared
    // before the cast. The match is exact: a missing object, another class or a derived class with
    // its own ID gives null.
    Nuvra::Object* object = PPtr<Nuvra::Object>(m_DefaultMaterial).Get();
    if (object == nullptr || object->GetClassID() != PhysicsMaterial2D::kClassID)
        return nullptr;
    return static_cast<PhysicsMaterial2D*>(object);
}

Physics2DSettings* GetPhysics2DSettings()
{
    return static_cast<Physics2DSettings*>(GetManagerPtrFromContext(ManagerContext::kPhysics2DSettings));
}

bool GetIgnoreLayerCollision(const Physics2DSettings& settings, int32_t layerA, int32_t layerB)
{
    // Keeps the shift below defined: a shift of a 32-bit value by 32 or by a negative count has no
    // defined result in C++.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
    {
        const std::string message = Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", 31);
        ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError);
        return false;
    }
    // A stored matrix shorter than 32 words: the missing words read as "collides".
    if (size_t(layerA) >= settings.m_LayerCollisionMatrix.size())
        return false;
    // For layers 3 and 5 this tests word 3 with the mask 1u << 5 = 32. Only layerA's word is read,
    // so (5, 3) gives the same answer only while both bits are kept equal.
    return (settings.m_LayerCollisionMatrix[size_t(layerA)] & (1u << layerB)) == 0;
}

void ApplySolverTuning(const Physics2DSettings& settings)
{
    // A load applies the stored values before any consistency check: each is taken within its
    // range here.
    auto value = [&settings](float Physics2DSettings::*field) { return CheckedTuning(settings, field); };
    Physics2DSolverTuning& tuning = GetPhysics2DSolverTuning();
    tuning.polygonRadius = value(&Physics2DSettings::m_MinPenetrationForPenalty);
    tuning.velocityThreshold = value(&Physics2DSettings::m_VelocityThreshold);
    tuning.maxLinearCorrection = value(&Physics2DSettings::m_MaxLinearCorrection);
    // The range check runs on degrees and the conversion follows, so the default 8 becomes about
    // 0.1396 radians. Converting first would apply the limits to radians.
    tuning.maxAngularCorrection = value(&Physics2DSettings::m_MaxAngularCorrection) * kDegreesToRadians2D;
    tuning.maxTranslation = value(&Physics2DSettings::m_MaxTranslationSpeed);
    // Squared from the checked value, so the pair cannot disagree; at the limit of 1000000 the
    // square is 1e12, well within a float.
    tuning.maxTranslationSquared = tuning.maxTranslation * tuning.maxTranslation;
    tuning.maxRotation = value(&Physics2DSettings::m_MaxRotationSpeed) * kDegreesToRadians2D;
    tuning.maxRotationSquared = tuning.maxRotation * tuning.maxRotation;
    tuning.baumgarte = value(&Physics2DSettings::m_BaumgarteScale);
    tuning.toiBaumgarte = value(&Physics2DSettings::m_BaumgarteTimeOfImpactScale);
    tuning.timeToSleep = value(&Physics2DSettings::m_TimeToSleep);
    tuning.linearSleepTolerance = value(&Physics2DSettings::m_LinearSleepTolerance);
    tuning.angularSleepTolerance = value(&Physics2DSettings::m_AngularSleepTolerance) * kDegreesToRadians2D;
}

void ApplyGravity(const Physics2DSettings& settings)
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    Physics2DBox2D::SetGravity(world, settings.m_Gravity);
    // Sleeping bodies are not simulated and would hang in place under a new gravity, so they are
    // woken once it is set. Zero gravity pulls on nothing, so sleepers are left asleep.
    if (settings.m_Gravity.x == 0.0f && settings.m_Gravity.y == 0.0f)
        return;
    Physics2DBox2D::WakeBodiesUnderGravity(world);
}
