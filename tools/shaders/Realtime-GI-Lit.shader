Shader "Nuvra/Realtime GI Lit" {
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_LIGHTMAP;
void main() {
	xlv_LIGHTMAP = in_TEXCOORD0;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_LIGHTMAP;
out mediump vec4 outColor;
void main() {
	mediump vec4 rgbm = texture(nuvra_DynamicLightmap, xlv_LIGHTMAP);
	mediump vec3 light = pow(rgbm.rgb * rgbm.a * nuvra_DynamicLightmap_HDR.x, vec3(nuvra_DynamicLightmap_HDR.y));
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
}
