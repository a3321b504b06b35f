// `UI::CanvasGroup` (class 225 "CanvasGroup", base Behaviour): one alpha factor and two
// interaction switches for a UI subtree. The alphas of the enabled groups between an element and
// its canvas multiply into the element's colour (`GetGroupAlpha`); a group that ignores parent
// groups stops the walk. Every change of alpha, enabling, disabling and re-parenting broadcasts
// "OnCanvasGroupChanged" to the subtree. Main thread only.
#pragma once

#include "engine/core/Objects/Behaviour.h"

#include <cstdint>

class Transfer;

namespace Nuvra
{
class Transform;
}

namespace UI
{
class CanvasGroup : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 225;

    CanvasGroup(MemLabel label, ObjectCreationMode mode);
    ~CanvasGroup() override;

    int32_t GetClassID() const override { return kClassID; }
    // The behaviour's hook, then the subtree is told unless mode bits 1 and 4 are both set.
    void OnAfterLoad(int mode) override;
    // Alpha clamped to [0, 1]; NaN becomes 1.
    void CheckConsistency() override;
    // Behaviour's fields, then "m_Alpha", "m_Interactable", "m_BlocksRaycasts",
    // "m_IgnoreParentGroups" (meta flags 2048 each), aligned to 4.
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    float GetAlpha() const { return m_Alpha; }
    // Nothing when equal (or NaN); else stores it clamped to [0, 1] and tells the subtree.
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetInteractable(bool value) { m_Interactable = value; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    void SetIgnoreParentGroups(bool value);

    // Broadcasts "OnCanvasGroupChanged" to the subtree when the game object is active.
    void NotifySubtree();

    static void RegisterClassRecord();
    // The "OnTransformParentChanged" handler.
    static void InitializeClass();

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// The product of the alphas of the enabled groups from `from` (itself first) up to, not including,
// `stop` (none: up to the root), times `factor`; a group that ignores parent groups ends the walk
// with the product so far (the factor is then not applied).
float GetGroupAlpha(const Nuvra::Transform* from, const Nuvra::Transform* stop, float factor);
} // namespace UI
