/*
 * Drives the dispatch against a live GL context and checks each step from two sides: which entry
 * points were reached, as counted by a GLCallRecorder, and what GL itself reports through its own
 * queries. The tests share one dispatch and one context, so state left behind by one is met by the
 * next. Where calls are counted after a reset, the recorder is made or cleared after ResetState,
 * or the reset's own calls would be counted too. Raw gl calls in the tests go past both the
 * recorder and the dispatch's cache, so a test that changes state with them has to bring GL and
 * the cache back together.
 */
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "tests/engine/gfx/gles/GLTestSupport.h"

#include <GLES3/gl32.h>
#include <gtest/gtest.h>

#include <vector>

namespace gles_cache_test
{
using gles_test::Dispatch;
using gles_test::GLCall;
using gles_test::GLCallRecorder;

// Repeats are counted at the entry points, while the glIsEnabled checks show that the one call
// that did go out reached GL.
TEST(GLStateCacheTest, RepeatedCapabilitiesAndCullModesCallGLOnce)
{
    GLDispatchGLES& dispatch = Dispatch();
    dispatch.ResetState();
    ASSERT_TRUE(dispatch.IsCacheValid());
    GLCallRecorder gl(dispatch);

    dispatch.Enable(kGLCapBlend);
    dispatch.Enable(kGLCapBlend);
    EXPECT_EQ(gl.Count(kGL_Enable), 1);
    EXPECT_TRUE(dispatch.IsEnabledCached(kGLCapBlend));
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    dispatch.Disable(kGLCapBlend);
    dispatch.Disable(kGLCapBlend);
    EXPECT_EQ(gl.Count(kGL_Disable), 1);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);

    // The reset left cull mode 2 cached.
    gl.Clear();
    // With the mode cached, this must not reach GL at all. Mode 1 below then changes the face but
    // not the capability, because culling is already enabled: one glCullFace and no glEnable.
    dispatch.SetCullMode(2);
    EXPECT_TRUE(gl.Calls().empty());
    dispatch.SetCullMode(1);
    ASSERT_EQ(gl.Count(kGL_CullFace), 1);
    EXPECT_EQ(gl.CallsOf(kGL_CullFace)[0].args[0], GL_FRONT);
    EXPECT_EQ(gl.Count(kGL_Enable), 0);
    // Mode 0 turns the capability off and leaves the face alone. The count of 1 is this call's
    // own, since the log was cleared after the blend part.
    dispatch.SetCullMode(0);
    EXPECT_EQ(gl.Count(kGL_Disable), 1);
    // Ends on the mode the reset sets, so culling is left enabled as a reset leaves it.
    dispatch.SetCullMode(2);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
}

