/*
 * Connects the text classes and the text mesh cache to the engine by storing function addresses in
 * its callback tables. The two registration functions only fill tables; the cache hooks are set
 * later, when the engine runs the module start list and reaches `Initialize`. `Cleanup` takes the
 * same three hooks away and flushes the cache a last time. The shared state lives in the engine's
 * callback objects, not here.
 */
#include "engine/ui/text/TextRenderingModule.h"

#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMesh.h"
#include "engine/ui/text/TextMeshCache.h"

namespace
{
// Engine callback list run when a scene load operation has finished.
constexpr uint32_t kSceneLoadFinishedList = 7;

// Empty body, so this entry in the `moduleUnused` list has no effect when called.
void Unused()
{
}
} // namespace

void RegisterTextRenderingClasses()
{
    using TextRenderingPrivate::Font;
    RegisterClassCallback(Font::kClassID, &Font::RegisterClassRecord, &Font::InitializeClass, nullptr,
                          &Font::CleanupClass);
    using TextRenderingPrivate::TextMesh;
    RegisterClassCallback(TextMesh::kClassID, &TextMesh::RegisterClassRecord, &TextMesh::InitializeClass, nullptr,
                          nullptr);
}

void RegisterTextRenderingModule()
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleUnused, &Unused);
    CallbackArray::RegisterOnce(callbacks.moduleStart, &TextRenderingModule::Initialize);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &TextRenderingModule::Cleanup);
}

namespace TextRenderingModule
{
void Initialize()
{
    GetPlayerLoopHooks().textFrameStart = &TextRenderingPrivate::GarbageCollectTextMeshCache;
    CallbackArray::Register(GetEngineCallbacks().lists[kSceneLoadFinishedList],
                            &TextRenderingPrivate::FlushTextMeshCache);
    TextRenderingPrivate::SetTextMeshRefreshHook(&TextRenderingPrivate::RefreshTextMeshes);
}

// Removes every hook set by `Initialize` before flushing, so no engine list still points at the
// cache functions when the last flush runs.
void Cleanup()
{
    GetPlayerLoopHooks().textFrameStart = nullptr;
    CallbackArray::Unregister(GetEngineCallbacks().lists[kSceneLoadFinishedList],
                              &TextRenderingPrivate::FlushTextMeshCache);
    TextRenderingPrivate::SetTextMeshRefreshHook(nullptr);
    TextRenderingPrivate::FlushTextMeshCache();
}
} // namespace TextRenderingModule
