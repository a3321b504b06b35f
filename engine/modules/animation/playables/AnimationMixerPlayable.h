// The two blending nodes. `AnimationMixerPlayable` blends its weighted inputs: none active leaves
// nothing written; a single input of weight exactly 1 evaluates straight through; otherwise the
// weighted sum of what each wrote, a value whose weights sum below 1 topped up from the defaults,
// rotations normalised, motion and human poses accumulated alike. `AnimationLayerMixerPlayable`
// stacks its inputs as layers (override or additive by the layer's weight, within a value mask and
// a body mask); a single layer evaluates straight through whatever its weight. While keeping layer
// outputs (the default) every layer evaluates into an output of its own that survives to the next
// evaluation, and layer 0's kept values are the base values of every layer.
#pragma once

#include "engine/modules/animation/playables/AnimationPlayable.h"

class AnimationMixerPlayable : public AnimationPlayable
{
public:
    static constexpr AnimationPlayableKind kKind = kAnimationPlayableMixer;

    AnimationMixerPlayable() : AnimationPlayable(kKind) {}
    void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                  quorvin::PlayableEvalOutput& output) override;
};

struct AnimationLayerInfo
{
    bool m_RootMotion = false;
    bool m_Additive = false;
    const quorvin::ValueArrayMask* m_ValueMask = nullptr;
    const quorvin::HumanPoseMask* m_BodyMask = nullptr;
};

class AnimationLayerMixerPlayable : public AnimationPlayable
{
public:
    static constexpr AnimationPlayableKind kKind = kAnimationPlayableLayerMixer;

    AnimationLayerMixerPlayable() : AnimationPlayable(kKind) {}
    ~AnimationLayerMixerPlayable() override;

    void ReleaseResources() override;
    bool SetInput(Playable* input, int32_t index) override;
    void AllocateMemory(const PlayableEvalConstant& constant) override;
    void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                  quorvin::PlayableEvalOutput& output) override;

    AnimationLayerInfo& GetLayerInfo(size_t index) { return m_LayerInfos[index]; }
    // The kept output of layer `index` (null when not kept or not allocated).
    const quorvin::PlayableEvalOutput* GetLayerOutput(size_t index) const
    {
        return index < m_LayerOutputs.size() ? m_LayerOutputs[index] : nullptr;
    }
    void SetKeepLayerOutputs(bool keep) { m_KeepLayerOutputs = keep; }

private:
    void DestroyLayerOutputs();

    std::vector<quorvin::PlayableEvalOutput*> m_LayerOutputs;
    std::vector<AnimationLayerInfo> m_LayerInfos;
    bool m_KeepLayerOutputs = true;
};
