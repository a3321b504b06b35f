// The engine side of the legacy animation script classes: the internal calls of
// NuvraEngine.Animation, NuvraEngine.AnimationState and NuvraEngine.AnimationClip, and the
// director player's Stop. Managed strings become engine strings, an AnimationState script object
// becomes the native state it stands for. A null or destroyed component raises the null-reference
// error before anything changes; a state object whose state is gone raises the null-reference
// error "GetRef". Main thread.
#pragma once

// Installs every call (idempotent); run when the animation module loads.
void RegisterAnimationInternalCalls();
// The animator's calls (AnimatorInternalCalls.cpp); part of the above.
void RegisterAnimatorInternalCalls();
