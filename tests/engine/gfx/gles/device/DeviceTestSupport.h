// Shared by the OpenGL ES device tests: a host record over one surfaceless context with a
// 64x64 RGBA8 system framebuffer, the shared global device at level 2, console capture, and a
// recorder that counts the GL calls made through chosen dispatch slots.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gles_device_test
{
// Installs the host record; `api` is the rendering API the host reports.
void InstallHost(int api);
// The system framebuffer of the host (64x64 RGBA8).
GLuint SystemFramebuffer();
// The global device made by `CreateGLESGfxDevice(4)` with host API 3 (created on first use).
GfxDeviceGLES& Device();
// Destroys the global device when there is one.
void DropDevice();

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    std::string Text() const;
    bool Contains(const std::string& part) const { return Text().find(part) != std::string::npos; }
};

struct RecordedCall
{
    GLSlot slot;
    double args[6];
};

// Puts counting forwarders into the dispatch's state and binding slots while it lives.
class CallRecorder
{
public:
    explicit CallRecorder(GLDispatchGLES& dispatch);
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;
    int Count(GLSlot slot) const;
    int Total() const;
    std::vector<RecordedCall> CallsOf(GLSlot slot) const;
    void Clear();

private:
    GLDispatchGLES& m_Dispatch;
};

// While it lives, every draw made through the dispatch's draw slots is recorded as the key the
// driver builds its vertex and fragment code for, as text: the program, the primitive, the index
// type, whether instanced, and for each vertex input of the program its array (components, type,
// normalised or integer, stride, divisor, its offset from the first array of the same buffer and
// stride when within one stride, else "own", and which of the draw's buffers) or "constant"; then
// the framebuffer's colour format and the blend, depth and stencil states. Two draws with
// one key find the driver's code built.
class DrawKeyRecorder
{
public:
    explicit DrawKeyRecorder(GLDispatchGLES& dispatch);
    ~DrawKeyRecorder();
    DrawKeyRecorder(const DrawKeyRecorder&) = delete;
    DrawKeyRecorder& operator=(const DrawKeyRecorder&) = delete;
    const std::vector<std::string>& Keys() const;
    // The recorded keys of `program` (0: of every program).
    std::vector<std::string> KeysOf(GLuint program) const;
    void Clear();

private:
    GLDispatchGLES& m_Dispatch;
    void* m_Saved[6];
};

// Reads back the pixel at (x, y) of the framebuffer bound for drawing (the system one unless a
// target is bound); the read binding is left as it was.
void ReadPixel(int x, int y, unsigned char rgba[4]);
// Reads back the pixel at (x, y) of `framebuffer`, whatever is bound; the bindings are left as
// they were.
void ReadPixelFrom(GLuint framebuffer, int x, int y, unsigned char rgba[4]);

// A cube of side 2 around the origin, 4 vertices a face wound outwards (the faces on the
// negative side run their corners the other way round), 36 indices; with uvs, each face shows
// the whole texture.
struct CubeGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
};
CubeGeometry MakeCubeGeometry();
} // namespace gles_device_test
