/*
 * Drives the ground handler through player moves and checks the ground plane that follows the
 * player, the props placed at the start and the props and chests placed on the way. The handler
 * starts up in the first frame after AddGround, and from then on it reacts inside each MoveTo, so
 * the walking tests need no further frames. Placement draws random spots, so the tests check
 * distances, ranges and view membership instead of exact positions.
 */
#include "stage/GroundHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "tests/stage/ArenaTestScene.h"
#include "tests/support/TestFrame.h"

namespace {

namespace vec = Tarn::Helpers::VectorExtensions;

class GroundHandlerTest : public ArenaTest::ArenaTestBase {
 protected:
  // Runs the frame in which the handler subscribes to moves and places its first props. Fields
  // changed on the returned handler affect later moves only; a test that must influence the first
  // placement calls AddGround itself.
  GroundHandler& Start(int propCount) {
    GroundHandler& made = AddGround(propCount);
    engine.RunFrame(kFrame);
    return made;
  }

  // The texture coordinate the renderer gives the ground at a world point: the plane's own
  // mapping (u along +x, v along -z across its size), times the texture scale, plus the offset,
  // taken modulo one repeat.
  glm::vec2 TextureCoordinateAt(glm::vec3 world) const {
    const glm::vec3 local = plane->transform().InverseTransformPoint(world);
    const glm::vec3 size = plane->GetComponent<engine::MeshRenderer>()->mesh()->size();
    // The mesh size is unscaled, and so is the local point, which makes the division valid despite
    // the plane's scale of 2. With the plane at the origin, world (5, 3) is local (2.5, 1.5),
    // giving u = 0.5417 and v = 0.475. Times 6 that is 3.25 and 2.85, so with no offset the result
    // is (0.25, 0.85).
    const glm::vec2 uv{0.5f + local.x / size.x, 0.5f - local.z / size.z};
    const auto material = plane->GetComponent<engine::MeshRenderer>()->material();
    const glm::vec2 coordinate = uv * material->mainTextureScale + material->mainTextureOffset;
    return coordinate - glm::floor(coordinate);
  }

  // A winding walk of one-metre moves.
  std::vector<glm::vec3> Walk(int moves) const {
    std::vector<glm::vec3> path;
    glm::vec3 at{0.0f};
    for (int i = 0; i < moves; ++i) {
      // In radians, so the path bends into a circle of about 50 m radius and closes after some 314
      // moves.
      const float heading = 0.02f * static_cast<float>(i);
      at += glm::vec3(std::sin(heading), 0.0f, std::cos(heading));
      path.push_back(at);
    }
    return path;
  }
};

TEST_F(GroundHandlerTest, ThePlaneFollowsThePlayerWhileItsTextureStaysFixedInTheWorld) {
  Start(0);
  const glm::vec3 landmarks[] = {{5.0f, 0.0f, 3.0f}, {-12.5f, 0.0f, 20.25f}};
  glm::vec2 before[2];
  for (int i = 0; i < 2; ++i) before[i] = TextureCoordinateAt(landmarks[i]);
  const glm::vec3 moves[] = {
      {0.3f, 0, 0.0f}, {7.7f, 0, -2.1f}, {-20.0f, 0, 31.0f}, {1.0f, 0, 1.0f}};
  for (const glm::vec3& to : moves) {
    SCOPED_TRACE(testing::Message() << to.x << ", " << to.z);
    // At x = 7.7 the plane has moved 7.7 m, which lowers a landmark's coordinate by 7.7 / 20 =
    // 0.385 of a repeat. The handler's offset has to add the same amount back.
    MoveTo(to);
    const glm::vec3 at = plane->transform().position();
    EXPECT_FLOAT_EQ(at.x, to.x);
    EXPECT_FLOAT_EQ(at.z, to.z);
    EXPECT_FLOAT_EQ(at.y, -0.01f);  // its own height stays
    for (int i = 0; i < 2; ++i) {
      const glm::vec2 now = TextureCoordinateAt(landmarks[i]);
      // Equal up to a whole repeat (the wrap at 0 / 1 included).
      const glm::vec2 drift = glm::abs(now - before[i]);
      EXPECT_LT(std::min(drift.x, 1.0f - drift.x), 1e-3f);
      EXPECT_LT(std::min(drift.y, 1.0f - drift.y), 1e-3f);
    }
  }
  // Far travel keeps the offset small, so the pattern does not shimmer late in a run.
  MoveTo({12345.0f, 0.0f, -6789.0f});
  const glm::vec2 offset =
      plane->GetComponent<engine::MeshRenderer>()->material()->mainTextureOffset;
  // Unwrapped, the x offset alone would be 12345 / 20, about 617 repeats. With both parts kept
  // within one repeat the length is at most 1.42.
  EXPECT_LT(glm::length(offset), 1.5f);
}

TEST_F(GroundHandlerTest, StartingPropsAreFreeOfEachOtherAndOfThePlayersSpot) {
  // Player and camera move before Start, because the first placement uses the player's spot and
  // the current view.
  movement->player->transform().SetPosition({2.0f, 0.0f, 1.0f});
  PlaceCamera({2.0f, 0.0f, 1.0f});
  GroundHandler& handler = Start(25);
  const auto props = Placed("rock");
  ASSERT_EQ(props.size(), 25u);
  for (size_t i = 0; i < props.size(); ++i) {
    const glm::vec3 at = props[i]->transform().position();
    EXPECT_GE(vec::Distance2D(at, {2.0f, 0.0f, 1.0f}), handler.startClearance);
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(vec::Distance2D(at, props[j]->transform().position()), handler.propsSpawnDistance);
    }
  }
  EXPECT_EQ(handler.lastPos, glm::vec3(2.0f, 0.0f, 1.0f));
  // The starting placement leaves the chest position at the origin, so travel towards the first
  // chest is counted from there and not from the player's spot.
  EXPECT_EQ(handler.lastChestPos, glm::vec3(0.0f));
}

