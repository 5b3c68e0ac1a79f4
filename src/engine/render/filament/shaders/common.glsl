// What every 3D shader may ask about the frame, in game space and with exposure applied.
// Filament itself sees a world that is mirrored in x and has the camera at its origin.

vec3 mirrored(vec3 v) {
  return vec3(-v.x, v.y, v.z);
}

vec3 game_position() {
  return mirrored(getWorldPosition()) + materialParams.eye.xyz;
}

vec3 eye_position() {
  return materialParams.eye.xyz;
}

float eye_distance() {
  return length(getWorldPosition());
}

// Unit vector from the surface to the camera.
vec3 to_eye() {
  return mirrored(getWorldViewVector());
}

// Seconds of game time.
float game_time() {
  return materialParams.eye.w;
}

// Radiance that a shader makes up itself (a sky's, say) is to be multiplied by this.
float exposure() {
  return frameUniforms.exposure;
}

// Unit vector towards the sun.
vec3 sun_direction() {
  return mirrored(frameUniforms.lightDirection);
}

// How a white surface that faces the sun is lit by it.
vec3 sun_radiance() {
  return frameUniforms.lightColorIntensity.rgb * (frameUniforms.lightColorIntensity.w / PI);
}

// 0 in shadow and 1 in the sun, from one filtered tap. An unlit shader that calls this declares
// `shadowMultiplier : true`, `postLightingBlending : opaque` and requires tangents, and gives its
// result as `postLightingColor`.
float sun_visibility() {
#if defined(HAS_SHADOWING) && defined(HAS_DIRECTIONAL_LIGHTING)
  vec3 at = getLightSpacePosition();
  float lit = texture(light_shadowMap, vec4(at.xy, 0.0, saturate(at.z)));
  bool mapped = (frameUniforms.directionalShadows & 1u) != 0u && at.xy == saturate(at.xy);
  return mapped ? lit : 1.0;
#else
  return 1.0;
#endif
}

vec3 environment_radiance(vec3 direction, float roughness) {
  float level = frameUniforms.iblRoughnessOneLevel * roughness * (2.0 - roughness);
  return textureLod(light_iblSpecular, mirrored(direction), level).rgb * frameUniforms.iblLuminance;
}

// How the environment lights a white matte surface.
vec3 ambient_light(vec3 normal) {
  vec3 n = mirrored(normal);
  vec3 light = frameUniforms.iblSH[0] + frameUniforms.iblSH[1] * n.y +
               frameUniforms.iblSH[2] * n.z + frameUniforms.iblSH[3] * n.x +
               frameUniforms.iblSH[6] * (3.0 * n.z * n.z - 1.0) +
               frameUniforms.iblSH[8] * (n.x * n.x - n.y * n.y);
  return max(light, 0.0) * frameUniforms.iblLuminance;
}

vec3 fog_color() {
  return materialParams.fog.rgb;
}

float fog_amount() {
  return 1.0 - exp(-materialParams.fog.a * eye_distance());
}

vec3 apply_fog(vec3 color) {
  return mix(color, fog_color(), fog_amount());
}
