/*
 * Converts a mesh to and from quantized bit streams. Encoding pulls each channel out as plain
 * floats and quantizes it; normals and tangents keep only x, y and sign bits, and bone weights
 * become a varying number of small integers per vertex. Decoding first checks counts, indices and
 * weights using local buffers, and only then resizes the mesh's vertex data and unpacks into its
 * channels. Both directions rely on the same implicit stream order (texture coordinate channels
 * one after another, weights vertex by vertex), so a change to one needs the matching change in
 * the other.
 */
#include "engine/gfx/mesh/CompressedMesh.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The values come in the order positions, normals, uvs, colors: level 2 gives positions 16 bits,
// normals 8, texture coordinates 10 and colours 6. Tangents have no entry of their own; Encode
// uses the normals size for them.
MeshCompressionSettings GetMeshCompressionSettings(int level)
{
    switch (level)
    {
    case 1: return {20, 8, 16, 8};
    case 2: return {16, 8, 10, 6};
    case 3: return {10, 6, 8, 4};
    default: return {-1, -1, -1, -1};
    }
}

// Ties the optional streams to the vertex count v, a third of the stored position items. An empty
// stream stands for an absent channel and passes. For 4 vertices (12 position items), normals need
// 8 items and 4 signs, tangents 8 items and 8 signs, and colours 16 items. The texture coordinate,
// weight and index counts are not compared with v here; Decode does that itself.
bool CompressedMesh::IsConsistent() const
{
    if (vertices.numItems % 3 != 0)
        return false;
    // 64-bit, so the multiples of v below cannot wrap when a corrupt record gives a huge count.
    const uint64_t v = vertices.numItems / 3;
    if (normals.numItems != 0 && (normals.numItems != 2 * v || normalSigns.numItems != v))
        return false;
    if (tangents.numItems != 0 && (tangents.numItems != 2 * v || tangentSigns.numItems != 2 * v))
        return false;
    if (floatColors.numItems != 0 && floatColors.numItems != 4 * v)
        return false;
    // Every stream must hold the bytes its count implies.
    for (const PackedBitVector* packed : {&vertices, &uv, &normals, &tangents, &weights, &normalSigns, &tangentSigns,
                                          &floatColors, &boneIndices, &triangles})
    {
        if (!packed->IsConsistent())
            return false;
    }
    return true;
}

namespace
{
// Channel k (0-3) of the texture coordinates: present and its dimension, from the info word.
bool CMUvPresent(uint32_t info, int k, int& dimension)
{
    // Each channel has four bits: the low two hold the dimension less one and the third marks
    // presence. The value 5 (binary 0101) means present with dimension 2; the top bit is ignored.
    const uint32_t bits = (info >> (4 * k)) & 0xFu;
    dimension = static_cast<int>(bits & 3u) + 1;
    return (bits & 4u) != 0;
}

// Gathers one channel into a tight array of `dimension` floats per vertex. Positions and texture
// coordinates go through the mesh's copy methods; for other channels a VertexData is wrapped
// around the array, so that CopyChannelsTo writes straight into it.
std::vector<float> CMChannelFloats(const Mesh& mesh, int channel, int dimension)
{
    const uint32_t count = mesh.GetVertexCount();
    std::vector<float> values(static_cast<size_t>(count) * dimension);
    if (channel == kShaderChannelVertex)
        mesh.CopyPositionsOut(reinterpret_cast<Vector3f*>(values.data()));
    else if (channel >= kShaderChannelTexCoord0 && channel <= kShaderChannelTexCoord3)
        mesh.CopyUvOut(channel - kShaderChannelTexCoord0, dimension, values.data());
    else
    {
        VertexData wrapped;
        wrapped.WrapChannelArray(values.data(), count, channel, kChannelFormatFloat, dimension);
        mesh.GetVertexData().CopyChannelsTo(count, 1u << channel, wrapped);
    }
    return values;
}
} // namespace

