// What every 3D shader's fragments may ask about the frame, in game space and with exposure
// applied. Filament itself sees a world that is mirrored in x and has the camera at its origin.

#include "frame.glsl"

vec3 game_position() {
  return mirrored(getWorldPosition()) + materialParams.eye.xyz;
}

float eye_distance() {
  return length(getWorldPosition());
}

// Unit vector from the surface to the camera.
vec3 to_eye() {
  return mirrored(getWorldViewVector());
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

float fog_amount() {
  return fog_amount_at(eye_distance());
}

vec3 apply_fog(vec3 color) {
  return mix(color, fog_color(), fog_amount());
}
