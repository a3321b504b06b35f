/*
 * Cuts a draw-ordered list of canvas elements into material batches and sub-batches, then turns
 * the draw elements into vertices and 16-bit indices. GeneratePart holds the joining rules once,
 * as a template over a view, so sorted elements and the jobs' keys obey the same ones. The jobs
 * generate either one whole part or several side by side, which FinishGeneration joins in order
 * before draw elements are written from slots. Base vertices fixed during generation must match
 * where WriteCanvasGeometry later puts the vertices. A taken element keeps its mesh reference
 * until a release function here drops it.
 */
#include "engine/ui/canvas/batching/CanvasBatchGeneration.h"

#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/CanvasBatchJob.h"
#include "engine/ui/canvas/batching/CanvasCellGrid.h"
#include "engine/ui/canvas/batching/CanvasDrawOrder.h"
#include "engine/ui/canvas/batching/DepthBandSearch.h"
#include "engine/ui/text/UIVertex.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace UI
{
namespace
{
// The ids stay -1 until InitializeCanvasBatchProperties has run. WriteSubBatch uses them
// unchecked, so that call must come before batches are generated.
int32_t gMainTexID = -1;
int32_t gTextureSampleAddID = -1;
int32_t gUseClipRectID = -1;
int32_t gClipRectID = -1;

// Alpha passes through unconverted: it is a blend weight, not a gamma-encoded intensity.
ColorRGBAf ToLinearRGB(const ColorRGBAf& c)
{
    return ColorRGBAf(CanvasGammaToLinear(c.r), CanvasGammaToLinear(c.g), CanvasGammaToLinear(c.b), c.a);
}

// Reads a channel value of `dimension` floats (missing components 0), or an 8-bit colour.
void ReadFloats(const VertexData& data, int channel, uint32_t vertex, float* out, int want)
{
    const ChannelInfo& info = data.GetChannel(channel);
    const StrideIterator it = data.GetChannelIterator(channel, vertex);
    const uint8_t* p = it.data;
    // Clearing first also settles the formats handled by neither branch below: they read as zeros.
    // `out` must have room for `want` floats.
    for (int i = 0; i < want; ++i)
        out[i] = 0.0f;
    if (info.format == kChannelFormatFloat)
    {
        const int n = std::min<int>(info.dimension, want);
        std::memcpy(out, p, size_t(n) * sizeof(float));
    }
    else if (info.format == kChannelFormatColor || info.format == kChannelFormatByte)
    {
        const int n = std::min<int>(info.dimension, want);
        // A byte of 255 gives 1.0 and a byte of 51 gives 0.2.
        for (int i = 0; i < n; ++i)
            out[i] = float(p[i]) / 255.0f;
    }
}

bool HasChannel(const VertexData& data, int channel)
{
    return (data.GetChannelMask() & (1u << channel)) != 0 && data.GetChannel(channel).dimension != 0;
}
} // namespace

void InitializeCanvasBatchProperties()
{
    // The first id doubles as the "already done" flag for all four, so repeated calls cost one
    // comparison.
    if (gMainTexID != -1)
        return;
    gMainTexID = ShaderPropertyName::NameToID("_MainTex");
    gTextureSampleAddID = ShaderPropertyName::NameToID("_TextureSampleAdd");
    gUseClipRectID = ShaderPropertyName::NameToID("_UseClipRect");
    gClipRectID = ShaderPropertyName::NameToID("_ClipRect");
}

// Follows the sRGB curve up to 1, for example 0.5 gives about 0.214. Negative input takes the
// straight segment, so pow never sees a negative base. From 1 upwards a plain 2.2 power takes
// over; both curves give 1 at 1, so there is no jump there.
float CanvasGammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}

void CanvasBatchResult::FreePropertyBlocks()
{
    // Walks the whole vector and not just the first usedSubBatches entries, because entries beyond
    // that count keep their blocks for reuse. Nulling the pointer makes a second call harmless and
    // lets AppendPart make a new block.
    for (SubBatch& sub : subBatches)
    {
        delete sub.properties;
        sub.properties = nullptr;
    }
}