// The cache compares the record's address and the reference, not the record's contents. That pair
// outlives ResetState, while the separate values sent to GL are replaced by the reset's defaults.
TEST(GLStateCacheTest, StencilStateIsKeptByIdentityAcrossTheReset)
{
    GLDispatchGLES& dispatch = Dispatch();
    // Byte 2 is the write mask (0x0F, seen below as the glStencilMask argument). Bytes 4 and 8 are
    // the front and back compare functions, where 3 becomes GL_EQUAL, and bytes 5 and 9 are the
    // pass operations.
    const uint8_t descriptor[12] = {1, 0xFF, 0x0F, 0, 3, 2, 0, 0, 3, 2, 0, 0};
    // Two records built from the same bytes: equal in contents, different in address, which is
    // what tells identity from equality further down.
    const GLStencilRecord first = MakeGLStencilRecord(descriptor);
    const GLStencilRecord twin = MakeGLStencilRecord(descriptor);
    dispatch.ResetState();
    GLCallRecorder gl(dispatch);

    dispatch.SetStencilState(&first, 7);
    EXPECT_EQ(gl.Count(kGL_StencilFuncSeparate), 2);
    EXPECT_EQ(gl.Count(kGL_StencilOpSeparate), 2);
    ASSERT_EQ(gl.Count(kGL_StencilMask), 1);
    EXPECT_EQ(gl.CallsOf(kGL_StencilMask)[0].args[0], 0x0F);
    // The front face is sent first and the back face second, so index 0 is the front call. The
    // recorded arguments are face, function, reference and mask, which puts the reference 7 at
    // index 2.
    const GLCall front = gl.CallsOf(kGL_StencilFuncSeparate)[0];
    EXPECT_EQ(front.args[0], GL_FRONT);
    EXPECT_EQ(front.args[1], GL_EQUAL);
    EXPECT_EQ(front.args[2], 7);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_TRUE);

    gl.Clear();
    dispatch.ResetState();
    // The reset itself sets stencil state; what follows must call nothing.
    gl.Clear();
    dispatch.SetStencilState(&first, 7);
    dispatch.SetCullMode(2);
    EXPECT_TRUE(gl.Calls().empty());

    // Another object with equal contents, or another reference, is a change: the reset's
    // default values are replaced by the record's, then only the functions take the new
    // reference.
    dispatch.SetStencilState(&twin, 7);
    // The twin holds the same mask as the first record, yet it is sent, because the reset had put
    // its own default mask in place since then.
    EXPECT_EQ(gl.Count(kGL_StencilMask), 1);
    EXPECT_EQ(gl.Count(kGL_StencilFuncSeparate), 2);
    gl.Clear();
    // Same record, new reference: the functions carry the reference and go out for both faces,
    // while the operations and the mask do not depend on it and stay unsent.
    dispatch.SetStencilState(&twin, 8);
    ASSERT_EQ(gl.Count(kGL_StencilFuncSeparate), 2);
    EXPECT_EQ(gl.CallsOf(kGL_StencilFuncSeparate)[1].args[2], 8);
    EXPECT_EQ(gl.Count(kGL_StencilOpSeparate), 0);
    EXPECT_EQ(gl.Count(kGL_StencilMask), 0);
    // The records are locals that the cache knows by address. Passing null moves the cache off
    // them before they go out of scope; otherwise a later record placed at the same address with
    // reference 8 could be taken for unchanged.
    dispatch.SetStencilState(nullptr, 0);
    // Setting a record enabled the stencil test, so it is switched off again for the tests that
    // follow.
    dispatch.Disable(kGLCapStencilTest);
}

