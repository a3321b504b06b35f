Shader "Hidden/Internal-PrePassLighting" {
Properties {
	_LightTexture0 ("", any) = "" {}
	_LightTextureB0 ("", 2D) = "" {}
	_LightAsQuad ("", Float) = 0
	_LightPos ("", Vector) = (0, 0, 0, 1)
	_LightDir ("", Vector) = (0, 0, 1, 0)
	_LightColor ("", Vector) = (1, 1, 1, 1)
	_LightShadowData ("", Vector) = (1, 0, 0, 0)
}
SubShader {
	ZWrite Off
	Pass {
		Name "LDR"
		Blend DstColor Zero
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
uniform highp sampler2D _CameraNormalsTexture;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	highp vec3 n = texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).rgb * 2.0 - 1.0;
	highp vec3 light = _LightAsQuad > 0.5 ? _LightColor.rgb * max(dot(n, -_LightDir.xyz), 0.0) : vec3(0.0);
	outColor = vec4(exp2(-light), 1.0);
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
		Name "HDR"
		Blend One One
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
uniform highp sampler2D _CameraNormalsTexture;
uniform mediump vec4 _LightColor;
uniform highp vec4 _LightDir;
uniform highp float _LightAsQuad;
out mediump vec4 outColor;
void main() {
	highp vec3 n = texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).rgb * 2.0 - 1.0;
	highp vec3 light = _LightAsQuad > 0.5 ? _LightColor.rgb * max(dot(n, -_LightDir.xyz), 0.0) : vec3(0.0);
	outColor = vec4(light, 1.0);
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