// A draw element from its element (or draw source) in the sub-batch of base vertex `baseVertex`;
// `batch` is the batch colour, converted to linear already in linear colour space.
template <typename Element>
static void WriteDrawElement(DrawElement& d, const Element& e, int32_t baseVertex, const ColorRGBAf& batch,
                             bool linear)
{
    d.mesh = e.mesh;
    d.firstVertex = int32_t(e.submesh.firstVertex);
    d.vertexCount = int32_t(e.submesh.vertexCount);
    d.firstIndexByte = int32_t(e.submesh.firstByte);
    d.indexCount = int32_t(e.submesh.indexCount);
    d.matrix = e.matrix;
    // Only the element colour is converted here; converting `batch` again would darken it twice.
    // Alpha is a product of three factors outside the conversion: batch 0.5, element 0.8 and
    // inherited 0.5 give 0.2.
    const ColorRGBAf c = linear ? ToLinearRGB(e.color) : e.color;
    d.color = ColorRGBAf(batch.r * c.r, batch.g * c.g, batch.b * c.b, batch.a * e.color.a * e.inheritedAlpha);
    d.baseVertex = baseVertex;
    d.enabled = 1;
}

namespace
{
// A sub-batch's draw range and property block from its span.
void WriteSubBatch(SubBatch& sub, const SubBatchSpan& span)
{
    PropertyBlock& block = *sub.properties;
    block.SetTexture(gMainTexID, 2, int32_t(span.deviceTexture));
    // The shader adds this vector to the texture sample. An alpha-only texture gets 1 on red,
    // green and blue, so its colour comes from the vertices and its shape from alpha.
    const float add = span.alphaTexture != 0 ? 1.0f : 0.0f;
    const float sampleAdd[4] = {add, add, add, 0.0f};
    block.SetVector(gTextureSampleAddID, sampleAdd);
    block.SetFloat(gUseClipRectID, span.clip != 0 ? 1.0f : 0.0f);
    const float* rect = span.clipRect;
    // The rectangle comes as corner and size and goes out as two corners: {10, 20, 100, 50}
    // becomes {10, 20, 110, 70}.
    const float clip[4] = {rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]};
    block.SetVector(gClipRectID, clip);
    // The range wants the first index in bytes, and indices are 16-bit: first index 6 starts at
    // byte 12.
    sub.range = DrawBuffersRange{0, 2 * span.firstIndex, 0, span.baseVertex, 0, 0, 0};
    sub.range.vertexCount = span.vertexCount;
    sub.range.indexCount = span.indexCount;
}

} // namespace

