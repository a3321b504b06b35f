/*
 * Supplies the atlas blit shader as one constant text, with a single GLES3 program whose vertex
 * and fragment stages are separated by preprocessor blocks.
 */
#include "tools/avatar/AvatarShaders.h"

const char* AtlasBlitShaderText()
{
    // Both stages sit in the "vp" text, so "fp" holds only the marker. The default _ScaleOffset
    // (1, 1, 0, 0) leaves coordinates unchanged; (0.5, 0.5, 0.5, 0) moves (1, 1) to (1, 0.5).
    return R"SHADER(Shader "Avatar/AtlasBlit" {
Properties {
	_ScaleOffset ("Scale offset", Color) = (1, 1, 0, 0)
	_MainTex ("Channel", 2D) = "white" {}
	_SecondTex ("Second", 2D) = "white" {}
	_Color ("Tint", Color) = (1, 1, 1, 1)
	_AddColor ("Additive", Color) = (0, 0, 0, 0)
}
SubShader {
	Tags { "Queue" = "Overlay" "RenderType" = "Opaque" }
	Lighting Off
	Cull Off
	ZTest Always
	ZWrite Off
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ScaleOffset;
out highp vec2 xlv_TEXCOORD0;
void main() {
	xlv_TEXCOORD0 = in_TEXCOORD0 * _ScaleOffset.xy + _ScaleOffset.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _AddColor;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	outColor = texture(_MainTex, xlv_TEXCOORD0) * _Color + _AddColor;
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
)SHADER";
}
