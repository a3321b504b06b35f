Shader "Nature/Terrain/Standard" {
Properties {
	_Control ("Control (RGBA)", 2D) = "red" {}
	_Splat3 ("Layer 3 (A)", 2D) = "white" {}
	_Splat2 ("Layer 2 (B)", 2D) = "white" {}
	_Splat1 ("Layer 1 (G)", 2D) = "white" {}
	_Splat0 ("Layer 0 (R)", 2D) = "white" {}
	_Normal3 ("Normal 3 (A)", 2D) = "bump" {}
	_Normal2 ("Normal 2 (B)", 2D) = "bump" {}
	_Normal1 ("Normal 1 (G)", 2D) = "bump" {}
	_Normal0 ("Normal 0 (R)", 2D) = "bump" {}
	_Specular0 ("Specular 0", Color) = (0, 0, 0, 0)
	_Specular1 ("Specular 1", Color) = (0, 0, 0, 0)
	_Specular2 ("Specular 2", Color) = (0, 0, 0, 0)
	_Specular3 ("Specular 3", Color) = (0, 0, 0, 0)
	_Metallic0 ("Metallic 0", Float) = 0
	_Metallic1 ("Metallic 1", Float) = 0
	_Metallic2 ("Metallic 2", Float) = 0
	_Metallic3 ("Metallic 3", Float) = 0
	_Smoothness0 ("Smoothness 0", Float) = 0
	_Smoothness1 ("Smoothness 1", Float) = 0
	_Smoothness2 ("Smoothness 2", Float) = 0
	_Smoothness3 ("Smoothness 3", Float) = 0
	_MainTex ("Base map", 2D) = "white" {}
}
SubShader {
	Tags { "Queue" = "Geometry-100" "RenderType" = "Opaque" "SplatCount" = "4" }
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
uniform mediump vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_SPLAT0;
out highp vec2 xlv_SPLAT1;
out highp vec2 xlv_SPLAT2;
out highp vec2 xlv_SPLAT3;
out mediump vec3 xlv_LIGHT;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
	highp vec4 n1 = vec4(n, 1.0);
	mediump vec3 ambient = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_LIGHT = ambient + _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0;
	xlv_SPLAT0 = in_TEXCOORD0 * _Splat0_ST.xy + _Splat0_ST.zw;
	xlv_SPLAT1 = in_TEXCOORD0 * _Splat1_ST.xy + _Splat1_ST.zw;
	xlv_SPLAT2 = in_TEXCOORD0 * _Splat2_ST.xy + _Splat2_ST.zw;
	xlv_SPLAT3 = in_TEXCOORD0 * _Splat3_ST.xy + _Splat3_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _Control;
uniform lowp sampler2D _Splat0;
uniform lowp sampler2D _Splat1;
uniform lowp sampler2D _Splat2;
uniform lowp sampler2D _Splat3;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_SPLAT0;
in highp vec2 xlv_SPLAT1;
in highp vec2 xlv_SPLAT2;
in highp vec2 xlv_SPLAT3;
in mediump vec3 xlv_LIGHT;
out mediump vec4 outColor;
void main() {
	mediump vec4 control = texture(_Control, xlv_TEXCOORD0);
	mediump vec3 albedo = control.r * texture(_Splat0, xlv_SPLAT0).rgb + control.g * texture(_Splat1, xlv_SPLAT1).rgb
		+ control.b * texture(_Splat2, xlv_SPLAT2).rgb + control.a * texture(_Splat3, xlv_SPLAT3).rgb;
	outColor = vec4(albedo * xlv_LIGHT, 1.0);
}
#endif
"
			}
			SubProgram "gles3 " {
				Keywords { "DYNAMICLIGHTMAP_ON" }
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_SPLAT0;
out highp vec2 xlv_SPLAT1;
out highp vec2 xlv_SPLAT2;
out highp vec2 xlv_SPLAT3;
out mediump vec3 xlv_LIGHT;
uniform highp vec4 nuvra_DynamicLightmapST;
out highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec3 n = mat3(_Object2World) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
	highp vec4 n1 = vec4(n, 1.0);
	mediump vec3 ambient = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	xlv_LIGHT = ambient + _LightColor0.rgb * max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);
	xlv_TEXCOORD0 = in_TEXCOORD0;
	xlv_SPLAT0 = in_TEXCOORD0 * _Splat0_ST.xy + _Splat0_ST.zw;
	xlv_SPLAT1 = in_TEXCOORD0 * _Splat1_ST.xy + _Splat1_ST.zw;
	xlv_SPLAT2 = in_TEXCOORD0 * _Splat2_ST.xy + _Splat2_ST.zw;
	xlv_SPLAT3 = in_TEXCOORD0 * _Splat3_ST.xy + _Splat3_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
	xlv_DYNAMICLIGHTMAP = in_TEXCOORD0 * nuvra_DynamicLightmapST.xy + nuvra_DynamicLightmapST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _Control;
uniform lowp sampler2D _Splat0;
uniform lowp sampler2D _Splat1;
uniform lowp sampler2D _Splat2;
uniform lowp sampler2D _Splat3;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_SPLAT0;
in highp vec2 xlv_SPLAT1;
in highp vec2 xlv_SPLAT2;
in highp vec2 xlv_SPLAT3;
in mediump vec3 xlv_LIGHT;
out mediump vec4 outColor;
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_DYNAMICLIGHTMAP;
void main() {
	highp vec4 realtime = texture(nuvra_DynamicLightmap, xlv_DYNAMICLIGHTMAP);
	highp vec2 realtimeDecode = nuvra_DynamicLightmap_HDR.xy;
	highp vec3 realtimeGI = pow(realtime.rgb * realtime.a * realtimeDecode.x, vec3(realtimeDecode.y));
	mediump vec4 control = texture(_Control, xlv_TEXCOORD0);
	mediump vec3 albedo = control.r * texture(_Splat0, xlv_SPLAT0).rgb + control.g * texture(_Splat1, xlv_SPLAT1).rgb
		+ control.b * texture(_Splat2, xlv_SPLAT2).rgb + control.a * texture(_Splat3, xlv_SPLAT3).rgb;
	outColor = vec4(albedo * (xlv_LIGHT + realtimeGI), 1.0);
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
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_SPLAT0;
out highp vec2 xlv_SPLAT1;
out highp vec2 xlv_SPLAT2;
out highp vec2 xlv_SPLAT3;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_TOLIGHT;
out highp vec3 xlv_LIGHTCOORD;
void main() {
	highp vec4 world = _Object2World * in_POSITION0;
	xlv_NORMAL = mat3(_Object2World) * in_NORMAL0;
	xlv_TOLIGHT = _WorldSpaceLightPos0.xyz - world.xyz * _WorldSpaceLightPos0.w;
	xlv_LIGHTCOORD = (_LightMatrix0 * world).xyz * _WorldSpaceLightPos0.w;
	xlv_TEXCOORD0 = in_TEXCOORD0;
	xlv_SPLAT0 = in_TEXCOORD0 * _Splat0_ST.xy + _Splat0_ST.zw;
	xlv_SPLAT1 = in_TEXCOORD0 * _Splat1_ST.xy + _Splat1_ST.zw;
	xlv_SPLAT2 = in_TEXCOORD0 * _Splat2_ST.xy + _Splat2_ST.zw;
	xlv_SPLAT3 = in_TEXCOORD0 * _Splat3_ST.xy + _Splat3_ST.zw;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _Control;
uniform lowp sampler2D _Splat0;
uniform lowp sampler2D _Splat1;
uniform lowp sampler2D _Splat2;
uniform lowp sampler2D _Splat3;
uniform mediump vec4 _LightColor0;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_SPLAT0;
in highp vec2 xlv_SPLAT1;
in highp vec2 xlv_SPLAT2;
in highp vec2 xlv_SPLAT3;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_TOLIGHT;
in highp vec3 xlv_LIGHTCOORD;
out mediump vec4 outColor;
void main() {
	highp float nl = length(xlv_NORMAL);
	highp vec3 n = nl > 0.0 ? xlv_NORMAL / nl : vec3(0.0, 1.0, 0.0);
	highp float dl = length(xlv_TOLIGHT);
	highp vec3 l = dl > 0.0 ? xlv_TOLIGHT / dl : vec3(0.0);
	highp float atten = clamp(1.0 - dot(xlv_LIGHTCOORD, xlv_LIGHTCOORD), 0.0, 1.0);
	mediump vec4 control = texture(_Control, xlv_TEXCOORD0);
	mediump vec3 albedo = control.r * texture(_Splat0, xlv_SPLAT0).rgb + control.g * texture(_Splat1, xlv_SPLAT1).rgb
		+ control.b * texture(_Splat2, xlv_SPLAT2).rgb + control.a * texture(_Splat3, xlv_SPLAT3).rgb;
	outColor = vec4(albedo * _LightColor0.rgb * (max(dot(n, l), 0.0) * atten), 0.0);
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