// Starts from an empty record, so a channel the mesh lacks leaves its stream without items, which
// Decode takes as absent.
void CompressedMesh::Encode(const Mesh& mesh, const MeshCompressionSettings& settings)
{
    *this = CompressedMesh();
    const VertexData& data = mesh.GetVertexData();
    const uint32_t v = data.GetVertexCount();
    const int n = static_cast<int>(v);
    if (data.HasChannel(kShaderChannelVertex) && v > 0)
    {
        std::vector<float> p = CMChannelFloats(mesh, kShaderChannelVertex, 3);
        vertices.QuantizeFloats(p.data(), 3, 12, n, settings.positions, false);
    }
    triangles.StoreIntegers(mesh.GetIndices(), mesh.GetIndexCount());
    // Indices always take stored bits, so a decoder can bound their count by the bytes.
    if (triangles.bitSize == 0 && triangles.numItems != 0)
    {
        // Ten indices that are all 0 take (10 + 7) / 8 = 2 bytes here, which passes Decode's test
        // that the item count fits in the stored bits.
        triangles.bitSize = 1;
        triangles.data.assign((triangles.numItems + 7) / 8, 0);
    }

    std::vector<float> uvs;
    for (int k = 0; k < 4; ++k)
    {
        const int channel = kShaderChannelTexCoord0 + k;
        if (!data.HasChannel(channel))
            continue;
        const int dimension = data.GetChannel(channel).dimension;
        // A second channel (k = 1) of dimension 2 adds (4 | 1) << 4 = 0x50. CMUvPresent reads this
        // back.
        uvInfo |= static_cast<uint32_t>(4 | (dimension - 1)) << (4 * k);
        std::vector<float> values = CMChannelFloats(mesh, channel, dimension);
        uvs.insert(uvs.end(), values.begin(), values.end());
    }
    // The texture coordinate channels are quantized as one run and share one start and range. With
    // the same number of bits, a channel spanning 0 to 1 gets steps a hundred times coarser when
    // another one spans 0 to 100.
    if (!uvs.empty())
        uv.QuantizeFloats(uvs.data(), static_cast<int>(uvs.size()), 0, 1, settings.uvs, true);

    if (data.HasChannel(kShaderChannelNormal) && v > 0)
    {
        std::vector<float> values = CMChannelFloats(mesh, kShaderChannelNormal, 3);
        // Only x and y are stored. Decode rebuilds z from the unit length, so the sign of z is the
        // one thing it needs besides; a normal of another length does not survive the round trip.
        std::vector<float> xy(2 * v);
        std::vector<uint32_t> signs(v);
        for (uint32_t i = 0; i < v; ++i)
        {
            xy[2 * i] = values[3 * i];
            xy[2 * i + 1] = values[3 * i + 1];
            signs[i] = values[3 * i + 2] > 0.0f ? 1 : 0;
        }
        normals.QuantizeFloats(xy.data(), 2, 8, n, settings.normals, false);
        normalSigns.StoreIntegers(signs.data(), signs.size());
    }
    if (data.HasChannel(kShaderChannelTangent) && v > 0)
    {
        std::vector<float> values = CMChannelFloats(mesh, kShaderChannelTangent, 4);
        std::vector<float> xy(2 * v);
        std::vector<uint32_t> signs(2 * v);
        for (uint32_t i = 0; i < v; ++i)
        {
            xy[2 * i] = values[4 * i];
            xy[2 * i + 1] = values[4 * i + 1];
            // Two signs per tangent, z first and then w, in the order in which Decode reads them.
            signs[2 * i] = values[4 * i + 2] > 0.0f ? 1 : 0;
            signs[2 * i + 1] = values[4 * i + 3] > 0.0f ? 1 : 0;
        }
        tangents.QuantizeFloats(xy.data(), 2, 8, n, settings.normals, false);
        tangentSigns.StoreIntegers(signs.data(), signs.size());
    }
    if (data.HasChannel(kShaderChannelColor) && v > 0)
    {
        std::vector<ColorRGBAf> colors(v);
        mesh.CopyColorsOut(colors.data());
        floatColors.QuantizeFloats(&colors[0].r, 4, 16, n, settings.colors, false);
    }

    const std::vector<BoneInfluence>& skin = mesh.GetBoneWeights();
    if (!skin.empty())
    {
        std::vector<uint32_t> w, b;
        for (const BoneInfluence& influence : skin)
        {
            // The highest slot with a non-zero weight. It stays 0 when all four weights are 0, so
            // a vertex writes at least one weight and the streams stay in step with the vertices.
            int last = 0;
            for (int j = 3; j >= 0; --j)
            {
                if (influence.weight[j] != 0.0f)
                {
                    last = j;
                    break;
                }
            }
            int total = 0;
            int j = 0;
            // Writes at most three weights, in steps of 1/31 rounded down, and stops early once
            // they add up to 31. The fourth weight is never written.
            for (; j < 3 && j <= last && total <= 30; ++j)
            {
                const int q = static_cast<int>(influence.weight[j] * 31.0f);
                w.push_back(static_cast<uint32_t>(std::clamp(q, 0, 31)));
                b.push_back(static_cast<uint32_t>(influence.boneIndex[j]));
                total += std::clamp(q, 0, 31);
            }
            // Makes up for the rounding, because Decode ends a vertex where its weights reach 31.
            // Weights 0.5, 0.25, 0.25 become 15, 7 and 7, a total of 29, so the last is raised to
            // 9. With four influences the rest belongs to the fourth one: only its bone index is
            // stored, and Decode takes the weight as what is missing from 31.
            if (last <= 2 && total <= 30)
                w.back() += static_cast<uint32_t>(31 - total);
            else if (last == 3 && total <= 30)
                b.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
        }
        weights.StoreIntegers(w.data(), w.size());
        boneIndices.StoreIntegers(b.data(), b.size());
    }
}

