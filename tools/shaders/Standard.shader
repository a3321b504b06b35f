Shader "Standard" {
Properties {
	_Color ("Colour", Color) = (1, 1, 1, 1)
	_MainTex ("Albedo", 2D) = "white" {}
}
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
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
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() { outColor = texture(_MainTex, xlv_TEXCOORD0) * _Color; }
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
