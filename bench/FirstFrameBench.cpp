// The player's first drawn frame from the process's start against a minimal EGL program's, which
// starts EGL and draws one frame of draws like the demo's: 49 draws of a lit, textured cube into a
// 1136 x 640 colour and depth target, over 12 programs of their own (a fragment variant each, as
// the demo's first scene draws with about a dozen shader variants), eight 256 x 256 textures and
// four blended draws, ended by glFinish. The minimal program builds its programs, textures and
// buffers inside its frame (it has nothing before it), so its frame holds what the driver does at
// the first use of each: compiling, linking and building its code for each draw state.
//
// Each first frame is a fresh process (a frame inside this one would find the driver's code
// built): the minimal program is this program run with "--minimal", the player is the release
// build's player on the demo data (written into a temporary folder by the demo-data writer),
// run with "-frames 1 -verbose" and a preferences file in that folder, whose log line gives its
// start-up from the process's start to the end of its first present, step by step. Both measure
// from the process's start the same way (the system's start time of the process, to 1/100 s).
// Both share the driver's shader cache, as two runs of one program do. The player's first run
// finds no program cache beside its preferences (cold; printed apart); then three runs each,
// alternating, with the cache the first run wrote. Prints the medians, the steps, and
// "ratio first_frame: <player / minimal> (target 2)".
#include "engine/core/Utilities/ProcessStartTime.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kDraws = 49;
constexpr int kPrograms = 12;
constexpr int kTextures = 8;
constexpr int kTextureSize = 256;
constexpr int kBlendedDraws = 4;
constexpr int kRuns = 3;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool StartEgl()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API))
        return false;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

GLuint CompileStage(GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Program `index`: the same vertex stage, a fragment stage of its own (a tint and a light term
// that differ per program); 0 when it does not link.
GLuint BuildProgram(int index)
{
    static const char* kVertex = "#version 300 es\n"
                                 "layout(location = 0) in vec3 position;\n"
                                 "layout(location = 1) in vec3 normal;\n"
                                 "layout(location = 2) in vec2 uv;\n"
                                 "uniform mat4 mvp;\n"
                                 "out vec3 vNormal;\n"
                                 "out vec2 vUv;\n"
                                 "void main() {\n"
                                 "  vNormal = normal;\n"
                                 "  vUv = uv;\n"
                                 "  gl_Position = mvp * vec4(position, 1.0);\n"
                                 "}\n";
    std::ostringstream fragment;
    fragment.setf(std::ios::fixed);
    fragment.precision(3);
    fragment << "#version 300 es\nprecision mediump float;\n"
             << "in vec3 vNormal;\nin vec2 vUv;\nuniform sampler2D tex;\nuniform vec4 tint;\nout vec4 color;\n"
             << "void main() {\n"
             << "  float light = max(dot(normalize(vNormal), normalize(vec3(0.3, 0.8, -0.5))), 0.0);\n"
             << "  vec4 base = texture(tex, vUv * " << float(1 + index) << ") * tint;\n"
             << "  color = vec4(base.rgb * (0.2 + light * " << (0.5 + 0.05 * index) << "), base.a);\n"
             << "}\n";
    const GLuint program = glCreateProgram();
    glAttachShader(program, CompileStage(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, CompileStage(GL_FRAGMENT_SHADER, fragment.str()));
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE ? program : 0;
}

// The unit cube: 24 vertices (position, normal, uv) and 36 indices.
void MakeCube(std::vector<float>& vertices, std::vector<uint16_t>& indices)
{
    for (int face = 0; face < 6; ++face)
    {
        const int axis = face / 2;
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        float n[3] = {0, 0, 0}, u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
        n[axis] = sign;
        u[(axis + 1) % 3] = 1.0f;
        v[(axis + 2) % 3] = sign;
        const uint16_t first = uint16_t(vertices.size() / 8);
        for (int corner = 0; corner < 4; ++corner)
        {
            const float su = corner == 1 || corner == 2 ? 0.5f : -0.5f;
            const float sv = corner >= 2 ? 0.5f : -0.5f;
            for (int k = 0; k < 3; ++k)
                vertices.push_back(n[k] * 0.5f + u[k] * su + v[k] * sv);
            vertices.insert(vertices.end(), {n[0], n[1], n[2], su + 0.5f, sv + 0.5f});
        }
        indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2),
                                       uint16_t(first + 3)});
    }
}

