Shader "Hidden/TerrainEngine/Soft Occlusion Leaves rendertex" {
Properties {
	_Color ("Main Color", Color) = (1, 1, 1, 1)
	_MainTex ("Main Texture", 2D) = "white" {}
	_HalfOverCutoff ("Half over cutoff", Float) = 1
}
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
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
uniform highp mat4 _TerrainEngineBendTree;
uniform mediump vec4 _Color;
uniform mediump vec4 _TerrainTreeLightDirections0;
uniform mediump vec4 _TerrainTreeLightColors0;
uniform mediump vec4 _TerrainTreeLightDirections1;
uniform mediump vec4 _TerrainTreeLightColors1;
uniform mediump vec4 nuvra_SHAr;
uniform mediump vec4 nuvra_SHAg;
uniform mediump vec4 nuvra_SHAb;
out highp vec2 xlv_TEXCOORD0;
out mediump vec4 xlv_COLOR;
// A tree prototype drawn into the imposter: lit by the terrain's tree lights as its full tree is,
// opaque where the mesh covers the strip.
void main() {
	highp vec3 n = mat3(_TerrainEngineBendTree) * in_NORMAL0;
	highp float len = length(n);
	n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
	highp vec4 n1 = vec4(n, 1.0);
	mediump vec3 light = max(vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1)), vec3(0.0));
	light += _TerrainTreeLightColors0.rgb * max(dot(n, _TerrainTreeLightDirections0.xyz), 0.0);
	light += _TerrainTreeLightColors1.rgb * max(dot(n, _TerrainTreeLightDirections1.xyz), 0.0);
	xlv_COLOR = vec4(_Color.rgb * light, 1.0);
	xlv_TEXCOORD0 = in_TEXCOORD0;
	gl_Position = glstate_matrix_mvp * (_TerrainEngineBendTree * in_POSITION0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in highp vec2 xlv_TEXCOORD0;
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() {
	outColor = vec4(texture(_MainTex, xlv_TEXCOORD0).rgb * xlv_COLOR.rgb, 1.0);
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
