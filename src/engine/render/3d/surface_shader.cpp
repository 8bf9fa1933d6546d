/*
 * Supplies the programs that draw surfaces, one for each combination of features asked for.
 * SurfaceShader turns the features into a block of `#define` lines, puts it before both shader
 * texts and keeps the result in a map, so that equal features get the same program again. The
 * vertex text places the vertex, through bones read from a texture if it is skinned, and works out
 * the base light and the fog's share; the fragment text adds texture, lamps, rim and highlight,
 * and then fog.
 */
#include "engine/render/3d/surface_shader.h"

#include <map>
#include <string>

#include <fmt/format.h>

namespace quellin {
namespace {

// Pixels are dear on a software rasteriser: what varies slowly is worked out for each vertex, and each feature is
// compiled in only for the surfaces that use it.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFinish;  // glow, gloss, additive, tinted
uniform mat4 uWorldToClip, uMatrix;
uniform vec4 uColor, uEmission, uTextureRect;
uniform vec4 uFinish;  // glow, gloss, additive, rim
uniform highp vec3 uEye, uToKey;
uniform highp vec4 uKey, uSky, uGround, uFog;
uniform vec2 uFogRange;
out vec4 vColor;
out vec2 vUv, vHaze;
out vec3 vLight, vNormal, vShine;
out highp vec3 vToEye;

#if BAKED
layout(location = 5) in vec3 aLamps;  // what the lamps add to the light here
#endif
#if SKINNED
layout(location = 5) in vec4 aBones;
layout(location = 6) in vec4 aWeights;
uniform highp sampler2D uBones;
uniform highp vec4 uFirstBones[JOINED_AT_MOST / 4];  // of each skin drawn in the call

mat3x4 Bone(int firstBone, float index) {
  int bone = firstBone + int(index);
  ivec2 at = ivec2(bone % BONES_IN_ROW * 3, bone / BONES_IN_ROW);
  return mat3x4(texelFetch(uBones, at, 0), texelFetch(uBones, at + ivec2(1, 0), 0), texelFetch(uBones, at + ivec2(2, 0), 0));
}
#endif

void main() {
#if SKINNED
  int firstBone = int(uFirstBones[gl_InstanceID / 4][gl_InstanceID % 4]);
  mat3x4 rows = Bone(firstBone, aBones.x) * aWeights.x + Bone(firstBone, aBones.y) * aWeights.y +
                Bone(firstBone, aBones.z) * aWeights.z + Bone(firstBone, aBones.w) * aWeights.w;
  mat4x3 matrix = transpose(rows);
#else
  mat4x3 matrix = mat4x3(uMatrix);
#endif
  vec3 position = matrix * vec4(aPosition, 1.0);
  gl_Position = uWorldToClip * vec4(position, 1.0);
  vUv = aUv * uTextureRect.xy + uTextureRect.zw;
  vColor = aColor * vec4(mix(vec3(1.0), uColor.rgb, aFinish.w), uColor.a);
  vHaze = vec2(1.0 - max(aFinish.z, uFinish.z), (gl_Position.w - uFogRange.x) / (uFogRange.y - uFogRange.x));
#if LIT
  vec3 squares = vec3(dot(matrix[0], matrix[0]), dot(matrix[1], matrix[1]), dot(matrix[2], matrix[2]));
  vNormal = normalize(mat3(matrix) * (aNormal / max(squares, 1e-12)));
  vToEye = uEye - position;
  float shaded = 1.0 - max(aFinish.x, uFinish.x);
  vec3 light = mix(uGround.rgb, uSky.rgb, vNormal.y * 0.5 + 0.5) + uKey.rgb * smoothstep(-0.25, 1.0, dot(vNormal, uToKey));
  vLight = mix(vec3(1.0), light, shaded) + uEmission.rgb;
#if BAKED
  vLight += aLamps * shaded;
#endif
  // A floor is mostly seen at a glancing angle, and would be all rim.
  vShine = vec3(max(aFinish.y, uFinish.y), uFinish.w * (1.0 - vNormal.y * vNormal.y), 1.0) * shaded;
#else
  vColor.rgb *= 1.0 + uEmission.rgb;
#endif
}
)";

// Colour is kept multiplied by alpha. Lowering only the alpha by `vHaze.x` therefore makes a
// surface additive when it is blended as such a colour, and fog, scaled by the lowered alpha,
// fades it towards black. The way to a lamp comes from `vToEye`, since lamp - eye + (eye -
// position) is lamp - position. Its light ends at its range: halfway there `reach` is 0.75, which
// squares to about 0.56.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D uTexture;
uniform highp vec3 uEye, uToKey;
uniform highp vec4 uKey, uRim, uFog;
#if LAMPS
uniform highp vec4 uLamps[LAMPS * 2];  // position and 1 / range squared, then colour
#endif
in vec4 vColor;
in vec2 vUv, vHaze;
in vec3 vLight, vNormal, vShine;
in highp vec3 vToEye;
out vec4 oColor;

void main() {
  vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#if TEXTURED
  color *= texture(uTexture, vUv);
#endif
#if CUTOUT
  if (color.a < 0.5) discard;
  color /= color.a;
#endif
#if LIT
#if LAMPS || RIM || HIGHLIGHT
  vec3 normal = normalize(vNormal);
#endif
#if RIM || HIGHLIGHT
  vec3 toEye = normalize(vToEye);
#endif
  vec3 light = vLight;
#if LAMPS
  for (int i = 0; i < LAMPS; ++i) {
    highp vec3 toLamp = uLamps[i * 2].xyz - uEye + vToEye;
    highp float square = dot(toLamp, toLamp) + 1e-4;
    float reach = max(1.0 - square * uLamps[i * 2].w, 0.0);
    light += uLamps[i * 2 + 1].rgb * (reach * reach * max(dot(normal, toLamp) * inversesqrt(square) * 0.8 + 0.2, 0.0) * vShine.z);
  }
#endif
  vec3 shine = vec3(0.0);
#if RIM
  float rim = 1.0 - abs(dot(normal, toEye));
  shine += uRim.rgb * (rim * rim * rim * vShine.y);
#endif
#if HIGHLIGHT
  float highlight = max(dot(normal, normalize(toEye + uToKey)), 0.0);
  highlight /= 48.0 - 47.0 * highlight;
  shine += uKey.rgb * (highlight * highlight * vShine.x * 2.0);
#endif
  color.rgb = color.rgb * light + shine * color.a;
#endif
  color.a *= vHaze.x;
#if FOG
  color.rgb = mix(color.rgb, uFog.rgb * color.a, clamp(vHaze.y, 0.0, 1.0) * uFog.a);
#endif
#if SOLID
  color.a = 1.0;
#endif
  oColor = color;
}
)";

