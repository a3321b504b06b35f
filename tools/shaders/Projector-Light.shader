Shader "Projector/Light" {
Properties {
	_Color ("Main Colour", Color) = (1, 1, 1, 1)
	_ShadowTex ("Cookie", 2D) = "white" {}
}
SubShader {
	Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
	Pass {
		ZWrite Off
		Offset -1, -1
		Blend DstColor One
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Projector;
uniform highp mat4 _ProjectorClip;
out highp vec4 xlv_TEXCOORD0;
out highp vec4 xlv_TEXCOORD1;
void main() {
	xlv_TEXCOORD0 = _Projector * in_POSITION0;
	xlv_TEXCOORD1 = _ProjectorClip * in_POSITION0;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _ShadowTex;
uniform mediump vec4 _Color;
in highp vec4 xlv_TEXCOORD0;
in highp vec4 xlv_TEXCOORD1;
out mediump vec4 outColor;
void main() {
	// The cookie where the projector's frustum reaches (in front, inside the image), fading out
	// towards the far plane, in the projector's colour, brightening what is there.
	highp vec2 uv = xlv_TEXCOORD0.xy / xlv_TEXCOORD0.w;
	mediump float inside = step(0.0, xlv_TEXCOORD0.w) * step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
	mediump float depth = clamp(xlv_TEXCOORD1.x, 0.0, 1.0);
	mediump vec4 cookie = texture(_ShadowTex, uv);
	outColor = vec4(cookie.rgb * _Color.rgb * inside * (1.0 - depth), 1.0);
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