// Stage C's rules over the elements at draw positions [begin, end), read through `view` (the
// fields of the element at a draw position), from `totals` on; the view makes the draw elements:
// `Take` (element, draw index, base vertex), `Placeholder` (draw index, for a marker), `Skip` (an
// element of more than 65535 vertices, whose reference it gives back). A part that begins where
// a sub-batch must begin whatever came before (a marker, or an element after one, or an element
// that joins nothing before it) finds what the whole order finds there.
template <typename View>
static void GeneratePart(View& view, int32_t begin, int32_t end, GenerationTotals totals, GeneratedPart& part)
{
    part.materialBatches.clear();
    part.subBatches.clear();
    // The totals are absolute, so draw indices, base vertices and first indices come out final
    // even in a part that starts midway. `totals` must therefore equal what the preceding parts
    // place. Sub-batch numbers are the exception: they count from 0 in the part until AppendPart
    // shifts them.
    int32_t drawCount = totals.drawCount;
    int32_t verticesPlaced = totals.verticesPlaced;
    int32_t indicesPlaced = totals.indicesPlaced;
    int32_t i = begin;
    while (i < end)
    {
        MaterialBatch materialBatch;
        if (view.Marker(i))
        {
            materialBatch.marker = 1;
            part.materialBatches.push_back(materialBatch);
            // A marker uses up a draw index but no vertices or indices, and it ends the material
            // batch before it. Two runs of one material on either side of it thus stay separate.
            view.Placeholder(drawCount++);
            ++i;
            continue;
        }
        materialBatch.material = view.Material(i);
        materialBatch.firstSubBatch = int32_t(part.subBatches.size());
        while (i < end && !view.Marker(i) && view.Material(i) == materialBatch.material)
        {
            const int32_t f = i;
            // An element too large for a sub-batch of its own gets no draw index and adds nothing
            // to the totals, so there can be fewer draw elements than elements. Without this check
            // the inner loop would take nothing and the outer loop would never advance.
            if (int64_t(view.VertexCount(f)) > kMaxSubBatchVertices)
            {
                view.Skip(f);
                ++i;
                continue;
            }
            const int32_t baseVertex = verticesPlaced;
            const int32_t firstIndex = indicesPlaced;
            int32_t inSub = 0;
            // Element e may join the sub-batch of first element f: a flat non-marker element of
            // f's material, clipping, texture and alpha-texture flag (clip rectangles within 1e-6
            // when clipping). F's side is kept aside: the view's fields would be read again after
            // every draw element written.
            const int32_t fMaterial = view.Material(f), fTexture = view.Texture(f);
            const uint8_t fClip = view.Clip(f), fAlphaTexture = view.AlphaTexture(f);
            const float* fClipRect = view.ClipRect(f);
            auto joins = [&](int32_t e) {
                return !view.Marker(e) && view.Grid(e) && view.Material(e) == fMaterial &&
                       view.Texture(e) == fTexture && view.Clip(e) == fClip && view.AlphaTexture(e) == fAlphaTexture &&
                       (fClip == 0 || SameClipRect(fClipRect, view.ClipRect(e)));
            };
            while (i < end)
            {
                // The first element is exempt from `joins`, so one that is not on the grid can
                // still open a sub-batch; later grid elements may then join it.
                if (i != f && !joins(i))
                    break;
                const int64_t vertices = view.VertexCount(i);
                // Indices are relative to the base vertex and must fit 16 bits. With 40000
                // vertices placed, an element of 30000 would reach 70000, so it opens the next
                // sub-batch of the same material batch, with a new base vertex.
                if (vertices + inSub > kMaxSubBatchVertices)
                    break;
                view.Take(i, drawCount++, baseVertex);
                inSub += int32_t(vertices);
                verticesPlaced += int32_t(vertices);
                indicesPlaced += int32_t(view.IndexCount(i));
                ++i;
            }
            // Two quads of 4 vertices and 6 indices that join from zero totals give base vertex 0,
            // first index 0, 8 vertices and 12 indices. The next sub-batch then starts at vertex 8
            // and index 12.
            SubBatchSpan span{f, baseVertex, firstIndex, verticesPlaced - baseVertex, indicesPlaced - firstIndex,
                              view.DeviceTexture(f), fAlphaTexture, fClip, {}};
            std::memcpy(span.clipRect, fClipRect, sizeof(span.clipRect));
            part.subBatches.push_back(span);
        }
        // The count is 0 when the elements of this material were all skipped; the material batch
        // is still recorded.
        materialBatch.subBatchCount = int32_t(part.subBatches.size()) - materialBatch.firstSubBatch;
        part.materialBatches.push_back(materialBatch);
    }
    part.after = GenerationTotals{drawCount, verticesPlaced, indicesPlaced};
}

