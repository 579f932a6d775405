/*
 * Holds the GLSL sources as vertex and fragment pairs, where the out variables of the first must
 * match the in variables of the second by name and type. Attribute locations are fixed in the
 * text, so the vertex layouts set up on the CPU have to agree with them. Names starting with i
 * carry per-instance data, those with a per-vertex data. No body has a version line, since
 * ShaderProgram puts the preamble in front.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Dividing a normal by the squared column lengths and then applying the matrix leaves rotation
// times inverse scale. With x scaled by 2, normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1,
// 0), which still stands upright on the stretched surface. This holds for rotation and scale but
// not for shear, and the 1e-8 floor avoids a division by zero for flattened axes. The hull push
// grows with camera distance, so outlines keep roughly the same width on screen.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aOutlineNormal;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uUvTransform;     // offset (xy), scale (zw)
uniform float uOutlineWidth;   // how far a hull is pushed out per unit of distance
// 0: no hulls. 1: every odd instance is the hull of the even one before it (both read the same
// instance data), drawn mirrored through the centre: that turns a point-symmetric shape
// inside out, so back-face culling keeps its far side, which is what an outline hull shows.
// 2: every instance is a hull (the pass culls front faces itself).
uniform int uHullMode;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
flat out float vHull;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  mat3 linear = mat3(model);
  // Normals through the inverse transpose of rotation x scale, without an inverse.
  vec3 scale2 = max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                         dot(linear[2], linear[2])), vec3(1e-8));
  bool mirrored = uHullMode == 1 && (gl_InstanceID & 1) == 1;
  bool hull = mirrored || uHullMode == 2;
  vec3 position = mirrored ? -aPosition : aPosition;
  vec3 world = (model * vec4(position, 1.0)).xyz;
  if (hull) {
    vec3 outward = mirrored ? -aOutlineNormal : aOutlineNormal;
    vec3 push = normalize(linear * (outward / scale2));
    world += push * uOutlineWidth * distance(uCameraPosition, world);
  }
  vHull = hull ? 1.0 : 0.0;
  vNormal = linear * (aNormal / scale2);
  vWorld = world;
  vUv = aUv * uUvTransform.zw + uUvTransform.xy;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uRim;  // rim light strength (0 for flat ground)
flat in float vHull;  // 1: draw the hull in a deep shade of the object's colour
layout(location = 0) out vec4 fragColor;
vec3 Fog(vec3 color) {
  float amount = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) /
                       max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  return mix(color, uFogColor, amount);
}
void main() {
  vec4 albedo = vColor * texture(uTexture, vUv);
  if (vHull > 0.5) {
    fragColor = vec4(Fog(albedo.rgb * vec3(0.30, 0.27, 0.36)), 1.0);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float facing = dot(n, uToLight);
  // Two soft-edged bands: shade, light, and a brighter top band.
  float light = smoothstep(-0.06, 0.06, facing) * 0.42 + smoothstep(0.50, 0.60, facing) * 0.20;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float rim = smoothstep(0.58, 0.80, 1.0 - max(dot(n, toEye), 0.0)) * uRim;
  vec3 color = albedo.rgb * (ambient + uLightColor * light) +
               rim * (0.18 + 0.22 * light) * uLightColor;
  fragColor = vec4(Fog(color), albedo.a);
}
)";

// Vertex ids 0, 1, 2 give corners (0, 0), (2, 0), (0, 2), which land at (-1, -1), (3, -1), (-1, 3)
// in clip space and so cover the whole view. Depth equals w, which puts the sky exactly on the far
// plane.
const char* const kSkyVertex = R"(
out float vHeight;
void main() {
  // One triangle over the whole screen, no buffers needed.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y * 0.5;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in float vHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// The quad lies flat in the xz plane at the height of its centre and does not follow slopes. The w
// component is a radius, so an offset of length 1 lands on the rim.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterRadius;
layout(location = 2) in float iOpacity;
uniform mat4 uViewProjection;
out vec2 vOffset;
out float vOpacity;
void main() {
  vOffset = aCorner;
  vOpacity = iOpacity;
  vec3 world = iCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCenterRadius.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full opacity up to half the radius, half of it at 0.75, and nothing from 1.0 on, which hides the
// quad's corners.
const char* const kShadowFragment = R"(
in vec2 vOffset;
in float vOpacity;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vOffset);
  float alpha = vOpacity * (1.0 - smoothstep(0.5, 1.0, r));
  fragColor = vec4(uShadowColor, alpha);
}
)";

// Corners are spread along the camera's right and up axes, so the quad always faces the view.
// Unlike the shadow's radius, w is a full width here: size 2 moves an offset of 1 by one unit.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vOffset;
out vec4 vColor;
void main() {
  vOffset = aCorner;
  vColor = iColor;
  vec3 world = iPositionSize.xyz +
               (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iPositionSize.w);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The centre is 35 percent white, and that tint is gone at 0.6 of the radius, about where the edge
// starts to fade.
const char* const kParticleFragment = R"(
in vec2 vOffset;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vOffset);
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  // A lighter core makes the puffs read as soft balls rather than flat discs.
  vec3 color = mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.6, r)));
  fragColor = vec4(color, alpha);
}
)";

// Positions arrive in world space, with no model matrix, so the strip must be fully shaped before
// upload.
const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kRibbonFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// On a screen 1280 wide, x of 0, 640 and 1280 maps to -1, 0 and 1. Depth is the same everywhere,
// so it cannot order overlapping elements.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  // Screen pixels with the origin at the bottom-left, as the canvas lays them out.
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sample is multiplied by the vertex colour, so a plainly coloured shape needs a white texel
// to read.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::shaders
