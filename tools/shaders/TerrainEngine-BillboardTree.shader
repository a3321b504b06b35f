Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
	_Cutoff ("Cutoff", Float) = 0.3
}
SubShader {
	Tags { "Queue" = "AlphaTest" "RenderType" = "TreeBillboard" }
	Pass {
		Cull Off
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				Bind "texcoord" TexCoord0
				Bind "texcoord1" TexCoord1
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
in highp vec2 in_TEXCOORD1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
out highp vec2 xlv_TEXCOORD0;
out mediump vec4 xlv_COLOR;
// Each tree is four vertices at the foot of its trunk: the corner offset (second uv set) spreads
// them along the imposter camera's right and up axes; the first uv set holds the strip edge and,
// by its sign, the top or bottom of the image. Trees past the tree distance fade out.
void main() {
	highp vec4 pos = in_POSITION0;
	highp vec2 corner = in_TEXCOORD1;
	// Seen from above, the quad leans back so its foot stays on the ground.
	highp vec3 up = normalize(_TreeBillboardCameraUp.xyz - _TreeBillboardCameraFront.xyz * _TreeBillboardCameraPos.w);
	pos.xyz += corner.x * _TreeBillboardCameraRight.xyz + corner.y * up;
	highp vec2 offset = pos.xz - _TreeBillboardCameraPos.xz;
	highp float far = _TreeBillboardDistances.x;
	mediump float fade = far > 0.0 ? clamp((far - dot(offset, offset)) / (far * 0.1), 0.0, 1.0) : 1.0;
	xlv_COLOR = vec4(in_COLOR0.rgb, in_COLOR0.a * fade);
	xlv_TEXCOORD0 = vec2(in_TEXCOORD0.x, in_TEXCOORD0.y > 0.0 ? 1.0 : 0.0);
	gl_Position = glstate_matrix_mvp * pos;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump float _Cutoff;
in highp vec2 xlv_TEXCOORD0;
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() {
	mediump vec4 c = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	if (c.a < _Cutoff) discard;
	outColor = vec4(c.rgb, 1.0);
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
}
