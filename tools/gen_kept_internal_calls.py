#!/usr/bin/env python3
"""Writes engine/scripting/KeptInternalCallNames.cpp: the internal calls the converted scripts
use, by class (classes in case-insensitive alphabetical order of their full names). Run from the
repository root after editing KEPT; the generated file is committed."""
import pathlib

KEPT = [
    ('NuvraEngine.Advertisements.NuvraAdsInternal', ['CanShowAds', 'Show', 'Init', 'RegisterNative', 'SetCampaignDataURL', 'SetLogLevel']),
    ('NuvraEngine.Animation', ['Play', 'GetStateCount', 'AddClip', 'INTERNAL_CALL_Sample', 'Internal_RewindByName', 'GetState', 'GetStateAtIndex']),
    ('NuvraEngine.AnimationClip', ['get_length']),
    ('NuvraEngine.AnimationCurve', ['Cleanup', 'Init']),
    ('NuvraEngine.AnimationState', ['get_length', 'set_enabled', 'set_normalizedTime', 'set_speed', 'set_weight']),
    ('NuvraEngine.Animator', ['get_isInitialized', 'GetIntegerString', 'StringToHash', 'get_speed', 'CrossFade', 'Play', 'ResetTriggerID', 'ResetTriggerString', 'SetBoolID', 'SetBoolString', 'SetFloatID', 'SetFloatString', 'SetIntegerID', 'SetIntegerString', 'SetTriggerID', 'SetTriggerString', 'StopPlayback', 'set_runtimeAnimatorController', 'set_speed', 'GetCurrentAnimatorStateInfo', 'get_runtimeAnimatorController']),
    ('NuvraEngine.Application', ['get_isEditor', 'get_isPlaying', 'get_absoluteURL', 'get_dataPath', 'get_persistentDataPath', 'get_streamingAssetsPath', 'CaptureScreenshot', 'Internal_ExternalCall', 'OpenURL', 'Quit', 'SetLogCallbackDefined', 'set_targetFrameRate', 'get_platform']),
    ('NuvraEngine.AssetBundle', ['Unload', 'LoadAssetAsync_Internal']),
    ('NuvraEngine.AssetBundleCreateRequest', ['DisableCompatibilityChecks', 'get_assetBundle']),
    ('NuvraEngine.AssetBundleRequest', ['get_asset', 'get_allAssets']),
    ('NuvraEngine.AsyncOperation', ['get_progress', 'InternalDestroy']),
    ('NuvraEngine.AudioClip', ['GetData', 'SetData', 'get_channels', 'get_frequency', 'get_samples', 'Init_Internal', 'Construct_Internal']),
    ('NuvraEngine.AudioSource', ['get_isPlaying', 'get_loop', 'get_mute', 'INTERNAL_CALL_Pause', 'INTERNAL_CALL_UnPause', 'Play', 'Stop', 'set_clip', 'set_loop', 'set_mute', 'set_pitch', 'set_volume', 'get_clip']),
    ('NuvraEngine.Behaviour', ['get_enabled', 'get_isActiveAndEnabled', 'set_enabled']),
    ('NuvraEngine.Bounds', ['INTERNAL_CALL_Internal_Contains', 'INTERNAL_CALL_Internal_IntersectRay', 'INTERNAL_CALL_Internal_SqrDistance', 'INTERNAL_CALL_Internal_GetClosestPoint']),
    ('NuvraEngine.BoxCollider', ['INTERNAL_get_center', 'INTERNAL_get_size', 'INTERNAL_set_center', 'INTERNAL_set_size']),
    ('NuvraEngine.Camera', ['GetAllCameras', 'get_allCamerasCount', 'get_cullingMask', 'get_eventMask', 'get_pixelWidth', 'get_depth', 'get_farClipPlane', 'get_fieldOfView', 'get_nearClipPlane', 'INTERNAL_get_cameraToWorldMatrix', 'INTERNAL_get_pixelRect', 'INTERNAL_set_backgroundColor', 'Render', 'set_clearFlags', 'set_cullingMask', 'set_depth', 'set_farClipPlane', 'set_fieldOfView', 'set_nearClipPlane', 'set_orthographic', 'set_orthographicSize', 'set_targetTexture', 'get_main', 'get_clearFlags', 'INTERNAL_CALL_RaycastTry', 'INTERNAL_CALL_RaycastTry2D', 'INTERNAL_CALL_ScreenPointToRay', 'get_targetTexture', 'INTERNAL_CALL_ScreenToViewportPoint', 'INTERNAL_CALL_ScreenToWorldPoint', 'INTERNAL_CALL_WorldToViewportPoint']),
    ('NuvraEngine.Canvas', ['get_isRootCanvas', 'get_overrideSorting', 'get_pixelPerfect', 'get_renderOrder', 'get_sortingLayerID', 'get_sortingOrder', 'get_referencePixelsPerUnit', 'get_scaleFactor', 'set_overrideSorting', 'set_pixelPerfect', 'set_planeDistance', 'set_referencePixelsPerUnit', 'set_renderMode', 'set_scaleFactor', 'set_sortingLayerID', 'set_sortingOrder', 'set_worldCamera', 'get_worldCamera', 'GetDefaultCanvasMaterial', 'get_renderMode']),
    ('NuvraEngine.CanvasGroup', ['get_blocksRaycasts', 'get_ignoreParentGroups', 'get_interactable', 'get_alpha', 'set_alpha']),
    ('NuvraEngine.CanvasRenderer', ['get_cull', 'get_hasMoved', 'get_absoluteDepth', 'get_materialCount', 'Clear', 'CreateUIVertexStreamInternal', 'DisableRectClipping', 'INTERNAL_CALL_EnableRectClipping', 'INTERNAL_CALL_SetColor', 'SetMaterial', 'SetMesh', 'SetPopMaterial', 'SetTexture', 'SplitIndiciesStreamsInternal', 'SplitUIVertexStreamsInternal', 'set_cull', 'set_hasPopInstruction', 'set_materialCount', 'set_popMaterialCount', 'GetColor']),
    ('NuvraEngine.CapsuleCollider', ['get_height', 'get_radius', 'INTERNAL_get_center', 'INTERNAL_set_center', 'set_height', 'set_radius']),
    ('NuvraEngine.CharacterController', ['INTERNAL_CALL_SimpleMove', 'get_isGrounded', 'get_height', 'get_radius', 'get_stepOffset', 'INTERNAL_get_center', 'INTERNAL_get_velocity', 'INTERNAL_set_center', 'set_height', 'set_radius', 'INTERNAL_CALL_Move']),
    ('NuvraEngine.Collider', ['get_enabled', 'get_isTrigger', 'INTERNAL_get_bounds', 'set_enabled', 'set_isTrigger', 'get_attachedRigidbody']),
    ('NuvraEngine.Collider2D', ['get_attachedRigidbody']),
    ('NuvraEngine.Component', ['CompareTag', 'GetComponentFastPath', 'GetComponentsForListInternal', 'get_gameObject', 'get_transform']),
    ('NuvraEngine.Coroutine', ['ReleaseCoroutine']),
    ('NuvraEngine.CullingGroup', ['Dispose', 'FinalizerFailure']),
    ('NuvraEngine.Debug', ['get_isDebugBuild', 'Break', 'INTERNAL_CALL_DrawLine', 'Internal_Log', 'Internal_LogException']),
    ('NuvraEngine.Display', ['RelativeMouseAtImpl', 'ActivateDisplayImpl', 'GetRenderingBuffersImpl', 'GetRenderingExtImpl', 'GetSystemExtImpl', 'SetParamsImpl', 'SetRenderingResolutionImpl']),
    ('NuvraEngine.Event', ['PopEvent', 'get_character', 'GetEventCount', 'get_button', 'get_clickCount', 'get_pressure', 'get_commandName', 'Cleanup', 'INTERNAL_CALL_Internal_SetMouseDelta', 'INTERNAL_CALL_Internal_SetMousePosition', 'Init', 'InitCopy', 'InitPtr', 'Internal_GetMouseDelta', 'Internal_GetMousePosition', 'Internal_SetNativeEvent', 'Use', 'set_button', 'set_character', 'set_clickCount', 'set_commandName', 'set_keyCode', 'set_modifiers', 'set_pressure', 'set_type', 'get_modifiers', 'GetTypeForControl', 'get_rawType', 'get_type', 'get_keyCode']),
    ('NuvraEngine.Experimental.Director.DirectorPlayer', ['Stop']),
    ('NuvraEngine.Font', ['GetCharacterInfo', 'HasCharacter', 'get_dynamic', 'get_ascent', 'get_fontSize', 'get_lineHeight', 'GetOSInstalledFontNames', 'get_fontNames', 'Internal_CreateDynamicFont', 'Internal_CreateFont', 'RequestCharactersInTexture', 'set_characterInfo', 'set_fontNames', 'set_material', 'get_characterInfo', 'get_material']),
    ('NuvraEngine.GameObject', ['GetComponentsInternal', 'CompareTag', 'get_activeInHierarchy', 'get_activeSelf', 'get_layer', 'get_tag', 'GetComponentFastPath', 'Internal_CreateGameObject', 'SendMessage', 'SetActive', 'set_layer', 'set_tag', 'GetComponent', 'Internal_AddComponentWithType', 'Find', 'FindGameObjectsWithTag', 'get_transform']),
    ('NuvraEngine.Gizmos', ['INTERNAL_CALL_DrawCube', 'INTERNAL_CALL_DrawLine', 'INTERNAL_CALL_DrawSphere', 'INTERNAL_CALL_DrawWireCube', 'INTERNAL_CALL_DrawWireSphere', 'INTERNAL_get_color', 'INTERNAL_set_color', 'INTERNAL_set_matrix']),
    ('NuvraEngine.Gradient', ['Cleanup', 'Init']),
    ('NuvraEngine.Graphics', ['DrawTexture']),
    ('NuvraEngine.GUI', ['INTERNAL_CALL_DoButton', 'INTERNAL_CALL_DoToggle', 'get_changed', 'get_enabled', 'get_usePageScrollbars', 'INTERNAL_CALL_DoLabel', 'INTERNAL_get_color', 'INTERNAL_set_color', 'INTERNAL_set_contentColor', 'InternalRepaintEditorWindow', 'Internal_SetTooltip', 'set_changed', 'set_enabled', 'get_blendMaterial', 'get_blitMaterial', 'INTERNAL_CALL_DoModalWindow', 'INTERNAL_CALL_DoWindow']),
    ('NuvraEngine.GUIClip', ['INTERNAL_CALL_Push', 'Pop']),
    ('NuvraEngine.GUILayer', ['INTERNAL_CALL_HitTest']),
    ('NuvraEngine.GUILayoutUtility', ['INTERNAL_CALL_Internal_MoveWindow', 'Internal_GetWindowRect']),
    ('NuvraEngine.GUISettings', ['Internal_GetCursorFlashSpeed']),
    ('NuvraEngine.GUIStyle', ['get_stretchHeight', 'get_stretchWidth', 'get_wordWrap', 'INTERNAL_CALL_Internal_GetCursorStringIndex', 'GetRectOffsetPtr', 'GetStyleStatePtr', 'Internal_CalcHeight', 'Internal_GetCursorFlashOffset', 'Internal_GetLineHeight', 'get_fixedHeight', 'get_fixedWidth', 'get_name', 'AssignRectOffset', 'Cleanup', 'INTERNAL_CALL_Internal_Draw2', 'INTERNAL_CALL_Internal_DrawCursor', 'INTERNAL_CALL_Internal_GetCursorPixelPosition', 'INTERNAL_get_contentOffset', 'INTERNAL_set_Internal_clipOffset', 'INTERNAL_set_contentOffset', 'Init', 'InitCopy', 'Internal_CalcMinMaxWidth', 'Internal_CalcSize', 'Internal_Draw', 'Internal_DrawWithTextSelection', 'SetDefaultFont', 'SetFontInternal', 'set_alignment', 'set_fixedHeight', 'set_fontSize', 'set_fontStyle', 'set_name', 'set_stretchHeight', 'set_stretchWidth', 'set_wordWrap', 'GetFontInternal', 'get_imagePosition']),
    ('NuvraEngine.GUIStyleState', ['Cleanup', 'INTERNAL_set_textColor', 'Init', 'SetBackgroundInternal', 'GetBackgroundInternal']),
    ('NuvraEngine.GUIUtility', ['get_mouseUsed', 'GetControlID', 'INTERNAL_CALL_Internal_GetNextControlID2', 'Internal_GetGUIDepth', 'Internal_GetHotControl', 'get_keyboardControl', 'Internal_GetPixelsPerPoint', 'get_systemCopyBuffer', 'Internal_ExitGUI', 'Internal_SetHotControl', 'set_keyboardControl', 'set_mouseUsed', 'set_systemCopyBuffer', 'set_textFieldInput', 'Internal_GetDefaultSkin']),
    ('NuvraEngine.Handheld', ['INTERNAL_CALL_PlayFullScreenMovie']),
    ('NuvraEngine.Input', ['GetButtonDown', 'GetKeyDownInt', 'GetKeyInt', 'GetMouseButton', 'GetMouseButtonDown', 'GetMouseButtonUp', 'get_mousePresent', 'get_touchCount', 'GetAxis', 'GetAxisRaw', 'get_compositionString', 'INTERNAL_get_mousePosition', 'INTERNAL_get_mouseScrollDelta', 'INTERNAL_set_compositionCursorPos', 'set_imeCompositionMode', 'GetTouch']),
    ('NuvraEngine.iOS.Device', ['get_advertisingTrackingEnabled', 'GetAdvertisingIdentifier', 'SetNoBackupFlag']),
    ('NuvraEngine.LayerMask', ['NameToLayer', 'LayerToName']),
    ('NuvraEngine.Light', ['INTERNAL_set_color', 'set_bounceIntensity', 'set_intensity', 'set_shadowStrength', 'set_shadows', 'set_type']),
    ('NuvraEngine.Material', ['HasProperty', 'GetFloat', 'get_shaderKeywords', 'DisableKeyword', 'EnableKeyword', 'INTERNAL_CALL_SetColor', 'INTERNAL_CALL_SetTextureScale', 'Internal_CreateWithMaterial', 'Internal_CreateWithShader', 'SetFloat', 'SetTexture', 'set_renderQueue', 'set_shader', 'GetColor', 'get_shader', 'GetTexture']),
    ('NuvraEngine.Mathf', ['GammaToLinearSpace', 'LinearToGammaSpace']),
    ('NuvraEngine.Matrix4x4', ['INTERNAL_CALL_Invert', 'get_isIdentity', 'INTERNAL_CALL_Inverse', 'INTERNAL_CALL_TRS', 'INTERNAL_CALL_Transpose', 'Ortho', 'Perspective']),
    ('NuvraEngine.Mesh', ['get_subMeshCount', 'get_vertexCount', 'GetIndices', 'GetTriangles', 'get_triangles', 'Clear', 'INTERNAL_get_bounds', 'INTERNAL_set_bounds', 'Internal_Create', 'Optimize', 'RecalculateBounds', 'RecalculateNormals', 'SetColors32Internal', 'SetNormalsInternal', 'SetTangentsInternal', 'SetTriangles', 'SetTrianglesInternal', 'SetUVInternal', 'SetVerticesInternal', 'set_bindposes', 'set_boneWeights', 'set_colors', 'set_colors32', 'set_normals', 'set_subMeshCount', 'set_tangents', 'set_triangles', 'set_uv', 'set_uv2', 'set_vertices', 'get_boneWeights', 'get_colors32', 'get_colors', 'get_bindposes', 'get_uv', 'get_uv2', 'get_normals', 'get_vertices', 'get_tangents']),
    ('NuvraEngine.MeshCollider', ['get_sharedMesh']),
    ('NuvraEngine.MeshFilter', ['set_mesh', 'set_sharedMesh', 'get_mesh', 'get_sharedMesh']),
    ('NuvraEngine.Microphone', ['IsRecording', 'get_devices', 'End', 'Start']),
    ('NuvraEngine.MonoBehaviour', ['IsInvoking', 'CancelInvoke', 'Internal_CancelInvokeAll', 'Invoke', 'InvokeRepeating', 'StopCoroutineViaEnumerator_Auto', 'StopCoroutine_Auto', 'set_useGUILayout', 'StartCoroutine_Auto']),
    ('NuvraEngine.Network', ['Internal_GetPlayer']),
    ('NuvraEngine.NetworkPlayer', ['Internal_GetPlayerIndex', 'Internal_GetIPAddress', 'Internal_GetLocalIP']),
    ('NuvraEngine.Object', ['ToString', 'get_name', 'Destroy', 'DestroyImmediate', 'DestroyObject', 'DontDestroyOnLoad', 'set_hideFlags', 'set_name', 'INTERNAL_CALL_Internal_InstantiateSingle', 'Internal_CloneSingle', 'FindObjectsOfType']),
    ('NuvraEngine.ParticleSystem', ['get_startDelay', 'get_startLifetime', 'Internal_Clear', 'Internal_Play', 'Internal_Stop', 'set_loop', 'set_playbackSpeed']),
    ('NuvraEngine.Physics', ['INTERNAL_CALL_CheckCapsule', 'INTERNAL_CALL_CheckSphere', 'INTERNAL_CALL_Internal_CapsuleCast', 'INTERNAL_CALL_Internal_Raycast', 'INTERNAL_CALL_Internal_RaycastTest', 'INTERNAL_CALL_RaycastAll']),
    ('NuvraEngine.Physics2D', ['INTERNAL_CALL_Internal_CircleCast', 'INTERNAL_CALL_Internal_Linecast', 'INTERNAL_CALL_Internal_Raycast', 'INTERNAL_CALL_OverlapCircle', 'INTERNAL_CALL_OverlapPoint', 'INTERNAL_CALL_RaycastAll']),
    ('NuvraEngine.PlayerPrefs', ['TrySetSetString', 'GetString', 'Save']),
    ('NuvraEngine.Profiler', ['GetTotalReservedMemory']),
    ('NuvraEngine.QualitySettings', ['GetQualityLevel', 'get_names', 'DecreaseLevel', 'IncreaseLevel', 'get_activeColorSpace']),
    ('NuvraEngine.Quaternion', ['INTERNAL_CALL_AngleAxis', 'INTERNAL_CALL_Internal_FromEulerRad', 'INTERNAL_CALL_Inverse', 'INTERNAL_CALL_Lerp', 'INTERNAL_CALL_LookRotation', 'INTERNAL_CALL_Slerp', 'INTERNAL_CALL_Internal_ToEulerRad']),
    ('NuvraEngine.Random', ['RandomRangeInt', 'Range', 'INTERNAL_get_insideUnitSphere', 'INTERNAL_get_onUnitSphere', 'set_seed']),
    ('NuvraEngine.RectOffset', ['get_bottom', 'get_horizontal', 'get_left', 'get_right', 'get_top', 'get_vertical', 'Cleanup', 'Init', 'set_bottom', 'set_left', 'set_right', 'set_top', 'INTERNAL_CALL_Add', 'INTERNAL_CALL_Remove']),
    ('NuvraEngine.RectTransform', ['INTERNAL_get_anchorMax', 'INTERNAL_get_anchorMin', 'INTERNAL_get_anchoredPosition', 'INTERNAL_get_pivot', 'INTERNAL_get_rect', 'INTERNAL_get_sizeDelta', 'INTERNAL_set_anchorMax', 'INTERNAL_set_anchorMin', 'INTERNAL_set_anchoredPosition', 'INTERNAL_set_pivot', 'INTERNAL_set_sizeDelta']),
    ('NuvraEngine.RectTransformUtility', ['INTERNAL_CALL_RectangleContainsScreenPoint', 'INTERNAL_CALL_PixelAdjustPoint', 'PixelAdjustRect']),
    ('NuvraEngine.Renderer', ['get_enabled', 'get_isPartOfStaticBatch', 'get_sortingLayerID', 'get_sortingOrder', 'INTERNAL_get_bounds', 'INTERNAL_get_localToWorldMatrix', 'set_enabled', 'set_material', 'set_receiveShadows', 'set_shadowCastingMode', 'set_sharedMaterial', 'set_sortingOrder', 'get_material', 'get_sharedMaterial']),
    ('NuvraEngine.Rendering.SphericalHarmonicsL2', ['INTERNAL_CALL_AddAmbientLightInternal', 'INTERNAL_CALL_AddDirectionalLightInternal', 'INTERNAL_CALL_ClearInternal']),
    ('NuvraEngine.RenderTexture', ['Internal_GetHeight', 'Internal_GetWidth', 'Internal_CreateRenderTexture', 'Internal_SetHeight', 'Internal_SetSRGBReadWrite', 'Internal_SetWidth', 'set_depth', 'set_format']),
    ('NuvraEngine.Resources', ['UnloadAsset', 'UnloadUnusedAssets', 'GetBuiltinResource', 'Load', 'LoadAll']),
    ('NuvraEngine.Rigidbody', ['INTERNAL_CALL_AddForce', 'set_isKinematic', 'set_useGravity']),
    ('NuvraEngine.RuntimeAnimatorController', ['get_animationClips']),
    ('NuvraEngine.Screen', ['get_fullScreen', 'get_height', 'get_width', 'get_dpi', 'set_fullScreen', 'set_sleepTimeout', 'get_orientation']),
    ('NuvraEngine.ScriptableObject', ['Internal_CreateScriptableObject', 'CreateInstance', 'CreateInstanceFromType']),
    ('NuvraEngine.Shader', ['PropertyToID', 'Find']),
    ('NuvraEngine.SkinnedMeshRenderer', ['INTERNAL_set_localBounds', 'set_bones', 'set_rootBone', 'set_sharedMesh', 'get_sharedMesh', 'get_rootBone', 'get_bones']),
    ('NuvraEngine.SocialPlatforms.GameCenter.GameCenterPlatform', ['Internal_Authenticated', 'Internal_Underage', 'Internal_UserID', 'Internal_UserName', 'Internal_Authenticate', 'Internal_LoadAchievementDescriptions', 'Internal_LoadAchievements', 'Internal_LoadFriends', 'Internal_LoadScores', 'Internal_LoadUsers', 'Internal_ReportProgress', 'Internal_ReportScore', 'Internal_ResetAllAchievements', 'Internal_ShowAchievementsUI', 'Internal_ShowDefaultAchievementBanner', 'Internal_ShowLeaderboardUI', 'Internal_ShowSpecificLeaderboardUI', 'Internal_UserImage']),
    ('NuvraEngine.SocialPlatforms.GameCenter.GcLeaderboard', ['Loading', 'Dispose', 'Internal_LoadScores', 'Internal_LoadScoresWithUsers']),
    ('NuvraEngine.SortingLayer', ['GetLayerValueFromID']),
    ('NuvraEngine.SphereCollider', ['get_radius', 'INTERNAL_get_center']),
    ('NuvraEngine.Sprite', ['get_pixelsPerUnit', 'INTERNAL_get_border', 'INTERNAL_get_rect', 'INTERNAL_get_textureRect', 'get_texture']),
    ('NuvraEngine.Sprites.DataUtility', ['Internal_GetMinSize', 'GetInnerUV', 'GetOuterUV', 'GetPadding']),
    ('NuvraEngine.SystemInfo', ['get_supports3DTextures', 'get_supportsAccelerometer', 'get_supportsComputeShaders', 'get_supportsImageEffects', 'get_supportsInstancing', 'get_supportsLocationService', 'get_supportsRenderTextures', 'get_supportsRenderToCubemap', 'get_supportsShadows', 'get_supportsSparseTextures', 'get_graphicsDeviceID', 'get_graphicsDeviceVendorID', 'get_graphicsMemorySize', 'get_graphicsShaderLevel', 'get_maxTextureSize', 'get_processorCount', 'get_supportedRenderTargetCount', 'get_supportsStencil', 'get_systemMemorySize', 'get_deviceModel', 'get_deviceName', 'get_deviceUniqueIdentifier', 'get_graphicsDeviceName', 'get_graphicsDeviceVendor', 'get_graphicsDeviceVersion', 'get_operatingSystem', 'get_processorType', 'get_deviceType', 'get_npotSupport']),
    ('NuvraEngine.Terrain', ['get_terrainData', 'GetPosition']),
    ('NuvraEngine.TerrainData', ['get_heightmapHeight', 'get_heightmapWidth', 'GetHeights', 'INTERNAL_get_heightmapScale', 'INTERNAL_get_size', 'get_treeInstances', 'get_treePrototypes']),
    ('NuvraEngine.TextAsset', ['get_bytes', 'get_text']),
    ('NuvraEngine.TextGenerator', ['INTERNAL_CALL_Populate_Internal_cpp', 'get_characterCount', 'get_fontSizeUsedForBestFit', 'get_lineCount', 'get_vertexCount', 'Dispose_cpp', 'GetCharactersInternal', 'GetLinesInternal', 'GetVerticesInternal', 'INTERNAL_get_rectExtents', 'Init', 'GetCharactersArray', 'GetLinesArray', 'GetVerticesArray']),
    ('NuvraEngine.Texture', ['Internal_GetHeight', 'Internal_GetWidth', 'set_filterMode', 'set_wrapMode']),
    ('NuvraEngine.Texture2D', ['EncodeToPNG', 'Apply', 'INTERNAL_CALL_Compress', 'INTERNAL_CALL_ReadPixels', 'INTERNAL_CALL_SetPixel', 'Internal_Create', 'GetPixelBilinear', 'GetPixels32', 'get_whiteTexture']),
    ('NuvraEngine.Time', ['get_frameCount', 'get_deltaTime', 'get_fixedDeltaTime', 'get_realtimeSinceStartup', 'get_smoothDeltaTime', 'get_time', 'get_timeScale', 'get_timeSinceLevelLoad', 'get_unscaledDeltaTime', 'get_unscaledTime', 'set_timeScale']),
    ('NuvraEngine.TouchScreenKeyboard', ['get_active', 'get_done', 'get_wasCanceled', 'get_text', 'Destroy', 'TouchScreenKeyboard_InternalConstructorHelper', 'set_active', 'set_hideInput', 'set_text']),
    ('NuvraEngine.Transform', ['IsChildOf', 'GetSiblingIndex', 'get_childCount', 'INTERNAL_CALL_LookAt', 'INTERNAL_get_localEulerAngles', 'INTERNAL_get_localPosition', 'INTERNAL_get_localRotation', 'INTERNAL_get_localScale', 'INTERNAL_get_localToWorldMatrix', 'INTERNAL_get_lossyScale', 'INTERNAL_get_position', 'INTERNAL_get_rotation', 'INTERNAL_get_worldToLocalMatrix', 'INTERNAL_set_localEulerAngles', 'INTERNAL_set_localPosition', 'INTERNAL_set_localRotation', 'INTERNAL_set_localScale', 'INTERNAL_set_position', 'INTERNAL_set_rotation', 'SetAsFirstSibling', 'SetAsLastSibling', 'SetParent', 'SetSiblingIndex', 'set_parentInternal', 'Find', 'GetChild', 'get_parentInternal', 'get_root', 'INTERNAL_CALL_InverseTransformPoint', 'INTERNAL_CALL_TransformDirection', 'INTERNAL_CALL_TransformPoint']),
    ('NuvraEngine.UnhandledExceptionHandler', ['NativeUnhandledExceptionHandler']),
    ('NuvraEngine.WWW', ['get_isDone', 'get_bytes', 'get_error', 'get_responseHeadersString', 'DestroyWWW', 'InitWWW', 'get_assetBundle', 'GetTexture']),
]


def main():
    out = []
    out.append("// Generated by tools/gen_kept_internal_calls.py; edit the list there and re-run it.")
    out.append("#include \"engine/scripting/KeptInternalCallNames.h\"")
    out.append("")
    out.append("namespace")
    out.append("{")
    out.append("const char* const kNames[] = {")
    for cls, methods in KEPT:
        for m in methods:
            out.append('    "%s::%s",' % (cls, m))
    out.append("};")
    out.append("} // namespace")
    out.append("")
    total = sum(len(m) for _, m in KEPT)
    out.append("static_assert(sizeof(kNames) / sizeof(kNames[0]) == %d);" % total)
    out.append("")
    out.append("int32_t GetKeptInternalCallCount()")
    out.append("{")
    out.append("    return %d;" % total)
    out.append("}")
    out.append("")
    out.append("const char* GetKeptInternalCallName(int32_t index)")
    out.append("{")
    out.append("    return index >= 0 && index < %d ? kNames[index] : nullptr;" % total)
    out.append("}")
    path = pathlib.Path(__file__).resolve().parent.parent / "engine/scripting/KeptInternalCallNames.cpp"
    path.write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
