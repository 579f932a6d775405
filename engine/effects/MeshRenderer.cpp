/*
 * Holds a renderer's mesh, materials and enabled state, and passes changes on to whoever keeps its
 * row for drawing. Changes to the mesh, the first material or the enabled state end in RefreshRow,
 * which notifies the group if there is one and the list otherwise. Enabling and disabling also
 * register and unregister the renderer with the effects service.
 */
#include "engine/effects/MeshRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/effects/EffectsService.h"

namespace engine {

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  ownMaterials_ = false;
  NoteFirstMaterial();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
  ownMaterials_ = false;
  NoteFirstMaterial();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  if (!ownMaterials_) {
    for (MaterialPtr& material : materials_) {
      // Each slot gets its own copy, even if two slots shared one material; null slots stay null
      // so positions do not shift.
      if (material) material = std::make_shared<Material>(*material);
    }
    ownMaterials_ = true;
    // firstMaterial_ still points at the shared original, which this renderer no longer keeps
    // alive.
    NoteFirstMaterial();
  }
  return materials_;
}

void MeshRenderer::SetMesh(MeshHandle mesh) {
  mesh_ = std::move(mesh);
  RefreshRow();
}

void MeshRenderer::NoteFirstMaterial() {
  firstMaterial_ = materials_.empty() ? nullptr : materials_.front().get();
  RefreshRow();
}

DrawnPart MeshRenderer::Row() const {
  DrawnPart row;
  if (mesh_) {
    row.unitMesh = &mesh_->unitMesh();
    row.unitScale = mesh_->unitScale();
    // Half the box's diagonal reaches its corners however the mesh is turned: size (2, 1, 2) gives
    // 1.5.
    row.reach = 0.5f * glm::length(mesh_->size());
  }
  row.material = firstMaterial_;
  row.transform = &transform();
  row.renderer = const_cast<MeshRenderer*>(this);
  row.drawn = enabledForDrawing_;
  return row;
}

void MeshRenderer::RefreshRow() {
  if (group_) {
    group_->Refresh(*this);
  } else if (list_) {
    list_->Refresh(*this);
  }
}

MaterialPtr MeshRenderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own.front();
}

MeshRenderer::~MeshRenderer() {
  if (group_) group_->Drop(*this);
}

void MeshRenderer::SetGroup(RenderGroup* group) {
  if (group == group_) return;
  if (group_) group_->Drop(*this);
  // A part of a group is drawn through it; the service's list of parts on their own changes.
  auto* service = Engine::HasCurrent() ? Engine::Current().FindService<EffectsService>() : nullptr;
  const bool registered = service && enabledForDrawing_;
  // Unregister must run while group_ is still the old group, and Register once it is the new one.
  if (registered) service->Unregister(*this);
  group_ = group;
  if (registered) service->Register(*this);
}

void MeshRenderer::OnEnabled() {
  // Set before RefreshRow, because Row copies this flag.
  enabledForDrawing_ = true;
  RefreshRow();
  Effects().Register(*this);
}

void MeshRenderer::OnDisabled() {
  enabledForDrawing_ = false;
  RefreshRow();
  if (auto* service = Engine::Current().FindService<EffectsService>()) service->Unregister(*this);
}

}  // namespace engine
