/*
 * Combines the outputs of several animation inputs into one, either as a weighted blend or as
 * layers applied in input order. The blend clears its output, adds each active input times its
 * weight and finishes by settling the sums against the weights gathered. The layer mixer instead
 * lays each input over the result so far, with its own mask, additive flag and root motion flag.
 * It can keep one output per layer between frames, and layer 0's kept values then serve as the
 * base for inputs that do not write defaults.
 */
#include "engine/modules/animation/playables/AnimationMixerPlayable.h"

#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

namespace
{
// Returns a reference, so the fallback must outlive its use; callers hold the full mask in a local
// for that reason.
const quorvin::HumanPoseMask& MaskOf(const PlayableEvalContext& context, const quorvin::HumanPoseMask& fallback)
{
    return context.m_BodyMask != nullptr ? *context.m_BodyMask : fallback;
}
} // namespace

// The context goes to the inputs unchanged, so they share the mixer's additive flag, body mask,
// base values and scratch allocator.
void AnimationMixerPlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                      quorvin::PlayableEvalOutput& output)
{
    // The active inputs: a playable and a weight above 0, in input order.
    const std::vector<PlayableConnection>& inputs = GetInputs();
    const auto active = [&](size_t i) { return inputs[i].weight > 0.0f ? GetAnimationInput(i) : nullptr; };
    size_t activeCount = 0;
    size_t first = 0;
    // The count rises only for active inputs, and `first` is set when it leaves 0. Weights of 0,
    // 0.3 and 0.7 give a count of 2 and a `first` of 1, where the blending loop then starts.
    for (size_t i = 0; i < inputs.size(); ++i)
        if (active(i) != nullptr && activeCount++ == 0)
            first = i;

    if (activeCount == 0)
    {
        // Only the mask is cleared; the values keep their old content, which a mask of 0 marks as
        // unwritten.
        if (output.m_ValueMask != nullptr)
            quorvin::ClearValueArrayMask(*output.m_ValueMask);
        ResetPlayableMotionAndPose(constant, output);
        return;
    }
    // A single input at full weight writes straight into the output, which saves the scratch
    // output and the accumulation. A lone input at 0.5 still takes the long way, since its sums
    // have to be finished.
    if (activeCount == 1 && inputs[first].weight == 1.0f)
    {
        active(first)->Evaluate(constant, context, output);
        return;
    }

    const bool motion = (constant.m_Humanoid || constant.m_RootMotion) && output.m_MotionOutput != nullptr;
    const bool humanoid = constant.m_Humanoid && output.m_HumanPose != nullptr;
    const quorvin::HumanPoseMask full = quorvin::FullHumanPoseMask();
    const quorvin::HumanPoseMask& mask = MaskOf(context, full);
    // The loop below only adds, so mask, motion and poses must start from zero or the previous
    // frame would leak into the sum.
    if (output.m_ValueMask != nullptr)
        quorvin::ClearValueArrayMask(*output.m_ValueMask);
    if (motion)
        quorvin::ClearMotionAccumulator(*output.m_MotionOutput);
    if (humanoid)
    {
        quorvin::ZeroHumanPose(*output.m_HumanPose);
        if (output.m_SecondHumanPose != nullptr)
            quorvin::ZeroHumanPose(*output.m_SecondHumanPose);
    }

    // The weight sums and the inputs' output are scratch of this evaluation: under the context's
    // scratch allocator they go back when this scope ends, and its blocks serve the next frame.
    PlayableScratchScope scope(context.m_Scratch);
    quorvin::memory::Allocator& temporaries = TemporaryAllocator(context);
    quorvin::ValueArrayWeight* weights = quorvin::CreateValueArrayWeight(constant.m_Values, temporaries);
    quorvin::PlayableEvalOutput* scratch = CreatePlayableEvalOutputFor(constant, temporaries);
    if (weights == nullptr || scratch == nullptr || output.m_Values == nullptr || output.m_ValueMask == nullptr)
    {
        // Either object may exist although the other could not be made, so both are handed back
        // before leaving.
        quorvin::DestroyValueArrayWeight(weights, temporaries);
        quorvin::DestroyPlayableEvalOutput(scratch, temporaries);
        return;
    }
    float total = 0.0f;
    for (size_t i = first; i < inputs.size(); ++i)
    {
        AnimationPlayable* input = active(i);
        if (input == nullptr)
            continue;
        const float weight = inputs[i].weight;
        // The total is the divisor basis for motion and poses, which every active input can
        // contribute to: weights of 0.25 and 0.5 give 0.75. Values use `weights` instead, because
        // an input may write some of them and leave others alone.
        total += weight;
        // One scratch output serves all inputs in turn, so everything needed from it must be
        // accumulated before the next input overwrites it.
        input->Evaluate(constant, context, *scratch);
        quorvin::AccumulateValueArray(*output.m_Values, *weights, *output.m_ValueMask, *scratch->m_Values,
                                      *scratch->m_ValueMask, weight);
        if (motion && scratch->m_MotionOutput != nullptr)
            quorvin::AddMotionOutput(*output.m_MotionOutput, *scratch->m_MotionOutput, constant.m_RootMotion,
                                     constant.m_Humanoid, mask, weight);
        if (humanoid && scratch->m_HumanPose != nullptr)
        {
            quorvin::AccumulateHumanPose(*output.m_HumanPose, *scratch->m_HumanPose, weight);
            if (output.m_SecondHumanPose != nullptr && scratch->m_SecondHumanPose != nullptr)
                quorvin::AccumulateHumanPose(*output.m_SecondHumanPose, *scratch->m_SecondHumanPose, weight);
        }
    }
    quorvin::FinishValueArrayAccumulation(*output.m_Values, *output.m_ValueMask, *weights, constant.m_DefaultValues);
    if (motion)
        quorvin::FinishMotionOutput(*output.m_MotionOutput, constant.m_RootMotion, constant.m_Humanoid, mask, total);
    if (humanoid)
    {
        quorvin::FinishHumanPoseAccumulation(*output.m_HumanPose, total);
        if (output.m_SecondHumanPose != nullptr)
            quorvin::FinishHumanPoseAccumulation(*output.m_SecondHumanPose, total);
    }
    quorvin::DestroyValueArrayWeight(weights, temporaries);
    quorvin::DestroyPlayableEvalOutput(scratch, temporaries);
}

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    DestroyLayerOutputs();
}

