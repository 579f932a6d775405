#include "engine/effects/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"

namespace engine {

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  ownMaterials_ = false;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
  ownMaterials_ = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  if (!ownMaterials_) {
    for (MaterialPtr& material : materials_) {
      if (material) material = std::make_shared<Material>(*material);
    }
    ownMaterials_ = true;
  }
  return materials_;
}

MaterialPtr MeshRenderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own.front();
}

void MeshRenderer::OnEnabled() {
  Effects().Register(*this);
}

void MeshRenderer::OnDisabled() {
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

}  // namespace engine
