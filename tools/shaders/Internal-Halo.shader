Shader "Hidden/Internal-Halo" {
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
	Pass {
		Cull Off
		ZWrite Off
		Lighting Off
		Blend OneMinusDstColor One
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out mediump vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main() { xlv_COLOR = in_COLOR0; xlv_TEXCOORD0 = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _HaloFalloff;
in mediump vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	// The falloff disc's coverage times the halo's colour, added over what is there.
	mediump float falloff = texture(_HaloFalloff, xlv_TEXCOORD0).a;
	outColor = vec4(xlv_COLOR.rgb * falloff * xlv_COLOR.a, 1.0);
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
