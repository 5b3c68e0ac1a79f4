// What a shader may ask about the frame in either of its stages, in game space and with exposure
// applied. Filament itself sees a world that is mirrored in x and has the camera at its origin.

vec3 mirrored(vec3 v) {
  return vec3(-v.x, v.y, v.z);
}

vec3 eye_position() {
  return materialParams.eye.xyz;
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

// The share of fog between the eye and a point this many metres from it.
float fog_amount_at(float distance) {
  return 1.0 - exp(-materialParams.fog.a * distance);
}
