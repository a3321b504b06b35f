/*
 * Builds one shared value layout from the curve bindings of many clips, plus tables that lead from
 * each layout value back to a clip's curve. A first pass over the clips fills an ordered map and
 * decides which transform values stay constant; a second walk over that map hands out slots; a
 * third pass over the clips writes the index tables from those slots. The passes must run in this
 * order, since each reads what the one before left in the map. The controller variant adds layer
 * masks on top of the finished layout.
 */
#include "engine/modules/animation/binding/AnimationSetBindings.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/binding/internal/BindingConstants.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"

#include <cstring>
#include <map>

using namespace animationbinding;

namespace
{
// The state only rises: a binding may go from not seen to constant or varying, and from constant
// to varying, but once varying it stays so whatever later clips hold.
enum MergeState : int32_t
{
    kNotSeen = 0,
    kConstant = 2,
    kVarying = 3,
};

// What the merge knows of one distinct binding. kind picks the index table and index the slot in
// it, with -1 for no slot. constant holds the value of the first clip that had the binding in its
// constant part and counts only while state is kConstant.
struct Merged
{
    int32_t kind = quorvin::kNoneType;
    int32_t index = -1;
    int32_t components = 1;
    int32_t state = kNotSeen;
    float constant[4] = {};
};

// Two bindings of which neither is less share one map entry. For transforms just attribute and
// path are compared, so differences in the other fields do not split them.
struct Less
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const { return GenericBindingLess(a, b); }
};
using MergeMap = std::map<GenericBinding, Merged, Less>;

// Gives null for a count of 0 and runs no constructors, so callers must fill the memory and be
// ready for null.
template <class T>
T* AllocateArray(quorvin::memory::Allocator& allocator, size_t count)
{
    return count != 0 ? static_cast<T*>(allocator.Allocate(count * sizeof(T), alignof(T))) : nullptr;
}

// Copies raw bytes, so T must be a plain type; an empty vector gives null.
template <class T>
T* CopyArray(quorvin::memory::Allocator& allocator, const std::vector<T>& values)
{
    T* out = AllocateArray<T>(allocator, values.size());
    if (out != nullptr)
        memcpy(out, values.data(), values.size() * sizeof(T));
    return out;
}

// A clip's curves are numbered streamed first, then dense, then constant. With 10 streamed and 5
// dense curves the first constant curve is number 15.
uint32_t ConstantStart(const quorvin::ClipMuscleConstant& constant)
{
    const quorvin::Clip* clip = constant.m_Clip.Get();
    return clip != nullptr ? clip->m_StreamedClip.curveCount + clip->m_DenseClip.m_CurveCount : 0;
}
} // namespace

bool GenericBindingLess(const GenericBinding& a, const GenericBinding& b)
{
    // Attribute comes before path here, so among transforms of the same state all positions lie
    // together, then rotations, then scales.
    if (a.classID == kTransformClassID && b.classID == kTransformClassID)
    {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.path < b.path;
    }
    // Swapping the transform class for -1 puts it ahead of the other classes, whatever its own
    // number is.
    const int32_t ca = a.classID == kTransformClassID ? -1 : int32_t(a.classID);
    const int32_t cb = b.classID == kTransformClassID ? -1 : int32_t(b.classID);
    if (ca != cb)
        return ca < cb;
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script != b.script)
        return a.script < b.script;
    return a.attribute < b.attribute;
}

int32_t CurveComponentCount(const GenericBinding& binding)
{
    // This is also how far a binding moves the curve position in a clip, so the merge and the
    // index tables both depend on it.
    if (binding.classID != kTransformClassID)
        return 1;
    return binding.attribute == 2 ? 4 : binding.attribute == 1 || binding.attribute == 3 ? 3 : 1;
}

