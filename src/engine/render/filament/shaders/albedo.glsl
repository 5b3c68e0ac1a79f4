// The colour of a surface before light: material colour, vertex colour and main texture.

vec4 main_texel() {
  vec4 tiling = materialParams.Albedo_ST;
  vec2 uv = getUV0() * tiling.xy + tiling.zw + materialParams.MainTexOffset;
  return texture(materialParams_MainTex, uv);
}

vec4 albedo(vec4 texel) {
  return materialParams.Color * getColor() * texel;
}

vec3 emission(vec4 texel) {
  return materialParams.EmissionColor.rgb * texel.rgb;
}
