/*
 * Passes a rebuilt font's cached script object to a static managed method. The installed callback
 * looks up the object, the manager and the method anew on each call, and returns without calling
 * scripts when one of them is null.
 */
#include "engine/ui/text/FontTextureRebuiltHook.h"

#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/ui/text/Font.h"

namespace
{
void SendTextureRebuilt(TextRenderingPrivate::Font& font)
{
    auto wrapper = static_cast<ScriptingObjectPtr>(font.GetCachedScriptingObject());
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (wrapper == nullptr || manager == nullptr)
        return;
    if (ScriptingMethodPtr method = manager->GetCommonMethod(kCommonMethod_Font_InvokeTextureRebuilt_Internal))
        ScriptingInvocation::InvokeStaticWithObject(method, wrapper);
}
} // namespace

void InstallFontTextureRebuiltHook()
{
    TextRenderingPrivate::SetTextureRebuiltHook(&SendTextureRebuilt);
}