// Flags print as 0 or 1 for `#if` to test, while LAMPS is a count that also sizes an array and a
// loop. SKINNED and BAKED both take attribute location 5, so one set of features can use only one
// of them.
constexpr std::string_view kSwitches =
    "#define SKINNED {:d}\n#define TEXTURED {:d}\n#define CUTOUT {:d}\n#define SOLID {:d}\n#define LIT {:d}\n"
    "#define FOG {:d}\n#define BAKED {:d}\n#define LAMPS {}\n#define RIM {:d}\n#define HIGHLIGHT {:d}\n"
    "#define BONES_IN_ROW {}\n#define JOINED_AT_MOST {}\n";
const gpu::ProgramTexts kTexts{kVertexShader, kFragmentShader, kSwitches};

}  // namespace

// The reference stays valid, as entries of the map are never moved or removed. The map has no
// lock, so calls must not overlap.
gpu::Shader& SurfaceShader(const SurfaceFeatures& features) {
  static auto& shaders = *new std::map<SurfaceFeatures, gpu::Shader>;  // never destroyed: the context may go first
  if (const auto found = shaders.find(features); found != shaders.end()) return found->second;
  // Unpacks the members by position, and the call below fills kSwitches by position too. A new
  // feature must take the same place in each; two swapped flags would still compile, but switch
  // the wrong code.
  const auto& [skinned, textured, cutout, solid, lit, fog, baked, lamps, rim, highlight] = features;
  const std::string switches = fmt::format(kSwitches, skinned, textured, cutout, solid, lit, fog, baked, lamps, rim,
                                           highlight, kBonesInRow, kJoinedAtMost);
  // Reached only for features that are not in the map yet, so the texts are put together once for
  // each set.
  return shaders
      .try_emplace(features, "surface", switches + std::string(kVertexShader), switches + std::string(kFragmentShader))
      .first->second;
}

}  // namespace quellin
