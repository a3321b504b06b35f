// The desktop frame against the headless one: the same draws of a session frame at 1136 x 640
// (the clear, six unit meshes of 600 triangles each and 28 overlay images, as the battle frame
// draws them) into the view's colour renderbuffer, then the present: headless it only waits for
// the GPU (the frame is not read back), in the desktop window it is drawn into the window's surface
// letterboxed and swapped (swap interval 1). Both on Mesa's llvmpipe over SDL's EGL display of an
// X server: the DISPLAY given, else an Xvfb the program starts on a free display and stops at the
// end. Prints the ratio of the medians (target 1.3), then the window's blit and the swap apart, in
// the headless frame's time (bench/bound-rows.txt says what bounds the row).
#include "BenchmarkSupport.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/gles/EAGLContext.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kUnits = 6;
constexpr int kUnitTriangles = 600;
constexpr int kImages = 28;

class FixedDrawable : public EAGLDrawable
{
public:
    int PixelWidth() const override { return kWidth; }
    int PixelHeight() const override { return kHeight; }
};

struct Frame
{
    std::unique_ptr<EAGLContext> context;
    FixedDrawable drawable;
    GLuint framebuffer = 0, colour = 0, depth = 0, program = 0, unitBuffer = 0, imageBuffer = 0, texture = 0;
    GLint offset = -1;
};

Frame& TheFrame()
{
    static Frame frame;
    return frame;
}