TEST(GLStateCacheTest, ValuesAlreadySentAreNotSentAgain)
{
    GLDispatchGLES& dispatch = Dispatch();
    dispatch.ResetState();
    GLCallRecorder gl(dispatch);
    // Asks GL directly, so the value does not come from the dispatch's cache.
    auto integer = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    };

    // Blend factors and equations: the reset's own values, then a change sent once.
    dispatch.SetBlendFunc(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    dispatch.SetBlendEquation(GL_FUNC_ADD, GL_FUNC_ADD, true);
    EXPECT_TRUE(gl.Calls().empty());
    dispatch.SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    // The identical second call is the one under test: two calls are made and one is counted.
    dispatch.SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    EXPECT_EQ(gl.Count(kGL_BlendFuncSeparate), 1);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    // The single equation sets both, so the separate form of the same pair sends nothing.
    dispatch.SetBlendEquation(GL_MAX, GL_FUNC_ADD, false);
    dispatch.SetBlendEquation(GL_MAX, GL_MAX, true);
    EXPECT_EQ(gl.Count(kGL_BlendEquation), 1);
    EXPECT_EQ(gl.Count(kGL_BlendEquationSeparate), 0);
    // The alpha equation passed with the single form was GL_FUNC_ADD, but GL reports GL_MAX: with
    // false as the last argument the alpha value is ignored and the colour equation applies to
    // both.
    EXPECT_EQ(integer(GL_BLEND_EQUATION_ALPHA), GL_MAX);
    // Colour and alpha now differ from the cached pair GL_MAX and GL_MAX, so the separate form has
    // to be sent.
    dispatch.SetBlendEquation(GL_MAX, GL_FUNC_ADD, true);
    EXPECT_EQ(gl.Count(kGL_BlendEquationSeparate), 1);
    EXPECT_EQ(integer(GL_BLEND_EQUATION_ALPHA), GL_FUNC_ADD);

    // Culling off and on again keeps the face.
    gl.Clear();
    dispatch.SetCullMode(0);
    dispatch.SetCullMode(2);
    EXPECT_EQ(gl.Count(kGL_CullFace), 0);
    // The one glEnable comes from mode 2; mode 0 went out as a glDisable.
    EXPECT_EQ(gl.Count(kGL_Enable), 1);
    EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_BACK);

    // Clear values: sent once, again when they change bit for bit (-0 is not 0), and again
    // after a reset, which does not know them.
    struct ClearCase
    {
        // The inputs of one Clear call, followed by how many times each clear value is expected to
        // be sent for it.
        GLbitfield bits;
        float green;
        float depth;
        int stencil;
        int colorCalls, depthCalls, stencilCalls;
    };
    // The rows depend on their order, as each starts from the cache the previous one left. Row one
    // sends everything and row two nothing. Row three changes green from 0.5 to 0.25 and depth
    // from 0 to -0, but its stencil value 4 is not sent because the stencil bit is missing, so the
    // cache still holds 3. Row four sets that bit and sends the 4.
    const ClearCase cases[] = {
        {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, 0.5f, 0.0f, 3, 1, 1, 1},
        {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, 0.5f, 0.0f, 3, 0, 0, 0},
        {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, 0.25f, -0.0f, 4, 1, 1, 0},
        {GL_STENCIL_BUFFER_BIT, 0.25f, -0.0f, 4, 0, 0, 1},
    };
    for (const ClearCase& c : cases)
    {
        gl.Clear();
        // Green is the one component that varies, so a change in it alone must be enough to send
        // the colour again.
        const float color[4] = {0.0f, c.green, 1.0f, 1.0f};
        dispatch.Clear(c.bits, color, c.depth, c.stencil);
        EXPECT_EQ(gl.Count(kGL_ClearColor), c.colorCalls) << c.green;
        EXPECT_EQ(gl.Count(kGL_ClearDepthf), c.depthCalls) << c.depth;
        EXPECT_EQ(gl.Count(kGL_ClearStencil), c.stencilCalls) << c.stencil;
        // The clear itself is never skipped, even when all of its values were already sent.
        EXPECT_EQ(gl.Count(kGL_Clear), 1);
    }
    EXPECT_EQ(integer(GL_STENCIL_CLEAR_VALUE), 4);
    dispatch.ResetState();
    gl.Clear();
    // These are the values GL was last given, so the calls counted below come from the reset
    // having forgotten them and not from a difference in value.
    const float last[4] = {0.0f, 0.25f, 1.0f, 1.0f};
    dispatch.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, last, -0.0f, 4);
    EXPECT_EQ(gl.Count(kGL_ClearColor), 1);
    EXPECT_EQ(gl.Count(kGL_ClearDepthf), 1);
    EXPECT_EQ(gl.Count(kGL_ClearStencil), 1);
    dispatch.ResetState();
    // GL holds an error until it is read, so one check at the end covers the calls made earlier in
    // the test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Binding index 0 is the draw target and index 1 the read target. BindFramebuffer returns whether
