Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
	Pass {
		ZTest Always
		ZWrite Off
		Cull Off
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 nuvra_MatrixV;
out mediump vec4 outColor;
void main() {
	ivec2 p = ivec2(gl_FragCoord.xy);
	highp float z = texelFetch(_CameraDepthTexture, p, 0).r;
	highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
	highp vec3 n = texelFetch(_CameraNormalsTexture, p, 0).rgb * 2.0 - 1.0;
	// View-space normal, stereographically encoded; depth in two bytes.
	highp vec3 v = mat3(nuvra_MatrixV) * n;
	highp vec2 enc = v.xy / (1.0 + max(v.z, -0.999)) * (1.0 / 1.7777) * 0.5 + 0.5;
	highp vec2 d = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.99999));
	d.x -= d.y / 255.0;
	outColor = vec4(enc, d);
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
