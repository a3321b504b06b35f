Shader "UI/Default" {
Properties {
	_MainTex ("Sprite Texture", 2D) = "white" {}
	_Color ("Tint", Color) = (1, 1, 1, 1)
	_StencilComp ("Stencil Comparison", Float) = 8
	_Stencil ("Stencil ID", Float) = 0
	_StencilOp ("Stencil Operation", Float) = 0
	_StencilWriteMask ("Stencil Write Mask", Float) = 255
	_StencilReadMask ("Stencil Read Mask", Float) = 255
	_ColorMask ("Color Mask", Float) = 15
	_UseClipRect ("Use Clip Rect", Float) = 0
	_ClipRect ("Clip Rect", Vector) = (-32767, -32767, 32767, 32767)
	_TextureSampleAdd ("Texture Sample Add", Vector) = (0, 0, 0, 0)
}
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" "PreviewType" = "Plane" "CanUseSpriteAtlas" = "True" }
	Stencil {
		Ref [_Stencil]
		Comp [_StencilComp]
		Pass [_StencilOp]
		ReadMask [_StencilReadMask]
		WriteMask [_StencilWriteMask]
	}
	Cull Off
	ZWrite Off
	ZTest [nuvra_GUIZTestMode]
	Blend SrcAlpha OneMinusSrcAlpha
	ColorMask [_ColorMask]
	Pass {
		Name "Default"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_CANVASPOSITION;
void main() {
	xlv_COLOR = in_COLOR0 * _Color;
	xlv_TEXCOORD0 = in_TEXCOORD0;
	xlv_CANVASPOSITION = in_POSITION0.xy;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _TextureSampleAdd;
uniform mediump float _UseClipRect;
uniform highp vec4 _ClipRect;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_CANVASPOSITION;
out mediump vec4 outColor;
void main() {
	mediump vec4 color = (texture(_MainTex, xlv_TEXCOORD0) + _TextureSampleAdd) * xlv_COLOR;
	if (_UseClipRect > 0.5) {
		highp vec2 inside = step(_ClipRect.xy, xlv_CANVASPOSITION) * step(xlv_CANVASPOSITION, _ClipRect.zw);
		color.a *= inside.x * inside.y;
	}
	outColor = color;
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