// The outputs were created with `m_Allocator` and must go back to it. Emptying the list keeps the
// destructor from destroying them again after a release.
void AnimationLayerMixerPlayable::DestroyLayerOutputs()
{
    for (quorvin::PlayableEvalOutput* layer : m_LayerOutputs)
        quorvin::DestroyPlayableEvalOutput(layer, m_Allocator);
    m_LayerOutputs.clear();
}

void AnimationLayerMixerPlayable::ReleaseResources()
{
    if (m_MemoryAllocated)
        DestroyLayerOutputs();
    AnimationPlayable::ReleaseResources();
}

// Keeps one layer info per input. Settings of existing layers survive the resize and new ports get
// default ones; a refused connection changes nothing.
bool AnimationLayerMixerPlayable::SetInput(Playable* input, int32_t index)
{
    const bool connected = AnimationPlayable::SetInput(input, index);
    if (connected)
        m_LayerInfos.resize(GetInputs().size());
    return connected;
}

// Prepares the kept outputs once, and reuses them while their number matches the inputs. The flag
// is set even when outputs are not kept, so turning that option on later has no effect here until
// the flag is cleared.
void AnimationLayerMixerPlayable::AllocateMemory(const PlayableEvalConstant& constant)
{
    if (m_KeepLayerOutputs && !m_MemoryAllocated)
    {
        if (m_LayerOutputs.size() != GetInputs().size())
        {
            DestroyLayerOutputs();
            for (size_t i = 0; i < GetInputs().size(); ++i)
                m_LayerOutputs.push_back(CreatePlayableEvalOutputFor(constant, m_Allocator));
        }
        // Layer 0's values are read as base values in the first evaluation, before any layer has
        // written them, so they start from the defaults.
        for (quorvin::PlayableEvalOutput* layer : m_LayerOutputs)
            if (layer != nullptr && layer->m_Values != nullptr && constant.m_DefaultValues != nullptr)
                quorvin::CopyValueArray(*constant.m_DefaultValues, *layer->m_Values);
    }
    m_MemoryAllocated = true;
}

