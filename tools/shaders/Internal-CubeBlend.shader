Shader "Hidden/CubeBlend" {
Properties {
	_TexA ("Cube A", Cube) = "" {}
	_TexB ("Cube B", Cube) = "" {}
	_value ("Blend", Float) = 0.5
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
uniform lowp samplerCube _TexA;
uniform lowp samplerCube _TexB;
uniform highp float _value;
uniform highp float _Level;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() { outColor = mix(textureLod(_TexA, xlv_DIRECTION, _Level), textureLod(_TexB, xlv_DIRECTION, _Level), _value); }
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