// Appends a part's material batches and sub-batches to `result`, each sub-batch with its property
// block set from its first element (or, without `write`, only made: `WriteSubBatch` fills it
// later); `continues` when the part's first material batch goes on the result's last one (the
// part begins inside a material batch).
static void AppendPart(const GeneratedPart& part, bool continues, CanvasBatchResult& result, bool write = true)
{
    const int32_t firstSubBatch = result.usedSubBatches;
    for (size_t k = 0; k < part.materialBatches.size(); ++k)
    {
        MaterialBatch batch = part.materialBatches[k];
        if (k == 0 && continues && !result.materialBatches.empty())
        {
            // Adding the count is enough, because the part's first sub-batches land directly
            // behind those of the batch being continued.
            result.materialBatches.back().subBatchCount += batch.subBatchCount;
            continue;
        }
        // Part-local numbers become result numbers: with 3 sub-batches already in use, a local
        // first sub-batch of 1 becomes 4. Markers own no sub-batches and are left alone.
        if (batch.marker == 0)
            batch.firstSubBatch += firstSubBatch;
        result.materialBatches.push_back(batch);
    }
    for (const SubBatchSpan& span : part.subBatches)
    {
        // Entries left from an earlier generation are reused together with their property blocks,
        // so the vector grows only when this one needs more. The reference is taken after the
        // growth, which may move the entries.
        if (result.usedSubBatches == int32_t(result.subBatches.size()))
            result.subBatches.emplace_back();
        SubBatch& sub = result.subBatches[size_t(result.usedSubBatches++)];
        if (sub.properties == nullptr)
            sub.properties = new PropertyBlock(kMemShader);
        if (write)
            WriteSubBatch(sub, span);
    }
}

// Stage C's rules over `count` elements in draw order, as one part; answers the number of draw
// elements.
template <typename View>
static int32_t GenerateBatchesOver(View& view, int32_t count, CanvasBatchResult& result, GeneratedPart& part)
{
    // Only the used count is reset; clearing subBatches itself would lose the pointers to the
    // property blocks it owns.
    result.materialBatches.clear();
    result.usedSubBatches = 0;
    GeneratePart(view, 0, count, GenerationTotals(), part);
    AppendPart(part, false, result);
    return part.after.drawCount;
}

namespace
{
// Sorted whole elements: their draw elements are written as they are taken, and their canvas
// bounds make the batch bounds.
struct SortedElementView
{
    const BatchElement* elements;
    DrawElement* draws;
    ColorRGBAf batch;
    bool linear;
    MinMaxAABB* bounds;

    bool Marker(int32_t i) const { return elements[i].marker != 0; }
    bool Grid(int32_t i) const { return IsGridElement(elements[i]); }
    int32_t Material(int32_t i) const { return elements[i].material; }
    int32_t Texture(int32_t i) const { return elements[i].texture; }
    uint8_t Clip(int32_t i) const { return elements[i].clip; }
    uint8_t AlphaTexture(int32_t i) const { return elements[i].alphaTexture; }
    uint32_t VertexCount(int32_t i) const { return elements[i].submesh.vertexCount; }
    uint32_t IndexCount(int32_t i) const { return elements[i].submesh.indexCount; }
    uint32_t DeviceTexture(int32_t i) const { return elements[i].deviceTexture; }
    const float* ClipRect(int32_t i) const { return elements[i].clipRect; }
    // A skipped element never reaches a draw element, so its reference is dropped here. The
    // reference of a taken one passes on with the draw element, for ReleaseDrawElementMeshes to
    // drop.
    void Skip(int32_t i) { elements[i].mesh->Release(kMemVertexData); }
    // Zero bytes mean `enabled` 0 and a null mesh, which the geometry and release loops pass over.
    void Placeholder(int32_t d) { std::memset(&draws[d], 0, sizeof(DrawElement)); }
    void Take(int32_t i, int32_t d, int32_t baseVertex)
    {
        WriteDrawElement(draws[d], elements[i], baseVertex, batch, linear);
        bounds->Encapsulate(elements[i].canvasBounds);
    }
};
} // namespace

