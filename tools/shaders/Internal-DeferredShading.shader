Shader "Hidden/Internal-DeferredShading" {
Properties {
	_LightTexture0 ("", any) = "" {}
	_LightTextureB0 ("", 2D) = "" {}
	_LightAsQuad ("", Float) = 0
	_LightPos ("", Vector) = (0, 0, 0, 1)
	_LightDir ("", Vector) = (0, 0, 1, 0)
	_LightColor ("", Vector) = (1, 1, 1, 1)
	_LightShadowData ("", Vector) = (1, 0, 0, 0)
	_SrcBlend ("", Float) = 1
	_DstBlend ("", Float) = 1
}
SubShader {
	Pass {
		Name "LIGHT"
		ZWrite Off
		Blend [_SrcBlend] [_DstBlend]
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
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp float _LightAsQuad;
uniform highp float _SrcBlend;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);
	mediump vec3 albedo = texelFetch(_CameraGBufferTexture0, p, 0).rgb;
	highp vec3 n = texelFetch(_CameraGBufferTexture2, p, 0).rgb * 2.0 - 1.0;
	// Directional lights; the volumes of local lights add nothing without the scene depth.
	highp vec3 light = _LightAsQuad > 0.5 ? albedo * _LightColor.rgb * max(dot(n, -_LightDir.xyz), 0.0) : vec3(0.0);
	// Multiplied in as exp2(-light) in LDR (blend destination colour, zero), added in HDR.
	outColor = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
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
		Name "FINAL"
		ZTest Always
		ZWrite Off
		Cull Off
		Stencil {
			Ref 128
			ReadMask 128
			Comp Equal
		}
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
uniform highp sampler2D _LightBuffer;
out mediump vec4 outColor;
void main() {
	highp vec3 encoded = texelFetch(_LightBuffer, ivec2(gl_FragCoord.xy), 0).rgb;
	outColor = vec4(-log2(max(encoded, vec3(1.0 / 1024.0))), 1.0);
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
