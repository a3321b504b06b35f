/*
 * Tests of the EAGL context against a real OpenGL ES driver: which API versions it accepts, which
 * thread it is current on, what a sharegroup shares, and how a drawable's storage is presented.
 * The tests share one long-lived context, so each makes it current before its first GL call, and
 * present and flush counts are compared as differences, not totals. A present hook copies the
 * frame out for checking, while a glFlush defined here stands in front of the driver's and counts
 * the calls.
 */
#include "platform/gles/EAGLContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

// Every glFlush of this binary passes here on its way to the driver, counted.
std::atomic<int> g_Flushes{0};

// Defined outside the unnamed namespace and with C linkage, so the symbol carries the plain name
// that callers of glFlush link to.
extern "C" void glFlush()
{
    using FlushFunction = void (*)();
    // RTLD_NEXT looks for the symbol after this object in the search order, so it finds the
    // driver's glFlush; a plain lookup could return this function and recurse without end. Being a
    // function static, it is looked up once, on the first call.
    static const FlushFunction s_Next = reinterpret_cast<FlushFunction>(dlsym(RTLD_NEXT, "glFlush"));
    // Counted before forwarding, so the count rises even when no further glFlush was found.
    ++g_Flushes;
    if (s_Next != nullptr)
        s_Next();
}

