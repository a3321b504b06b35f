Shader "Nuvra/BattleUnit" {
Properties {
	_Color ("Colour", Color) = (1, 1, 1, 1)
	_Tint ("Tint", Color) = (0.7411765, 0.7411765, 0.7411765, 1)
	_HighlightColor ("Highlight colour", Color) = (0, 0, 0, 1)
	_HighlightStrength ("Highlight strength", Float) = 1
}
SubShader {
	Tags { "Queue" = "Geometry" }
	Pass {
		Name "Unit"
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
uniform mediump vec4 _Tint;
uniform mediump vec4 _HighlightColor;
uniform mediump float _HighlightStrength;
out mediump vec4 outColor;
// The resting tint (189, 189, 189) leaves the colour as it is; strength 1 adds no highlight,
// 7 (a blink's peak) the whole highlight colour.
void main()
{
	mediump vec3 tinted = _Color.rgb * _Tint.rgb * (255.0 / 189.0);
	mediump vec3 lit = _HighlightColor.rgb * clamp((_HighlightStrength - 1.0) / 6.0, 0.0, 1.0);
	outColor = vec4(clamp(tinted + lit, 0.0, 1.0), _Color.a);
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