// it had to change the binding.
TEST(GLStateCacheTest, FramebufferBindingsFollowTheTargetsOfThisDevice)
{
    GLDispatchGLES& dispatch = Dispatch();
    dispatch.ResetState();
    const uint32_t main = gles_test::MainFramebuffer();
    // The checks below compare against this starting point, so the test stops here if the main
    // framebuffer is not on both bindings.
    ASSERT_EQ(dispatch.GetBoundFramebuffer(0), main);
    ASSERT_EQ(dispatch.GetBoundFramebuffer(1), main);
    GLuint other = 0;
    // This reserves a name; the framebuffer object comes into being when the name is first bound.
    glGenFramebuffers(1, &other);
    GLCallRecorder gl(dispatch);

    // Separate read and draw targets on this device: only the index's binding changes.
    EXPECT_TRUE(dispatch.BindFramebuffer(1, other));
    EXPECT_EQ(dispatch.GetBoundFramebuffer(1), other);
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), main);
    EXPECT_FALSE(dispatch.BindFramebuffer(1, other));
    EXPECT_EQ(gl.Count(kGL_BindFramebuffer), 1);
    EXPECT_EQ(gl.CallsOf(kGL_BindFramebuffer)[0].args[0], GL_READ_FRAMEBUFFER);

    // Deleting a framebuffer bound on both targets unbinds it from both first.
    dispatch.BindFramebuffer(0, other);
    gl.Clear();
    // DeleteFramebuffer takes the name by reference and overwrites it with kGLNoObject, so it is
    // given a copy.
    uint32_t name = other;
    dispatch.DeleteFramebuffer(name);
    EXPECT_EQ(name, kGLNoObject);
    EXPECT_EQ(gl.Count(kGL_BindFramebuffer), 2);
    // Both bindings end at framebuffer 0 and not at the main one, so the main framebuffer has to
    // be bound again before the test ends. The shared-target part below does that.
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), 0u);
    EXPECT_EQ(dispatch.GetBoundFramebuffer(1), 0u);
    uint32_t none = kGLNoObject;
    dispatch.DeleteFramebuffer(none);
    gl.Clear();

    // Without separate targets (GL_FRAMEBUFFER for both), binding one updates both bindings.
    GLDispatchGLES& shared = dispatch;
    // shared is the same object as dispatch, so writing through the const_cast changes the targets
    // that the following binds use.
    auto& tables = const_cast<GLTranslationTablesGLES&>(shared.GetTables());
    const uint32_t savedTargets[2] = {tables.targets[0], tables.targets[1]};
    tables.targets[0] = GL_FRAMEBUFFER;
    tables.targets[1] = GL_FRAMEBUFFER;
    // Both indices hold 0 at this point, so binding the main framebuffer is a real change, and a
    // single call must move both cached bindings.
    EXPECT_TRUE(dispatch.BindFramebuffer(0, main));
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), main);
    EXPECT_EQ(dispatch.GetBoundFramebuffer(1), main);
    ASSERT_EQ(gl.Count(kGL_BindFramebuffer), 1);
    EXPECT_EQ(gl.CallsOf(kGL_BindFramebuffer)[0].args[0], GL_FRAMEBUFFER);
    // The tables belong to the dispatch all tests share, so the separate targets must be back
    // before anything else binds a framebuffer.
    tables.targets[0] = savedTargets[0];
    tables.targets[1] = savedTargets[1];
}

