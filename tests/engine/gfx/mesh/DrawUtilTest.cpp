/*
 * Checks how drawing helpers turn a mesh and a submesh index into device draws, using a CPU-side
 * device that records topology, index values and matrices for each draw. The fixture creates the
 * global device and a mesh with a triangle, a quad and a strip submesh, and the tests read the
 * recorded draws back. They cover the choice between original and triangle-list indices, the view
 * and world matrices set for a draw and put back after it, and the refusals of procedural draws.
 * Recorded draws pile up, so tests that check several steps clear them in between.
 */
#include "engine/gfx/mesh/DrawUtil.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
bool SameDeviceMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // The bits are compared, with no tolerance: a matrix that was put back has to be the very one
    // that was saved, not one worked out again.
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

int TimesLogged(const LogCapture& capture, const std::string& text)
{
    int count = 0;
    for (const CapturedMessage& m : capture.Messages())
        count += m.text == text ? 1 : 0;
    return count;
}

class DrawUtilTest : public testing::Test
{
protected:
    DrawUtilTest() : device(CpuBufferDevice::CreateGlobal())
    {
        channels.Bind(0, 0);
        // Six vertices; submesh 0 a triangle, 1 a quad, 2 a strip of two triangles.
        const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
        mesh.SetVertices(positions.data(), 6);
        // The count is raised before the indices are set, because setting indices for a submesh
        // beyond the count is refused.
        mesh.SetSubMeshCount(3, false);
        const uint16_t triangle[] = {0, 1, 2};
        const uint16_t quad[] = {0, 1, 2, 3};
        const uint16_t strip[] = {1, 4, 2, 5};
        mesh.SetSubMeshIndices16(triangle, 3, 0, kPrimitiveTriangles);
        mesh.SetSubMeshIndices16(quad, 4, 1, kPrimitiveQuads);
        mesh.SetSubMeshIndices16(strip, 4, 2, kPrimitiveTriangleStrip);
    }
    ~DrawUtilTest() override { DestroyGfxDevice(); }

    CpuBufferDevice* device;
    ChannelMap channels;
    Mesh mesh;
};

