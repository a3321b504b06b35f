/*
 * Builds the shadow map of a single light in two stages that share one ShadowMapJobHeader.
 * PrepareShadowMap runs first: it copies the light's settings, gathers caster renderers and
 * materials, picks a size and format that fit the memory budget, and schedules
 * ComputeShadowMapSetup. That job turns the gathered records into drawable parts and computes
 * view, projection and world-to-shadow matrices for a spot light, six cube faces or up to four
 * directional cascades. RenderShadowMap then waits on the header's fence, binds a temporary
 * texture and draws through RenderShadowCasters, which sorts the parts and batches them. The
 * header must be given up through Release once the job has been scheduled, because the job writes
 * into it.
 */
#include "engine/gfx/shadows/ShadowMaps.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Render-texture flags of a cube face made active.
constexpr uint32_t kCubeFaceActiveFlags = 12;
constexpr int kFilterPoint = 0;
constexpr int kFilterBilinear = 1;
constexpr int kShadowDepthFormat = 2;

// The face basis rows of the six cube faces.
const Vector3f kFaceRows[6][3] = {
    {Vector3f(0, 0, -1), Vector3f(0, -1, 0), Vector3f(-1, 0, 0)},
    {Vector3f(0, 0, 1), Vector3f(0, -1, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)},
    {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1)},
};

// Smears the highest set bit of m - 1 downwards and adds one, so 1000 becomes 999, then 1023, then
// 1024. Subtracting first keeps an exact power unchanged: 1024 stays 1024. Zero and negative input
// give 1.
int NextPowerOfTwo(int m)
{
    unsigned v = unsigned(m > 0 ? m : 1) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return int(v + 1u);
}

// Null while the quality settings are not loaded, so callers have to supply their own defaults.
const Nuvra::QualitySetting* ShadowMapQuality()
{
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr ? &quality->GetCurrentLevel() : nullptr;
}

// Maps -1..1 to 0..1 in x, y and z.
Matrix4x4f TextureBias()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    bias.Get(0, 0) = bias.Get(1, 1) = bias.Get(2, 2) = 0.5f;
    bias.Get(0, 3) = bias.Get(1, 3) = bias.Get(2, 3) = 0.5f;
    return bias;
}

