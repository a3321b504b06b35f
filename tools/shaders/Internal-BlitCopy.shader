Shader "Hidden/BlitCopy" {
Properties {
	_MainTex ("Texture", 2D) = "white" {}
}
SubShader {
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
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
void main() { xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() { outColor = texture(_MainTex, xlv_TEXCOORD0); }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 80
				Matrix 0 [glstate_matrix_mvp]
				Vector 64 [_MainTex_ST]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4 _MainTex_ST;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.texcoord0 = in.texcoord0 * u._MainTex_ST.xy + u._MainTex_ST.zw;
	out.position = u.glstate_matrix_mvp * in.position;
	return out;
}
"
			}
		}
		Program "fp" {
			SubProgram "gles3 " {
				"!!GLES3"
			}
			SubProgram "metal " {
				SetTexture 0 [_MainTex] 2D 0
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]])
{
	Mtl_FragmentOut out;
	out.color = _MainTex.sample(sampler_MainTex, in.texcoord0);
	return out;
}
"
			}
		}
	}
}
Fallback Off
}
