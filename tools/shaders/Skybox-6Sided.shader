Shader "Nuvra/Skybox 6 Sided" {
Properties {
	_Top ("Zenith", Color) = (0.15, 0.35, 0.8, 1)
	_Horizon ("Horizon", Color) = (0.7, 0.82, 0.95, 1)
	_Ground ("Ground", Color) = (0.3, 0.27, 0.25, 1)
}
SubShader {
	Tags { "Queue" = "Background" "RenderType" = "Background" "PreviewType" = "Skybox" }
	Cull Off
	ZWrite Off
	Pass {
		Name "Front"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
		Name "Back"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
		Name "Left"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
		Name "Right"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
		Name "Up"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
		Name "Down"
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_POSITION0.xyz; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Top;
uniform mediump vec4 _Horizon;
uniform mediump vec4 _Ground;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp float y = normalize(xlv_DIRECTION).y;
	outColor = y >= 0.0 ? mix(_Horizon, _Top, y) : mix(_Horizon, _Ground, min(-4.0 * y, 1.0));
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
