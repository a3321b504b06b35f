Shader "Hidden/CubeBlur" {
Properties {
	_MainTex ("Cube", Cube) = "" {}
	_Texel ("Texel", Float) = 0.0078125
	_Level ("Level", Float) = 0
	_Scale ("Scale", Float) = 1
	_Radius ("Radius", Float) = 3
}
SubShader {
	Cull Off
	ZTest Always
	ZWrite Off
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec3 xlv_DIRECTION;
void main() { xlv_DIRECTION = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp samplerCube _MainTex;
uniform highp float _Texel;
uniform highp float _Level;
uniform highp float _Scale;
uniform highp float _Radius;
in highp vec3 xlv_DIRECTION;
out mediump vec4 outColor;
void main() {
	highp vec3 n = normalize(xlv_DIRECTION);
	highp vec3 side = abs(n.y) < 0.999 ? normalize(cross(vec3(0.0, 1.0, 0.0), n)) : vec3(1.0, 0.0, 0.0);
	highp vec3 up = cross(n, side);
	highp float spread = _Texel * _Radius * 0.5;
	mediump vec4 sum = vec4(0.0);
	highp float weight = 0.0;
	for (int y = -2; y <= 2; ++y) {
		for (int x = -2; x <= 2; ++x) {
			highp float w = 1.0 / (1.0 + float(x * x + y * y));
			sum += w * textureLod(_MainTex, n + spread * (float(x) * side + float(y) * up), _Level);
			weight += w;
		}
	}
	outColor = _Scale * sum / weight;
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
