#pragma once
// What the game can live with in the tuning documents: every count, duration, speed, radius and
// index has its range here, next to the record it is read into, and the members a record must
// spell out. A value outside throws engine::json::ConversionError naming the member's path;
// RemoteHelper adds the document's name, so the message reads "file: member: what is wrong".
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"
#include "persistence/RemoteHelper.h"
#include "persistence/TuningRecords.h"

namespace TuningChecks {

void CheckEnemyGroup(const EnemyGroupers::EnemyGroupData& group, const std::string& path);
void CheckBoss(const EnemyGroupers::BossData& boss, const std::string& path);
void CheckIncrementalUnit(const RemoteHelper::IncrementalUnit& unit, const std::string& path);

// The members a designer must write: a missing one would silently read 0 (an enemy that never
// moves, a boss that never comes).
void RequireGroupMembers(const engine::json::Json& record, const std::string& path);
void RequireBossMembers(const engine::json::Json& record, const std::string& path);
void RequireIncrementalUnitMembers(const engine::json::Json& record, const std::string& path);

}  // namespace TuningChecks
