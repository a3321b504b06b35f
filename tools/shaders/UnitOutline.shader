Shader "Nuvra/UnitOutline" {
Properties {
	_Color ("Colour", Color) = (1, 1, 1, 1)
	_RimColor ("Outline colour", Color) = (0, 0, 0, 1)
	_RimPower ("Outline width", Float) = 1
}
SubShader {
	Tags { "Queue" = "Geometry" }
	Pass {
		Name "Outline"
		Cull Front
		ZTest LEqual
		ZWrite On
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ScreenParams;
uniform highp float _RimPower;
// The model's back faces pushed out along their normals by the outline width in pixels, the
// push measured on the screen: whatever the model's scale and distance, the shell shows as a
// band of that width around the body drawn by the next pass.
void main()
{
	highp vec4 clip = glstate_matrix_mvp * in_POSITION0;
	highp vec4 ahead = glstate_matrix_mvp * vec4(in_POSITION0.xyz + in_NORMAL0 * 0.01, 1.0);
	highp vec2 half_size = 0.5 * _ScreenParams.xy;
	highp vec2 along = (ahead.xy / ahead.w - clip.xy / clip.w) * half_size;
	highp float length_px = length(along);
	highp vec2 push = length_px > 1e-6 ? along / length_px : vec2(0.0);
	clip.xy += push * max(_RimPower, 0.0) / half_size * clip.w;
	gl_Position = clip;
}
#endif
#ifdef FRAGMENT
uniform mediump vec4 _RimColor;
out mediump vec4 outColor;
void main() { outColor = vec4(_RimColor.rgb, 1.0); }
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
		Name "Body"
		Cull Back
		ZTest LEqual
		ZWrite On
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
