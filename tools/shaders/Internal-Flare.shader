Shader "Hidden/Internal-Flare" {
SubShader {
	Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Overlay" }
	Pass {
		Cull Off
		ZWrite Off
		ZTest Always
		Lighting Off
		Blend One One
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
uniform lowp sampler2D _FlareTexture;
in mediump vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	// The atlas image in the element's colour, added over the image.
	outColor = vec4(texture(_FlareTexture, xlv_TEXCOORD0).rgb * xlv_COLOR.rgb, 1.0);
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