AnimationSetBindings* CreateAnimationSetBindings(const std::vector<AnimationClip*>& clips, uint32_t layerCount,
                                                 const quorvin::ValueArrayConstant* parameters,
                                                 quorvin::memory::Allocator& allocator)
{
    // Without parameters the count is 0, which also keeps the parameter loop further down from
    // touching the null pointer.
    const uint32_t parameterCount = parameters != nullptr ? parameters->m_ValueArray.size() : 0;
    quorvin::AnimationSet* set = quorvin::CreateAnimationSet(uint32_t(clips.size()), layerCount, parameterCount, allocator);
    if (set == nullptr)
        return nullptr;
    set->m_RootMotionIndex = 4;
    auto* result = quorvin::memory::New<AnimationSetBindings>(allocator);
    result->animationSet = set;

    // Merge.
    MergeMap merged;
    for (size_t c = 0; c < clips.size(); ++c)
    {
        AnimationClip* clip = clips[c];
        quorvin::ClipBinding& entry = set->m_ClipBindings[c];
        // Skipping leaves the entry at its place, so clip c and m_ClipBindings[c] keep the same
        // index.
        if (clip == nullptr)
            continue;
        // The table points into the clip's own vector and copies nothing, so that vector must not
        // grow or shrink while the bindings live.
        entry.m_Table.m_ObjectReferences = reinterpret_cast<const uint8_t*>(clip->m_PPtrCurveMapping.data());
        entry.m_Table.m_ObjectReferenceCount = uint32_t(clip->m_PPtrCurveMapping.size());
        const quorvin::ClipMuscleConstant* constant = clip->GetMuscleClip();
        if (constant == nullptr)
            continue;
        // Set only for clips that have curve data; the index pass below skips the entries where it
        // is still null.
        entry.m_Clip = constant;
        for (int k = 0; k < 7; ++k)
            result->hasRootCurves = result->hasRootCurves || constant->m_IndexArray[k] != -1;
        const uint32_t x = ConstantStart(*constant);
        const quorvin::Clip* data = constant->m_Clip.Get();
        const uint32_t constantCount = data != nullptr ? data->m_ConstantClip.data.size() : 0;
        const float* constants = data != nullptr ? data->m_ConstantClip.data.data() : nullptr;
        // sum is the position of the current binding's first curve in this clip, counted in single
        // floats.
        uint32_t sum = 0;
        for (const GenericBinding& binding : clip->m_GenericBindings)
        {
            Merged& m = merged[binding];
            const int32_t components = CurveComponentCount(binding);
            m.components = components;
            // A value counts as constant when it belongs to a transform and lies wholly in the
            // constant part. With x = 15, sum = 18 and 4 components it takes constants 3 to 6, so
            // constantCount must be at least 7. Testing sum >= x first keeps the unsigned
            // subtraction from wrapping.
            if (sum >= x && binding.classID == kTransformClassID && sum - x + uint32_t(components) <= constantCount)
            {
                const float* values = constants + (sum - x);
                // The first clip sets the reference value and later clips are compared with it
                // byte for byte, so even 0.0 against -0.0 makes the binding varying. Clips that
                // lack the binding have no say.
                if (m.state == kNotSeen)
                {
                    m.state = kConstant;
                    memcpy(m.constant, values, size_t(components) * sizeof(float));
                }
                else if (m.state == kConstant && memcmp(m.constant, values, size_t(components) * sizeof(float)) != 0)
                    m.state = kVarying;
            }
            else
                m.state = kVarying;
            // Moves on for constant and varying bindings alike, or the positions of all later
            // bindings would be wrong.
            sum += uint32_t(components);
        }
    }

    // Order: varying, then constant, each in map order; kinds with their own counters.
    std::vector<std::pair<const GenericBinding*, Merged*>> order;
    // With varying B and D and constant A and C the order becomes B, D, A, C. The stored pointers
    // hold because a std::map does not move its elements.
    for (int32_t pass : {kVarying, kConstant})
        for (auto& [binding, m] : merged)
            if (m.state == pass)
                order.push_back({&binding, &m});
    int32_t counters[11] = {};
    std::vector<GenericBinding> floats, references;
    std::vector<TransformBinding> transforms;
    std::vector<float> constantValues;
    for (auto& [binding, m] : order)
    {
        if (binding->classID == kTransformClassID)
        {
            const uint32_t a = binding->attribute;
            m->kind = a == 1 ? quorvin::kPositionType : a == 2 ? quorvin::kQuaternionType : a == 3 ? quorvin::kScaleType
                                                                                              : quorvin::kNoneType;
        }
        else if (binding->isPPtrCurve != 0)
            m->kind = quorvin::kIntType;
        else if (binding->classID == kAnimatorClassID && binding->customType == 8)
            m->kind = quorvin::kNoneType;
        else
            m->kind = quorvin::kFloatType;
        // A binding without a kind gets no slot, but it still counts one component so that the
        // curves after it keep their positions.
        if (m->kind == quorvin::kNoneType)
        {
            m->index = -1;
            m->components = 1;
        }
        else
            m->index = counters[m->kind]++;
        if (m->kind == quorvin::kFloatType)
            floats.push_back(*binding);
        else if (m->kind == quorvin::kIntType)
            references.push_back(*binding);
        if (binding->classID == kTransformClassID)
        {
            transforms.push_back({binding->path, binding->attribute});
            // Varying bindings come first in order, so the list size after the last of them marks
            // the border. Constant values are appended without gaps in list order, and a reader
            // has to step through them by component count.
            if (m->state == kVarying)
                result->varyingTransformCount = int32_t(transforms.size());
            else
                constantValues.insert(constantValues.end(), m->constant, m->constant + m->components);
        }
    }

    // Per clip index arrays.
    for (size_t c = 0; c < clips.size(); ++c)
    {
        quorvin::ClipBinding& entry = set->m_ClipBindings[c];
        if (entry.m_Clip == nullptr)
            continue;
        int16_t* arrays[11] = {};
        for (int32_t kind : {quorvin::kPositionType, quorvin::kQuaternionType, quorvin::kScaleType, quorvin::kFloatType,
                             quorvin::kIntType})
        {
            // A kind without values keeps a null table. In the others a slot starts at -1 and
            // stays so when this clip has no curve for the value.
            arrays[kind] = AllocateArray<int16_t>(allocator, size_t(counters[kind]));
            for (int32_t i = 0; i < counters[kind]; ++i)
                arrays[kind][i] = -1;
        }
        entry.m_Table.m_PositionIndices = arrays[quorvin::kPositionType];
        entry.m_Table.m_QuaternionIndices = arrays[quorvin::kQuaternionType];
        entry.m_Table.m_ScaleIndices = arrays[quorvin::kScaleType];
        entry.m_Table.m_FloatIndices = arrays[quorvin::kFloatType];
        entry.m_Table.m_IntIndices = arrays[quorvin::kIntType];
        int32_t sum = 0;
        int32_t lastVarying = 0;
        for (const GenericBinding& binding : clips[c]->m_GenericBindings)
        {
            // The merge pass went through the same clips, so the lookup finds an existing entry
            // and adds none.
            const Merged& m = merged[binding];
            if (m.kind != quorvin::kNoneType && m.index >= 0 && arrays[m.kind] != nullptr)
                arrays[m.kind][m.index] = int16_t(sum);
            sum += m.components;
            // sum already includes this binding, so lastVarying is one past its last curve.
            if (m.state == kVarying)
                lastVarying = sum;
        }
        int32_t used = lastVarying;
        // Curves named by the muscle index array must be covered too, even behind the last varying
        // one. With lastVarying at 12 and an index of 20, used becomes 21; an entry of -1 gives 0
        // and changes nothing.
        for (int32_t index : entry.m_Clip->m_IndexArray)
            used = std::max(used, index + 1);
        entry.m_CurveCount = used;
    }

    // The layout: floats, references, transforms.
    const uint32_t total = uint32_t(floats.size() + references.size() + transforms.size());
    // Transforms go last in the layout so that a shorter copy can drop the constant ones at its
    // end. If no layout comes back, values is null and the loops below do nothing.
    quorvin::ValueArrayConstant* layout = quorvin::CreateValueArrayConstant(quorvin::kFloatType, total, allocator);
    quorvin::ValueConstant* values = layout != nullptr ? layout->m_ValueArray.data() : nullptr;
    uint32_t v = 0;
    // Floats and references are identified by attribute, transforms by path hash. The last field
    // is the slot within the value's own kind, not its place in the layout.
    for (size_t i = 0; i < floats.size() && values != nullptr; ++i, ++v)
        values[v] = {floats[i].attribute, 0, quorvin::kFloatType, uint32_t(i)};
    for (size_t i = 0; i < references.size() && values != nullptr; ++i, ++v)
        values[v] = {references[i].attribute, 0, quorvin::kIntType, uint32_t(i)};
    uint32_t running[11] = {};
    for (size_t i = 0; i < transforms.size() && values != nullptr; ++i, ++v)
    {
        const uint32_t a = transforms[i].attribute;
        const uint32_t type =
            a == 1 ? quorvin::kPositionType : a == 2 ? quorvin::kQuaternionType : quorvin::kScaleType;
        values[v] = {transforms[i].path, 0, type, running[type]++};
    }
    set->m_DynamicFullValuesConstant = layout;

    // Parameters driven by class-95 float curves.
    for (uint32_t p = 0; p < parameterCount; ++p)
        for (size_t i = 0; i < floats.size(); ++i)
            if (floats[i].classID == kAnimatorClassID && floats[i].attribute == parameters->m_ValueArray.data()[p].m_ID)
            {
                // Stores the index of the first float binding that carries the parameter's ID;
                // later ones with the same ID are ignored.
                set->m_AdditionalIndexArray[p] = int32_t(i);
                break;
            }

    // Computed once and kept for later calls; 13 is the length of the name.
    static const uint32_t kGravityWeight = ComputeCRC32("GravityWeight", 13);
    for (uint32_t i = 0; i < total && values != nullptr; ++i)
        if (values[i].m_ID == kGravityWeight)
        {
            set->m_GravityWeightIndex = int32_t(values[i].m_Index);
            break;
        }

    // The vectors end with this function, so their contents move into the allocator. An empty list
    // becomes a count of 0 with a null pointer.
    result->floatCount = uint32_t(floats.size());
    result->floatBindings = CopyArray(allocator, floats);
    result->referenceCount = uint32_t(references.size());
    result->referenceBindings = CopyArray(allocator, references);
    result->transformCount = uint32_t(transforms.size());
    result->transformBindings = CopyArray(allocator, transforms);
    result->constantValueCount = uint32_t(constantValues.size());
    result->constantValues = CopyArray(allocator, constantValues);
    return result;
}

