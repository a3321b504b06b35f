// The on-screen keyboard's delegate: the single instance made at launch and the reorientation
// steps the view controllers take around a rotation (the views of an active keyboard are hidden
// while the interface turns and shown again after it). The text input itself (parameters, the
// field and toolbars, the keyboard notifications) is not part of this build: no keyboard is ever
// configured, so the delegate stays inactive. Main thread only.
#pragma once

#include <memory>

class UIView;

class KeyboardDelegate
{
public:
    // Makes the instance; a second call reports "[KeyboardDelegate Initialize] called after
    // creating keyboard" through the assertion handler.
    static void Initialize();
    // The instance, made on first use.
    static KeyboardDelegate& Instance();
    // The instance or null.
    static KeyboardDelegate* Existing();
    // Before a rotation: an active keyboard's views are hidden inside a transaction.
    static void StartReorientation();
    // After it: they are shown again.
    static void FinishReorientation();
    // Tests: drops the instance.
    static void DestroyForTesting();

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool rotating() const { return m_Rotating; }
    // The edit view leaves the rendering view (hidden) / comes back to it.
    void hideUI();
    void showUI();

private:
    KeyboardDelegate();

    std::shared_ptr<UIView> m_EditView;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
};
