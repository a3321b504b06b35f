Shader "Nuvra/WorldCell" {
Properties {
	_Color ("Main Color", Color) = (1, 1, 1, 1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
	_Splat1 ("First splat (RGB)", 2D) = "white" {}
}
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Cull Off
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
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
out mediump vec3 xlv_LIGHT;
// A mesh without normals faces up.
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
	highp vec4 n1 = vec4(n, 1.0);
	mediump vec3 ambient = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_LIGHT = ambient + _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp sampler2D _Splat1;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in mediump vec3 xlv_LIGHT;
out mediump vec4 outColor;
// The terrain's cells take their look from the first splat, the parts' and the ground's from the
// main texture.
void main() {
	mediump vec4 albedo = texture(_MainTex, xlv_TEXCOORD0) * texture(_Splat1, xlv_TEXCOORD0) * _Color;
	outColor = vec4(albedo.rgb * xlv_LIGHT, 1.0);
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
