#pragma once
// GLSL bodies of the renderer's programs, written to the GLSL ES 3.00 subset (the version
// line is prepended by ShaderProgram). Engine private.
namespace engine::shaders {

// Lit meshes and their outline hulls: toon light bands, hemisphere ambient, a rim, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft discs on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Trails and lines.
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
// The user interface, in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