TEST(GLStateCacheTest, ClearAndDrawCallOnlyTheEntryPointsTheyNeed)
{
    GLDispatchGLES& dispatch = Dispatch();
    dispatch.ResetState();
    GLCallRecorder gl(dispatch);
    const float color[4] = {0.0f, 0.5f, 1.0f, 1.0f};

    // Right after a reset no clear value is known, so a value not sent here is left out because
    // its bit is missing, not because it was cached.
    dispatch.Clear(GL_DEPTH_BUFFER_BIT, color, 1.0f, 0);
    EXPECT_EQ(gl.Count(kGL_ClearColor), 0);
    EXPECT_EQ(gl.Count(kGL_ClearStencil), 0);
    EXPECT_EQ(gl.Count(kGL_ClearDepthf), 1);
    ASSERT_EQ(gl.Count(kGL_Clear), 1);
    gl.Clear();
    // The depth value is passed again, but without the depth bit it must not reach glClearDepthf.
    dispatch.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, color, 1.0f, 3);
    EXPECT_EQ(gl.Count(kGL_ClearColor), 1);
    EXPECT_EQ(gl.Count(kGL_ClearDepthf), 0);
    ASSERT_EQ(gl.Count(kGL_ClearStencil), 1);
    EXPECT_EQ(gl.CallsOf(kGL_ClearStencil)[0].args[0], 3);

    // Index draws: base vertex 0 never reaches a base-vertex entry point.
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The capability record is global, so the flag is saved here and put back after the draws.
    const bool savedBaseVertex = gles.hasBaseVertex;
    // With the capability forced on, the choice of entry point in these draws depends on the
    // arguments alone.
    gles.hasBaseVertex = true;
    GLuint vertexArray = 0;
    GLuint indices = 0;
    glGenVertexArrays(1, &vertexArray);
    // The element buffer binding is stored in the bound vertex array, so the array has to be bound
    // before the index buffer.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    const uint16_t triangle[3] = {0, 1, 2};
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    gl.Clear();
    // The fourth argument is the base vertex and the fifth the instance count. With base vertex 0,
    // one instance goes to glDrawElements and two go to glDrawElementsInstanced.
    dispatch.DrawElements(0, 0, 3, 0, 1);
    dispatch.DrawElements(0, 0, 3, 0, 2);
    EXPECT_EQ(gl.Count(kGL_DrawElementsBaseVertex), 0);
    EXPECT_EQ(gl.Count(kGL_DrawElementsInstancedBaseVertex), 0);
    EXPECT_EQ(gl.Count(kGL_DrawElements), 1);
    EXPECT_EQ(gl.Count(kGL_DrawElementsInstanced), 1);
    // The recorded arguments are mode, count, type and offset. The type must match the 16-bit
    // indices uploaded above.
    EXPECT_EQ(gl.CallsOf(kGL_DrawElements)[0].args[2], GL_UNSIGNED_SHORT);
    // Base vertex 1 moves the same two draws to the base-vertex forms, so the four draws together
    // reach four different entry points once each.
    dispatch.DrawElements(0, 0, 3, 1, 1);
    dispatch.DrawElements(0, 0, 3, 1, 2);
    EXPECT_EQ(gl.Count(kGL_DrawElementsBaseVertex), 1);
    EXPECT_EQ(gl.Count(kGL_DrawElementsInstancedBaseVertex), 1);
    gles.hasBaseVertex = savedBaseVertex;
    glBindVertexArray(0);
    glDeleteBuffers(1, &indices);
    glDeleteVertexArrays(1, &vertexArray);
    // The vertex array and buffer calls above bypassed the dispatch, so the reset brings its cache
    // and GL back into agreement.
    dispatch.ResetState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Builds a framebuffer with one RGBA8 colour renderbuffer of size by size. The caller owns both
// names: the framebuffer is returned and the renderbuffer comes back through the reference. The
// new framebuffer stays bound on both targets through a raw call the dispatch does not see, so the
// caller must bind the main one again.
GLuint MakeColorFramebuffer(GLDispatchGLES& dispatch, int samples, int size, uint32_t& renderbuffer)
{
    renderbuffer = dispatch.CreateRenderbuffer(samples, GL_RGBA8, size, size);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    return framebuffer;
}

