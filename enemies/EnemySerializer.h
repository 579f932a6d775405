#pragma once
// Builds a stage's enemy groups and its boss from the stage's records in the tuning documents,
// once, before its first frame: one group per record, made from groupTemplate with the unit
// template the record names, and one boss made from the template the boss record names.
//
// The boss is another area's: its builder fills `bosses` and `syncBoss`, which hands the boss
// record to the boss copy. A stage document that cannot be read (a member of the wrong type,
// malformed text) builds nothing: one error line names the member, BuildError() keeps the
// message and onBuildError is called with it so the stage can show an error panel.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyGroupBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "persistence/TuningRecords.h"

namespace EnemyGroupers {

class EnemySerializer : public engine::Component {
 public:
  using BossSync = std::function<void(engine::SceneObject& boss, const BossData& data)>;
  using BuildErrorHandler = std::function<void(const std::string& message)>;

  // The serializer of the loaded stage, set once its scene is built (while the scene is being
  // built, find it in the world).
  static EnemySerializer* instance;

  engine::TemplateOf<EnemyGroupBehaviour> groupTemplate;
  // Indexed by enemyIndex (clamped to the last).
  std::vector<engine::TemplateOf<Enemy::EnemyBehaviour>> enemies;
  // Indexed by bossIndex (clamped to the last); filled by the boss's builder.
  std::vector<engine::Template> bosses;
  // Hands the stage's boss record to the boss copy just made from `bosses`.
  BossSync syncBoss;
  BuildErrorHandler onBuildError;

  std::vector<EnemyGroupData> GetEnemyRemote(int32_t level) const;
  BossData GetBossRemote(int32_t level) const;

  // Builds the stage now (normally done before the first frame); a second call does nothing.
  void BuildStage();
  bool built() const { return built_; }
  bool HasBuildError() const { return !buildError_.empty(); }
  const std::string& BuildError() const { return buildError_; }
  const std::vector<engine::Ref<EnemyGroupBehaviour>>& groups() const { return groups_; }
  engine::Ref<engine::SceneObject> boss() const { return boss_; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void BuildGroups(const std::vector<EnemyGroupData>& records);
  void BuildBoss(const BossData& record);
  void FailBuild(const std::string& message);

  bool built_ = false;
  std::string buildError_;
  std::vector<engine::Ref<EnemyGroupBehaviour>> groups_;
  engine::Ref<engine::SceneObject> boss_;
};

}  // namespace EnemyGroupers
