Shader "Hidden/Internal-Clear" {
SubShader {
	Tags { "Queue" = "Overlay" }
	Cull Off
	ZTest Always
	Pass {
		Name "Clear0"
		ColorMask 0
		ZWrite Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear1"
		ColorMask RGBA
		ZWrite Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear2"
		ColorMask 0
		ZWrite On
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear3"
		ColorMask RGBA
		ZWrite On
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear4"
		ColorMask 0
		ZWrite Off
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear5"
		ColorMask RGBA
		ZWrite Off
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear6"
		ColorMask 0
		ZWrite On
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
		Name "Clear7"
		ColorMask RGBA
		ZWrite On
		Stencil {
			Ref 0
			Comp Always
			Pass Replace
		}
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
void main() { xlv_COLOR = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() { outColor = xlv_COLOR; }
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
