// `Physics2DSettings` (class 19 "Physics2DSettings", base GlobalGameManager, manager-context slot
// 16): the project's 2D physics settings: world gravity, solver iterations, the 13 solver tuning
// values, the default material, the query and callback switches and the 32 x 32 layer collision
// matrix. Loading it (`OnAfterLoad`) applies the gravity to the world and fills the process-wide
// `Physics2DSolverTuning` record. Its class hooks start and stop the 2D physics module.
//
// Of the tuning values only the polygon skin radius reaches the installed Box2D (every new
// polygon and edge shape takes it); the others are stored, validated and read back but are
// compile-time constants of the library (a warning at start says so once).
//
// One instance, owned by the object registry. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/GlobalGameManager.h"

#include <cstdint>
#include <vector>

// The solver tuning values the settings fill (see the header comment).
struct Physics2DSolverTuning
{
    float polygonRadius = 0.01f;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 0.13962635f;
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 157.07964f;
    float maxRotationSquared = 24674.012f;
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.034906588f;
};

Physics2DSolverTuning& GetPhysics2DSolverTuning();

class PhysicsMaterial2D;

class Physics2DSettings : public Nuvra::GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 19;
    static constexpr int32_t kClassVersion = 2;

    Physics2DSettings(MemLabel label, ObjectCreationMode mode);
    ~Physics2DSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    // Applies the gravity, then the solver tuning; the mode is ignored.
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    // The defaults, the tuning they give, and the full layer matrix.
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    // ---- Fields ----
    Vector2f m_Gravity;
    int32_t m_DefaultMaterial;
    int32_t m_VelocityIterations;
    int32_t m_PositionIterations;
    float m_VelocityThreshold;
    float m_MaxLinearCorrection;
    float m_MaxAngularCorrection;
    float m_MaxTranslationSpeed;
    float m_MaxRotationSpeed;
    float m_MinPenetrationForPenalty;
    float m_BaumgarteScale;
    float m_BaumgarteTimeOfImpactScale;
    float m_TimeToSleep;
    float m_LinearSleepTolerance;
    float m_AngularSleepTolerance;
    bool m_QueriesHitTriggers;
    bool m_QueriesStartInColliders;
    bool m_ChangeStopsCallbacks;
    std::vector<uint32_t> m_LayerCollisionMatrix;

    // The resolved default material, or null.
    PhysicsMaterial2D* GetDefaultMaterial() const;

    static void RegisterClassRecord();
    // Registers the field rename, the empty-world reset at scene unload and starts the module.
    static void InitializeClass();
    // Tears the module down.
    static void CleanupClass();

private:
    void SetDefaults();
};

// The settings of manager-context slot 16, or null before they exist.
Physics2DSettings* GetPhysics2DSettings();
// True when bit `b` of word `a` is clear; out-of-range layers log an error and answer false.
bool GetIgnoreLayerCollision(const Physics2DSettings& settings, int32_t layerA, int32_t layerB);
void ApplySolverTuning(const Physics2DSettings& settings);
void ApplyGravity(const Physics2DSettings& settings);
