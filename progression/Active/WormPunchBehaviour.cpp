/*
 * Makes a chain of bones follow the path its head has taken. OnFrame decides when a sample is due,
 * and UpdateWorm stores the head's position at `cursor`, places the bones from the stored samples
 * and moves the cursor on. OnStarted has to size the ring first; until then the other steps return
 * early.
 */
#include "progression/Active/WormPunchBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "progression/Active/ActiveSkill.h"

namespace Skills {

namespace {

// Faces `target` and then tips forward, so a bone modelled upright lies along the body.
void LookAlong(engine::Transform& bone, glm::vec3 from, glm::vec3 target) {
  const glm::vec3 along = target - from;
  // Normalizing a zero-length vector would give NaN, so a bone with nowhere to look keeps its
  // heading.
  if (glm::dot(along, along) > 1e-10f)
    bone.SetRotation(engine::LookRotation(glm::normalize(along)));
  bone.Rotate({-90.0f, 0.0f, 0.0f}, engine::Space::Self);
}

}  // namespace

void WormPunchBehaviour::OnStarted() {
  // At least one slot, because an empty ring makes UpdateWorm and ResetPoses return without doing
  // anything.
  lastPoses.assign(static_cast<std::size_t>(std::max(posesLength, 1)), glm::vec3(0.0f));
}

void WormPunchBehaviour::ResetPoses() {
  if (lastPoses.empty()) return;
  addedCount = 0;
  reachedMaxLength = false;
  const glm::vec3 start = ActiveSupport::FirePos();
  transform().SetPosition(start);
  // Filling every slot means a bone that reads a slot not sampled since the reset lands on the
  // start point, not on the old trail.
  std::fill(lastPoses.begin(), lastPoses.end(), start);
}

void WormPunchBehaviour::OnFrame() {
  if (updateWorm && engine::Time().time() > lastTime + updateRate) UpdateWorm();
}

void WormPunchBehaviour::UpdateWorm() {
  if (lastPoses.empty()) return;
  lastTime = engine::Time().time();
  lastPoses[static_cast<std::size_t>(cursor)] = transform().position();
  if (!reachedMaxLength) {
    addedCount += 1;
    reachedMaxLength = addedCount >= posesLength;
  }
  const int m = std::min(addedCount, posesLength);
  int previous = cursor - 1;
  if (previous < 0) previous += m;
  const int n = static_cast<int>(bones.size());
  if (n > 0 && bones[0]) {
    LookAlong(bones[0]->transform(), lastPoses[static_cast<std::size_t>(previous)],
              lastPoses[static_cast<std::size_t>(cursor)]);
  }
  // Bone i goes back i/n of the m samples. With 4 bones, 20 samples and the cursor at 2 the steps
  // back are 0, 5, 10 and 15, giving slots 2, 17, 12 and 7 after wrapping.
  for (int i = 0; i < n; ++i) {
    int k = cursor -
            static_cast<int>(static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(m));
    if (k < 0) k += m;
    if (bones[static_cast<std::size_t>(i)]) {
      bones[static_cast<std::size_t>(i)]->transform().SetPosition(
          lastPoses[static_cast<std::size_t>(k)]);
    }
  }
  // A second pass, because a bone must look at where the one before it stands after this update.
  for (int i = 1; i < n; ++i) {
    if (!bones[static_cast<std::size_t>(i)] || !bones[static_cast<std::size_t>(i - 1)]) continue;
    engine::Transform& bone = bones[static_cast<std::size_t>(i)]->transform();
    LookAlong(bone, bone.position(),
              bones[static_cast<std::size_t>(i - 1)]->transform().position());
  }
  cursor = (cursor + 1) % static_cast<int>(lastPoses.size());
}

}  // namespace Skills