// A single input is evaluated straight into the output, without regard to its connection weight.
// Several inputs are evaluated one by one and blended, a later layer over the earlier ones.
void AnimationLayerMixerPlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                           quorvin::PlayableEvalOutput& output)
{
    const std::vector<PlayableConnection>& inputs = GetInputs();
    if (m_LayerInfos.size() < inputs.size())
        m_LayerInfos.resize(inputs.size());
    // When the kept outputs no longer match the inputs in number, or the first one could not be
    // made, the evaluation falls back to one shared scratch output without base values.
    const bool keep = m_KeepLayerOutputs && m_LayerOutputs.size() == inputs.size() && !m_LayerOutputs.empty() &&
                      m_LayerOutputs[0] != nullptr;
    const quorvin::ValueArray* base = keep ? m_LayerOutputs[0]->m_Values : nullptr;
    const quorvin::HumanPoseMask full = quorvin::FullHumanPoseMask();
    const auto layerContext = [&](size_t i)
    {
        PlayableEvalContext layer;
        layer.m_Input = context.m_Input;
        layer.m_Additive = m_LayerInfos[i].m_Additive;
        // A layer's own body mask replaces the one from the context; the two are not combined.
        layer.m_BodyMask = m_LayerInfos[i].m_BodyMask != nullptr ? m_LayerInfos[i].m_BodyMask : context.m_BodyMask;
        layer.m_BaseValues = base;
        layer.m_Scratch = context.m_Scratch;
        return layer;
    };

    if (inputs.size() == 1)
    {
        AnimationPlayable* input = GetAnimationInput(0);
        if (input == nullptr)
            return;
        const PlayableEvalContext layer = layerContext(0);
        input->Evaluate(constant, layer, output);
        if (m_LayerInfos[0].m_ValueMask != nullptr && output.m_ValueMask != nullptr)
            quorvin::AndValueArrayMask(*output.m_ValueMask, *m_LayerInfos[0].m_ValueMask);
        const quorvin::HumanPoseMask& mask = MaskOf(layer, full);
        if (constant.m_Humanoid && output.m_HumanPose != nullptr)
            quorvin::ResetHumanPoseMasked(*output.m_HumanPose, mask);
        // The result is stored in layer 0's output because `base` points at those values: the next
        // frame's input reads them for whatever its clip does not animate.
        if (keep)
            quorvin::CopyPlayableEvalOutput(output, *m_LayerOutputs[0], constant.m_RootMotion, constant.m_Humanoid, mask);
        return;
    }

    // While the layers are blended the mask has the reverse meaning, a set bit standing for a
    // value no layer has written yet. The inversion at the end restores the usual sense, so with
    // no weighted layer all true becomes all false.
    if (output.m_ValueMask != nullptr)
        quorvin::FillValueArrayMask(*output.m_ValueMask, true);
    ResetPlayableMotionAndPose(constant, output);
    PlayableScratchScope scope(context.m_Scratch);
    quorvin::memory::Allocator& temporaries = TemporaryAllocator(context);
    quorvin::PlayableEvalOutput* shared = keep ? nullptr : CreatePlayableEvalOutputFor(constant, temporaries);
    const quorvin::Human* human = constant.m_Avatar != nullptr ? constant.m_Avatar->m_Human.Get() : nullptr;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const float w = inputs[i].weight;
        AnimationPlayable* input = GetAnimationInput(i);
        // Written as a negated comparison so that a NaN weight is skipped along with zero and
        // negative ones.
        if (!(w > 0.0f) || input == nullptr)
            continue;
        // With kept outputs, layer 0 writes into the very array it gets as base values, so values
        // it does not animate can carry over from the last frame.
        quorvin::PlayableEvalOutput* layerOutput = keep ? m_LayerOutputs[i] : shared;
        if (layerOutput == nullptr || layerOutput->m_Values == nullptr || layerOutput->m_ValueMask == nullptr ||
            output.m_Values == nullptr || output.m_ValueMask == nullptr)
            continue;
        const PlayableEvalContext layer = layerContext(i);
        const AnimationLayerInfo& info = m_LayerInfos[i];
        input->Evaluate(constant, layer, *layerOutput);
        // The layer mask is applied after the evaluation, because the input sets the value mask
        // itself and would overwrite an earlier restriction.
        if (info.m_ValueMask != nullptr)
            quorvin::AndValueArrayMask(*layerOutput->m_ValueMask, *info.m_ValueMask);
        if (constant.m_DefaultValues != nullptr)
            quorvin::BlendValueArrayLayer(*constant.m_DefaultValues, *layerOutput->m_Values, *layerOutput->m_ValueMask,
                                          info.m_Additive, *output.m_Values, *output.m_ValueMask, w);
        const quorvin::HumanPoseMask& mask = MaskOf(layer, full);
        // Additive layers add nothing to the motion. For the others the root motion part also
        // depends on the layer's own flag.
        if ((constant.m_Humanoid || constant.m_RootMotion) && !info.m_Additive && output.m_MotionOutput != nullptr &&
            layerOutput->m_MotionOutput != nullptr)
            quorvin::BlendMotionOutput(*output.m_MotionOutput, *layerOutput->m_MotionOutput,
                                       constant.m_RootMotion && info.m_RootMotion, constant.m_Humanoid, mask, w);
        if (constant.m_Humanoid && output.m_HumanPose != nullptr && layerOutput->m_HumanPose != nullptr)
        {
            // Works on a copy, since `mask` may refer to the layer's or the context's own mask,
            // which must keep its finger bits for the next frame.
            quorvin::HumanPoseMask blendMask = mask;
            const auto clearBit = [&](uint32_t bit)
            {
                // The quotient picks the word and the remainder the bit inside it: bit 37 is bit 5
                // of `word1`.
                uint32_t* words[3] = {&blendMask.word0, &blendMask.word1, &blendMask.word2};
                *words[bit / 32] &= ~(1u << (bit % 32));
            };
            // Finger bits are dropped for a hand the avatar does not have, and for both hands when
            // there is no human description.
            if (human == nullptr || !human->m_HasLeftHand)
                clearBit(quorvin::kMaskLeftFingersBit);
            if (human == nullptr || !human->m_HasRightHand)
                clearBit(quorvin::kMaskRightFingersBit);
            const auto blend = info.m_Additive ? &quorvin::BlendHumanPoseAdditive : &quorvin::BlendHumanPoseOverride;
            blend(*output.m_HumanPose, *layerOutput->m_HumanPose, blendMask, w);
            // The second pose is blended only if the mask includes the root; a layer limited to
            // other body parts leaves it as it was.
            if (output.m_SecondHumanPose != nullptr && layerOutput->m_SecondHumanPose != nullptr &&
                quorvin::HumanPoseMaskBit(blendMask, quorvin::kMaskRootBit))
                blend(*output.m_SecondHumanPose, *layerOutput->m_SecondHumanPose, blendMask, w);
        }
    }
    quorvin::DestroyPlayableEvalOutput(shared, temporaries);
    if (output.m_ValueMask != nullptr)
        quorvin::InvertValueArrayMask(*output.m_ValueMask);
}