TEST_F(GroundHandlerTest, SpawnedPropsKeepTheTemplatesTiltAndDrawTheirYawAndScaleInRange) {
  // Starts with no props, so that the template list can be swapped and SpawnProp called directly.
  GroundHandler& handler = Start(0);
  handler.props = {{engine::Template("leaning rock",
                                     [](engine::SceneObject& root) {
                                       root.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
                                     }),
                    0.5f, 0.75f, 30.0f, 60.0f}};
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* made = handler.SpawnProp({static_cast<float>(i), 0.0f, 4.0f});
    ASSERT_NE(made, nullptr);
    const glm::vec3 euler = made->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 12.0f, 1e-2f);
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0.0f, 1e-2f);
    EXPECT_GE(euler.y, 30.0f - 1e-2f);
    EXPECT_LE(euler.y, 60.0f + 1e-2f);
    const glm::vec3 scale = made->transform().localScale();
    // One scale is drawn for all three axes, so a prop keeps its shape.
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_GE(scale.x, 0.5f);
    EXPECT_LE(scale.x, 0.75f);
    EXPECT_EQ(made->transform().parent(), &propsParent->transform());
    EXPECT_EQ(made->transform().position(), glm::vec3(static_cast<float>(i), 0.0f, 4.0f));
  }
  handler.props.clear();
  // With no templates to pick from, SpawnProp reports it with null, which callers have to expect.
  EXPECT_EQ(handler.SpawnProp({0.0f, 0.0f, 0.0f}), nullptr);
}

TEST_F(GroundHandlerTest, PropsPlacedOnTheWayAppearOnlyOutsideTheViewInsideTheWidenedView) {
  GroundHandler& handler = Start(0);
  // Without a chest template the walk places only props.
  handler.chest = {};
  struct Placement {
    glm::vec3 at;
    bool inView, inWidened;
    float travelSinceLast;
  };
  std::vector<Placement> placements;
  glm::vec3 lastCentre = view->Center().position();
  // The view is sampled while the prop is being spawned. After the walk the camera stands
  // elsewhere, and the same tests would say nothing about the moment of placement.
  handler.onPropSpawned.AddListener([&](engine::SceneObject& prop) {
    const glm::vec3 at = prop.transform().position();
    const glm::vec3 centre = view->Center().position();
    placements.push_back(
        {at, view->IsInFov(at), view->IsInSpace(at), vec::Distance2D(centre, lastCentre)});
    lastCentre = centre;
  });
  for (const glm::vec3& to : Walk(400)) MoveTo(to);
  // 400 m of walking with at least 3 m between props allows 133 at most. The low bound leaves room
  // for moves whose draw was unusable.
  ASSERT_GT(placements.size(), 20u);
  for (const Placement& p : placements) {
    SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.z);
    EXPECT_FALSE(p.inView);
    EXPECT_TRUE(p.inWidened);
    EXPECT_GE(p.travelSinceLast, handler.newPropSpawnDistance);
  }
}

