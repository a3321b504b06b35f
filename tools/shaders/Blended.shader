Shader "Nuvra/Blended" {
Properties {
	_Color ("Colour", Color) = (0, 1, 0, 0.5)
}
SubShader {
	Tags { "Queue" = "Transparent" }
	Pass {
		Name "Blend"
		Cull Off
		ZTest Always
		ZWrite Off
		Blend SrcAlpha OneMinusSrcAlpha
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
uniform mediump vec4 _Color;
out mediump vec4 outColor;
void main() { outColor = _Color; }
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