namespace
{
// A drawable with no window behind it; its size alone decides the storage the context allocates.
// It is a local in each test, which detaches it with a null drawable before it goes out of scope.
struct FixedDrawable : EAGLDrawable
{
    int width;
    int height;
    FixedDrawable(int w, int h) : width(w), height(h) {}
    int PixelWidth() const override { return width; }
    int PixelHeight() const override { return height; }
};

struct PresentRecord
{
    int calls = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

void RecordPresent(EAGLContext*, int width, int height, const uint8_t* pixels, void* userData)
{
    // The hook's user data is the PresentRecord given to setPresentHook, so the record must
    // outlive the hook's registration.
    auto* record = static_cast<PresentRecord*>(userData);
    ++record->calls;
    record->width = width;
    record->height = height;
    // Four bytes per pixel, copied because the record is read after the present has returned. The
    // cast comes first so that the whole product is computed in size_t.
    record->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
}

// One context for the whole binary: creating one costs about 100 ms.
EAGLContext& MainContext()
{
    static std::unique_ptr<EAGLContext> s_Context = EAGLContext::initWithAPI(3);
    return *s_Context;
}

TEST(EAGLContextTest, ContextsOfBothApisRenderOpenGLES3AndOnlyOnTheirThread)
{
    EXPECT_EQ(EAGLContext::initWithAPI(1), nullptr);
    EXPECT_EQ(EAGLContext::initWithAPI(4), nullptr);

    EAGLContext& context = MainContext();
    EXPECT_EQ(context.API(), 3);
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
    EXPECT_EQ(EAGLContext::currentContext(), &context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Compares just the 11 characters of the prefix, so any 3.x minor version passes.
    EXPECT_EQ(std::strncmp(version, "OpenGL ES 3", 11), 0) << version;

    // The current context belongs to the thread that made it current.
    EAGLContext* seenElsewhere = &context;
    // The variable starts as the context's address, so a null afterwards proves that the other
    // thread ran and saw none. The join makes reading it here free of a race.
    std::thread([&] { seenElsewhere = EAGLContext::currentContext(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);

    std::unique_ptr<EAGLContext> es2 = EAGLContext::initWithAPI(2);
    ASSERT_NE(es2, nullptr);
    EXPECT_EQ(es2->API(), 2);
    ASSERT_TRUE(EAGLContext::setCurrentContext(es2.get()));
    EXPECT_EQ(EAGLContext::currentContext(), es2.get());
    // Destroying the current context leaves the thread without one.
    es2.reset();
    EXPECT_EQ(EAGLContext::currentContext(), nullptr);
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
}

TEST(EAGLContextTest, SharedContextSeesObjectsOfItsGroup)
{
    EAGLContext& context = MainContext();
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; the texture object exists from its first bind. Without
    // this bind glIsTexture would answer GL_FALSE even in the sharing context.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindTexture(GL_TEXTURE_2D, 0);

    std::unique_ptr<EAGLContext> shared = EAGLContext::initWithAPI(context.API(), context.sharegroup());
    std::unique_ptr<EAGLContext> alone = EAGLContext::initWithAPI(3);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(shared->sharegroup(), context.sharegroup());
    EXPECT_NE(alone->sharegroup(), context.sharegroup());

    ASSERT_TRUE(EAGLContext::setCurrentContext(shared.get()));
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    ASSERT_TRUE(EAGLContext::setCurrentContext(alone.get()));
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);

    // The texture must be deleted from a context of its own group: in the unrelated one the name
    // is unknown and the delete would be silently ignored.
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
    glDeleteTextures(1, &texture);
}

TEST(EAGLContextTest, DrawableStoragePresentsItsPixelsAndDetaches)
{
    EAGLContext& context = MainContext();
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
    FixedDrawable drawable(8, 4);

    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // With no renderbuffer bound there is nothing to give storage to, so the call reports failure.
    EXPECT_FALSE(context.renderbufferStorage(GL_RENDERBUFFER, &drawable));

    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glGenFramebuffers(1, &framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // The start times: the display and the first context are timed once made; a present that
    // fails is not the first present, the first that succeeds is, and later ones leave it.
    const EAGLStartTimes atStart = GetEAGLStartTimes();
    EXPECT_GE(atStart.displaySeconds, 0.0);
    EXPECT_GE(atStart.firstContextSeconds, 0.0);
    EXPECT_FALSE(context.presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(GetEAGLStartTimes().firstPresentAt, atStart.firstPresentAt);
    ASSERT_TRUE(context.renderbufferStorage(GL_RENDERBUFFER, &drawable));
    GLint width = 0;
    GLint format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(format, GL_RGBA8);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    const int before = context.presentCount();
    auto steadySeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    const double beforePresent = steadySeconds();
    EXPECT_TRUE(context.presentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_EQ(context.presentCount(), before + 1);
    const double firstPresent = GetEAGLStartTimes().firstPresentAt;
    // A negative time means that nothing in this process has been presented yet. Whether that
    // holds here depends on which tests ran before, so both cases are accepted: a new time must
    // lie between the two steady clock readings, an existing one must be unchanged.
    if (atStart.firstPresentAt < 0.0)
    {
        EXPECT_GE(firstPresent, beforePresent);
        EXPECT_LE(firstPresent, steadySeconds());
    }
    else
        EXPECT_EQ(firstPresent, atStart.firstPresentAt);

    PresentRecord record;
    context.setPresentHook(&RecordPresent, &record);
    EXPECT_TRUE(context.presentRenderbuffer(GL_RENDERBUFFER));
    // Cleared at once, since the record is a local and later presents would otherwise write
    // through a dangling pointer.
    context.setPresentHook(nullptr, nullptr);
    EXPECT_EQ(context.presentCount(), before + 2);
    EXPECT_EQ(GetEAGLStartTimes().firstPresentAt, firstPresent);
    ASSERT_EQ(record.calls, 1);
    EXPECT_EQ(record.width, 8);
    EXPECT_EQ(record.height, 4);
    ASSERT_EQ(record.pixels.size(), 8u * 4u * 4u);
    EXPECT_EQ(record.pixels[0], 255);
    EXPECT_EQ(record.pixels[1], 0);
    // The clear colour was opaque red, so the first pixel starts 255, 0 and the last of the 8 * 4
    // * 4 = 128 bytes, index 127, is the alpha of the last pixel, 255.
    EXPECT_EQ(record.pixels[record.pixels.size() - 1], 255);
    // The caller's framebuffer binding survives the read-back.
    GLint boundFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &boundFramebuffer);
    EXPECT_EQ(static_cast<GLuint>(boundFramebuffer), framebuffer);

    // Detaching releases the storage and the tie to the drawable.
    EXPECT_TRUE(context.renderbufferStorage(GL_RENDERBUFFER, nullptr));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(context.presentRenderbuffer(GL_RENDERBUFFER));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    // GL keeps an error flag until it is read, so this one check also covers the refused storage
    // and present calls above: they must fail without leaving a GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
// A present that nothing reads back and no window shows still ends the frame: its commands are
// submitted, each frame, or a renderer that queues them until a flush keeps every frame's
// commands and the storage they hold. A present that reads the frame back submits it by reading.
TEST(EAGLContextTest, APresentWithoutReadBackSubmitsTheFramesCommands)
{
    EAGLContext& context = MainContext();
    ASSERT_TRUE(EAGLContext::setCurrentContext(&context));
    FixedDrawable drawable(16, 16);
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glGenFramebuffers(1, &framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context.renderbufferStorage(GL_RENDERBUFFER, &drawable));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

    const int before = g_Flushes.load();
    for (int frame = 0; frame < 3; ++frame)
    {
        glClearColor(0.0f, static_cast<float>(frame) / 3.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_TRUE(context.presentRenderbuffer(GL_RENDERBUFFER));
    }
    // No hook is set here, so nothing reads the frame back and the three presents must account for
    // exactly three flushes.
    EXPECT_EQ(g_Flushes.load() - before, 3);

    EXPECT_TRUE(context.renderbufferStorage(GL_RENDERBUFFER, nullptr));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
