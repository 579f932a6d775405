#pragma once
// Draws a mesh with a list of materials (one per sub-mesh; a primitive has one). The
// materials are shared until materials() or material() is first asked for: from then on this
// renderer draws with its own copies, so tinting one object leaves its siblings alone, as a
// hit flash on one enemy must. Setting shared materials again ends the private copies.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/effects/DrawnPart.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/RenderGroup.h"

namespace engine {

class MeshRendererList;

class MeshRenderer : public Component {
 public:
  const MeshHandle& mesh() const { return mesh_; }
  void SetMesh(MeshHandle mesh);

  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  // Replaces the first material (or adds it to an empty list), shared.
  void SetSharedMaterial(MaterialPtr material);

  // This renderer's own copies of its materials (made on first use).
  const std::vector<MaterialPtr>& materials();
  MaterialPtr material();
  bool hasOwnMaterials() const { return ownMaterials_; }
  // The first material, shared or own, or null: what the frame builder draws with, kept here
  // so drawing a part needs no look into the list.
  const Material* firstMaterial() const { return firstMaterial_; }

  // The model this part belongs to, tested as a whole before its parts (empty: on its own).
  // RenderGroup::Adopt sets it.
  const RenderGroup* group() const { return group_; }

  // isActiveAndEnabled() without a look at the object: the frame builder asks it of every
  // part it draws.
  bool enabledForDrawing() const { return enabledForDrawing_; }

  ~MeshRenderer() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class RenderGroup;
  friend class MeshRendererList;
  friend class EffectsService;
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  void SetGroup(RenderGroup* group);
  void NoteFirstMaterial();
  // This renderer's row as the frame builder reads it, and its rewrite where it is kept.
  DrawnPart Row() const;
  void RefreshRow();

  MeshHandle mesh_;
  std::vector<MaterialPtr> materials_;
  const Material* firstMaterial_ = nullptr;
  bool ownMaterials_ = false;
  bool enabledForDrawing_ = false;
  bool registered_ = false;  // counted by the effects service
  RenderGroup* group_ = nullptr;
  MeshRendererList* list_ = nullptr;  // the list of parts on their own that holds it, if any
  size_t rowIndex_ = kNotListed;      // in its group's members or in list_
};

}  // namespace engine
