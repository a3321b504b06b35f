Shader "Nuvra/Stencil" {
Properties {
	_Color ("Colour", Color) = (0, 0, 1, 1)
	_StencilRef ("Stencil reference", Float) = 1
}
SubShader {
	Tags { "Queue" = "Geometry+1" }
	Cull Off
	ZTest Always
	ZWrite Off
	Pass {
		Name "Mark"
		ColorMask 0
		Stencil {
			Ref [_StencilRef]
			Comp Always
			Pass Replace
		}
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
out mediump vec4 outColor;
void main() { outColor = vec4(1.0); }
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
		Name "Fill"
		Stencil {
			Ref [_StencilRef]
			Comp Equal
		}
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