// Draw `i`'s matrix: a 7 x 7 grid of cubes over clip space, each turned a little.
void DrawMatrix(int i, float out[16])
{
    const float angle = 0.3f + 0.1f * float(i);
    const float c = std::cos(angle), s = std::sin(angle);
    const float scale = 0.22f;
    const float x = -0.85f + 0.28f * float(i % 7), y = -0.85f + 0.28f * float(i / 7);
    const float m[16] = {scale * c, 0, scale * s * 0.5f, 0, 0, scale, 0, 0, -scale * s, 0, scale * c * 0.5f, 0,
                         x, y, 0.5f, 1};
    std::memcpy(out, m, sizeof(m));
}

// The minimal program's first frame, in milliseconds; its EGL start goes to `eglMilliseconds`.
double MinimalFirstFrame(double& eglMilliseconds)
{
    const auto eglStart = std::chrono::steady_clock::now();
    if (!StartEgl())
    {
        std::fprintf(stderr, "no surfaceless OpenGL ES 3 context (EGL error 0x%x)\n", eglGetError());
        return -1.0;
    }
    eglMilliseconds = MillisecondsSince(eglStart);

    const auto frameStart = std::chrono::steady_clock::now();
    GLuint framebuffer = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        std::fprintf(stderr, "the 1136 x 640 target is not complete\n");
        return -1.0;
    }

    GLuint programs[kPrograms];
    for (int p = 0; p < kPrograms; ++p)
    {
        programs[p] = BuildProgram(p);
        if (programs[p] == 0)
        {
            std::fprintf(stderr, "program %d did not link\n", p);
            return -1.0;
        }
    }
    GLuint textures[kTextures];
    glGenTextures(kTextures, textures);
    std::vector<uint8_t> texels(size_t(kTextureSize * kTextureSize * 4));
    for (int t = 0; t < kTextures; ++t)
    {
        for (size_t k = 0; k < texels.size(); ++k)
            texels[k] = uint8_t((k * 7 + size_t(t) * 31) & 0xFF);
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    MakeCube(vertices, indices);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));

    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    for (int i = 0; i < kDraws; ++i)
    {
        const bool blended = i >= kDraws - kBlendedDraws;
        if (blended)
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GLuint program = programs[i % kPrograms];
        glUseProgram(program);
        float matrix[16];
        DrawMatrix(i, matrix);
        glUniformMatrix4fv(glGetUniformLocation(program, "mvp"), 1, GL_FALSE, matrix);
        glUniform4f(glGetUniformLocation(program, "tint"), 1.0f, 0.9f, 0.8f, blended ? 0.5f : 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures[i % kTextures]);
        glUniform1i(glGetUniformLocation(program, "tex"), 0);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
    const double frame = MillisecondsSince(frameStart);
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR)
        std::fprintf(stderr, "GL error 0x%x in the frame\n", glError);
    return glError == GL_NO_ERROR ? frame : -1.0;
}

std::string ExecutableFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

