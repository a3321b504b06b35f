// The OpenGL ES side of a display's surface record: the drawable's (system) buffers, the
// rendering-resolution texture, multisampling, the depth and stencil buffer, the engine render
// surfaces over them, the per-frame present preparation and the present itself. The
// reconfiguration rule `ApplySurfaceParams` decides which of them a request rebuilds. Every GL
// call is followed by `CheckGLESError`; errors are printed, never fatal. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

class EAGLContext;
struct NuvraDisplaySurface;
struct RenderingSurfaceParams;

// Process-wide, false at start; set by `InitRenderingGLES`.
struct GlesSurfaceFlags
{
    bool multisampleSupported = false;
    bool discardSupported = false;
    bool packedDepthStencil = false;
};
GlesSurfaceFlags& GetGlesSurfaceFlags();
void InitRenderingGLES();

// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL reports an error.
void CheckGLESError(const char* file, int line);

// A new context in the given one's sharegroup with its API (API 0 and a new group for null).
std::unique_ptr<EAGLContext> CreateSharedContextGLES(EAGLContext* context);
bool MakeContextCurrentGLES(EAGLContext* context);
EAGLContext* GetCurrentContextGLES();

// Makes the context current for the scope and restores the previous one at its end.
class ContextScopeGLES
{
public:
    explicit ContextScopeGLES(EAGLContext* context);
    ~ContextScopeGLES();
    ContextScopeGLES(const ContextScopeGLES&) = delete;
    ContextScopeGLES& operator=(const ContextScopeGLES&) = delete;

private:
    EAGLContext* m_Previous;
    bool m_Switched;
};

// The rule: rebuilds what the request changes (a change of `srgb` alone rebuilds nothing).
void ApplySurfaceParams(NuvraDisplaySurface& surface, const RenderingSurfaceParams& params, double systemWidth,
                        double systemHeight);

void RecreateSystemBuffersGLES(NuvraDisplaySurface& surface);
void ReleaseSystemBuffersGLES(NuvraDisplaySurface& surface);
void RecreateTargetBuffersGLES(NuvraDisplaySurface& surface);
void ReleaseTargetBuffersGLES(NuvraDisplaySurface& surface);
void RecreateDepthBufferGLES(NuvraDisplaySurface& surface);
void ReleaseDepthBufferGLES(NuvraDisplaySurface& surface);
void RebuildEngineSurfacesGLES(NuvraDisplaySurface& surface);
void ReleaseEngineSurfacesGLES(NuvraDisplaySurface& surface);
// Multisample resolve, screenshot, copy to the drawable's size, discards.
void PreparePresentGLES(NuvraDisplaySurface& surface);
void PresentSurfaceGLES(NuvraDisplaySurface& surface);
inline void BeginDisplayFrameGLES(NuvraDisplaySurface&) {}
inline void EndDisplayFrameGLES(NuvraDisplaySurface&) {}
