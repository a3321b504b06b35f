// One line per class of engine/gfx. The order of the lines does not matter;
// `InitializeClassRegistry` registers in ascending class-ID order.
#include "engine/gfx/GfxClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/HaloLayer.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightProbeGroup.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/OcclusionArea.h"
#include "engine/gfx/lighting/OcclusionPortal.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LineRenderer.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/TrailRenderer.h"
#include "engine/gfx/shaders/CGProgram.h"
#include "engine/gfx/shaders/ComputeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/SparseTexture.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"

// Hands the class registry one record per class: the class ID, the function that writes its class
// record, then three optional hooks, in the order initialise, post-initialise, clean up. Nothing
// named here is called directly; the function just passes addresses, so no class is ready for use
// when it returns. `InitializeClassRegistry` consumes the list, which is why this has to run
// before it. A new class of this layer needs its header above and a line here, with nullptr in
// each place where it has no hook.
void RegisterGfxClassCallbacks()
{
    using namespace Nuvra;
    // The hooks of this line do more than serve the settings object: initialisation creates the
    // render manager and the halo manager, and clean-up destroys them in reverse order. Standing
    // first in the list gives the class no priority. Its ID is 30, so a class with ID 20 listed at
    // the very end would still be registered before it.
    RegisterClassCallback(GraphicsSettings::kClassID, &GraphicsSettings::RegisterClassRecord,
                          &GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
    // An initialise hook does not oblige a class to have a clean-up hook. The last two places are
    // post-initialise and clean-up, and both are empty here.
    RegisterClassCallback(Camera::kClassID, &Camera::RegisterClassRecord, &Camera::InitializeClass, nullptr, nullptr);
    // The reverse case: clean-up without initialisation. Such a clean-up hook cannot count on an
    // initialise hook of the same class having run before it.
    RegisterClassCallback(Texture::kClassID, &Texture::RegisterClassRecord, nullptr, nullptr, &Texture::CleanupClass);
    // Take care when filling the empty places of a derived class. Static member functions are
    // inherited, so naming a hook through a class that merely inherits it compiles without
    // complaint and passes the base's function again, under a second class ID. Leave nullptr
    // unless the class declares the hook itself.
    RegisterClassCallback(Texture2D::kClassID, &Texture2D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(RenderTexture::kClassID, &RenderTexture::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Cubemap::kClassID, &Cubemap::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Texture3D::kClassID, &Texture3D::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SubstanceArchive::kClassID, &SubstanceArchive::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Initialisation goes in the third argument and clean-up in the fifth, with nullptr holding
    // the place between them. If the hooks share one function type, the compiler cannot notice two
    // of them being swapped, so count the places when editing a line.
    RegisterClassCallback(ProceduralMaterial::kClassID, &ProceduralMaterial::RegisterClassRecord,
                          &ProceduralMaterial::InitializeClass, nullptr, &ProceduralMaterial::CleanupClass);
    RegisterClassCallback(ProceduralTexture::kClassID, &ProceduralTexture::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    // The leading `::` selects a class declared in the global namespace, while unqualified names
    // such as `Texture` are reached through the using directive. The engine has classes in both
    // places: `Shader` is global and `Material` belongs to `Nuvra`. An unqualified name that
    // existed in both would be ambiguous and would not compile.
    RegisterClassCallback(::Mesh::kClassID, &::Mesh::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::Renderer::kClassID, &::Renderer::RegisterClassRecord, &::Renderer::InitializeClass, nullptr,
                          &::Renderer::CleanupClass);
    // The same inheritance trap applies to the first two arguments. If a class lacked its own
    // `kClassID` or `RegisterClassRecord`, these expressions would quietly resolve to those of its
    // base, and the base would be entered twice while the derived class stayed unregistered.
    RegisterClassCallback(::MeshRenderer::kClassID, &::MeshRenderer::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::MeshFilter::kClassID, &::MeshFilter::RegisterClassRecord, &::MeshFilter::InitializeClass,
                          nullptr, nullptr);
    RegisterClassCallback(::BillboardAsset::kClassID, &::BillboardAsset::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::BillboardRenderer::kClassID, &::BillboardRenderer::RegisterClassRecord, nullptr, nullptr,
                          &::BillboardRenderer::CleanupClass);
    RegisterClassCallback(::SkinnedMeshRenderer::kClassID, &::SkinnedMeshRenderer::RegisterClassRecord,
                          &::SkinnedMeshRenderer::InitializeClass, nullptr, &::SkinnedMeshRenderer::CleanupClass);
    RegisterClassCallback(::SpriteRenderer::kClassID, &::SpriteRenderer::RegisterClassRecord,
                          &::SpriteRenderer::InitializeClass, nullptr, &::SpriteRenderer::CleanupClass);
    RegisterClassCallback(Sprite::kClassID, &Sprite::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::LineRenderer::kClassID, &::LineRenderer::RegisterClassRecord,
                          &::LineRenderer::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(::TrailRenderer::kClassID, &::TrailRenderer::RegisterClassRecord,
                          &::TrailRenderer::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(::LODGroup::kClassID, &::LODGroup::RegisterClassRecord, &::LODGroup::InitializeClass, nullptr,
                          nullptr);
    RegisterClassCallback(ComputeShader::kClassID, &ComputeShader::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(ShaderVariantCollection::kClassID, &ShaderVariantCollection::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(::Shader::kClassID, &::Shader::RegisterClassRecord, &::Shader::InitializeClass, nullptr,
                          &::Shader::CleanupClass);
    RegisterClassCallback(::ScriptMapper::kClassID, &::ScriptMapper::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::CGProgram::kClassID, &::CGProgram::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The clean-up place takes a function with another name here. The registry receives a plain
    // address, so the position of the argument decides when the function runs, not what it is
    // called.
    RegisterClassCallback(Material::kClassID, &Material::RegisterClassRecord, nullptr, nullptr,
                          &Material::CleanupDefaultMaterials);
    RegisterClassCallback(::Light::kClassID, &::Light::RegisterClassRecord, &::Light::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(::LightmapSettings::kClassID, &::LightmapSettings::RegisterClassRecord,
                          &::LightmapSettings::InitializeClass, nullptr, &::LightmapSettings::CleanupClass);
    RegisterClassCallback(::LightProbes::kClassID, &::LightProbes::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::LightProbeGroup::kClassID, &::LightProbeGroup::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::ReflectionProbe::kClassID, &::ReflectionProbe::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(::OcclusionArea::kClassID, &::OcclusionArea::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::OcclusionPortal::kClassID, &::OcclusionPortal::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(::Projector::kClassID, &::Projector::RegisterClassRecord, &::Projector::InitializeClass, nullptr,
                          nullptr);
    RegisterClassCallback(::Flare::kClassID, &::Flare::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::LensFlare::kClassID, &::LensFlare::RegisterClassRecord, &::LensFlare::InitializeClass,
                          nullptr, nullptr);
    RegisterClassCallback(::FlareLayer::kClassID, &::FlareLayer::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(::Halo::kClassID, &::Halo::RegisterClassRecord, &::Halo::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(::HaloLayer::kClassID, &::HaloLayer::RegisterClassRecord, nullptr, nullptr, nullptr);
    // The one line that fills every hook place, and so the one to read for the argument order:
    // initialise, post-initialise, clean up.
    RegisterClassCallback(RenderSettings::kClassID, &RenderSettings::RegisterClassRecord, &RenderSettings::InitializeClass,
                          &RenderSettings::PostInitializeClass, &RenderSettings::CleanupClass);
    RegisterClassCallback(SceneSettings::kClassID, &SceneSettings::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Skybox::kClassID, &Skybox::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(SparseTexture::kClassID, &SparseTexture::RegisterClassRecord, nullptr, nullptr, nullptr);
}