// Runs the command line with the shell, its output into `outputPath`; answers whether it ended 0.
bool Run(const std::string& command, const std::string& outputPath)
{
    const std::string line = command + " > '" + outputPath + "' 2>&1";
    return std::system(line.c_str()) == 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number after `key` in `text` ("first frame 181.7 ms"); -1 without one.
double NumberAfter(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--minimal") == 0)
    {
        double egl = 0.0;
        const double frame = MinimalFirstFrame(egl);
        if (frame < 0.0)
        {
            return 1;
        }
        const double fromStart = SecondsSinceProcessStart() * 1000.0;
        std::printf("egl %.3f ms\nfirst frame %.3f ms\nfrom process start %.3f ms\n", egl, frame, fromStart);
        return 0;
    }

    const std::string build = std::filesystem::path(ExecutableFolder()).parent_path().string();
    const std::string player = build + "/apps/player/nuvra-player";
    const std::string writer = build + "/tools/demo/nuvra-demo-data";
    if (!std::filesystem::exists(player) || !std::filesystem::exists(writer))
    {
        std::fprintf(stderr, "needs the player and the demo-data writer of this build (%s, %s)\n", player.c_str(),
                     writer.c_str());
        return 1;
    }
    char folderTemplate[] = "/tmp/first-frame-bench-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr)
        return 1;
    const std::string folder = folderTemplate;
    const std::string demo = folder + "/demo";
    if (!Run("'" + writer + "' '" + demo + "'", folder + "/writer.out"))
    {
        std::fprintf(stderr, "the demo-data writer failed (%s)\n", (folder + "/writer.out").c_str());
        return 1;
    }

    const std::string self = ExecutableFolder() + "/" + std::filesystem::path(argv[0]).filename().string();
    const std::string prefs = folder + "/PlayerPrefs.txt";
    struct PlayerRun
    {
        double fromStart, load, egl, context, engine, shaders, frame;
        std::string shaderText;
    };
    // One player run; false when it failed (reported).
    const auto runPlayer = [&](PlayerRun& run) {
        const std::string log = folder + "/player.log";
        if (!Run("'" + player + "' -bundle '" + demo + "' -frames 1 -verbose -prefsFile '" + prefs + "' -logFile '" +
                     log + "'",
                 folder + "/player.out"))
        {
            std::fprintf(stderr, "the player failed (%s)\n", (folder + "/player.out").c_str());
            return false;
        }
        const std::string logText = ReadFile(log);
        run.fromStart = NumberAfter(logText, "nuvra-player: start-up ");
        // The steps of the start-up line (other lines may name EGL or a context).
        const size_t startup = logText.find("nuvra-player: start-up ");
        const std::string steps = startup == std::string::npos ? std::string() : logText.substr(startup);
        run.load = NumberAfter(steps, "process load ");
        run.egl = NumberAfter(steps, "EGL ");
        run.context = NumberAfter(steps, "context ");
        run.engine = NumberAfter(logText, "engine start ");
        run.shaders = NumberAfter(logText, "shader programs ");
        run.frame = NumberAfter(logText, "first frame ");
        // "(34 compiled, 0 from the cache)"
        const size_t open = logText.find('(', logText.find("shader programs "));
        const size_t close = open == std::string::npos ? open : logText.find(')', open);
        run.shaderText = close == std::string::npos ? std::string() : logText.substr(open, close + 1 - open);
        if (run.fromStart < 0.0 || run.shaders < 0.0)
        {
            std::fprintf(stderr, "the player's log has no start-up steps (%s)\n", log.c_str());
            return false;
        }
        return true;
    };

    PlayerRun cold;
    if (!runPlayer(cold))
        return 1;
    std::vector<double> minimal, minimalEgl, minimalFrame, playerStart, playerLoad, playerEgl, playerContext, playerEngine,
        playerShaders, playerFrame;
    std::string cachedShaderText;
    for (int run = 0; run < kRuns; ++run)
    {
        const std::string minimalOut = folder + "/minimal.out";
        if (!Run("'" + self + "' --minimal", minimalOut))
        {
            std::fprintf(stderr, "the minimal program failed: %s\n", ReadFile(minimalOut).c_str());
            return 1;
        }
        const std::string minimalText = ReadFile(minimalOut);
        minimal.push_back(NumberAfter(minimalText, "from process start "));
        minimalEgl.push_back(NumberAfter(minimalText, "egl "));
        minimalFrame.push_back(NumberAfter(minimalText, "first frame "));

        PlayerRun cached;
        if (!runPlayer(cached))
            return 1;
        playerStart.push_back(cached.fromStart);
        playerLoad.push_back(cached.load);
        playerEgl.push_back(cached.egl);
        playerContext.push_back(cached.context);
        playerEngine.push_back(cached.engine);
        playerShaders.push_back(cached.shaders);
        playerFrame.push_back(cached.frame);
        cachedShaderText = cached.shaderText;
    }
    std::filesystem::remove_all(folder);

    std::printf("minimal EGL program: first frame drawn %.1f ms from process start (EGL start %.1f ms, frame %.1f ms; "
                "medians of %d runs)\n",
                Median(minimal), Median(minimalEgl), Median(minimalFrame), kRuns);
    std::printf("player, no program cache: first frame drawn %.1f ms from process start (process load %.1f ms, EGL "
                "%.1f ms, context %.1f ms, engine start %.1f ms, shader programs %.1f ms %s, first frame %.1f ms)\n",
                cold.fromStart, cold.load, cold.egl, cold.context, cold.engine, cold.shaders, cold.shaderText.c_str(),
                cold.frame);
    std::printf("player, program cache: first frame drawn %.1f ms from process start (process load %.1f ms, EGL %.1f "
                "ms, context %.1f ms, engine start %.1f ms, shader programs %.1f ms %s, first frame %.1f ms; medians of "
                "%d runs)\n",
                Median(playerStart), Median(playerLoad), Median(playerEgl), Median(playerContext), Median(playerEngine),
                Median(playerShaders), cachedShaderText.c_str(), Median(playerFrame), kRuns);
    std::printf("ratio first_frame: %.2f (target 2)\n", Median(playerStart) / Median(minimal));
    return 0;
}
