Shader "Hidden/InternalErrorShader" {
SubShader {
	Pass {
		Name "Error"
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
out mediump vec4 outColor;
void main() { outColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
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
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = half4(1.0, 0.0, 1.0, 1.0);
	return out;
}
"
			}
		}
	}
}
Fallback Off
}