// `draws` needs room for `count` entries; the return value tells how many were filled,
// placeholders included. The batch colour is converted once here, as WriteDrawElement expects.
// Bounds cover taken elements only, so markers and skipped elements do not widen them.
int32_t GenerateBatches(const BatchElement* sorted, int32_t count, const ColorRGBAf& batchColor, bool linear,
                        CanvasBatchResult& result, DrawElement* draws)
{
    result.bounds.Init();
    SortedElementView view{sorted, draws, linear ? ToLinearRGB(batchColor) : batchColor, linear, &result.bounds};
    GeneratedPart part;
    return GenerateBatchesOver(view, count, result, part);
}

void WriteCanvasGeometry(const DrawElement* draws, int32_t count, bool linear, UIVertex* vertices,
                         int32_t vertexCapacity, uint16_t* indices, int32_t indexCapacity, int32_t& verticesWritten,
                         int32_t& indicesWritten)
{
    int32_t v = 0;
    int32_t idx = 0;
    for (int32_t n = 0; n < count; ++n)
    {
        const DrawElement& d = draws[n];
        if (d.enabled == 0 || d.mesh == nullptr)
            continue;
        // An element is written whole or not at all, and the first that does not fit ends the
        // loop. The written counts then describe complete elements only.
        if (v + d.vertexCount > vertexCapacity || idx + d.indexCount > indexCapacity)
            break;
        const Matrix4x4f& m = d.matrix;
        const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        // The length of the matrix's first three entries stands for the scale on all axes. At
        // scale 2 a unit normal comes out of the matrix with length 2, and `inv` 0.5 brings it
        // back to 1. A near-zero length keeps the factor at 1 instead of dividing by it.
        const float inv = length <= 1e-6f ? 1.0f : 1.0f / length;
        const VertexData& data = d.mesh->vertexData;
        const bool hasNormal = HasChannel(data, kShaderChannelNormal);
        const bool hasColor = HasChannel(data, kShaderChannelColor);
        const bool hasUv0 = HasChannel(data, kShaderChannelTexCoord0);
        const bool hasUv1 = HasChannel(data, kShaderChannelTexCoord1);
        const bool hasTangent = HasChannel(data, kShaderChannelTangent);
        const bool hasPosition = HasChannel(data, kShaderChannelVertex);
        for (int32_t k = 0; k < d.vertexCount; ++k)
        {
            const uint32_t source = uint32_t(d.firstVertex + k);
            UIVertex& out = vertices[v + k];
            float p[4] = {0, 0, 0, 0};
            if (hasPosition)
                ReadFloats(data, kShaderChannelVertex, source, p, 3);
            out.position = m.MultiplyPoint3(Vector3f(p[0], p[1], p[2]));
            if (hasNormal)
            {
                float nrm[4];
                ReadFloats(data, kShaderChannelNormal, source, nrm, 3);
                out.normal = m.MultiplyVector3(Vector3f(nrm[0], nrm[1], nrm[2])) * inv;
            }
            else
            {
                out.normal = Vector3f(0.0f, 0.0f, -1.0f);
            }
            ColorRGBAf c(1.0f, 1.0f, 1.0f, 1.0f);
            if (hasColor)
            {
                float f[4];
                ReadFloats(data, kShaderChannelColor, source, f, 4);
                c = ColorRGBAf(f[0], f[1], f[2], f[3]);
                // The vertex colour has to be linear before the product below, since d.color was
                // already converted by WriteDrawElement.
                if (linear)
                    c = ToLinearRGB(c);
            }
            out.color = ColorRGBA32(ToByte(c.r * d.color.r), ToByte(c.g * d.color.g), ToByte(c.b * d.color.b),
                                    ToByte(c.a * d.color.a));
            float uv[4] = {0, 0, 0, 0};
            if (hasUv0)
                ReadFloats(data, kShaderChannelTexCoord0, source, uv, 2);
            out.uv0 = Vector2f(uv[0], uv[1]);
            float uv1[4] = {0, 0, 0, 0};
            if (hasUv1)
                ReadFloats(data, kShaderChannelTexCoord1, source, uv1, 2);
            out.uv1 = Vector2f(uv1[0], uv1[1]);
            if (hasTangent)
            {
                float t[4];
                ReadFloats(data, kShaderChannelTangent, source, t, 4);
                const Vector3f xyz = m.MultiplyVector3(Vector3f(t[0], t[1], t[2])) * inv;
                // The fourth component is the sign of the bitangent, not a direction, so neither
                // matrix nor scale touches it.
                out.tangent = Vector4f(xyz.x, xyz.y, xyz.z, t[3]);
            }
            else
            {
                out.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
            }
        }
        const uint16_t* src = reinterpret_cast<const uint16_t*>(d.mesh->indexBuffer.data() + d.firstIndexByte);
        // Mesh indices are rebased to the sub-batch. With firstVertex 100, base vertex 8 and 12
        // vertices written so far, source index 102 becomes 102 - 100 + (12 - 8) = 6. This holds
        // only while `v` advances exactly as the generation's vertex total did, so draws must stay
        // in generation order.
        for (int32_t k = 0; k < d.indexCount; ++k)
            indices[idx + k] = uint16_t(int32_t(src[k]) - d.firstVertex + (v - d.baseVertex));
        v += d.vertexCount;
        idx += d.indexCount;
    }
    verticesWritten = v;
    indicesWritten = idx;
}