AnimationSetBindings* CreateClipAnimationSetBindings(const std::vector<AnimationClip*>& clips,
                                                     quorvin::memory::Allocator& allocator)
{
    return CreateAnimationSetBindings(clips, 1, nullptr, allocator);
}

AnimationSetBindings* CreateControllerAnimationSetBindings(const quorvin::ControllerConstant& controller,
                                                           const std::vector<int32_t>& clipIDs,
                                                           quorvin::memory::Allocator& allocator)
{
    std::vector<AnimationClip*> clips;
    // A reference that resolves to null is still pushed, so clip indices stay in step with
    // clipIDs.
    for (int32_t id : clipIDs)
        clips.push_back(PPtr<AnimationClip>(id).Get());
    // The set is made with at least one layer, but the mask loop runs over the controller's own
    // count, so a controller without layers gets no masks.
    const uint32_t layers = controller.m_LayerArray.size();
    AnimationSetBindings* result =
        CreateAnimationSetBindings(clips, layers == 0 ? 1 : layers, controller.m_Values.Get(), allocator);
    if (result == nullptr || result->animationSet->m_LayerMasks == nullptr)
        return result;
    const quorvin::ValueArrayConstant* layout = result->animationSet->m_DynamicFullValuesConstant;
    for (uint32_t l = 0; l < layers; ++l)
    {
        quorvin::ValueArrayMask* mask = quorvin::CreateValueArrayMask(layout, allocator);
        result->animationSet->m_LayerMasks[l] = mask;
        if (mask == nullptr || layout == nullptr)
            continue;
        const quorvin::LayerConstant* layer = controller.m_LayerArray.data()[l].Get();
        const quorvin::SkeletonMask* skeleton = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
        const uint32_t entries = skeleton != nullptr ? skeleton->m_Data.size() : 0;
        for (uint32_t i = 0; i < layout->m_ValueArray.size(); ++i)
        {
            const quorvin::ValueConstant& value = layout->m_ValueArray.data()[i];
            // Floats pass every mask, and a missing or empty skeleton mask lets everything
            // through. Otherwise an element of positive weight must name the value's ID. ID 0, the
            // hash of the root's empty path, passes as soon as any element has positive weight:
            // with A at 0 and B at 1, B and the root pass and A does not.
            bool enabled = entries == 0 || value.m_Type == quorvin::kFloatType;
            for (uint32_t e = 0; e < entries && !enabled; ++e)
            {
                const quorvin::SkeletonMaskElement& element = skeleton->m_Data.data()[e];
                enabled = element.m_Weight > 0.0f && (element.m_PathHash == value.m_ID || value.m_ID == 0);
            }
            // m_Index counts within one kind, so the flag array has to be picked by type before it
            // is indexed.
            bool* flags = value.m_Type == quorvin::kFloatType        ? mask->m_FloatValues.data()
                          : value.m_Type == quorvin::kIntType        ? mask->m_IntValues.data()
                          : value.m_Type == quorvin::kPositionType   ? mask->m_PositionValues.data()
                          : value.m_Type == quorvin::kQuaternionType ? mask->m_QuaternionValues.data()
                                                                     : mask->m_ScaleValues.data();
            if (flags != nullptr)
                flags[value.m_Index] = enabled;
        }
    }
    return result;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, quorvin::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // The arrays are freed through the record, so the record goes last. It holds plain counts and
    // pointers and needs no destructor. The allocator must be the one the bindings were made with.
    for (void* array : {static_cast<void*>(bindings->floatBindings), static_cast<void*>(bindings->referenceBindings),
                        static_cast<void*>(bindings->transformBindings), static_cast<void*>(bindings->constantValues)})
        if (array != nullptr)
            allocator.Deallocate(array);
    quorvin::DestroyAnimationSet(bindings->animationSet, allocator);
    allocator.Deallocate(bindings);
}