TEST_F(DrawUtilTest, SubmeshIndicesClampToTheLastAndQuadsDrawAsTriangles)
{
    MeshBuffers buffers;
    ASSERT_TRUE(mesh.GetDrawBuffers(buffers, 1, nullptr, 0));
    // For DrawMeshBuffers, -1 picks the last submesh just as 7 does. It does not mean the whole
    // mesh, as it does for DrawMeshWithMatrix.
    for (int index : {7, -1, 2})
    {
        SCOPED_TRACE(index);
        device->draws.clear();
        DrawUtil::DrawMeshBuffers(buffers, mesh, channels, index);
        ASSERT_EQ(device->draws.size(), 1u);
        EXPECT_EQ(device->draws[0].ranges[0].topology, kPrimitiveTriangleStrip);
        EXPECT_EQ(device->draws[0].indexValues, (std::vector<uint16_t>{1, 4, 2, 5}));
    }
    device->draws.clear();
    DrawUtil::DrawMesh(channels, mesh, 1, nullptr);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].ranges[0].topology, kPrimitiveTriangles);
    // The quad 0, 1, 2, 3 is drawn from its triangle copy, split along the diagonal from 0 to 2.
    EXPECT_EQ(device->draws[0].indexValues, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

// An active hull program turns the choice of indices around: quads go out as they were set, while
// strips are expanded to triangle lists.
TEST_F(DrawUtilTest, WithAHullProgramQuadsStayQuadsAndStripsBecomeTriangles)
{
    device->hullActive = true;
    DrawUtil::DrawMesh(channels, mesh, 1, nullptr);
    DrawUtil::DrawMesh(channels, mesh, 2, nullptr);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].ranges[0].topology, kPrimitiveQuads);
    EXPECT_EQ(device->draws[0].indexValues, (std::vector<uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(device->draws[1].ranges[0].topology, kPrimitiveTriangles);
    // The strip 1, 4, 2, 5 gives the triangles (1, 4, 2) and (4, 2, 5). The second has its first
    // two indices swapped, to 2, 4, 5, so that both wind the same way.
    EXPECT_EQ(device->draws[1].indexValues, (std::vector<uint16_t>{1, 4, 2, 2, 4, 5}));
}

TEST_F(DrawUtilTest, DrawWithMatrixDrawsEverySubmeshForMinusOneAndRestoresTheMatrices)
{
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    Matrix4x4f placed;
    placed.SetTranslate(Vector3f(9, 9, 9));
    // The value -1 stands for the whole mesh here, so the three submeshes give three draws.
    DrawUtil::DrawMeshWithMatrix(channels, mesh, placed, -1);
    EXPECT_EQ(device->draws.size(), 3u);
    EXPECT_TRUE(SameDeviceMatrix(device->GetViewMatrix(), view));
    EXPECT_TRUE(SameDeviceMatrix(device->GetWorldMatrix(), world));

    device->draws.clear();
    // The quaternion (0, 0, 0, 1) is no rotation, so this call differs from the previous one in
    // its offset and in naming one submesh.
    DrawUtil::DrawMeshAt(channels, mesh, Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1), 0);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].indexValues, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_TRUE(SameDeviceMatrix(device->GetWorldMatrix(), world));

    // An empty mesh gives no index buffer: nothing is drawn.
    Mesh empty;
    device->draws.clear();
    DrawUtil::DrawMeshRaw(channels, empty);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(DrawUtilTest, DrawWithMatrixDrawsInTheCurrentCamerasViewWhileThereIsOne)
{
    // These are statics so that the callback can use them without a capture. A static keeps its
    // value if the test runs again in the same process, hence the reset below.
    static Matrix4x4f cameraView;
    static bool hasCamera = false;
    hasCamera = false;
    cameraView.SetTranslate(Vector3f(0, -1, -10));
    // The callback returns false and leaves the matrix alone while there is no camera; the draw
    // then keeps the view set on the device.
    DrawUtil::SetCurrentCameraViewSource([](Matrix4x4f& worldToCamera) {
        if (hasCamera)
            worldToCamera = cameraView;
        return hasCamera;
    });
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    device->SetViewMatrix(view);
    Matrix4x4f placed;
    placed.SetTranslate(Vector3f(9, 9, 9));

    DrawUtil::DrawMeshWithMatrix(channels, mesh, placed, 0);
    hasCamera = true;
    DrawUtil::DrawMeshWithMatrix(channels, mesh, placed, 0);
    // The source is removed before the ASSERT below, which could return early and leave the
    // callback in place for later tests.
    DrawUtil::SetCurrentCameraViewSource(nullptr);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_TRUE(SameDeviceMatrix(device->draws[0].viewMatrix, view)) << "no camera: the device's view";
    EXPECT_TRUE(SameDeviceMatrix(device->draws[1].viewMatrix, cameraView));
    EXPECT_TRUE(SameDeviceMatrix(device->GetViewMatrix(), view)) << "restored after the draw";
}

TEST_F(DrawUtilTest, ProceduralDrawsNeedInstancingForInstancesAndABufferForIndirect)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.supportsInstancing = false;
    caps.supportsComputeShaders = false;
    LogCapture capture;
    device->ResetFrameStats();
    // One instance is a plain draw and works with instancing switched off.
    DrawUtil::DrawProcedural(kPrimitiveTriangles, 3, 1);
    EXPECT_EQ(device->GetFrameStats().drawCalls, 1);
    EXPECT_EQ(device->GetFrameStats().vertices, 3);
    DrawUtil::DrawProcedural(kPrimitiveTriangles, 3, 2);
    EXPECT_EQ(TimesLogged(capture, "Can't do instanced Graphics.DrawProcedural"), 1);
    // The refused draw of two instances did not reach the device, so the count is still 1.
    EXPECT_EQ(device->GetFrameStats().drawCalls, 1);
    DrawUtil::DrawProceduralIndirect(kPrimitiveTriangles, 5, 0);
    EXPECT_EQ(TimesLogged(capture, "Can't do indirect Graphics.DrawProcedural"), 1);
    caps.supportsInstancing = true;
    caps.supportsComputeShaders = true;
    // With both capabilities on, buffer 0 is what is left to refuse.
    DrawUtil::DrawProceduralIndirect(kPrimitiveTriangles, 0, 0);
    EXPECT_EQ(TimesLogged(capture, "Graphics.DrawProcedural with invalid buffer"), 1);
    DrawUtil::DrawProceduralIndirect(kPrimitiveTriangles, 5, 0);
    EXPECT_EQ(device->GetFrameStats().drawCalls, 2);
    // The indirect draw adds 1 to the vertex statistics, whatever its argument buffer holds: 3 + 1
    // = 4.
    EXPECT_EQ(device->GetFrameStats().vertices, 4);
}
} // namespace