// Drops one reference of each of `count` meshes (null for none), a run of the same mesh at once;
// the reference count a few meshes ahead is fetched for writing.
static void ReleaseMeshes(SharedMeshData* const* meshes, int32_t count)
{
    constexpr int32_t kAhead = 8;
    for (int32_t n = 0; n < count && n < kAhead; ++n)
        if (meshes[n] != nullptr)
            __builtin_prefetch(meshes[n], 1);
    for (int32_t n = 0; n < count;)
    {
        int32_t same = 1;
        // The run is counted before the release, because the mesh may be gone after its last
        // reference. For A, A, A, null, B this drops three references of A in one call, passes
        // over the null and drops one of B.
        while (n + same < count && meshes[n + same] == meshes[n])
            ++same;
        if (n + same + kAhead < count && meshes[n + same + kAhead] != nullptr)
            __builtin_prefetch(meshes[n + same + kAhead], 1);
        if (meshes[n] != nullptr)
            meshes[n]->Release(kMemVertexData, same);
        n += same;
    }
}

// Pointers are not cleared, so a second call over the same draws would drop the references twice.
void ReleaseDrawElementMeshes(const DrawElement* draws, int32_t count)
{
    for (int32_t n = 0; n < count; ++n)
        if (draws[n].enabled != 0 && draws[n].mesh != nullptr)
            draws[n].mesh->Release(kMemVertexData);
}

void CanvasBatchJob::SortAndGenerate(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    // This path fills the property blocks while appending, so WriteSubBatches must find nothing to
    // do.
    job->subBatchesLeft = 0;
    // With bands, PlanBands has gathered the pieces already; without them, element count, depths
    // and keys get their sizes here, before they are used.
    const ClipRects clips = ClipRectsOf(job->clips);
    if (job->bandCount == 0)
        job->GatherPieces();
    const int32_t n = job->elementCount;
    const bool ordered = job->bandCount > 0 && job->orderInChunks;
    if (!ordered)
    {
        if (job->bandCount > 0)
            job->search->TakeDepths(job->depths.data());
        else
            ComputeRecordDepths(job->runs, job->pieceCount, clips, job->depths.data(), job->keys.data());
        OrderRecords(job->keys.data(), job->depths.data(), n, job->order);
    }
    // One slot per element is enough: an element takes one slot or, when skipped, none.
    job->slots = job->slotArea.Reserve<DrawSlot>(size_t(n));
    if (ordered)
    {
        // The keys already lie in draw order here, so the view reads them directly and needs no
        // order array.
        DrawOrderView<false> view = job->SortedView();
        job->drawCount = GenerateBatchesOver(view, n, job->owner->m_Result, job->wholePart);
    }
    else
    {
        DrawOrderView<true> view{job->keys.data(), job->order.data(), job->sources, clips, job->slots};
        job->drawCount = GenerateBatchesOver(view, n, job->owner->m_Result, job->wholePart);
    }
    job->ReadyDraws(n);
}

