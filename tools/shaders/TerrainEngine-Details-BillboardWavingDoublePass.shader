Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
Properties {
	_WavingTint ("Fade Color", Color) = (0.7, 0.6, 0.5, 0)
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
	_WaveAndDistance ("Wave and distance", Vector) = (12, 3.6, 1, 1)
	_Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
	Tags { "Queue" = "AlphaTest" "RenderType" = "GrassBillboard" }
	Pass {
		Cull Off
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "color" Color
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in mediump vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
in highp vec4 in_TANGENT0;
uniform highp vec4 _CameraRight;
uniform highp vec4 _CameraUp;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
uniform highp vec4 _WaveAndDistance;
uniform highp vec4 _CameraPosition;
uniform mediump vec4 _WavingTint;
out highp vec2 xlv_TEXCOORD0;
out mediump vec4 xlv_COLOR;
mediump vec3 DetailLight(highp vec3 n) {
	n = mat3(_Object2World) * n;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
	highp vec4 n1 = vec4(n, 1.0);
	mediump vec3 ambient = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	return ambient + _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
}
// Sways the vertex along x and z by its height (the colour's alpha: 0 at the foot) and fades it
// out towards the detail distance.
void Wave(inout highp vec4 pos, inout mediump vec4 color) {
	highp float phase = _WaveAndDistance.x * _WaveAndDistance.y + pos.x * 0.1 + pos.z * 0.07;
	highp float sway = sin(phase) * _WaveAndDistance.z * 0.02 * color.a;
	pos.x += sway;
	pos.z += sway * 0.5;
	color.rgb *= mix(vec3(1.0), _WavingTint.rgb * 2.0, sin(phase) * 0.5 * color.a);
	highp vec3 offset = pos.xyz - _CameraPosition.xyz;
	color.a = clamp(2.0 * (_WaveAndDistance.w - dot(offset, offset)) * _CameraPosition.w, 0.0, 1.0);
}
void main() {
	highp vec4 pos = in_POSITION0;
	pos.xyz += in_TANGENT0.x * _CameraRight.xyz + in_TANGENT0.y * _CameraUp.xyz;
	mediump vec4 color = in_COLOR0;
	Wave(pos, color);
	xlv_COLOR = vec4(color.rgb * DetailLight(in_NORMAL0), color.a);
	xlv_TEXCOORD0 = in_TEXCOORD0;
	gl_Position = glstate_matrix_mvp * pos;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump float _Cutoff;
in highp vec2 xlv_TEXCOORD0;
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() {
	mediump vec4 c = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	if (c.a < _Cutoff) discard;
	outColor = vec4(c.rgb, 1.0);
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
}