TEST_F(GroundHandlerTest, NoChestUntilTheViewCentreHasTravelledTheChestDistance) {
  const struct {
    float chestSpawnDistance;
    glm::vec3 direction;
  } cases[] = {{50.0f, {0.0f, 0.0f, 1.0f}}, {50.0f, {-0.6f, 0.0f, -0.8f}}, {20.0f, {1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.chestSpawnDistance << " towards " << c.direction.x << ", " << c.direction.z);
    GroundHandler& handler = Start(0);
    handler.chestSpawnDistance = c.chestSpawnDistance;
    const glm::vec3 origin = handler.lastChestPos;
    std::vector<float> travelAtChest;
    glm::vec3 lastChestCentre = origin;
    for (int step = 1; step <= 260; ++step) {
      const size_t before = Placed("chest").size();
      // The directions have length 1, so each step is 0.5 m and 260 steps cover 130 m, enough for
      // two chests 50 m apart.
      MoveTo(c.direction * (0.5f * static_cast<float>(step)));
      const size_t after = Placed("chest").size();
      // One move may add one chest at most, which lets the code below tie each chest to the centre
      // where it appeared.
      ASSERT_LE(after, before + 1);
      if (after == before + 1) {
        const glm::vec3 centre = view->Center().position();
        travelAtChest.push_back(vec::Distance2D(centre, lastChestCentre));
        lastChestCentre = centre;
        const glm::vec3 chestAt = Placed("chest").back()->transform().position();
        EXPECT_FALSE(view->IsInFov(chestAt));
      }
    }
    ASSERT_GE(travelAtChest.size(), 2u) << "130 m of travel places chests";
    for (float travel : travelAtChest) EXPECT_GE(travel, c.chestSpawnDistance);
    // A chest is not held back much longer than its distance.
    EXPECT_LT(travelAtChest.front(), c.chestSpawnDistance + 10.0f);
    // The handler goes before the player returns to the origin, so the long jump back cannot place
    // anything, and the next case starts from the same spot.
    engine::DestroyImmediate(handler.sceneObject());
    MoveTo(glm::vec3(0.0f));
  }
}

TEST_F(GroundHandlerTest, SetPropsStopsWithAWarningWhenNoFreeSpotIsLeft) {
  const struct {
    const char* name;
    bool blockEverything;  // a huge prop already covers the whole area
    float clearance;
    size_t placed;
  } cases[] = {{"area fills after the first prop", false, 1000.0f, 1},
               {"area full from the start", true, 1.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* blocker = nullptr;
    if (c.blockEverything) {
      blocker = &engine::CreateObject("boulder");
      blocker->SetLayer(GameLayers::kObstacle);
      blocker->AddComponent<engine::SphereCollider>().SetRadius(500.0f);
    }
    engine::ScopedLogCapture log;
    // AddGround is used instead of Start because the clearance must be set before the frame that
    // places the props.
    GroundHandler& handler = AddGround(6);
    handler.propsSpawnDistance = c.clearance;
    engine.RunFrame(kFrame);  // SetProps runs here and must come back
    EXPECT_EQ(Placed("rock").size(), c.placed);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_NE(log.Text().find("placed " + std::to_string(c.placed) + " of 6"), std::string::npos)
        << log.Text();
    // The position is recorded even when the placement stops early, so later travel is measured
    // from the player's start.
    EXPECT_EQ(handler.lastPos, view->Center().position());
    engine::DestroyImmediate(handler.sceneObject());
    if (blocker) engine::DestroyImmediate(*blocker);
  }
}

TEST_F(GroundHandlerTest, AMoveWhoseOneDrawIsUnusableGivesUpUntilTheNextMove) {
  GroundHandler& handler = Start(0);
  // Every spot of the widened view is taken: no move can place anything, and none retries.
  engine::SceneObject& boulder = engine::CreateObject("boulder");
  boulder.SetLayer(GameLayers::kObstacle);
  boulder.AddComponent<engine::SphereCollider>().SetRadius(500.0f);
  for (const glm::vec3& to : Walk(120)) MoveTo(to);
  EXPECT_TRUE(Placed("rock").empty());
  EXPECT_TRUE(Placed("chest").empty());
  // A failed draw does not use up the travel: the last position would otherwise have moved along
  // with the player.
  EXPECT_EQ(handler.lastPos, glm::vec3(0.0f));
  // Once the ground is free again, the travel already made places the next prop.
  engine::DestroyImmediate(boulder);
  // Each call repeats the same spot, about 93 m from the last position, so the distance is met and
  // every move gets one draw. Several tries are allowed because a random spot can be unusable.
  for (int i = 0; i < 10 && Placed("rock").empty(); ++i) MoveTo(Walk(120).back());
  EXPECT_FALSE(Placed("rock").empty());
}

}  // namespace