// Returns the smallest projection of the points on the axis and writes the largest to outMax. With
// no points the result is an inverted range, +infinity to -infinity.
float DotRange(const Vector3f* points, int count, const Vector3f& axis, float& outMax)
{
    float lo = kInfinity;
    float hi = -kInfinity;
    for (int i = 0; i < count; ++i)
    {
        const float d = Dot(points[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    outMax = hi;
    return lo;
}

// Vectors of length 1e-5 or less become zero, which avoids dividing by almost nothing when an axis
// has been scaled away.
Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}

// The test is a negated "min <= max", so a box with a NaN coordinate also counts as empty. A flat
// box, with min equal to max on an axis, does not.
bool IsBoxEmpty(const MinMaxAABB& box)
{
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

bool FormatSupported(int format)
{
    // The range check has to come first, since it guards the table lookup; a format of -1 simply
    // reports unsupported.
    return format >= 0 && format < kRenderTextureFormatCount && GetGraphicsCaps().renderTextureFormatSupported[format];
}

// The sphere weight of the stable fit.
float ShadowSphereWeight(const ShadowCullData& data)
{
    // The weight is where the bounding sphere's centre sits along the view axis, as a fraction of
    // the shadow distance. It shrinks as the field of view widens: 60 degrees gives c = 0.667 and
    // a weight of about 0.267, and 180 degrees gives 0.
    if (data.orthographic || data.camera == nullptr)
        return 0.4f;
    const float c = 1.0f - data.camera->GetFov() / 180.0f;
    return c < 0.0f ? 0.0f : c > 1.0f ? 0.4f : 0.4f * c;
}

// Distance from the camera to the far top-right corner of its regular projection, over far.
float FarCornerRatio(const ShadowCullData& data)
{
    // Without a camera or a positive far plane the ratio falls back to 1, as if the corner lay on
    // the view axis. This also keeps the orthographic branch from dividing by zero.
    if (data.camera == nullptr || data.projectionFar <= 0.0f)
        return 1.0f;
    const float aspect = data.camera->GetAspect();
    if (data.orthographic)
    {
        const float size = data.camera->GetOrthographicSize();
        return std::sqrt(data.projectionFar * data.projectionFar + size * size * (1.0f + aspect * aspect)) /
               data.projectionFar;
    }
    // At far distance 1 the corner is t up and t * aspect sideways, so far cancels out. With a 90
    // degree field of view and aspect 1, t is 1 and the ratio is sqrt(3), about 1.73.
    const float t = std::tan(data.camera->GetFov() * 0.5f * 3.14159265f / 180.0f);
    return std::sqrt(1.0f + t * t * (1.0f + aspect * aspect));
}

// Flattens the gathered records into casters and parts. Each caster owns the half-open range
// firstPart to endPart in casterParts, so the parts of one caster must be pushed without another's
// in between. recordIndex leads back to the renderer, because dropped records make caster and
// record indices differ.
void SetupCasterParts(ShadowMapJobHeader& job)
{
    for (size_t r = 0; r < job.casterRecords.size(); ++r)
    {
        const ShadowMapCasterRecord& record = job.casterRecords[r];
        ShadowMapCaster caster;
        caster.bounds = record.bounds;
        caster.recordIndex = int32_t(r);
        caster.firstPart = int32_t(job.casterParts.size());
        for (int m = 0; m < record.materialCount; ++m)
        {
            // Slots are stored for null materials too, so m matches the renderer's own material
            // index and can be handed to GetSubsetIndex below.
            const ShadowCasterMaterial& slot = job.casterMaterials[size_t(record.firstMaterial + m)];
            if (slot.material == nullptr || slot.shader == nullptr)
                continue;
            // Under a replacement shader the material's value of the replacement tag picks the
            // replacement's subshader, whose caster pass draws (none: the slot casts nothing).
            Shader* shader = slot.shader;
            int subShader = shader->GetActiveSubShaderIndex();
            if (Shader* replacement = job.cullData.replacementShader)
            {
                const int32_t tag = job.cullData.replacementTag;
                // A tag of -1 means no replacement tag was given, so the material is not asked for
                // a value and -1 is passed on.
                const int32_t tagValue = tag == -1 ? -1 : slot.material->GetTagID(tag, true);
                subShader = GetReplacementSubShader(shader, replacement, tag, tagValue);
                if (subShader < 0)
                    continue;
                shader = replacement;
            }
            int passIndex = 0;
            Marliq::Pass* pass = shader->GetShadowCasterPass(subShader, passIndex);
            if (pass == nullptr)
                continue;
            ShadowMapCasterPart part;
            part.subMesh = record.renderer->GetSubsetIndex(m);
            part.subShader = subShader;
            part.passIndex = passIndex;
            part.pass = pass;
            part.shader = shader;
            part.material = slot.material;
            job.casterParts.PushBack(part);
        }
        caster.endPart = int32_t(job.casterParts.size());
        // A record whose slots all failed to yield a caster pass is dropped here and takes no
        // further part in fitting or drawing.
        if (caster.endPart == caster.firstPart)
            continue;
        job.casters.PushBack(caster);
        // Only casters that touch the culling planes widen the bounds used to fit the cascades.
        // The others remain in the caster list, as they may still throw a shadow into view from
        // outside it.
        if (job.lightType == kLightDirectional && IntersectAABBPlaneBounds(caster.bounds, job.cullData.cullingPlanes, 6))
        {
            job.visibleCasterBounds.Encapsulate(caster.bounds.GetMin());
            job.visibleCasterBounds.Encapsulate(caster.bounds.GetMax());
        }
    }
}

// Fits every cascade to its slice of the camera frustum, then assigns casters to cascades, then
// places each cascade in its tile of the map. The light axes must be perpendicular unit vectors,
// because centres are rebuilt from dot products along them. cascadeCounter has to be zero on
// entry, since it indexes the cascade records.
void SetupDirectionalCascades(ShadowMapJobHeader& job)
{
    const ShadowCullData& data = job.cullData;
    // Four cascades use a 2 by 2 grid and two use 2 by 1. PrepareShadowMap halves the height for
    // two cascades, so tiles come out square in both cases: a 4096 by 2048 map gives two tiles of
    // 2048 by 2048.
    job.columns = job.cascadeCount == 4 ? 2 : job.cascadeCount == 2 ? 2 : 1;
    job.rows = job.cascadeCount == 4 ? 2 : 1;
    job.tileWidth = job.width / job.columns;
    job.tileHeight = job.height / job.rows;
    const Vector3f right = job.lightRight;
    const Vector3f up = job.lightUp;
    const Vector3f forward = job.lightDirection;
    const bool stable = job.shadowProjection == 1;

    float V = 1.0f;
    if (stable)
    {
        const float w = ShadowSphereWeight(data);
        const float k = FarCornerRatio(data);
        // Takes a sphere centred at fraction w of the shadow distance with radius 1 - w, which
        // touches the full distance on the view axis. V is the depth fraction where the frustum's
        // corner ray leaves it, the positive root of k*k*V*V - 2*w*V + w*w = (1-w)*(1-w). At 60
        // degrees and 16:9, w is 0.267, k is about 1.54 and V about 0.57.
        V = (w + std::sqrt(w * w + k * k * ((1.0f - w) * (1.0f - w) - w * w))) / (k * k);
    }
    const float depthRange = data.projectionFar - data.projectionNear;
    // Re-expresses the end of the shadowed depth as a fraction of near to far, the unit
    // GetFrustumPortion is given below. With near 1, far 1001, shadow distance 101 and V = 1, W is
    // 100 / 1000 = 0.1.
    const float W = depthRange > 0.0f ? (data.shadowDistance * V - data.projectionNear) / depthRange : 0.0f;
    Vector3f frustum[8];
    GetFrustumPoints(data.shadowClipToWorld, frustum);

    // The depth range along the light must hold receivers as well as casters, so both boxes are
    // merged; r is half of that depth.
    MinMaxAABB merged = job.visibleCasterBounds;
    merged.Encapsulate(job.receiverBounds);
    Vector3f mergedCorners[8];
    if (!IsBoxEmpty(merged))
        GetMinMaxAABBCorners(merged, mergedCorners);
    float forwardMax = 0.0f;
    const float forwardMin = IsBoxEmpty(merged) ? 0.0f : DotRange(mergedCorners, 8, forward, forwardMax);
    const float r = (forwardMax - forwardMin) * 0.5f;

    for (int row = 0; row < job.rows; ++row)
    {
        for (int column = 0; column < job.columns; ++column)
        {
            // Counts in row-major order, which is the same order in which i % columns and i /
            // columns later locate the tile. The two must stay in step.
            const int i = job.cascadeCounter++;
            ShadowCascadeRecord& cascade = job.cascades[i];
            cascade = ShadowCascadeRecord();
            cascade.view.SetIdentity();
            cascade.projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
            // With no visible caster or no shadowed depth the cascade keeps its placeholder
            // matrices and is not marked valid, and RenderShadowMap draws only valid ones.
            if (IsBoxEmpty(job.visibleCasterBounds) || W <= 1e-5f)
                continue;
            const float f0 = W * job.splitFractions[i];
            const float f1 = W * job.splitFractions[i + 1];
            // These are depths along the camera's view, not the clip planes of the light's
            // orthographic projection, which are computed separately further down.
            cascade.nearPlane = data.projectionNear + depthRange * f0;
            cascade.farPlane = data.projectionNear + depthRange * f1;
            Vector3f corners[8];
            GetFrustumPortion(frustum, f0, f1, corners);

            float extentX, extentY, centreX, centreY;
            if (stable)
            {
                Vector3f centre;
                float radius;
                CalculateFrustumBoundingSphere(corners, centre, radius);
                cascade.sphereCentre = centre;
                cascade.sphereRadius = radius;
                const float centreDepth = std::fabs(Dot(centre - data.cameraPosition, data.viewDirection));
                // The sphere can reach deeper than the slice it encloses, so the cascade extends
                // to the sphere's far side, but not past the shadow distance.
                cascade.farPlane = std::min(centreDepth + radius, data.shadowDistance);
                // A sphere's size across the light does not change when the camera turns, so the
                // texel size stays constant; together with the snapping below this keeps shadow
                // edges from crawling.
                extentX = extentY = 2.0f * radius;
                centreX = Dot(centre, right);
                centreY = Dot(centre, up);
            }
            else
            {
                float maxX, maxY;
                float minX = DotRange(corners, 8, right, maxX);
                float minY = DotRange(corners, 8, up, maxY);
                if (job.shadowProjection == 0)
                {
                    // The receivers swept along the light bound the cascade across it.
                    Vector3f receiver[8];
                    GetMinMaxAABBCorners(job.receiverBounds, receiver);
                    float rMaxX, rMaxY;
                    const float rMinX = DotRange(receiver, 8, right, rMaxX);
                    const float rMinY = DotRange(receiver, 8, up, rMaxY);
                    // Keeps only the overlap of slice and receivers, which spends the texels where
                    // shadows can land. A slice from 0 to 10 with receivers from 4 to 30 shrinks
                    // to 4 to 10.
                    minX = std::max(minX, rMinX);
                    maxX = std::min(maxX, rMaxX);
                    minY = std::max(minY, rMinY);
                    maxY = std::min(maxY, rMaxY);
                    // No overlap means no receiver lies across this cascade, so it is left invalid
                    // and takes over another cascade's matrix at the end.
                    if (minX > maxX || minY > maxY)
                        continue;
                    cascade.sphereRadius = -1e9f;
                }
                extentX = maxX - minX;
                extentY = maxY - minY;
                centreX = (minX + maxX) * 0.5f;
                centreY = (minY + maxY) * 0.5f;
            }
            // When tiles adjoin, the area grows by ten texels, five on each side, so that samples
            // near a cascade's edge stay within its own tile. An extent of 102.4 on a 1024 tile
            // has 0.1 unit texels and becomes 103.4.
            if (job.cascadeCount >= 2)
            {
                extentX += extentX / float(job.tileWidth) * 10.0f;
                extentY += extentY / float(job.tileHeight) * 10.0f;
            }
            cascade.texelWidth = extentX / float(job.tileWidth);
            cascade.texelHeight = extentY / float(job.tileHeight);
            Vector3f centre = right * centreX + up * centreY + forward * ((forwardMin + forwardMax) * 0.5f);
            // Moves the centre onto a whole multiple of the texel size, so the map shifts in full
            // texels as the camera moves: with texels of 0.5, a position of 3.7 loses 0.2 and
            // becomes 3.5. A zero texel size must be skipped because fmod by zero gives NaN, which
            // would spread into the matrices.
            if (cascade.texelWidth > 0.0f)
                centre = centre - right * float(std::fmod(double(Dot(centre, right)), double(cascade.texelWidth)));
            if (cascade.texelHeight > 0.0f)
                centre = centre - up * float(std::fmod(double(Dot(centre, up)), double(cascade.texelHeight)));
            // The eye sits 1.1 r behind the centre, so the merged bounds lie between 0.1 r and 2.1
            // r in front of it. With r = 10 they span 1 to 21, near is 1 minus the offset and far
            // is 22.
            const Vector3f position = centre - forward * (r * 1.1f);
            const float nearPlane = r * 0.1f - std::max(job.nearPlaneOffset, 0.0f);
            // A positive near plane offset pulls the near plane back towards the light, even
            // behind the eye, to admit casters in front of the bounds. The lower limit on far
            // keeps the depth range above zero when the bounds are flat and r is 0.
            cascade.projection.SetOrtho(-extentX * 0.5f, extentX * 0.5f, -extentY * 0.5f, extentY * 0.5f, nearPlane,
                                        std::max(r * 2.2f, nearPlane + 1e-4f));
            Matrix4x4f basis;
            // The third row is the negated light direction, so the view looks down its negative z
            // axis.
            basis.SetBasisTransposed(right, up, -forward);
            Matrix4x4f translate;
            translate.SetTranslate(-position);
            MultiplyMatrices4x4(basis, translate, cascade.view);
            Matrix4x4f projView;
            MultiplyMatrices4x4(cascade.projection, cascade.view, projView);
            MultiplyMatrices4x4(TextureBias(), projView, cascade.worldToShadow);
            cascade.valid = true;
            // w holds the squared radius, so a squared distance can be compared without a root.
            // Cascades that were skipped keep the negative infinity set by the constructor, which
            // no squared distance falls below.
            job.splitSpheres[i] = Vector4f(cascade.sphereCentre.x, cascade.sphereCentre.y, cascade.sphereCentre.z,
                                           cascade.sphereRadius * cascade.sphereRadius);
        }
    }

    // Which cascades each caster reaches.
    DynamicArray<ShadowCascadeCaster> masks(kMemTempJobAlloc);
    masks.Resize(job.casters.size());
    for (size_t c = 0; c < job.casters.size(); ++c)
        masks[c].bounds = job.casters[c].bounds;
    ShadowCascadeInfo infos[kMaxShadowCascades];
    for (int i = 0; i < job.cascadeCount; ++i)
    {
        // Skipped cascades are passed along as well, to keep the indices aligned. Mask bits they
        // receive go unused, since they are not drawn.
        infos[i].nearDepth = job.cascades[i].nearPlane;
        infos[i].farDepth = job.cascades[i].farPlane;
        infos[i].sphereCentre = job.cascades[i].sphereCentre;
        infos[i].sphereRadius = job.cascades[i].sphereRadius;
    }
    CalculateCascadeCasterMasks(masks.data(), int(masks.size()), infos, job.cascadeCount, right, up, forward, data,
                                stable);
    // Bit i of the mask stands for cascade i; RenderShadowCasters tests it as 1 << cascade.
    for (size_t c = 0; c < job.casters.size(); ++c)
        job.casters[c].cascadeMask = masks[c].cascadeMask;

    // Each cascade's tile of the map.
    int firstValid = -1;
    for (int i = 0; i < job.cascadeCount; ++i)
    {
        if (!job.cascades[i].valid)
            continue;
        const int column = i % job.columns;
        const int row = i / job.columns;
        Matrix4x4f tile;
        tile.SetIdentity();
        // Squeezes the cascade's 0..1 range into its tile. Cascade 3 of four sits in column 1, row
        // 1, so scale and offset are both 0.5 and the point (0.2, 0.4) lands at (0.6, 0.7).
        tile.Get(0, 0) = 1.0f / float(job.columns);
        tile.Get(1, 1) = 1.0f / float(job.rows);
        tile.Get(0, 3) = float(column) / float(job.columns);
        tile.Get(1, 3) = float(row) / float(job.rows);
        MultiplyMatrices4x4(tile, job.cascades[i].worldToShadow, job.worldToShadow[i]);
        if (firstValid < 0)
            firstValid = i;
    }
    // Fills the unused and skipped slots, including those beyond cascadeCount, with the first
    // valid matrix, so whichever index is looked up holds a usable matrix. If no cascade is valid
    // they become identity.
    for (int i = 0; i < kMaxShadowCascades; ++i)
    {
        if (i < job.cascadeCount && job.cascades[i].valid)
            continue;
        if (firstValid >= 0)
            job.worldToShadow[i] = job.worldToShadow[firstValid];
        else
            job.worldToShadow[i].SetIdentity();
    }
}

// One part to draw, ordered by its key alone. From the top, the key holds the two-sided bit, 31
// bits of shader instance ID, the mesh sort key from bit 16 up, and 14 bits of clip depth.
struct CasterSortEntry
{
    uint64_t key;
    int32_t caster;
    int32_t part;
};

void RunCasterPass(ShadowMapJobHeader& job, int cascade, const RectInt* viewport, GfxDevice& device,
                   ShaderKeywordSet& keywords)
{
    if (viewport != nullptr)
        device.SetViewport(*viewport);
    RenderShadowCasters(cascade, job.cullData, keywords, job);
}
} // namespace

ShadowMapJobHeader::ShadowMapJobHeader()
    : casters(kMemRenderer), casterParts(kMemRenderer), casterRecords(kMemRenderer), casterMaterials(kMemRenderer)
{
    for (Matrix4x4f& m : worldToShadow)
        m.SetZero();
    // A squared radius of negative infinity marks a sphere that contains no point until a cascade
    // fills it in.
    for (Vector4f& s : splitSpheres)
        s = Vector4f(0, 0, 0, -kInfinity);
}

ShadowMapJobHeader::~ShadowMapJobHeader() = default;

void ShadowMapJobHeader::Release()
{
    // The preparation job writes into this header, so it must have finished before the memory goes
    // away. PrepareShadowMap calls ReleaseDeleting directly only on paths where nothing has been
    // scheduled yet.
    SyncFence(preparationFence);
    ReleaseDeleting();
}

// Writes cascadeCount + 1 boundaries, as distances and as fractions of the range from nearClip to
// shadowDistance. With near 1, distance 151 and fractions of 1/15, 3/15 and 7/15, the four
// cascades end at 11, 31, 71 and 151. The first and last entries are set directly, so they are
// exact.
void CalculateShadowSplits(int cascadeCount, float nearClip, float shadowDistance, float cascade2Split,
                           const Vector3f& cascade4Split, float outDistances[5], float outFractions[5])
{
    outDistances[0] = nearClip;
    outFractions[0] = 0.0f;
    outDistances[cascadeCount] = shadowDistance;
    outFractions[cascadeCount] = 1.0f;
    if (cascadeCount == 4)
    {
        outFractions[1] = cascade4Split.x;
        outFractions[2] = cascade4Split.y;
        outFractions[3] = cascade4Split.z;
    }
    else if (cascadeCount == 2)
    {
        outFractions[1] = cascade2Split;
    }
    for (int k = 1; k < cascadeCount; ++k)
        outDistances[k] = nearClip + (shadowDistance - nearClip) * outFractions[k];
    // Boundaries past the last cascade still grow by one percent each, so the array stays strictly
    // ascending and the unused ranges lie beyond the shadow distance.
    for (int k = cascadeCount + 1; k <= kMaxShadowCascades; ++k)
    {
        outDistances[k] = outDistances[k - 1] * 1.01f;
        outFractions[k] = outFractions[k - 1] * 1.01f;
    }
}

// Measures how many pixels the light can affect, rounds up to a power of two, applies the light's
// resolution setting and clamps the result. A directional light is measured by the larger viewport
// side, the others by their screen rectangle.
int CalculateShadowMapSize(int lightType, float viewportWidth, float viewportHeight, float lightRectPixels,
                           int resolutionShift)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool bigMemory = caps.graphicsMemorySize >= 480.0f;
    int measure = 0;
    int lower = 16;
    int upper = 0;
    switch (lightType)
    {
    case kLightDirectional:
        measure = int(float(int(std::max(viewportWidth, viewportHeight))) * 3.8f);
        lower = 32;
        upper = std::min(bigMemory ? 4096 : 2048, caps.maxRenderTextureSize);
        break;
    case kLightSpot:
        measure = int(2.0f * lightRectPixels);
        upper = std::min(bigMemory ? 2048 : 1024, caps.maxRenderTextureSize);
        break;
    case kLightPoint:
        measure = int(lightRectPixels);
        upper = std::min(bigMemory ? 1024 : 512, caps.maxCubeMapSize);
        break;
    // Other light types get a fixed size, with neither shift nor clamp applied.
    default: return 128;
    }
    int size = NextPowerOfTwo(measure);
    // The shift comes before the clamp, so a large screen can absorb a step. A width of 1920
    // measures about 7296 and rounds to 8192; a shift of 1 gives 4096, which is already the
    // large-memory cap, and a shift of 2 gives 2048. A negative shift enlarges.
    size = resolutionShift >= 0 ? size >> resolutionShift : size << -resolutionShift;
    return std::max(lower, std::min(size, upper));
}

// Returns null when the light needs no map or can have none: no receivers, no culling record, no
// casters, or no usable format. Otherwise the caller owns the header, whose setup job may still be
// running.
ShadowMapJobHeader* PrepareShadowMap(CullResults& cullResults, const ActiveLight& light,
                                     const MinMaxAABB& receiverBounds)
{
    if (IsBoxEmpty(receiverBounds) || cullResults.shadowCulling == nullptr || light.light == nullptr)
        return nullptr;
    // The index comes from pointer arithmetic, so light must be a reference into
    // cullResults.activeLights itself. Passing a copy of the entry would produce a meaningless
    // index.
    const int32_t activeIndex = int32_t(&light - cullResults.activeLights.lights.data());
    LightShadowCullingRecord* record = cullResults.shadowCulling->FindRecord(activeIndex);
    if (record == nullptr)
        return nullptr;

    ShadowMapJobHeader* job = new ShadowMapJobHeader();
    // Both are kept as plain pointers, and the light entry is read again while rendering to run
    // its command buffers, so they must outlive the header.
    job->cullResults = &cullResults;
    job->lightEntry = &light;
    job->cullData = cullResults.shadowCulling->cullData;
    job->receiverBounds = receiverBounds;
    const Light& source = *light.light;
    // A resolution setting of 3 means no shift, and each step below it halves the side, so 0 gives
    // an eighth.
    job->resolutionShift = 3 - source.GetShadowResolution();
    job->lightType = source.GetType();
    job->range = source.GetRange();
    job->shadowType = source.GetShadowType();
    job->shadowBias = source.GetShadowSettings().m_Bias;
    job->shadowNormalBias = source.GetShadowSettings().m_NormalBias;
    job->spotAngle = source.GetSpotAngle();
    job->lightPosition = source.GetWorldPosition();
    job->lightWorldToLocal = source.GetWorldToLocalMatrix();
    Matrix4x4f localToWorld;
    InvertMatrix4x4Full(job->lightWorldToLocal, localToWorld);
    // The inverse may carry the light's scale, so its axes are brought back to unit length before
    // the cascade fit relies on them.
    job->lightRight = UnitOrZero(localToWorld.GetAxisX());
    job->lightUp = UnitOrZero(localToWorld.GetAxisY());
    job->lightDirection = source.GetWorldForward();

    const Nuvra::QualitySetting* quality = ShadowMapQuality();
    const GraphicsCaps& caps = GetGraphicsCaps();
    job->shadowProjection = quality != nullptr ? quality->shadowProjection : 1;
    job->nearPlaneOffset = quality != nullptr ? quality->shadowNearPlaneOffset : 0.0f;
    job->cascadeCount = 1;
    // Several cascades need a perspective camera, screen-space shadow support and loaded quality
    // settings. In every other case one cascade covers the whole shadow distance, as it does for a
    // cascade setting other than 2 or 4.
    if (job->lightType == kLightDirectional && !job->cullData.orthographic && caps.hasScreenSpaceShadows &&
        quality != nullptr)
    {
        const int wanted = quality->shadowCascades;
        job->cascadeCount = wanted == 4 ? 4 : wanted == 2 ? 2 : 1;
    }
    CalculateShadowSplits(job->cascadeCount, job->cullData.projectionNear, job->cullData.shadowDistance,
                          quality != nullptr ? quality->shadowCascade2Split : 1.0f / 3.0f,
                          quality != nullptr ? quality->shadowCascade4Split : Vector3f(1.0f / 15, 3.0f / 15, 7.0f / 15),
                          job->splitDistances, job->splitFractions);

    // Has to run before casterNodes is read below, since it completes the culling that fills the
    // list.
    FinishShadowCasterCulling(*cullResults.shadowCulling, cullResults.sceneCullingInput);
    for (const ShadowCasterNode& node : record->casterNodes)
    {
        if (node.renderer == nullptr)
            continue;
        ShadowMapCasterRecord caster;
        caster.renderer = node.renderer;
        caster.bounds = node.bounds;
        caster.list = node.list;
        caster.nodeIndex = node.nodeIndex;
        caster.firstMaterial = int32_t(job->casterMaterials.size());
        caster.materialCount = node.renderer->GetMaterialCount();
        for (int m = 0; m < caster.materialCount; ++m)
        {
            // Materials are resolved from their IDs here, ahead of scheduling, so the job works
            // from plain pointers. Null results are stored too, which keeps the slots of a
            // renderer consecutive from firstMaterial.
            auto* material = dynamic_cast<Nuvra::Material*>(Nuvra::Object::IDToPointer(node.renderer->GetMaterial(m)));
            job->casterMaterials.PushBack(
                ShadowCasterMaterial{material, material != nullptr ? material->GetShader() : nullptr});
        }
        job->casterRecords.PushBack(caster);
    }
    if (job->casterRecords.empty())
    {
        job->ReleaseDeleting();
        return nullptr;
    }

    const float pixelWidth = job->cullData.viewportWidth;
    const float pixelHeight = job->cullData.viewportHeight;
    const float rectPixels =
        std::max(light.screenRect.width * pixelWidth, light.screenRect.height * pixelHeight);
    const int size = CalculateShadowMapSize(job->lightType, pixelWidth, pixelHeight, rectPixels, job->resolutionShift);
    job->width = job->height = size;

    if (job->lightType == kLightPoint)
    {
        if (!caps.supportsRenderToCubemap)
        {
            job->ReleaseDeleting();
            return nullptr;
        }
        // A cube map stores distance in a colour format: packed into four 8-bit channels if the
        // device asks for that, otherwise in the first supported float format. Without one the
        // light gets no map.
        if (caps.packedPointShadows)
            job->format = FormatSupported(kShadowFormatARGB32) ? kShadowFormatARGB32 : -1;
        else
            job->format = FormatSupported(kShadowFormatRFloat)    ? kShadowFormatRFloat
                          : FormatSupported(kShadowFormatRGFloat) ? kShadowFormatRGFloat
                          : FormatSupported(kShadowFormatRHalf)   ? kShadowFormatRHalf
                                                                  : -1;
        if (job->format < 0)
        {
            job->ReleaseDeleting();
            return nullptr;
        }
        job->isCube = true;
    }
    else
    {
        if (job->cascadeCount == 2)
            job->height = job->width / 2;
        job->format = caps.hasShadowMaps ? kShadowFormatShadowMap : kShadowFormatDepth;
    }

    // Works in kilobytes: 30 percent of the graphics memory not already taken by render textures.
    // With 512 MB in total and 112 MB in use, the map may take just under 120 MB.
    const double budget =
        (double(caps.graphicsMemorySize) * 1024.0 - double(Nuvra::RenderTexture::GetRenderTextureBytes()) / 1024.0) *
        0.3;
    // Halves both sides until the map fits, which preserves its proportions. Halving also ends
    // once a side drops below 10, whether or not the budget is met, so a square 1024 map goes no
    // lower than 8.
    for (;;)
    {
        const int64_t bytes = Nuvra::ComputeRenderTextureMemorySize(job->width, job->height, 1, job->format,
                                                                    kShadowDepthFormat, job->isCube ? 4 : 2, false) *
                              (job->isCube ? 6 : 1);
        if (double(bytes) / 1024.0 < budget)
            break;
        if (job->width < 10 || job->height < 10)
            break;
        job->width /= 2;
        job->height /= 2;
    }
    if (job->width <= 4 || job->height <= 4)
    {
        job->ReleaseDeleting();
        return nullptr;
    }
    // Scheduling comes last because the job reads the fields set above. From here on its results
    // may be read only after preparationFence has been synced.
    ScheduleJob(job->preparationFence, &ComputeShadowMapSetup, job);
    return job;
}

// Job entry point; userData is the header. It needs no graphics device and stores its results in
// the header for RenderShadowMap.
void ComputeShadowMapSetup(void* userData)
{
    ShadowMapJobHeader& job = *static_cast<ShadowMapJobHeader*>(userData);
    SetupCasterParts(job);
    // With nothing to draw, the matrices stay at the zeros set by the constructor.
    if (job.casters.empty())
        return;
    switch (job.lightType)
    {
    case kLightSpot:
    {
        // Flipping z turns the light's forward axis into the negative z that the projection looks
        // along. The near plane is 4 percent of the range, so a range of 10 covers 0.4 to 10.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4(flip, job.lightWorldToLocal, job.spotView);
        job.spotProjection.SetPerspective(job.spotAngle, 1.0f, job.range * 0.04f, job.range);
        Matrix4x4f projView;
        MultiplyMatrices4x4(job.spotProjection, job.spotView, projView);
        MultiplyMatrices4x4(TextureBias(), projView, job.worldToShadow[0]);
        break;
    }
    case kLightPoint:
    {
        Matrix4x4f translate;
        translate.SetTranslate(-job.lightPosition);
        for (int face = 0; face < 6; ++face)
        {
            Matrix4x4f basis;
            basis.SetBasisTransposed(kFaceRows[face][0], kFaceRows[face][1], kFaceRows[face][2]);
            MultiplyMatrices4x4(basis, translate, job.faceView[face]);
            // The 90 degree square frusta of the six faces meet without gaps. Near and far must
            // match the values RenderShadowMap sends to the shader: a range of 10 gives 0.01 and
            // 10.1, a range of 0.5 gives 0.005 and 0.505.
            job.faceProjection[face].SetPerspective(90.0f, 1.0f, std::min(0.01f, job.range * 0.01f),
                                                    job.range * 1.01f);
            // Each view looks against its third row, which yields the face order +X, -X, +Y, -Y,
            // +Z, -Z.
            job.faceDirection[face] = -kFaceRows[face][2];
        }
        break;
    }
    case kLightDirectional: SetupDirectionalCascades(job); break;
    default: break;
    }
}

namespace
{
// The command buffers of one of the mapped light's events.
void ExecuteShadowLightCommandBuffers(const ShadowMapJobHeader& job, int eventIndex)
{
    if (job.lightEntry != nullptr && job.lightEntry->light != nullptr)
        job.lightEntry->light->GetCommandBuffers().Execute(eventIndex, GetGlobalShaderState());
}
} // namespace

// Returns the drawn map, also stored in job.shadowTexture, or null if there is no device or the
// texture could not be had. The texture comes from the temporary buffer pool. A null return can
// happen before the fence is synced, so the job may still be running at that point.
Nuvra::RenderTexture* RenderShadowMap(ShadowMapJobHeader& job, ShaderKeywordSet& keywords)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    Nuvra::RenderTexture* texture =
        pool.GetTempBuffer(job.width, job.height, kShadowDepthFormat, job.format,
                           job.isCube ? uint32_t(Nuvra::RenderBufferManager::kRBCubemap) : 0u, 0, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName("Shadowmap");
    const GraphicsCaps& caps = GetGraphicsCaps();
    bool bilinear;
    if (caps.shadowFilterRuleOverride)
        bilinear = job.format == kShadowFormatShadowMap;
    else
        bilinear = job.format == kShadowFormatShadowMap && !caps.shadowFilteringDisabled &&
                   (caps.hasScreenSpaceShadows || job.shadowType == 2);
    // Only the shadow map format is filtered bilinearly. The others hold plain depth or distance,
    // and a blend of two such values would match neither surface.
    texture->SetFilterMode(bilinear ? kFilterBilinear : kFilterPoint);
    if (!texture->IsCreated() && !texture->Create())
    {
        // The buffer goes back to the pool before giving up, otherwise it would remain taken with
        // nobody holding it.
        pool.ReleaseTempBuffer(texture);
        return nullptr;
    }
    job.shadowTexture = texture;
    // The casters and matrices read below are written by the job, so this wait must come before
    // the first of them is used.
    SyncFence(job.preparationFence);

    GfxDevice& device = GetGfxDevice();
    const bool savedWinding = device.GetInvertWinding();
    // The six face bases are pure rotations, whereas the spot view flips z and the directional
    // view negates its forward row. Triangles therefore wind the other way on cube faces, and
    // culling would remove the wrong side without this.
    device.SetInvertWinding(job.lightType == kLightPoint);
    const ColorRGBAf white(1.0f, 1.0f, 1.0f, 1.0f);
    Marliq::PropertySheet& global = GetGlobalShaderState().GetGlobalProperties();
    const int32_t projectionParams = ShaderPropertyName::NameToID("_ShadowProjectionParams");

    if (job.lightType == kLightPoint)
    {
        SetBuiltinVectorValue("_LightPositionRange", Vector4f(job.lightPosition.x, job.lightPosition.y,
                                                              job.lightPosition.z, 1.0f / job.range));
        SetBuiltinVectorValue("_WorldSpaceLightPos0",
                              Vector4f(job.lightPosition.x, job.lightPosition.y, job.lightPosition.z, 1.0f));
        for (int face = 0; face < 6; ++face)
        {
            Nuvra::RenderTexture::SetActive(texture, 0, face, kCubeFaceActiveFlags);
            device.Clear(kGfxClearAll, white, 1.0f, 0);
            // Once per map, after the first clear, so that whatever the buffers draw is not wiped
            // from that face.
            if (face == 0)
                ExecuteShadowLightCommandBuffers(job, Nuvra::kLightEventBeforeShadowMap);
            device.SetViewMatrix(job.faceView[face]);
            device.SetProjectionMatrix(job.faceProjection[face]);
            Matrix4x4f faceClip;
            MultiplyMatrices4x4(job.faceProjection[face], job.faceView[face], faceClip);
            Plane planes[6];
            ExtractProjectionPlanes(faceClip, planes);
            // Cube faces borrow bit 0 of the cascade mask as a per-face visibility flag. It must
            // be rewritten before each face is drawn, since RenderShadowCasters is called with
            // cascade 0 for all six.
            for (ShadowMapCaster& caster : job.casters)
                caster.cascadeMask = IntersectAABBPlaneBounds(caster.bounds, planes, 4) ? 1u : 0u;
            const float nearPlane = std::min(0.01f, job.range * 0.01f);
            global.SetVector(projectionParams, Vector4f(0.0f, nearPlane, job.range * 1.01f, 0.0f));
            RenderShadowCasters(0, job.cullData, keywords, job);
        }
    }
    else if (job.lightType == kLightDirectional)
    {
        SetBuiltinVectorValue("_WorldSpaceLightPos0",
                              Vector4f(job.lightDirection.x, job.lightDirection.y, job.lightDirection.z, 0.0f));
        Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
        device.Clear(kGfxClearAll, white, 1.0f, 0);
        ExecuteShadowLightCommandBuffers(job, Nuvra::kLightEventBeforeShadowMap);
        for (int i = 0; i < job.cascadeCount; ++i)
        {
            const ShadowCascadeRecord& cascade = job.cascades[i];
            if (!cascade.valid)
                continue;
            device.SetViewMatrix(cascade.view);
            device.SetProjectionMatrix(cascade.projection);
            float normalBias = job.shadowNormalBias;
            if (job.shadowType == 2 && caps.graphicsShaderLevel > 29 && caps.hasScreenSpaceShadows)
                normalBias *= 2.5f;
            // Multiplying by the projection's depth scale turns a world-space bias into clip
            // depth: with an entry of -0.1, a bias of 0.05 becomes 0.005. The normal offset
            // follows the larger texel side, so coarse cascades are pushed further than fine ones.
            SetBuiltinVectorValue("nuvra_LightShadowBias",
                                  Vector4f(-(job.shadowBias * cascade.projection.Get(2, 2)), 1.0f,
                                           normalBias * std::max(cascade.texelWidth, cascade.texelHeight), 0.0f));
            global.SetVector(projectionParams, Vector4f(0.0f, cascade.nearPlane, cascade.farPlane, 0.0f));
            const int column = i % job.columns;
            const int row = i / job.columns;
            RectInt tile{column * job.tileWidth, row * job.tileHeight, job.tileWidth, job.tileHeight};
            // A lone cascade leaves a one-texel border at the cleared value, so a 1024 tile is
            // drawn into 1022 by 1022.
            if (job.cascadeCount == 1)
                tile = RectInt{tile.x + 1, tile.y + 1, tile.width - 2, tile.height - 2};
            RunCasterPass(job, i, &tile, device, keywords);
        }
    }
    else
    {
        SetBuiltinVectorValue("_WorldSpaceLightPos0",
                              Vector4f(job.lightPosition.x, job.lightPosition.y, job.lightPosition.z, 1.0f));
        Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
        device.Clear(kGfxClearAll, white, 1.0f, 0);
        ExecuteShadowLightCommandBuffers(job, Nuvra::kLightEventBeforeShadowMap);
        device.SetViewMatrix(job.spotView);
        device.SetProjectionMatrix(job.spotProjection);
        const float bias = caps.doubleSpotShadowBias ? job.shadowBias * 2.0f : job.shadowBias;
        SetBuiltinVectorValue("nuvra_LightShadowBias", Vector4f(bias, 0.0f, 0.0f, 0.0f));
        global.SetVector(projectionParams, Vector4f(0.0f, job.range * 0.04f, job.range, 0.0f));
        // The spot path does not write cascadeMask, so its casters are drawn only if the mask's
        // initial value includes bit 0.
        RenderShadowCasters(0, job.cullData, keywords, job);
    }
    // The caller's winding is put back before the after-map command buffers run, so they do not
    // inherit the cube setting.
    device.SetInvertWinding(savedWinding);
    ExecuteShadowLightCommandBuffers(job, Nuvra::kLightEventAfterShadowMap);
    return texture;
}

// Draws the casters whose mask has the bit for this cascade into the current target, with the view
// and projection the caller has set. Parts are sorted so that neighbours share state, and a batch
// is flushed whenever that state changes.
void RenderShadowCasters(int cascade, const ShadowCullData& cullData, ShaderKeywordSet& keywords,
                         ShadowMapJobHeader& job)
{
    (void)keywords;
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedProjection = device.GetProjectionMatrix();
    const uint32_t bit = 1u << cascade;

    DynamicArray<CasterSortEntry> entries(kMemTempAlloc);
    for (size_t c = 0; c < job.casters.size(); ++c)
    {
        const ShadowMapCaster& caster = job.casters[c];
        if ((caster.cascadeMask & bit) == 0)
            continue;
        const Vector3f& centre = caster.bounds.m_Center;
        const Matrix4x4f& m = cullData.shadowWorldToClip;
        const float z = m.Get(2, 0) * centre.x + m.Get(2, 1) * centre.y + m.Get(2, 2) * centre.z + m.Get(2, 3);
        const float w = m.Get(3, 0) * centre.x + m.Get(3, 1) * centre.y + m.Get(3, 2) * centre.z + m.Get(3, 3);
        // Depth of the bounds' centre under the camera's shadow matrix, clamped to 0..1 so that it
        // fits the key. A w of zero counts as depth 0 to avoid the division.
        float d = w != 0.0f ? z / w : 0.0f;
        d = d < 0.0f ? 0.0f : d > 1.0f ? 1.0f : d;
        BaseRenderer& renderer = *job.casterRecords[size_t(caster.recordIndex)].renderer;
        const bool twoSided = renderer.GetShadowCastingMode() == kShadowCastingTwoSided;
        for (int p = caster.firstPart; p < caster.endPart; ++p)
        {
            const ShadowMapCasterPart& part = job.casterParts[size_t(p)];
            // The depth is quantised to 14 bits, so 0.5 becomes 8191. It sits lowest in the key
            // and only orders parts that agree on everything above it.
            const uint32_t low = uint32_t(renderer.GetMeshSortKey()) << 16 | (uint32_t(int(d * 16383.0f)) & 0x3fffu);
            // Masking the instance ID to 31 bits leaves the top bit free for the two-sided flag,
            // so all two-sided casters sort after the rest and the cull mode changes at most once
            // along the list.
            const uint32_t high = (twoSided ? 1u << 31 : 0u) |
                                  (uint32_t(part.shader != nullptr ? part.shader->GetInstanceID() : 0) & 0x7fffffffu);
            entries.PushBack(CasterSortEntry{uint64_t(high) << 32 | low, int32_t(c), p});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const CasterSortEntry& a, const CasterSortEntry& b) { return a.key < b.key; });
    // Leaving here needs no cleanup, because no device state has been changed yet.
    if (entries.empty())
        return;

    device.SetGlobalDepthBias(1.0f, 1.0f);
    SetLODFadeState(0.0f);
    DrawBatcher batcher(true);
    GlobalShaderState& global = GetGlobalShaderState();
    uint32_t previousHigh = 0;
    const PropertyBlock* previousBlock = nullptr;
    float previousFade = 0.0f;
    const ChannelMap* channels = nullptr;
    const Marliq::Pass* pass = nullptr;
    bool havePrevious = false;
    for (const CasterSortEntry& entry : entries)
    {
        const ShadowMapCaster& caster = job.casters[size_t(entry.caster)];
        const ShadowMapCasterPart& part = job.casterParts[size_t(entry.part)];
        BaseRenderer& renderer = *job.casterRecords[size_t(caster.recordIndex)].renderer;
        VisibleNode node;
        node.renderer = &renderer;
        node.transformInfo = renderer.GetTransformInfo();
        node.lodFade = caster.lodFade;
        const uint32_t high = uint32_t(entry.key >> 32);
        const PropertyBlock* block = renderer.GetCustomProperties();
        const bool samePass = havePrevious && high == previousHigh && block == previousBlock &&
                              part.material == job.casterParts[size_t(entry.part)].material &&
                              ((previousFade < 0.0f) == (caster.lodFade < 0.0f)) &&
                              std::fabs(previousFade - caster.lodFade) <= 1e-6f;
        // If PrepareForPass returned null for the previous entry, this one tries again even when
        // its state matches.
        if (!samePass || channels == nullptr)
        {
            // Parts collected so far belong to the old fade, cull mode and pass, so they must be
            // drawn before any of these change.
            batcher.Flush();
            SetLODFadeState(caster.lodFade);
            // Mode 0 turns culling off for two-sided casters; -1 leaves the choice to the pass and
            // is also the value restored at the end.
            device.SetForceCullMode(renderer.GetShadowCastingMode() == kShadowCastingTwoSided ? 0 : -1);
            // The caster pass of the part's shader (a replacement's, or a fallback's), with the
            // material's values.
            pass = part.pass;
            channels = part.material->PrepareForPass(*part.pass, global, *part.shader, part.passIndex);
            previousHigh = high;
            previousBlock = block;
            previousFade = caster.lodFade;
            havePrevious = true;
        }
        // A null result means the pass could not be prepared, so the part is left out instead of
        // being drawn with stale channels.
        if (channels != nullptr)
            batcher.Add(renderer, node, part.subMesh, pass, *channels, false);
    }
    // Draws the last batch, which no later state change would flush. It must precede the resets
    // below, or those parts would lose their depth bias and cull mode.
    batcher.Flush();
    device.SetViewMatrix(savedView);
    device.SetProjectionMatrix(savedProjection);
    device.SetGlobalDepthBias(0.0f, 0.0f);
    device.SetForceCullMode(-1);
}
