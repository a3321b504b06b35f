// The shadow map of one shadow-casting light for one camera. `PrepareShadowMap` runs on the main
// thread after culling: it chooses size, format and cascade splits, gathers the light's casters
// (culled per light beforehand) and schedules `ComputeShadowMapSetup`, the worker job that
// selects the casters' shadow-caster passes and fits the light's projection(s). `RenderShadowMap`
// runs when the loop needs the map: it waits for that job, takes a temporary render texture
// ("Shadowmap") and draws the casters with their "ShadowCaster" passes, cascade by cascade (or
// cube face by face for point lights).
//
// The job header is reference counted; the loop that prepared it releases it after use. The main
// thread touches the job only before scheduling and after waiting for its fence.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/shadows/ShadowCulling.h"

#include <cstdint>

class BaseRenderer;
class CullResults;
class Light;
class Shader;
struct ActiveLight;
struct ShaderKeywordSet;
namespace Nuvra
{
class Material;
class RenderTexture;
} // namespace Nuvra
namespace Marliq
{
class Pass;
} // namespace Marliq

enum
{
    kMaxShadowCascades = 4,
    // Render-texture formats of shadow maps.
    kShadowFormatARGB32 = 0,
    kShadowFormatDepth = 1,
    kShadowFormatShadowMap = 3,
    kShadowFormatRGFloat = 12,
    kShadowFormatRFloat = 14,
    kShadowFormatRHalf = 15,
};

struct ShadowCascadeRecord
{
    bool valid = false;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f worldToShadow;
    float texelWidth = 0.0f;
    float texelHeight = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    Vector3f sphereCentre = Vector3f(0, 0, 0);
    float sphereRadius = 0.0f;
};

struct ShadowMapCaster
{
    AABB bounds;
    float lodFade = 0.0f;
    int32_t recordIndex = 0;
    uint32_t cascadeMask = 1;
    int32_t firstPart = 0;
    int32_t endPart = 0;
};

struct ShadowMapCasterPart
{
    int32_t subMesh = 0;
    int32_t subShader = 0;
    int32_t passIndex = 0;
    // The caster pass of `shader` (the material's, or the camera's replacement shader).
    Marliq::Pass* pass = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* material = nullptr;
};

struct ShadowMapCasterRecord
{
    BaseRenderer* renderer = nullptr;
    AABB bounds;
    int32_t list = 0;
    int32_t nodeIndex = 0;
    int32_t materialCount = 0;
    int32_t firstMaterial = 0;
};

struct ShadowCasterMaterial
{
    Nuvra::Material* material = nullptr;
    Shader* shader = nullptr;
};

class ShadowMapJobHeader : public ThreadSharedObject
{
public:
    ShadowMapJobHeader();
    ~ShadowMapJobHeader() override;

    CullResults* cullResults = nullptr;
    const ActiveLight* lightEntry = nullptr;
    ShadowCullData cullData;
    MinMaxAABB receiverBounds;
    int32_t width = 0;
    int32_t height = 0;
    bool isCube = false;
    int32_t resolutionShift = 0;
    int32_t format = kShadowFormatShadowMap;
    MinMaxAABB visibleCasterBounds;
    DynamicArray<ShadowMapCaster> casters;
    DynamicArray<ShadowMapCasterPart> casterParts;
    int32_t lightType = 0;
    float range = 0.0f;
    int32_t shadowType = 0;
    float shadowBias = 0.0f;
    float shadowNormalBias = 0.0f;
    float spotAngle = 30.0f;
    Vector3f lightPosition = Vector3f(0, 0, 0);
    Vector3f lightDirection = Vector3f(0, 0, 1);
    Vector3f lightRight = Vector3f(1, 0, 0);
    Vector3f lightUp = Vector3f(0, 1, 0);
    Matrix4x4f lightWorldToLocal;
    DynamicArray<ShadowMapCasterRecord> casterRecords;
    DynamicArray<ShadowCasterMaterial> casterMaterials;
    Matrix4x4f worldToShadow[kMaxShadowCascades];
    Nuvra::RenderTexture* shadowTexture = nullptr;
    JobFence preparationFence;
    ShadowCascadeRecord cascades[kMaxShadowCascades];
    Vector4f splitSpheres[kMaxShadowCascades];
    float splitDistances[kMaxShadowCascades + 1] = {};
    float splitFractions[kMaxShadowCascades + 1] = {};
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t cascadeCounter = 0;
    int32_t cascadeCount = 1;
    // Quality settings read on the main thread for the job.
    int32_t shadowProjection = 1;
    float nearPlaneOffset = 0.0f;
    Matrix4x4f faceView[6];
    Matrix4x4f faceProjection[6];
    Vector3f faceDirection[6];
    Matrix4x4f spotView;
    Matrix4x4f spotProjection;

    // Waits for the preparation job, then drops a reference (the last one destroys the job).
    void Release();
};

// Split distances and fractions for `cascadeCount` cascades from `nearClip` to `shadowDistance`
// (inner fractions from the quality level's splits), the slots past the count growing by 1.01.
void CalculateShadowSplits(int cascadeCount, float nearClip, float shadowDistance, float cascade2Split,
                           const Vector3f& cascade4Split, float outDistances[5], float outFractions[5]);
// Next power of two of the pixel measure, shifted right by `resolutionShift` and clamped, for a
// light type (the spot and point measure is the light's screen rectangle in pixels).
int CalculateShadowMapSize(int lightType, float viewportWidth, float viewportHeight, float lightRectPixels,
                           int resolutionShift);

// Null for empty receivers, no casters, no usable format or too little memory.
ShadowMapJobHeader* PrepareShadowMap(CullResults& cullResults, const ActiveLight& light,
                                     const MinMaxAABB& receiverBounds);
void ComputeShadowMapSetup(void* job);
// The rendered map (a temporary of the pool) or null when it cannot be created.
Nuvra::RenderTexture* RenderShadowMap(ShadowMapJobHeader& job, ShaderKeywordSet& keywords);
void RenderShadowCasters(int cascade, const ShadowCullData& cullData, ShaderKeywordSet& keywords,
                         ShadowMapJobHeader& job);
