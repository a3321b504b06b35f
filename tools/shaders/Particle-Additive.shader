Shader "Particles/Additive" {
Properties {
	_MainTex ("Particle Texture", 2D) = "white" {}
	_TintColor ("Tint Colour", Color) = (1, 1, 1, 1)
}
SubShader {
	Tags { "Queue" = "Transparent" "RenderType" = "Transparent" "IgnoreProjector" = "True" }
	Pass {
		Cull Off
		ZWrite Off
		Blend SrcAlpha One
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
uniform mediump vec4 _TintColor;
out mediump vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main() { xlv_COLOR = in_COLOR0 * _TintColor; xlv_TEXCOORD0 = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in mediump vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	mediump vec4 c = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	mediump float mask = clamp(1.0 - length(xlv_TEXCOORD0 * 2.0 - 1.0), 0.0, 1.0) * 1.5;
	outColor = vec4(c.rgb * c.a * mask, c.a * mask);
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
