#include "content/stage/StageArt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/economy/CardIcons.h"
#include "content/progression/SkillIcons.h"
#include "engine/core/Engine.h"
#include "engine/ui/UserInterface.h"

namespace {

// Every picture the interface paints in code is placed by its size before it is painted; a
// size that differs from the painting would bleed into its neighbours, and shows here as the
// page refusing it.
TEST(StageArtTest, EveryPaintedPictureIsTheSizeItWasGivenRoomFor) {
  engine::Engine engine;
  std::vector<engine::SpritePtr> sprites;
  for (int art = 0; art <= static_cast<int>(content::StageArt::FastForward); ++art) {
    sprites.push_back(content::StageSprite(static_cast<content::StageArt>(art)));
  }
  for (std::string_view name : content::SkillIconNames()) {
    sprites.push_back(content::SkillIconSprite(name));
  }
  for (std::string_view name : content::CardIconNames()) {
    sprites.push_back(content::CardIconSprite(name));
  }
  for (const engine::SpritePtr& sprite : sprites) {
    SCOPED_TRACE(sprite->name);
    ASSERT_NE(sprite->texture, nullptr);
    const engine::RgbaImage* page = nullptr;
    EXPECT_NO_THROW(page = &sprite->texture->image());
    ASSERT_NE(page, nullptr);
    // Something was painted inside the sprite's rectangle.
    const glm::vec2 topLeft = sprite->UvAt({0, 1}) * glm::vec2(page->width, page->height);
    int opaque = 0;
    for (int y = 0; y < static_cast<int>(sprite->pixelSize.y); ++y) {
      for (int x = 0; x < static_cast<int>(sprite->pixelSize.x); ++x) {
        opaque += page->At(static_cast<int>(topLeft.x) + x, static_cast<int>(topLeft.y) + y)[3] > 0;
      }
    }
    EXPECT_GT(opaque, 0);
  }
}

}  // namespace