GLuint Compile(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

bool Setup()
{
    Frame& frame = TheFrame();
    frame.context = EAGLContext::initWithAPI(3);
    if (frame.context == nullptr || !EAGLContext::setCurrentContext(frame.context.get()))
        return false;
    glGenFramebuffers(1, &frame.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glGenRenderbuffers(1, &frame.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, frame.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frame.depth);
    glGenRenderbuffers(1, &frame.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, frame.colour);
    frame.context->renderbufferStorage(GL_RENDERBUFFER, &frame.drawable);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frame.colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, "#version 300 es\nlayout(location=0) in vec2 p;\n"
                                                    "uniform vec2 offset;\nout vec2 uv;\n"
                                                    "void main(){uv=p*0.5+0.5;gl_Position=vec4(p+offset,0.0,1.0);}\n");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float;\nin vec2 uv;\n"
                                                        "uniform sampler2D image;\nout vec4 colour;\n"
                                                        "void main(){colour=texture(image,uv)*vec4(0.9,0.8,0.7,1.0);}\n");
    frame.program = glCreateProgram();
    glAttachShader(frame.program, vertex);
    glAttachShader(frame.program, fragment);
    glLinkProgram(frame.program);
    GLint linked = 0;
    glGetProgramiv(frame.program, GL_LINK_STATUS, &linked);
    if (!linked)
        return false;
    frame.offset = glGetUniformLocation(frame.program, "offset");
    // A unit: a fan of thin triangles round a point (a body's worth of triangles on a small area).
    std::vector<float> unit;
    for (int i = 0; i < kUnitTriangles; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / kUnitTriangles;
        const float b = 6.2831853f * static_cast<float>(i + 1) / kUnitTriangles;
        unit.insert(unit.end(), {0.0f, 0.0f, 0.08f * std::cos(a), 0.15f * std::sin(a), 0.08f * std::cos(b),
                                 0.15f * std::sin(b)});
    }
    glGenBuffers(1, &frame.unitBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, frame.unitBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unit.size() * sizeof(float)), unit.data(), GL_STATIC_DRAW);
    const float image[] = {-0.1f, -0.06f, 0.1f, -0.06f, 0.1f, 0.06f, -0.1f, -0.06f, 0.1f, 0.06f, -0.1f, 0.06f};
    glGenBuffers(1, &frame.imageBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, frame.imageBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(image), image, GL_STATIC_DRAW);
    std::vector<uint8_t> texels(64 * 64 * 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(i * 7);
    glGenTextures(1, &frame.texture);
    glBindTexture(GL_TEXTURE_2D, frame.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void Draw()
{
    Frame& frame = TheFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, frame.colour);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.3f, 0.45f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(frame.program);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, frame.unitBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (int i = 0; i < kUnits; ++i)
    {
        glUniform2f(frame.offset, -0.5f + 0.2f * static_cast<float>(i), i < 3 ? -0.3f : 0.3f);
        glDrawArrays(GL_TRIANGLES, 0, kUnitTriangles * 3);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, frame.imageBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (int i = 0; i < kImages; ++i)
    {
        glUniform2f(frame.offset, -0.85f + 0.24f * static_cast<float>(i % 8), -0.85f + 0.5f * static_cast<float>(i / 8));
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisable(GL_BLEND);
}

// Headless: the present counts the frame, which is waited for (nothing reads it back).
void BM_HeadlessFrame(benchmark::State& state)
{
    const EAGLWindowTarget window = GetEAGLWindowTarget();
    EAGLWindowTarget off = window;
    off.surface = nullptr;
    SetEAGLWindowTarget(off);
    for (auto _ : state)
    {
        Draw();
        TheFrame().context->presentRenderbuffer(GL_RENDERBUFFER);
        glFinish();
    }
    SetEAGLWindowTarget(window);
}

// The desktop: the present draws the frame into the window and swaps.
void BM_DesktopFrame(benchmark::State& state)
{
    const int64_t failures = GetEAGLWindowSwapFailures();
    for (auto _ : state)
    {
        Draw();
        TheFrame().context->presentRenderbuffer(GL_RENDERBUFFER);
        glFinish();
    }
    if (GetEAGLWindowSwapFailures() != failures)
        state.SkipWithError("frames did not reach the window");
}

// What the desktop's present adds, apart: the present of an unchanged frame (the letterboxed blit
// into the window and the swap) and the blit alone into the window's surface, finished, unswapped.
// The swap's share is the first less the second.
void BM_WindowPresentOnly(benchmark::State& state)
{
    Draw();
    for (auto _ : state)
    {
        TheFrame().context->presentRenderbuffer(GL_RENDERBUFFER);
        glFinish();
    }
}

void BM_WindowBlitOnly(benchmark::State& state)
{
    Draw();
    glFinish();
    const EAGLWindowTarget window = GetEAGLWindowTarget();
    const EGLDisplay display = static_cast<EGLDisplay>(window.display);
    const EGLSurface surface = static_cast<EGLSurface>(window.surface);
    const EGLContext context = eglGetCurrentContext();
    if (!eglMakeCurrent(display, surface, surface, context))
    {
        state.SkipWithError("the window surface could not be made current");
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, TheFrame().framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (auto _ : state)
    {
        glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glFinish();
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    glBindFramebuffer(GL_FRAMEBUFFER, TheFrame().framebuffer);
}

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPresentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowBlitOnly)->Unit(benchmark::kMillisecond);

// An X server for the run when none is named: Xvfb on the display it picks (-displayfd).
pid_t StartXvfb()
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(ends[1], 1);
        close(ends[0]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ends[0]);
    if (number.empty())
        return -1;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return child;
}
} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    const pid_t xvfb = display == nullptr || display[0] == 0 ? StartXvfb() : 0;
    std::string error;
    if (xvfb < 0 || !OpenDesktopWindow(kWidth, kHeight, "desktop frame", error) || !Setup())
    {
        std::fprintf(stderr, "desktop frame: no window to draw in%s%s\n", error.empty() ? "" : ": ", error.c_str());
        if (xvfb > 0)
            kill(xvfb, SIGTERM), waitpid(xvfb, nullptr, 0);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("desktop_frame", "BM_DesktopFrame", "BM_HeadlessFrame", "1.3");
    // Where the desktop frame's time goes, in the headless frame's time: the draws (1.00), the
    // window's blit, and the swap (the X server's copy of the window's pixels).
    const auto& times = reporter.Times();
    const auto one = times.find(1);
    if (one != times.end() && one->second.count("BM_HeadlessFrame") && one->second.count("BM_WindowPresentOnly") &&
        one->second.count("BM_WindowBlitOnly") && one->second.at("BM_HeadlessFrame") > 0)
    {
        const double headless = one->second.at("BM_HeadlessFrame");
        const double present = one->second.at("BM_WindowPresentOnly");
        const double blit = one->second.at("BM_WindowBlitOnly");
        std::printf("desktop frame: of the headless frame's time, the window's blit %.2f, the swap %.2f\n",
                    blit / headless, (present - blit) / headless);
    }
    benchmark::Shutdown();
    if (xvfb > 0)
    {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    // The window and its contexts stay for the process: no destructor runs after the display's.
    std::fflush(stdout);
    std::_Exit(0);
}