void CanvasBatchJob::GenerateParts(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    // Zero parts means generation was not split: the first index does all the work and the others
    // return.
    if (job->partCount == 0)
    {
        if (index == 0)
            SortAndGenerate(data);
        return;
    }
    if (int32_t(index) >= job->partCount)
        return;
    DrawOrderView<false> view = job->SortedView();
    GeneratePart(view, job->partStart[index], job->partStart[index + 1], job->partTotals[index],
                 job->parts[index]);
}

void CanvasBatchJob::FinishGeneration(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    if (job->partCount == 0)
        return;
    CanvasBatchResult& result = job->owner->m_Result;
    result.materialBatches.clear();
    result.usedSubBatches = 0;
    // Parts are joined in draw order on one thread, which also makes the missing property blocks;
    // their contents are left to WriteSubBatches. For parts of 3, 0 and 2 sub-batches,
    // partFirstSub becomes 0, 3, 3, 5.
    for (int32_t k = 0; k < job->partCount; ++k)
    {
        job->partFirstSub[k] = result.usedSubBatches;
        AppendPart(job->parts[size_t(k)], job->partContinues[k], result, false);
    }
    job->partFirstSub[job->partCount] = result.usedSubBatches;
    job->subBatchesLeft = result.usedSubBatches;
    // Totals run on from part to part, so the last part's draw count is that of the whole order.
    job->drawCount = job->parts[size_t(job->partCount - 1)].after.drawCount;
    job->ReadyDraws(job->elementCount);
}

void CanvasBatchJob::WriteSubBatches(unsigned index)
{
    const int64_t n = subBatchesLeft;
    // Neighbouring indices share their boundary, so the ranges leave no gap or overlap: 10
    // sub-batches over 4 pieces give 0-2, 2-5, 5-7 and 7-10, ends excluded. The 64-bit product
    // keeps large counts from overflowing.
    const int32_t first = int32_t(n * index / pieceCount), end = int32_t(n * (index + 1) / pieceCount);
    SubBatch* subs = owner->m_Result.subBatches.data();
    int32_t k = 0;
    for (int32_t s = first; s < end; ++s)
    {
        // A loop and not a single step, since parts without sub-batches must be passed over. The
        // closing entry of partFirstSub exceeds every `s`, which stops it.
        while (partFirstSub[k + 1] <= s)
            ++k;
        WriteSubBatch(subs[s], parts[size_t(k)].subBatches[size_t(s - partFirstSub[k])]);
    }
}

