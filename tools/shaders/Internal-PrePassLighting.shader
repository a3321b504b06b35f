Shader "Hidden/Internal-PrePassLighting" {
Properties {
	_LightTexture0 ("", any) = "" {}
	_LightTextureB0 ("", 2D) = "" {}
	_LightAsQuad ("", Float) = 0
	_LightPos ("", Vector) = (0, 0, 0, 1)
	_LightDir ("", Vector) = (0, 0, 1, 0)
	_LightColor ("", Vector) = (1, 1, 1, 1)
	_LightShadowData ("", Vector) = (1, 0, 0, 0)
}
SubShader {
	ZWrite Off
	Pass {
		Name "LDR"
		Blend DstColor Zero
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(exp2(-light), 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_SCREEN" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform lowp sampler2D _ShadowMapTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	// The directional light's shadows collected in screen space (their strength included).
	atten *= texture(_ShadowMapTexture, gl_FragCoord.xy / vec2(textureSize(_ShadowMapTexture, 0))).r;
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(exp2(-light), 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position in the light's shadow map.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		highp vec4 shadowCoord = _World2Shadow * vec4(shadowWorld.xyz / shadowWorld.w, 1.0);
		atten *= _LightShadowData.x + texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w) * (1.0 - _LightShadowData.x);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(exp2(-light), 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position in the light's shadow map.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		highp vec4 shadowCoord = _World2Shadow * vec4(shadowWorld.xyz / shadowWorld.w, 1.0);
		atten *= (texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w).r < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(exp2(-light), 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_CUBE" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position from the depth texture.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		// A point light's cube map: the nearest caster's distance over the range, looked up 1.5
		// texels out along the normal and compared 3 % nearer.
		highp vec3 shadowVec = shadowWorld.xyz / shadowWorld.w - _LightPositionRange.xyz;
		shadowVec += n * (length(shadowVec) * _ShadowOffsets1.x * 6.0);
		highp float nearest = texture(_ShadowMapTexture, shadowVec).r;
		atten *= nearest < length(shadowVec) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(exp2(-light), 1.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles3 " {
				"!!GLES3"
			}
		}
	}
	Pass {
		Name "HDR"
		Blend One One
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(light, 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_SCREEN" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform lowp sampler2D _ShadowMapTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	// The directional light's shadows collected in screen space (their strength included).
	atten *= texture(_ShadowMapTexture, gl_FragCoord.xy / vec2(textureSize(_ShadowMapTexture, 0))).r;
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(light, 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position in the light's shadow map.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		highp vec4 shadowCoord = _World2Shadow * vec4(shadowWorld.xyz / shadowWorld.w, 1.0);
		atten *= _LightShadowData.x + texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w) * (1.0 - _LightShadowData.x);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(light, 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position in the light's shadow map.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		highp vec4 shadowCoord = _World2Shadow * vec4(shadowWorld.xyz / shadowWorld.w, 1.0);
		atten *= (texture(_ShadowMapTexture, shadowCoord.xy / shadowCoord.w).r < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0);
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(light, 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_CUBE" }
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 _LightPassInverseViewProjection;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightPos;
uniform highp float _LightAsQuad;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _LightShadowData;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);

	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	highp vec3 toLight = -_LightDir.xyz;
	highp float atten = 1.0;
	if (_LightPos.w > 0.0) {
		// A local light: the surface's world position from the depth texture.
		highp vec2 size = vec2(textureSize(_CameraDepthTexture, 0));
		highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 world = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / size * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
		highp vec3 d = _LightPos.xyz - world.xyz / world.w;
		highp float dl = length(d);
		toLight = dl > 0.0 ? d / dl : vec3(0.0);
		atten = clamp(1.0 - dot(d, d) * _LightPos.w, 0.0, 1.0);
	}
	{
		// Shadowed: the surface's world position from the depth texture.
		highp vec2 shadowSize = vec2(textureSize(_CameraDepthTexture, 0));
		highp float shadowZ = texelFetch(_CameraDepthTexture, p, 0).r;
		highp vec4 shadowWorld = _LightPassInverseViewProjection * vec4(gl_FragCoord.xy / shadowSize * 2.0 - 1.0, shadowZ * 2.0 - 1.0, 1.0);
		// A point light's cube map: the nearest caster's distance over the range, looked up 1.5
		// texels out along the normal and compared 3 % nearer.
		highp vec3 shadowVec = shadowWorld.xyz / shadowWorld.w - _LightPositionRange.xyz;
		shadowVec += n * (length(shadowVec) * _ShadowOffsets1.x * 6.0);
		highp float nearest = texture(_ShadowMapTexture, shadowVec).r;
		atten *= nearest < length(shadowVec) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
	}
	highp vec3 light = _LightColor.rgb * (max(dot(n, toLight), 0.0) * atten);
	outColor = vec4(light, 1.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles3 " {
				"!!GLES3"
			}
		}
	}
}
Fallback Off
}
