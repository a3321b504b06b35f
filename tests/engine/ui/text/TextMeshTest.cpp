#include "engine/ui/text/TextMesh.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/ui/text/TextMeshCache.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TextRenderingPrivate;
using namespace TextTest;

namespace
{
class TextMeshTest : public TextTestBase
{
protected:
    void SetUp() override
    {
        TextTestBase::SetUp();
        // The canvas fixtures of this executable rebuild the message masks from their own
        // handlers: the TextMesh's added-component handler is registered again before each case.
        TextMesh::InitializeClass();
        BuildMessageMasks();
        font = MakeDynamicFont(kDejaVuSans, 16);
    }
    void TearDown() override
    {
        for (Nuvra::GameObject* gameObject : gameObjects)
            DestroyObjectHighLevel(gameObject, true);
        FlushTextMeshCache();
        TextTestBase::TearDown();
    }
    TextMesh& MakeTextMesh(const char* text, const char* const* components)
    {
        Nuvra::GameObject* gameObject = CreateGameObject("text", components);
        gameObjects.push_back(gameObject);
        TextMesh* textMesh = gameObject->QueryComponentExact<TextMesh>();
        textMesh->m_Font = font->GetInstanceID();
        textMesh->m_Text = text;
        return *textMesh;
    }
    static std::vector<Vector3f> Positions(Mesh& mesh)
    {
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        mesh.CopyPositionsOut(positions.data());
        return positions;
    }
    Font* font = nullptr;
    std::vector<Nuvra::GameObject*> gameObjects;
};

const char* const kTextOnly[] = {"TextMesh", nullptr};
} // namespace

TEST_F(TextMeshTest, AnEmptyTextIsFourVerticesAtTheOrigin)
{
    TextMesh& textMesh = MakeTextMesh("", kTextOnly);
    textMesh.ApplyToMesh();
    Mesh& mesh = *textMesh.GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetIndexCount(), 0u);
    for (const Vector3f& p : Positions(mesh))
        EXPECT_EQ(p, Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(TextMeshTest, CentredAnchorScaledByCharacterSizeWithTheFirstLineOnTop)
{
    TextMesh& textMesh = MakeTextMesh("Hello\nWorld", kTextOnly);
    textMesh.m_Anchor = 4;
    textMesh.m_Alignment = 1;
    textMesh.ApplyToMesh();
    Mesh& mesh = *textMesh.GetMesh();
    const std::vector<Vector3f> one = Positions(mesh);
    const float s = font->m_PixelScale;
    // The block's centre is at the origin: the glyph boxes straddle it within a glyph's margin.
    const AABB& bounds = mesh.GetBounds();
    EXPECT_LT(std::fabs(bounds.m_Center.x), 2.0f * s);
    EXPECT_LT(std::fabs(bounds.m_Center.y), 4.0f * s);
    EXPECT_GT(bounds.m_Extent.x, 20.0f * s);
    // "H" (vertices 0-3) is on the first line, above "W" of the second.
    ASSERT_GE(one.size(), 32u);
    EXPECT_GT(one[0].y, one[6 * 4].y);

    textMesh.m_CharacterSize = 2.0f;
    textMesh.m_OffsetZ = 3.0f;
    textMesh.ApplyToMesh();
    const std::vector<Vector3f> two = Positions(*textMesh.GetMesh());
    ASSERT_EQ(two.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i)
    {
        EXPECT_NEAR(two[i].x, 2.0f * one[i].x, 1e-4f);
        EXPECT_NEAR(two[i].y, 2.0f * one[i].y, 1e-4f);
        EXPECT_FLOAT_EQ(two[i].z, 3.0f);
    }
}

TEST_F(TextMeshTest, TheMeshRendererGetsTheMeshAndTheFontMaterial)
{
    auto* material = Make<Nuvra::Material>(Nuvra::Material::kClassID);
    font->m_DefaultMaterial = material;
    // A renderer added after the TextMesh (a primitive addition, without the requirement of
    // one) gets the mesh through the added-component message.
    Nuvra::GameObject* bare = CreateGameObject("bare", nullptr);
    gameObjects.push_back(bare);
    EngineString error;
    auto* textMesh = static_cast<TextMesh*>(AddComponentWithClassID(*bare, TextMesh::kClassID, nullptr, nullptr, &error));
    ASSERT_NE(textMesh, nullptr) << error.c_str();
    textMesh->m_Font = font->GetInstanceID();
    auto* renderer =
        static_cast<MeshRenderer*>(AddComponentWithClassID(*bare, MeshRenderer::kClassID, nullptr, nullptr, &error));
    ASSERT_NE(renderer, nullptr) << error.c_str();
    EXPECT_EQ(renderer->GetSharedMeshID(), textMesh->GetMesh()->GetInstanceID());
    // An empty first slot takes the font's material; a set one is kept.
    renderer->SetMaterialCount(1);
    textMesh->SetupMeshRenderer();
    EXPECT_EQ(renderer->GetMaterial(0), material->GetInstanceID());
    auto* other = Make<Nuvra::Material>(Nuvra::Material::kClassID);
    renderer->SetMaterial(other->GetInstanceID(), 0);
    textMesh->SetupMeshRenderer();
    EXPECT_EQ(renderer->GetMaterial(0), other->GetInstanceID());

    // Added by name, the TextMesh brings its renderer, which shows the applied mesh.
    TextMesh& named = MakeTextMesh("B", kTextOnly);
    named.ApplyToMesh();
    MeshRenderer* required = named.GetGameObject().QueryComponentExact<MeshRenderer>();
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->GetSharedMeshID(), named.GetMesh()->GetInstanceID());
    EXPECT_GT(named.GetMesh()->GetIndexCount(), 0u);
}