void CanvasBatchJob::WriteDrawRange(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    const int64_t n = job->drawCount;
    const int32_t first = int32_t(n * index / job->pieceCount);
    const int32_t end = int32_t(n * (index + 1) / job->pieceCount);
    const ColorRGBAf batch = job->linear ? ToLinearRGB(job->batchColor) : job->batchColor;
    const DrawSlot* slots = job->slots;
    const BatchDrawSource* sources = job->sources;
    constexpr int32_t kAhead = 8;
    auto fetch = [slots, sources, end](int32_t d) {
        // A placeholder slot has no draw source behind its place, and slots past `end` belong to
        // another range.
        if (d >= end || slots[d].baseVertex < 0)
            return;
        const char* source = reinterpret_cast<const char*>(sources + slots[d].place);
        __builtin_prefetch(source);
        __builtin_prefetch(source + 64);
    };
    job->WriteSubBatches(index);
    for (int32_t d = first; d < first + kAhead; ++d)
        fetch(d);
    for (int32_t d = first; d < end; ++d)
    {
        fetch(d + kAhead);
        const DrawSlot slot = slots[d];
        if (slot.baseVertex < 0)
        {
            std::memset(&job->draws[d], 0, sizeof(DrawElement));
            // `taken` mirrors the draws with mesh pointers alone, so references can be dropped
            // later without reading the draw elements. Null marks a slot that holds none.
            job->taken[d] = nullptr;
            continue;
        }
        const BatchDrawSource& source = sources[slot.place];
        WriteDrawElement(job->draws[d], source, slot.baseVertex, batch, job->linear);
        job->taken[d] = source.mesh;
    }
    // The range that brings the counter to zero is the last to finish and records the elapsed
    // ticks, at least 1 even if the clock has not moved.
    if (job->drawRangesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1)
        job->ticks = std::max<uint64_t>(GetPlatformTicks() - job->started.load(std::memory_order_relaxed), 1);
}

void CanvasBatchJob::Geometry(GeometryJobOutput* output)
{
    // The job is recovered from the address of its output, so the GeometryJobOutput must lie at
    // the very start of CanvasBatchJob.
    auto* job = reinterpret_cast<CanvasBatchJob*>(output);
    job->WriteGeometry(output->vertices, output->indices);
}

// With null targets only the copies are written, if there are any; the draws are freed all the
// same.
void CanvasBatchJob::GeometryWithoutDevice(void* data)
{
    static_cast<CanvasBatchJob*>(data)->WriteGeometry(nullptr, nullptr);
}

// Splits by rangeCount, not by the pieceCount used for writing. The entries of `taken` stay set,
// so LetGoOfDraws must follow once all ranges are done.
void CanvasBatchJob::ReleaseDrawRange(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    const int64_t n = job->drawCount;
    const int32_t first = int32_t(n * index / job->rangeCount);
    const int32_t end = int32_t(n * (index + 1) / job->rangeCount);
    ReleaseMeshes(job->taken + first, end - first);
}

void CanvasBatchJob::LetGoOfDraws(void* data)
{
    static_cast<CanvasBatchJob*>(data)->ForgetDraws();
}

void CanvasBatchJob::WriteGeometry(void* mappedVertices, void* mappedIndices)
{
    int32_t v = 0;
    int32_t i = 0;
    if (copyVertices != nullptr && copyIndices != nullptr)
    {
        // Both copies are sized to full capacity first because WriteCanvasGeometry writes through
        // raw pointers, then cut to what was written. Mapped memory is filled from the copies, so
        // it is never read back.
        copyVertices->assign(size_t(vertexCapacity), UIVertex::Default());
        copyIndices->assign(size_t(indexCapacity), 0);
        WriteCanvasGeometry(draws, drawCount, linear, copyVertices->data(), vertexCapacity, copyIndices->data(),
                            indexCapacity, v, i);
        copyVertices->resize(size_t(v));
        copyIndices->resize(size_t(i));
        if (mappedVertices != nullptr && mappedIndices != nullptr)
        {
            std::memcpy(mappedVertices, copyVertices->data(), size_t(v) * sizeof(UIVertex));
            std::memcpy(mappedIndices, copyIndices->data(), size_t(i) * sizeof(uint16_t));
        }
    }
    else if (mappedVertices != nullptr && mappedIndices != nullptr)
    {
        WriteCanvasGeometry(draws, drawCount, linear, static_cast<UIVertex*>(mappedVertices), vertexCapacity,
                            static_cast<uint16_t*>(mappedIndices), indexCapacity, v, i);
    }
    FreeDraws();
}

void CanvasBatchJob::FreeDraws()
{
    if (draws == nullptr)
        return;
    // References go first, while `taken` and drawCount still describe them; ForgetDraws comes
    // after.
    ReleaseMeshes(taken, drawCount);
    ForgetDraws();
}
} // namespace UI
