Shader "Nuvra/Billboard" {
Properties {
	_MainTex ("Images", 2D) = "white" {}
	_Color ("Colour", Color) = (1, 1, 1, 1)
	_BillboardTangent ("Tangent", Vector) = (1, 0, 0, 0)
	_TreeSize0 ("Size 0", Vector) = (1, 1, 0, 0)
	_TreeSize1 ("Size 1", Vector) = (1, 1, 0, 0)
	_TreeSize2 ("Size 2", Vector) = (1, 1, 0, 0)
	_TreeSize3 ("Size 3", Vector) = (1, 1, 0, 0)
	_ImageTexCoords0 ("Image 0", Vector) = (0, 0, 1, 1)
}
SubShader {
	Tags { "Queue" = "AlphaTest" "RenderType" = "TransparentCutout" }
	Pass {
		Cull Off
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
in highp vec4 in_TEXCOORD1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _BillboardTangent;
uniform highp vec4 _TreeSize0;
uniform highp vec4 _TreeSize1;
uniform highp vec4 _TreeSize2;
uniform highp vec4 _TreeSize3;
uniform highp vec4 _ImageTexCoords0;
out highp vec2 xlv_TEXCOORD0;
void main() {
	int slot = int(in_COLOR0.a * 255.0 + 0.5);
	highp vec4 size = slot == 0 ? _TreeSize0 : slot == 1 ? _TreeSize1 : slot == 2 ? _TreeSize2 : _TreeSize3;
	highp vec3 side = _BillboardTangent.xyz * ((in_TEXCOORD0.x - 0.5) * size.x * in_TEXCOORD1.x);
	highp vec3 up = vec3(0.0, size.z + in_TEXCOORD0.y * size.y, 0.0) * in_TEXCOORD1.y;
	xlv_TEXCOORD0 = _ImageTexCoords0.xy + in_TEXCOORD0 * abs(_ImageTexCoords0.zw);
	gl_Position = glstate_matrix_mvp * vec4(in_POSITION0.xyz + side + up, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() { outColor = texture(_MainTex, xlv_TEXCOORD0) * _Color; }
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
