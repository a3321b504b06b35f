// `UI::RectTransform` (class 224 "RectTransform", base Transform): the transform of user-interface
// objects. Its local x and y follow from a rectangle laid out inside the parent's rectangle
// through anchors (fractions of the parent's rect), an anchored position, a size delta and a
// pivot (a fraction of its own rect). The rect, relative to the pivot, is cached; setters lay the
// object out again, size changes propagate to rect-transform children, and the game objects
// concerned receive "OnRectTransformDimensionsChange", deepest first. A direct move of the local
// position is turned back into an anchored-position change.
//
// A parent that is not a rect transform counts as a zero rectangle at its origin. Propagation
// walks use an explicit stack. Ownership is `Transform`'s. Main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Transform.h"

#include <cstdint>

namespace UI
{
class RectTransform : public Nuvra::Transform
{
public:
    static constexpr int32_t kClassID = 224;

    // x, y relative to the pivot; all four 0 means "not computed yet".
    struct Rectf
    {
        float x, y, width, height;
        bool operator==(const Rectf& r) const
        {
            return x == r.x && y == r.y && width == r.width && height == r.height;
        }
        bool operator!=(const Rectf& r) const { return !(*this == r); }
    };

    // Flags of `UpdateRect`.
    enum UpdateRectResult : int
    {
        kLocalPositionMoved = 1,
        kRectChanged = 2,
    };

    // Transform's initial state, the layout defaults, a zero rect and the listen flag set.
    RectTransform(MemLabel label, ObjectCreationMode mode);
    ~RectTransform() override;

    int32_t GetClassID() const override { return kClassID; }
    // Transform's step, then layout and the request to reapply driven properties.
    void OnAfterLoad(int mode) override;
    // Transform's reset, then the layout defaults (the cached rect is kept).
    void Reset() override;
    // Sizing from a sprite renderer is the renderer module's; nothing here without one.
    void SmartReset() override;
    // Transform's fields, then "m_AnchorMin", "m_AnchorMax", "m_AnchoredPosition" (a stored
    // "m_Position" is read in its place), "m_SizeDelta", "m_Pivot".
    void TransferFields(Transfer& transfer) override;
    // The listen flag stays set whatever the mask.
    void SupportedMessagesDidChange(uint32_t mask) override;
    // Operation 1 broadcasts "OnRectTransformRemoved" to the hierarchy; every operation then
    // asks for the driven properties to be reapplied.
    void Deactivate(int operation) override;

    static void RegisterClassRecord();
    // Class hooks: the "OnTransformChanged" handler; nothing to clean up.
    static void InitializeClass();
    static void CleanupClass();

    // ---- Layout ----
    // The cached rect, computed first when all four values are 0.
    Rectf GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each does nothing when the value is approximately the stored one, else stores it and runs
    // `UpdateRectAndNotify`.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // The rectangle laid out in the parent's space (x, y its lower-left corner).
    Rectf GetRectInParentSpace();
    // Moves the local position to the layout and recomputes the cached rect; `UpdateRectResult`.
    int UpdateRect();
    // `UpdateRect`; on a rect change the rect-transform children follow (depth first) and the
    // game objects receive "OnRectTransformDimensionsChange", deepest first.
    void UpdateRectAndNotify();
    // The handler of "OnTransformChanged".
    void OnTransformChanged(int32_t mask);

    void SaveForReparent();
    void RestoreAfterReparent();

    // Asks the scripts to reapply driven properties: through the installed callback, when one is.
    void SendReapplyDrivenProperties();
    using ReapplyDrivenPropertiesCallback = void (*)(RectTransform& rectTransform);
    static void SetReapplyDrivenPropertiesCallback(ReapplyDrivenPropertiesCallback callback);

    // Driver hooks the canvas calls: recording does nothing, the query answers null.
    void SetDrivenByObject(Nuvra::Object* driver) { (void)driver; }
    void SetDrivenProperties(uint32_t properties) { (void)properties; }
    Nuvra::Object* GetDrivenByObject() const { return nullptr; }

    // Per component |new - old| < max(1e-6 * max(|old|, |new|), 8e-5).
    static bool CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b);

protected:
    void SaveForReparentHook() override { SaveForReparent(); }
    void RestoreAfterReparentHook() override { RestoreAfterReparent(); }
    // The anchored position takes the copied local x and y.
    void LocalValuesTakenOverHook() override;

private:
    void SetLayoutDefaults();
    // The layout inside a given parent rect, and `UpdateRect` from it.
    Rectf LayOutIn(const Rectf& parentRect) const;
    int UpdateRectIn(const Rectf& parentRect);
    void StoreAndLayOut(Vector2f& field, const Vector2f& value);

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
    // Kept between `SaveForReparent` and `RestoreAfterReparent`.
    Rectf m_SavedRect;
    Vector3f m_SavedWorldPosition;
};
} // namespace UI
