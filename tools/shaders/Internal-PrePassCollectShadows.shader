Shader "Hidden/Internal-PrePassCollectShadows" {
Properties {
	_ShadowMapTexture ("", any) = "" {}
}
SubShader {
	Cull Off
	ZTest Always
	ZWrite Off
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Keywords { "SHADOWS_NATIVE" }
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
out highp vec3 xlv_RAY;
void main() {
	xlv_UV = in_TEXCOORD0;
	xlv_RAY = in_NORMAL0;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 xlv_UV;
in highp vec3 xlv_RAY;
out mediump vec4 outColor;
void main() {
	highp float depth = texture(_CameraDepthTexture, xlv_UV).r;
	highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
	highp vec3 view = xlv_RAY * linear01;
	highp vec4 world = _CameraToWorld * vec4(view, 1.0);
	highp vec4 z = vec4(view.z);
	highp vec4 weights = vec4(greaterThanEqual(z, _LightSplitsNear)) * vec4(lessThan(z, _LightSplitsFar));
	highp vec4 coord = (_World2Shadow * world) * weights.x + (_World2Shadow1 * world) * weights.y +
		(_World2Shadow2 * world) * weights.z + (_World2Shadow3 * world) * weights.w;
	highp float lit = texture(_ShadowMapTexture, coord.xyz);
	highp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	highp float fade = clamp(view.z * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
	outColor = vec4(clamp(shadow + fade, 0.0, 1.0));
}
#endif
"
			}
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
out highp vec3 xlv_RAY;
void main() {
	xlv_UV = in_TEXCOORD0;
	xlv_RAY = in_NORMAL0;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 xlv_UV;
in highp vec3 xlv_RAY;
out mediump vec4 outColor;
void main() {
	highp float depth = texture(_CameraDepthTexture, xlv_UV).r;
	highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
	highp vec3 view = xlv_RAY * linear01;
	highp vec4 world = _CameraToWorld * vec4(view, 1.0);
	highp vec4 z = vec4(view.z);
	highp vec4 weights = vec4(greaterThanEqual(z, _LightSplitsNear)) * vec4(lessThan(z, _LightSplitsFar));
	highp vec4 coord = (_World2Shadow * world) * weights.x + (_World2Shadow1 * world) * weights.y +
		(_World2Shadow2 * world) * weights.z + (_World2Shadow3 * world) * weights.w;
	highp float lit = (texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0);
	highp float shadow = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
	highp float fade = clamp(view.z * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
	outColor = vec4(clamp(shadow + fade, 0.0, 1.0));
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
