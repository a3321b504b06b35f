Shader "Hidden/CubeCopy" {
Properties {
	_MainTex ("Cube", Cube) = "" {}
	_Level ("Level", Float) = 0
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
in highp vec3 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp samplerCube _MainTex;
uniform highp float _Level;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() { outColor = textureLod(_MainTex, xlv_DIRECTION, _Level); }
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
