Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
	Tags { "RenderType" = "Opaque" }
	Pass {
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
out highp vec4 xlv_NORMALDEPTH;
void main() {
	highp vec3 n = normalize(mat3(glstate_matrix_modelview0) * in_NORMAL0);
	highp float depth = -(glstate_matrix_modelview0 * in_POSITION0).z * _ProjectionParams.w;
	xlv_NORMALDEPTH = vec4(n, depth);
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec4 xlv_NORMALDEPTH;
out mediump vec4 outColor;
void main() {
	highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
	highp vec2 encoded = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
	highp float depth = clamp(xlv_NORMALDEPTH.w, 0.0, 0.999);
	highp vec2 split = vec2(1.0, 255.0) * depth;
	split = fract(split);
	split.x -= split.y / 255.0;
	outColor = vec4(encoded, split);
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
