Shader "Hidden/Internal-Clear" {
SubShader {
	Tags { "Queue" = "Overlay" }
	Cull Off
	ZTest Always
	Pass {
		Name "Clear0"
		ColorMask 0
		ZWrite Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear1"
		ColorMask RGBA
		ZWrite Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear2"
		ColorMask 0
		ZWrite On
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear3"
		ColorMask RGBA
		ZWrite On
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear4"
		ColorMask 0
		ZWrite Off
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear5"
		ColorMask RGBA
		ZWrite Off
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear6"
		ColorMask 0
		ZWrite On
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
	Pass {
		Name "Clear7"
		ColorMask RGBA
		ZWrite On
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "color" Color
				ConstBuffer "VGlobals" 64
				Matrix 0 [glstate_matrix_mvp]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float4 color [[attribute(2)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	half4 color;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.color = half4(in.color);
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
	half4 color;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	out.color = in.color;
	return out;
}
"
			}
		}
	}
}
Fallback Off
}
