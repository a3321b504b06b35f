Shader "Standard" {
Properties {
	_Color ("Colour", Color) = (1, 1, 1, 1)
	_MainTex ("Albedo", 2D) = "white" {}
}
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = 1.0;
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_SHADOW = _World2Shadow * (_Object2World * in_POSITION0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 xlv_SHADOW;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = _LightShadowData.x + texture(_ShadowMapTexture, xlv_SHADOW.xyz / xlv_SHADOW.w) * (1.0 - _LightShadowData.x);
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_SHADOW = _World2Shadow * (_Object2World * in_POSITION0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 xlv_SHADOW;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = (texture(_ShadowMapTexture, xlv_SHADOW.xy / xlv_SHADOW.w).r < xlv_SHADOW.z / xlv_SHADOW.w ? _LightShadowData.x : 1.0);
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_SCREEN" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
out highp vec4 xlv_SCREEN;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_SCREEN = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform lowp sampler2D _ShadowMapTexture;
in highp vec4 xlv_SCREEN;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = texture(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "DYNAMICLIGHTMAP_ON" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				Bind "texcoord2" TexCoord2
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
in highp vec2 in_TEXCOORD2;
uniform highp vec4 nuvra_DynamicLightmapST;
out highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_DYNAMICLIGHTMAP = in_TEXCOORD2 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	mediump vec4 realtime = texture(nuvra_DynamicLightmap, xlv_DYNAMICLIGHTMAP);
	mediump vec3 realtimeGI = pow(realtime.rgb * realtime.a * nuvra_DynamicLightmap_HDR.x, vec3(nuvra_DynamicLightmap_HDR.y));
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = 1.0;
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + realtimeGI + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "DYNAMICLIGHTMAP_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				Bind "texcoord2" TexCoord2
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
in highp vec2 in_TEXCOORD2;
uniform highp vec4 nuvra_DynamicLightmapST;
out highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_DYNAMICLIGHTMAP = in_TEXCOORD2 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
	xlv_SHADOW = _World2Shadow * (_Object2World * in_POSITION0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 xlv_SHADOW;
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	mediump vec4 realtime = texture(nuvra_DynamicLightmap, xlv_DYNAMICLIGHTMAP);
	mediump vec3 realtimeGI = pow(realtime.rgb * realtime.a * nuvra_DynamicLightmap_HDR.x, vec3(nuvra_DynamicLightmap_HDR.y));
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = _LightShadowData.x + texture(_ShadowMapTexture, xlv_SHADOW.xyz / xlv_SHADOW.w) * (1.0 - _LightShadowData.x);
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + realtimeGI + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "DYNAMICLIGHTMAP_ON" "SHADOWS_DEPTH" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				Bind "texcoord2" TexCoord2
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
in highp vec2 in_TEXCOORD2;
uniform highp vec4 nuvra_DynamicLightmapST;
out highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_DYNAMICLIGHTMAP = in_TEXCOORD2 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
	xlv_SHADOW = _World2Shadow * (_Object2World * in_POSITION0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 xlv_SHADOW;
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	mediump vec4 realtime = texture(nuvra_DynamicLightmap, xlv_DYNAMICLIGHTMAP);
	mediump vec3 realtimeGI = pow(realtime.rgb * realtime.a * nuvra_DynamicLightmap_HDR.x, vec3(nuvra_DynamicLightmap_HDR.y));
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = (texture(_ShadowMapTexture, xlv_SHADOW.xy / xlv_SHADOW.w).r < xlv_SHADOW.z / xlv_SHADOW.w ? _LightShadowData.x : 1.0);
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + realtimeGI + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "DYNAMICLIGHTMAP_ON" "SHADOWS_SCREEN" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				Bind "texcoord2" TexCoord2
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_AMBIENT;
out mediump vec3 xlv_DIFFUSE;
out highp vec4 xlv_SCREEN;
in highp vec2 in_TEXCOORD2;
uniform highp vec4 nuvra_DynamicLightmapST;
out highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_DIFFUSE = _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_DYNAMICLIGHTMAP = in_TEXCOORD2 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
	xlv_SCREEN = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_AMBIENT;
in mediump vec3 xlv_DIFFUSE;
out mediump vec4 outColor;
uniform lowp sampler2D _ShadowMapTexture;
in highp vec4 xlv_SCREEN;
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	mediump vec4 realtime = texture(nuvra_DynamicLightmap, xlv_DYNAMICLIGHTMAP);
	mediump vec3 realtimeGI = pow(realtime.rgb * realtime.a * nuvra_DynamicLightmap_HDR.x, vec3(nuvra_DynamicLightmap_HDR.y));
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	mediump float atten = texture(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + realtimeGI + xlv_DIFFUSE * atten), albedo.a);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 224
				Matrix 0 [glstate_matrix_mvp]
				Matrix 64 [_Object2World]
				Vector 128 [_MainTex_ST]
				Vector 144 [_WorldSpaceLightPos0]
				Vector 160 [_LightColor0]
				Vector 176 [nuvra_SHAr]
				Vector 192 [nuvra_SHAg]
				Vector 208 [nuvra_SHAb]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
	half3 ambient;
	half3 diffuse;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4x4 _Object2World;
	float4 _MainTex_ST;
	float4 _WorldSpaceLightPos0;
	float4 _LightColor0;
	float4 nuvra_SHAr;
	float4 nuvra_SHAg;
	float4 nuvra_SHAb;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float3 n = float3x3(u._Object2World[0].xyz, u._Object2World[1].xyz, u._Object2World[2].xyz) * in.normal;
	n = length(n) > 0.0 ? normalize(n) : float3(0.0);
	float4 n1 = float4(n, 1.0);
	out.ambient = max(float3(dot(u.nuvra_SHAr, n1), dot(u.nuvra_SHAg, n1), dot(u.nuvra_SHAb, n1)), float3(0.0));
	out.diffuse = half3(u._LightColor0.rgb * max(dot(n, u._WorldSpaceLightPos0.xyz), 0.0));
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
				ConstBuffer "FGlobals" 16
				Vector 0 [_Color]
				BindCB "FGlobals" 0
				SetTexture 0 [_MainTex] 2D 0
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
	half3 ambient;
	half3 diffuse;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
struct FGlobals {
	float4 _Color;
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], constant FGlobals& u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]])
{
	Mtl_FragmentOut out;
	half4 albedo = _MainTex.sample(sampler_MainTex, in.texcoord0) * half4(u._Color);
	out.color = half4(albedo.rgb * (in.ambient + in.diffuse), albedo.a);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "FORWARD_DELTA"
		Tags { "LightMode" = "ForwardAdd" }
		ZWrite Off
		Blend One One
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_TOLIGHT;
out highp vec3 xlv_LIGHTCOORD;
void main() {
	highp vec4 world = _Object2World * in_POSITION0;
	xlv_NORMAL = mat3(_Object2World) * in_NORMAL0;
	xlv_TOLIGHT = _WorldSpaceLightPos0.xyz - world.xyz * _WorldSpaceLightPos0.w;
	xlv_LIGHTCOORD = (_LightMatrix0 * world).xyz * _WorldSpaceLightPos0.w;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _LightColor0;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_TOLIGHT;
in highp vec3 xlv_LIGHTCOORD;
out mediump vec4 outColor;
void main() {
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0);
	highp float dl = length(xlv_TOLIGHT);
	highp vec3 l = dl > 0.0 ? xlv_TOLIGHT / dl : vec3(0.0);
	highp float atten = clamp(1.0 - dot(xlv_LIGHTCOORD, xlv_LIGHTCOORD), 0.0, 1.0);
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	outColor = vec4(albedo.rgb * _LightColor0.rgb * (max(dot(n, l), 0.0) * atten), 0.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_TOLIGHT;
out highp vec3 xlv_LIGHTCOORD;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main() {
	highp vec4 world = _Object2World * in_POSITION0;
	xlv_NORMAL = mat3(_Object2World) * in_NORMAL0;
	xlv_TOLIGHT = _WorldSpaceLightPos0.xyz - world.xyz * _WorldSpaceLightPos0.w;
	xlv_LIGHTCOORD = (_LightMatrix0 * world).xyz * _WorldSpaceLightPos0.w;
	xlv_SHADOW = _World2Shadow * world;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _LightColor0;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_TOLIGHT;
in highp vec3 xlv_LIGHTCOORD;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
in highp vec4 xlv_SHADOW;
out mediump vec4 outColor;
void main() {
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0);
	highp float dl = length(xlv_TOLIGHT);
	highp vec3 l = dl > 0.0 ? xlv_TOLIGHT / dl : vec3(0.0);
	highp float atten = clamp(1.0 - dot(xlv_LIGHTCOORD, xlv_LIGHTCOORD), 0.0, 1.0);
	atten *= _LightShadowData.x + texture(_ShadowMapTexture, xlv_SHADOW.xyz / xlv_SHADOW.w) * (1.0 - _LightShadowData.x);
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	outColor = vec4(albedo.rgb * _LightColor0.rgb * (max(dot(n, l), 0.0) * atten), 0.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "SHADOWS_CUBE" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightPositionRange;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_TOLIGHT;
out highp vec3 xlv_LIGHTCOORD;
out highp vec3 xlv_SHADOWVEC;
void main() {
	highp vec4 world = _Object2World * in_POSITION0;
	xlv_NORMAL = mat3(_Object2World) * in_NORMAL0;
	xlv_TOLIGHT = _WorldSpaceLightPos0.xyz - world.xyz * _WorldSpaceLightPos0.w;
	xlv_LIGHTCOORD = (_LightMatrix0 * world).xyz * _WorldSpaceLightPos0.w;
	xlv_SHADOWVEC = world.xyz - _LightPositionRange.xyz;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform mediump vec4 _LightColor0;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
uniform highp vec4 _ShadowOffsets1;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_TOLIGHT;
in highp vec3 xlv_LIGHTCOORD;
in highp vec3 xlv_SHADOWVEC;
out mediump vec4 outColor;
void main() {
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0);
	highp float dl = length(xlv_TOLIGHT);
	highp vec3 l = dl > 0.0 ? xlv_TOLIGHT / dl : vec3(0.0);
	highp float atten = clamp(1.0 - dot(xlv_LIGHTCOORD, xlv_LIGHTCOORD), 0.0, 1.0);
	// The map holds the nearest caster's distance over the range along each direction. The
	// surface is looked up 1.5 texels out along its normal (a face texel spans 2 / size, and
	// _ShadowOffsets1.x is 0.5 / size) and 3 % nearer, which keeps lit surfaces off their own depth.
	highp vec3 shadowVec = xlv_SHADOWVEC + n * (length(xlv_SHADOWVEC) * _ShadowOffsets1.x * 6.0);
	highp float nearest = texture(_ShadowMapTexture, shadowVec).r;
	highp float own = length(shadowVec) * _LightPositionRange.w * 0.97;
	atten *= nearest < own ? _LightShadowData.x : 1.0;
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	outColor = vec4(albedo.rgb * _LightColor0.rgb * (max(dot(n, l), 0.0) * atten), 0.0);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 224
				Matrix 0 [glstate_matrix_mvp]
				Matrix 64 [_Object2World]
				Matrix 128 [_LightMatrix0]
				Vector 192 [_MainTex_ST]
				Vector 208 [_WorldSpaceLightPos0]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	float3 toLight;
	float3 lightCoord;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4x4 _Object2World;
	float4x4 _LightMatrix0;
	float4 _MainTex_ST;
	float4 _WorldSpaceLightPos0;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float4 world = u._Object2World * in.position;
	out.normal = float3x3(u._Object2World[0].xyz, u._Object2World[1].xyz, u._Object2World[2].xyz) * in.normal;
	out.toLight = u._WorldSpaceLightPos0.xyz - world.xyz * u._WorldSpaceLightPos0.w;
	out.lightCoord = (u._LightMatrix0 * world).xyz * u._WorldSpaceLightPos0.w;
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
				ConstBuffer "FGlobals" 32
				Vector 0 [_Color]
				Vector 16 [_LightColor0]
				BindCB "FGlobals" 0
				SetTexture 0 [_MainTex] 2D 0
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	float3 toLight;
	float3 lightCoord;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
struct FGlobals {
	float4 _Color;
	float4 _LightColor0;
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], constant FGlobals& u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]])
{
	Mtl_FragmentOut out;
	float3 n = length(in.normal) > 0.0 ? normalize(in.normal) : float3(0.0);
	float3 l = length(in.toLight) > 0.0 ? normalize(in.toLight) : float3(0.0);
	float atten = saturate(1.0 - dot(in.lightCoord, in.lightCoord));
	half4 albedo = _MainTex.sample(sampler_MainTex, in.texcoord0) * half4(u._Color);
	out.color = half4(albedo.rgb * half3(u._LightColor0.rgb) * half(max(dot(n, l), 0.0) * atten), 0.0);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "ShadowCaster"
		Tags { "LightMode" = "ShadowCaster" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 nuvra_LightShadowBias;
void main() {
	highp vec4 position = vec4(in_POSITION0.xyz - in_NORMAL0 * nuvra_LightShadowBias.z, 1.0);
	gl_Position = glstate_matrix_mvp * position;
	// Away from the light: in clip space for directional maps (w is 1), shrinking with distance for
	// perspective ones.
	gl_Position.z += clamp(nuvra_LightShadowBias.x / gl_Position.w, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
void main() {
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
uniform highp mat4 _Object2World;
uniform highp vec4 _LightPositionRange;
out highp vec3 xlv_TOLIGHT;
void main() {
	xlv_TOLIGHT = (_Object2World * in_POSITION0).xyz - _LightPositionRange.xyz;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 xlv_TOLIGHT;
out highp vec4 outColor;
void main() {
	// A point light's cube face keeps the distance to the light over its range.
	outColor = vec4(length(xlv_TOLIGHT) * _LightPositionRange.w);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				ConstBuffer "VGlobals" 80
				Matrix 0 [glstate_matrix_mvp]
				Vector 64 [nuvra_LightShadowBias]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4 nuvra_LightShadowBias;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	out.position = u.glstate_matrix_mvp * float4(in.position.xyz - in.normal * u.nuvra_LightShadowBias.z, 1.0);
	out.position.z += saturate(u.nuvra_LightShadowBias.x / out.position.w);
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
	out.color = half4(0.0);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "DEFERRED"
		Tags { "LightMode" = "Deferred" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out mediump vec3 xlv_AMBIENT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_NORMAL = n;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in mediump vec3 xlv_AMBIENT;
layout(location = 0) out mediump vec4 outAlbedo;
layout(location = 1) out mediump vec4 outSpecular;
layout(location = 2) out mediump vec4 outNormal;
layout(location = 3) out mediump vec4 outLight;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0, 1.0, 0.0);
	outAlbedo = vec4(albedo.rgb, 1.0);
	outSpecular = vec4(0.0);
	outNormal = vec4(n * 0.5 + 0.5, 1.0);
	// The light target holds exp2(-light): the lights multiply into it.
	outLight = vec4(exp2(-albedo.rgb * xlv_AMBIENT), 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "NUVRA_HDR_ON" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out mediump vec3 xlv_AMBIENT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_NORMAL = n;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in mediump vec3 xlv_AMBIENT;
layout(location = 0) out mediump vec4 outAlbedo;
layout(location = 1) out mediump vec4 outSpecular;
layout(location = 2) out mediump vec4 outNormal;
layout(location = 3) out mediump vec4 outLight;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0, 1.0, 0.0);
	outAlbedo = vec4(albedo.rgb, 1.0);
	outSpecular = vec4(0.0);
	outNormal = vec4(n * 0.5 + 0.5, 1.0);
	// In HDR the lights add to the light target.
	outLight = vec4(albedo.rgb * xlv_AMBIENT, 1.0);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 192
				Matrix 0 [glstate_matrix_mvp]
				Matrix 64 [_Object2World]
				Vector 128 [_MainTex_ST]
				Vector 144 [nuvra_SHAr]
				Vector 160 [nuvra_SHAg]
				Vector 176 [nuvra_SHAb]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4x4 _Object2World;
	float4 _MainTex_ST;
	float4 nuvra_SHAr;
	float4 nuvra_SHAg;
	float4 nuvra_SHAb;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float3 n = float3x3(u._Object2World[0].xyz, u._Object2World[1].xyz, u._Object2World[2].xyz) * in.normal;
	n = length(n) > 0.0 ? normalize(n) : float3(0.0);
	float4 n1 = float4(n, 1.0);
	out.ambient = max(float3(dot(u.nuvra_SHAr, n1), dot(u.nuvra_SHAg, n1), dot(u.nuvra_SHAb, n1)), float3(0.0));
	out.normal = n;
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
				ConstBuffer "FGlobals" 16
				Vector 0 [_Color]
				BindCB "FGlobals" 0
				SetTexture 0 [_MainTex] 2D 0
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct Mtl_FragmentOut {
	half4 albedo [[color(0)]];
	half4 specular [[color(1)]];
	half4 normal [[color(2)]];
	half4 light [[color(3)]];
};
struct FGlobals {
	float4 _Color;
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], constant FGlobals& u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]])
{
	Mtl_FragmentOut out;
	half4 base = _MainTex.sample(sampler_MainTex, in.texcoord0) * half4(u._Color);
	float3 n = length(in.normal) > 0.0 ? normalize(in.normal) : float3(0.0, 1.0, 0.0);
	out.albedo = half4(base.rgb, 1.0);
	out.specular = half4(0.0);
	out.normal = half4(half3(n * 0.5 + 0.5), 1.0);
	out.light = half4(exp2(-base.rgb * in.ambient), 1.0);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "PREPASS"
		Tags { "LightMode" = "PrePassBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out mediump vec3 xlv_AMBIENT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_NORMAL = n;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 xlv_NORMAL;
out mediump vec4 outColor;
void main() {
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0, 1.0, 0.0);
	outColor = vec4(n * 0.5 + 0.5, 0.0);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 192
				Matrix 0 [glstate_matrix_mvp]
				Matrix 64 [_Object2World]
				Vector 128 [_MainTex_ST]
				Vector 144 [nuvra_SHAr]
				Vector 160 [nuvra_SHAg]
				Vector 176 [nuvra_SHAb]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4x4 _Object2World;
	float4 _MainTex_ST;
	float4 nuvra_SHAr;
	float4 nuvra_SHAg;
	float4 nuvra_SHAb;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float3 n = float3x3(u._Object2World[0].xyz, u._Object2World[1].xyz, u._Object2World[2].xyz) * in.normal;
	n = length(n) > 0.0 ? normalize(n) : float3(0.0);
	float4 n1 = float4(n, 1.0);
	out.ambient = max(float3(dot(u.nuvra_SHAr, n1), dot(u.nuvra_SHAg, n1), dot(u.nuvra_SHAb, n1)), float3(0.0));
	out.normal = n;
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
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]])
{
	Mtl_FragmentOut out;
	float3 n = length(in.normal) > 0.0 ? normalize(in.normal) : float3(0.0, 1.0, 0.0);
	out.color = half4(half3(n * 0.5 + 0.5), 0.0);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "PREPASSFINAL"
		Tags { "LightMode" = "PrePassFinal" }
		ZWrite Off
		ZTest LEqual
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out mediump vec3 xlv_AMBIENT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_NORMAL = n;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform highp sampler2D _LightBuffer;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in mediump vec3 xlv_AMBIENT;
out mediump vec4 outColor;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	// The light buffer holds exp2(-light) (in HDR the light itself); the fake one of a lightless
	// scene is white (black in HDR).
	ivec2 size = textureSize(_LightBuffer, 0);
	highp vec3 encoded = texelFetch(_LightBuffer, ivec2(gl_FragCoord.xy) % size, 0).rgb;
	highp vec3 light = -log2(max(encoded, vec3(1.0 / 1024.0)));
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + light), albedo.a);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "NUVRA_HDR_ON" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out mediump vec3 xlv_AMBIENT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0);
	highp vec4 n1 = vec4(n, 1.0);
	xlv_AMBIENT = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_NORMAL = n;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform highp sampler2D _LightBuffer;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in mediump vec3 xlv_AMBIENT;
out mediump vec4 outColor;
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * _Color;
	// The light buffer holds exp2(-light) (in HDR the light itself); the fake one of a lightless
	// scene is white (black in HDR).
	ivec2 size = textureSize(_LightBuffer, 0);
	highp vec3 encoded = texelFetch(_LightBuffer, ivec2(gl_FragCoord.xy) % size, 0).rgb;
	highp vec3 light = encoded;
	outColor = vec4(albedo.rgb * (xlv_AMBIENT + light), albedo.a);
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				ConstBuffer "VGlobals" 192
				Matrix 0 [glstate_matrix_mvp]
				Matrix 64 [_Object2World]
				Vector 128 [_MainTex_ST]
				Vector 144 [nuvra_SHAr]
				Vector 160 [nuvra_SHAg]
				Vector 176 [nuvra_SHAb]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float2 texcoord0 [[attribute(3)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4x4 _Object2World;
	float4 _MainTex_ST;
	float4 nuvra_SHAr;
	float4 nuvra_SHAg;
	float4 nuvra_SHAb;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float3 n = float3x3(u._Object2World[0].xyz, u._Object2World[1].xyz, u._Object2World[2].xyz) * in.normal;
	n = length(n) > 0.0 ? normalize(n) : float3(0.0);
	float4 n1 = float4(n, 1.0);
	out.ambient = max(float3(dot(u.nuvra_SHAr, n1), dot(u.nuvra_SHAg, n1), dot(u.nuvra_SHAb, n1)), float3(0.0));
	out.normal = n;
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
				ConstBuffer "FGlobals" 16
				Vector 0 [_Color]
				BindCB "FGlobals" 0
				SetTexture 0 [_MainTex] 2D 0
				SetTexture 1 [_LightBuffer] 2D 1
				"metal_fs
#include <metal_stdlib>
using namespace metal;
struct Mtl_FragmentIn {
	float4 position [[position]];
	float2 texcoord0;
	float3 normal;
	half3 ambient;
};
struct Mtl_FragmentOut {
	half4 color [[color(0)]];
};
struct FGlobals {
	float4 _Color;
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], constant FGlobals& u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]], texture2d<half> _LightBuffer [[texture(1)]], sampler sampler_LightBuffer [[sampler(1)]])
{
	Mtl_FragmentOut out;
	half4 albedo = _MainTex.sample(sampler_MainTex, in.texcoord0) * half4(u._Color);
	uint2 size = uint2(_LightBuffer.get_width(), _LightBuffer.get_height());
	float3 encoded = float3(_LightBuffer.read(uint2(in.position.xy) % size).rgb);
	float3 light = -log2(max(encoded, float3(1.0 / 1024.0)));
	out.color = half4(albedo.rgb * (in.ambient + half3(light)), albedo.a);
	return out;
}
"
			}
		}
	}
	Pass {
		Name "META"
		Tags { "LightMode" = "Meta" }
		Cull Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				Bind "texcoord1" TexCoord1
				Bind "texcoord2" TexCoord2
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
in highp vec2 in_TEXCOORD1;
in highp vec2 in_TEXCOORD2;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 nuvra_LightmapST;
uniform highp vec4 nuvra_DynamicLightmapST;
uniform highp vec4 nuvra_MetaVertexControl;
out highp vec2 xlv_TEXCOORD0;
void main() {
	highp vec2 lightmapUV = nuvra_MetaVertexControl.x > 0.0
		? in_TEXCOORD1 * nuvra_LightmapST.xy + nuvra_LightmapST.zw
		: in_TEXCOORD2 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * vec4(lightmapUV, in_POSITION0.z * 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
uniform highp vec4 nuvra_MetaFragmentControl;
uniform highp float nuvra_OneOverOutputBoost;
uniform highp float nuvra_MaxOutputValue;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	mediump vec4 result = vec4(0.0, 0.0, 0.0, 1.0);
	if (nuvra_MetaFragmentControl.x > 0.0) {
		mediump vec3 albedo = clamp((texture(_MainTex, xlv_TEXCOORD0) * _Color).rgb, 0.0, 1.0);
		result.rgb = min(pow(albedo, vec3(clamp(nuvra_OneOverOutputBoost, 0.0, 1.0))), vec3(nuvra_MaxOutputValue));
	}
	outColor = result;
}
#endif
"
			}
			SubProgram "metal " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				Bind "texcoord1" TexCoord1
				Bind "texcoord2" TexCoord2
				ConstBuffer "VGlobals" 128
				Matrix 0 [glstate_matrix_mvp]
				Vector 64 [_MainTex_ST]
				Vector 80 [nuvra_LightmapST]
				Vector 96 [nuvra_DynamicLightmapST]
				Vector 112 [nuvra_MetaVertexControl]
				BindCB "VGlobals" 0
				"metal_vs
#include <metal_stdlib>
using namespace metal;
struct Mtl_VertexIn {
	float4 position [[attribute(0)]];
	float2 texcoord0 [[attribute(3)]];
	float2 texcoord1 [[attribute(4)]];
	float2 texcoord2 [[attribute(5)]];
};
struct Mtl_VertexOut {
	float4 position [[position]];
	float2 texcoord0;
};
struct VGlobals {
	float4x4 glstate_matrix_mvp;
	float4 _MainTex_ST;
	float4 nuvra_LightmapST;
	float4 nuvra_DynamicLightmapST;
	float4 nuvra_MetaVertexControl;
};
vertex Mtl_VertexOut xlatMtlMain(Mtl_VertexIn in [[stage_in]], constant VGlobals& u [[buffer(0)]])
{
	Mtl_VertexOut out;
	float2 lightmapUV = u.nuvra_MetaVertexControl.x > 0.0
		? in.texcoord1 * u.nuvra_LightmapST.xy + u.nuvra_LightmapST.zw
		: in.texcoord2 * u.nuvra_DynamicLightmapST.xy + u.nuvra_DynamicLightmapST.zw;
	out.texcoord0 = in.texcoord0 * u._MainTex_ST.xy + u._MainTex_ST.zw;
	out.position = u.glstate_matrix_mvp * float4(lightmapUV, in.position.z * 0.0, 1.0);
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
				ConstBuffer "FGlobals" 48
				Vector 0 [_Color]
				Vector 16 [nuvra_MetaFragmentControl]
				Float 32 [nuvra_OneOverOutputBoost]
				Float 36 [nuvra_MaxOutputValue]
				BindCB "FGlobals" 0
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
struct FGlobals {
	float4 _Color;
	float4 nuvra_MetaFragmentControl;
	float nuvra_OneOverOutputBoost;
	float nuvra_MaxOutputValue;
};
fragment Mtl_FragmentOut xlatMtlMain(Mtl_FragmentIn in [[stage_in]], constant FGlobals& u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler sampler_MainTex [[sampler(0)]])
{
	Mtl_FragmentOut out;
	half4 result = half4(0.0, 0.0, 0.0, 1.0);
	if (u.nuvra_MetaFragmentControl.x > 0.0) {
		half3 albedo = saturate((_MainTex.sample(sampler_MainTex, in.texcoord0) * half4(u._Color)).rgb);
		result.rgb = min(pow(albedo, half3(saturate(u.nuvra_OneOverOutputBoost))), half3(u.nuvra_MaxOutputValue));
	}
	out.color = result;
	return out;
}
"
			}
		}
	}
}
Fallback Off
}