// Works in two phases: whatever can fail is checked or unpacked into local buffers first, and the
// mesh is touched only from MakeSharedDataPrivate on. That order is what leaves the mesh unchanged
// on failure, so a new check belongs before that call.
bool CompressedMesh::Decode(Mesh& mesh) const
{
    const uint32_t v = vertices.numItems / 3;
    // Channel set and formats, checked against the stream sizes before anything changes.
    uint32_t channels = v > 0 ? 1u : 0u;
    ChannelFormat formats[kShaderChannelCount];
    // The default formats hold except for texture coordinates named by the info word and for
    // colours outside 0 to 1, which are overwritten below.
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    if (normals.numItems != 0)
        channels |= 1u << kShaderChannelNormal;
    // 64-bit, since four channels of dimension 4 need 16 * v items. The total is compared with the
    // stream's count before anything is unpacked.
    uint64_t uvItems = 0;
    if (uvInfo != 0)
    {
        for (int k = 0; k < 4; ++k)
        {
            int dimension = 0;
            if (!CMUvPresent(uvInfo, k, dimension))
                continue;
            channels |= 1u << (kShaderChannelTexCoord0 + k);
            formats[kShaderChannelTexCoord0 + k] = {kChannelFormatFloat, static_cast<uint8_t>(dimension)};
            uvItems += static_cast<uint64_t>(dimension) * v;
        }
    }
    else if (uv.numItems != 0)
    {
        // Without an info word the channels have two components each, and there are two of them
        // only when the count is exactly 4 * v. For 100 vertices, 400 items mean two channels and
        // 200 items mean one.
        channels |= 1u << kShaderChannelTexCoord0;
        uvItems = 2ull * v;
        if (uv.numItems == 4ull * v)
        {
            channels |= 1u << kShaderChannelTexCoord1;
            uvItems = 4ull * v;
        }
    }
    if (tangents.numItems != 0)
        channels |= 1u << kShaderChannelTangent;
    // The stored range alone decides the channel's format: when it leaves 0 to 1 the colours come
    // back as four floats, since bytes could not hold them.
    const bool floatColorFormat =
        floatColors.numItems != 0 && (floatColors.start < 0.0f || floatColors.start + floatColors.range > 1.0f);
    if (floatColors.numItems != 0)
    {
        channels |= 1u << kShaderChannelColor;
        if (floatColorFormat)
            formats[kShaderChannelColor] = {kChannelFormatFloat, 4};
    }
    // Weights: every vertex takes 1 to 3 weights and a bone index for each, plus at most one
    // more bone index.
    const bool hasWeights = weights.numItems != 0;
    // Every vertex takes 1 to 3 weights: the counts are bounded before anything is sized.
    const bool weightsFit = !hasWeights || (boneIndices.numItems >= weights.numItems && weights.numItems >= v &&
                                            weights.numItems <= 3ull * v && boneIndices.numItems <= weights.numItems + v);
    // Indices are stored with at least one bit each (a count the stored bytes cannot hold is
    // corrupt, whatever its bit size).
    const bool indicesFit = triangles.numItems == 0 ||
                            (triangles.bitSize != 0 && triangles.numItems <= triangles.data.size() * 8ull);
    if (!IsConsistent() || uv.numItems < uvItems || !weightsFit || !indicesFit || v > Mesh::kMaxVertices)
    {
        NUVRA_ERROR_MSG("Corrupt compressed mesh");
        return false;
    }
    // The 16-bit indices go straight into the bytes the mesh keeps, in the machine's order.
    std::vector<uint8_t> indexBytes(static_cast<size_t>(triangles.numItems) * 2);
    auto* indexValues = reinterpret_cast<uint16_t*>(indexBytes.data());
    // Bone indices are read only with weights (their count is bounded by the weights').
    std::vector<uint32_t> w(hasWeights ? weights.numItems : 0), b(hasWeights ? boneIndices.numItems : 0);
    triangles.LoadIntegers(indexValues);
    if (hasWeights)
    {
        weights.LoadIntegers(w.data());
        boneIndices.LoadIntegers(b.data());
    }
    // Every index names a vertex: the largest does.
    uint32_t largestIndex = 0;
    for (uint32_t i = 0; i < triangles.numItems; ++i)
        largestIndex = std::max<uint32_t>(largestIndex, indexValues[i]);
    if (triangles.numItems != 0 && largestIndex >= v)
    {
        NUVRA_ERROR_MSG("Corrupt compressed mesh");
        return false;
    }
    // Bone weights, walked before the mesh changes so a short stream refuses the record.
    std::vector<BoneInfluence> skin;
    if (hasWeights)
    {
        skin.assign(v, BoneInfluence{});
        size_t wi = 0, bi = 0;
        for (uint32_t vertex = 0; vertex < v; ++vertex)
        {
            BoneInfluence& influence = skin[vertex];
            uint32_t total = 0;
            // Reads weights until they add up to 31. The values 15, 7, 9 end the vertex at the
            // third slot. The values 15, 7, 7 leave 2, so the fourth slot gets weight 2/31 and
            // takes one more bone index from its stream. The loop always leaves by slot 2.
            for (int slot = 0; slot < 4; ++slot)
            {
                if (wi >= w.size() || bi >= b.size())
                {
                    NUVRA_ERROR_MSG("Corrupt compressed mesh");
                    return false;
                }
                const uint32_t q = w[wi++];
                influence.weight[slot] = static_cast<float>(static_cast<double>(q) / 31.0);
                influence.boneIndex[slot] = static_cast<int32_t>(b[bi++]);
                total += q;
                if (total >= 31)
                    break;
                if (slot == 2)
                {
                    if (bi >= b.size())
                    {
                        NUVRA_ERROR_MSG("Corrupt compressed mesh");
                        return false;
                    }
                    influence.weight[3] = static_cast<float>(static_cast<double>(31 - total) / 31.0);
                    influence.boneIndex[3] = static_cast<int32_t>(b[bi++]);
                    break;
                }
            }
        }
    }

    // From here on the mesh changes. The private copy comes first, so that other holders of the
    // shared record keep the data they have.
    mesh.MakeSharedDataPrivate();
    // Bone weights first, so the stream masks follow the skinned layout.
    mesh.SetBoneWeights(nullptr, 0);
    uint32_t masks[kMaxVertexStreams];
    // The decoded weights are still in the local vector, where ChooseStreamMasks cannot see them,
    // so the skinned layout is picked by hand.
    if (!skin.empty())
        std::memcpy(masks, kSkinnedStreamMasks, sizeof(masks));
    else
        mesh.ChooseStreamMasks(masks);
    // Passing the channels as the reset set too rebuilds the ones the mesh already had in the
    // formats chosen above.
    mesh.SetVertexCountAndChannels(v, channels, channels, formats, masks);
    mesh.UnswizzleColors(false);

    SharedMeshData& shared = mesh.GetWritableSharedData();
    shared.indexBuffer = std::move(indexBytes);
    shared.skin = std::move(skin);
    VertexData& data = shared.vertexData;

    if (v > 0)
    {
        StrideIterator p = data.GetChannelIterator(kShaderChannelVertex, 0);
        vertices.DequantizeFloats(reinterpret_cast<float*>(p.data), 3, p.stride, 0, static_cast<int>(v));
    }
    // Runs on across the channels in the order in which Encode appended them: with 10 vertices and
    // two 2-component channels, the second one starts at item 20.
    uint32_t item = 0;
    for (int k = 0; k < 4; ++k)
    {
        const int channel = kShaderChannelTexCoord0 + k;
        if (!data.HasChannel(channel))
            continue;
        const int dimension = data.GetChannel(channel).dimension;
        StrideIterator it = data.GetChannelIterator(channel, 0);
        uv.DequantizeFloats(reinterpret_cast<float*>(it.data), dimension, it.stride, item, static_cast<int>(v));
        item += static_cast<uint32_t>(dimension) * v;
    }
    // Quantization can push x and y just outside the unit circle, where no real z exists. The
    // direction is then scaled back onto the circle with z = 0: for x = 0.8 and y = 0.61, zz is
    // -0.0121 and the result is about (0.795, 0.606, 0).
    auto unpackDirection = [](float x, float y) {
        const float zz = 1.0f - x * x - y * y;
        if (zz >= 0.0f)
            return Vector3f(x, y, std::sqrt(zz));
        const float length = std::sqrt(x * x + y * y);
        return length > 0.0f ? Vector3f(x / length, y / length, 0.0f) : Vector3f(0, 0, 0);
    };
    if (data.HasChannel(kShaderChannelNormal))
    {
        // x and y land in the channel itself, z is made in place; one-bit signs are read from
        // the stored bytes.
        StrideIterator it = data.GetChannelIterator(kShaderChannelNormal, 0);
        normals.DequantizeFloats(reinterpret_cast<float*>(it.data), 2, it.stride, 0, static_cast<int>(v));
        std::vector<uint32_t> signs(normalSigns.bitSize == 1 ? 0 : v);
        if (normalSigns.bitSize != 1)
            normalSigns.LoadIntegers(signs.data());
        const uint8_t* signBits = normalSigns.data.data();
        for (uint32_t i = 0; i < v; ++i)
        {
            uint8_t* out = it.data + static_cast<size_t>(i) * it.stride;
            float x, y;
            std::memcpy(&x, out, 4);
            std::memcpy(&y, out + 4, 4);
            // The lowest bit comes first: vertex 10 reads bit 2 of byte 1. An empty `signs` marks
            // the one-bit case.
            const uint32_t sign = signs.empty() ? (signBits[i / 8] >> (i % 8)) & 1u : signs[i];
            const float zz = 1.0f - x * x - y * y;
            if (zz >= 0.0f)
            {
                // On the unit sphere x and y stay as stored: only z is written.
                const float z = sign == 0 ? -std::sqrt(zz) : std::sqrt(zz);
                std::memcpy(out + 8, &z, 4);
                continue;
            }
            Vector3f n = unpackDirection(x, y);
            if (sign == 0)
                n.z = -n.z;
            std::memcpy(out, &n, 12);
        }
    }
    if (data.HasChannel(kShaderChannelTangent))
    {
        std::vector<float> xy(2 * static_cast<size_t>(v));
        std::vector<uint32_t> signs(2 * static_cast<size_t>(v));
        tangents.DequantizeFloats(xy.data(), 2, 8, 0, static_cast<int>(v));
        tangentSigns.LoadIntegers(signs.data());
        StrideIterator it = data.GetChannelIterator(kShaderChannelTangent, 0);
        for (uint32_t i = 0; i < v; ++i)
        {
            Vector3f t = unpackDirection(xy[2 * i], xy[2 * i + 1]);
            if (signs[2 * i] == 0)
                t.z = -t.z;
            // The w component comes back as exactly 1 or -1, since only its sign was stored.
            const float value[4] = {t.x, t.y, t.z, signs[2 * i + 1] == 1 ? 1.0f : -1.0f};
            std::memcpy(it.data + static_cast<size_t>(i) * it.stride, value, 16);
        }
    }
    if (data.HasChannel(kShaderChannelColor))
    {
        std::vector<float> colors(4 * static_cast<size_t>(v));
        floatColors.DequantizeFloats(colors.data(), 4, 16, 0, static_cast<int>(v));
        StrideIterator it = data.GetChannelIterator(kShaderChannelColor, 0);
        for (uint32_t i = 0; i < v; ++i)
        {
            uint8_t* out = it.data + static_cast<size_t>(i) * it.stride;
            if (floatColorFormat)
                std::memcpy(out, &colors[4 * i], 16);
            else
            {
                // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp
                // keeps a value that dequantizing leaves slightly outside 0 to 1 from overflowing
                // the cast.
                for (int c = 0; c < 4; ++c)
                    out[c] = static_cast<uint8_t>(std::clamp(colors[4 * i + c], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
        if (!floatColorFormat)
            mesh.SwizzleColorsToDevice(true);
    }
    // Comes last, because it notifies the mesh's users, who may read the new data at once.
    mesh.MarkChanged(channels, true);
    return true;
}

void CompressedMesh::TransferFields(Transfer& transfer)
{
    // The quantized float streams use the float form, the sign, weight and index streams the
    // integer form. The sequence of the fields, here and in the second table, is the stored order.
    PackedBitVector* floatForms[] = {&vertices, &uv, &normals, &tangents};
    const char* floatNames[] = {"m_Vertices", "m_UV", "m_Normals", "m_Tangents"};
    for (int i = 0; i < 4; ++i)
    {
        if (transfer.BeginField(floatNames[i], "PackedBitVector", 0))
        {
            floatForms[i]->TransferFloatForm(transfer);
            transfer.EndField();
        }
    }
    struct Form
    {
        const char* name;
        PackedBitVector* vector;
        bool isFloat;
    };
    const Form rest[] = {{"m_Weights", &weights, false},         {"m_NormalSigns", &normalSigns, false},
                         {"m_TangentSigns", &tangentSigns, false}, {"m_FloatColors", &floatColors, true},
                         {"m_BoneIndices", &boneIndices, false},  {"m_Triangles", &triangles, false}};
    for (const Form& form : rest)
    {
        if (!transfer.BeginField(form.name, "PackedBitVector", 0))
            continue;
        if (form.isFloat)
            form.vector->TransferFloatForm(transfer);
        else
            form.vector->TransferIntegerForm(transfer);
        transfer.EndField();
    }
    TransferField(transfer, "m_UVInfo", uvInfo);
}