TEST(GLStateCacheTest, ScaledMultisampleBlitResolvesThroughTheIntermediate)
{
    GLDispatchGLES& dispatch = Dispatch();
    // The two-step path is expected where scaled multisample blits are not reported. OpenGL ES
    // otherwise demands equal source and destination rectangles when the read framebuffer is
    // multisampled, so 100 to 50 cannot be done in one blit.
    ASSERT_FALSE(GetGraphicsCapsGLES().hasBlitScaled);
    uint32_t sourceColor = 0;
    uint32_t middleColor = 0;
    uint32_t destinationColor = 0;
    // The intermediate has the source's size (100) so that the resolve into it needs no scaling;
    // the destination is half that.
    const GLuint source = MakeColorFramebuffer(dispatch, 4, 100, sourceColor);
    const GLuint middle = MakeColorFramebuffer(dispatch, 1, 100, middleColor);
    const GLuint destination = MakeColorFramebuffer(dispatch, 1, 50, destinationColor);
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    // GL may give more samples than requested, so the real count is read back.
    glGetIntegerv(GL_SAMPLES, &samples);
    ASSERT_EQ(samples, 4);
    // Fills the source with pure green, which the pixel read at the end looks for in the
    // destination.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, gles_test::MainFramebuffer());
    dispatch.ResetState();
    GLCallRecorder gl(dispatch);

    // Read selector 3 is the first colour attachment; mask selector 0 the colour bit.
    dispatch.BlitFramebuffer(source, 3, destination, middle, 0, 0, 100, 100, 0, 0, 50, 50, 0);
    const std::vector<GLCall> blits = gl.CallsOf(kGL_BlitFramebuffer);
    ASSERT_EQ(blits.size(), 2u);
    // The recorder keeps the far corners of a blit, so index 2 is the destination's right edge and
    // index 5 the filter. First comes the resolve at 100 with GL_NEAREST, then the scaling to 50
    // with GL_LINEAR.
    EXPECT_EQ(blits[0].args[5], GL_NEAREST);
    EXPECT_EQ(blits[0].args[2], 100);
    EXPECT_EQ(blits[1].args[5], GL_LINEAR);
    EXPECT_EQ(blits[1].args[2], 50);
    EXPECT_EQ(blits[1].args[4], GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Both bindings are back where they were.
    EXPECT_EQ(dispatch.GetBoundFramebuffer(0), gles_test::MainFramebuffer());
    EXPECT_EQ(dispatch.GetBoundFramebuffer(1), gles_test::MainFramebuffer());
    // Asks GL as well, since the two checks above show the dispatch's cached view.
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(static_cast<GLuint>(read), gles_test::MainFramebuffer());

    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination);
    uint8_t pixel[4] = {};
    // Reads one pixel from the middle of the 50 by 50 destination. Green at 255 and red at 0 show
    // that the colour came through both blits unchanged.
    glReadPixels(25, 25, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[0], 0);
    // The raw bind for reading bypassed the cache, which still holds the main framebuffer, so GL
    // is set back to match it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gles_test::MainFramebuffer());

    // Equal sizes: one nearest blit (a plain resolve) straight to the destination.
    gl.Clear();
    // Without scaling no intermediate is needed, so 0 is passed for it.
    dispatch.BlitFramebuffer(source, 3, middle, 0, 0, 0, 100, 100, 0, 0, 100, 100, 0);
    ASSERT_EQ(gl.Count(kGL_BlitFramebuffer), 1);
    EXPECT_EQ(gl.CallsOf(kGL_BlitFramebuffer)[0].args[5], GL_NEAREST);

    for (GLuint framebuffer : {source, middle, destination})
    {
        uint32_t name = framebuffer;
        dispatch.DeleteFramebuffer(name);
    }
    // Pointers are used so that the locals themselves receive kGLNoObject. The framebuffers were
    // deleted first, so no attachment still refers to these renderbuffers.
    for (uint32_t* renderbuffer : {&sourceColor, &middleColor, &destinationColor})
    {
        dispatch.DeleteRenderbuffer(*renderbuffer);
        EXPECT_EQ(*renderbuffer, kGLNoObject);
    }
    // Leaves the main framebuffer on both bindings, where the other tests expect it.
    dispatch.BindFramebuffer(0, gles_test::MainFramebuffer());
    dispatch.BindFramebuffer(1, gles_test::MainFramebuffer());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The raw calls first put GL into states the reset must undo, behind the cache's back. The checks
// therefore pass only if the reset really sends its values and does not skip them because the
// cache already holds them.
TEST(GLStateCacheTest, ResetPutsGLIntoTheKnownState)
{
    GLDispatchGLES& dispatch = Dispatch();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE5);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    dispatch.ResetState();
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_DITHER), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE);
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
    EXPECT_EQ(value, GL_FALSE);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    // With alignment 1 the rows of an upload are read with no padding: a row of three RGB8 pixels
    // takes 9 bytes, where the alignment of 4 set above would make it 12.
    EXPECT_EQ(value, 1);
    glGetIntegerv(GL_FRONT_FACE, &value);
    // GL itself starts with GL_CCW, so clockwise front faces are the dispatch's choice.
    EXPECT_EQ(value, GL_CW);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    EXPECT_EQ(dispatch.GetCurrentProgram(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace gles_cache_test
