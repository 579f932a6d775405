/*
 * Four setters each change one colour channel of a graphic, called through function pointers from
 * one table so that the same check covers them all.
 */
#include "foundations/Helpers/UIExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

namespace UIExtensions = Tarn::Helpers::UIExtensions;

TEST(UIExtensionsTest, EachSetterReplacesOneChannelOfTheGraphicsColour) {
  engine::Engine engine;
  auto& image = engine::CreateObject("image").AddComponent<engine::Image>();
  struct Case {
    void (*set)(engine::Graphic&, float);
    glm::vec4 expected;
  };
  // The value 9 lies outside the usual 0 to 1 range, so the table also shows that setters store it
  // unclamped.
  const Case cases[] = {
      {UIExtensions::SetColorR, {9, 0.2f, 0.3f, 0.4f}},
      {UIExtensions::SetColorG, {0.1f, 9, 0.3f, 0.4f}},
      {UIExtensions::SetColorB, {0.1f, 0.2f, 9, 0.4f}},
      {UIExtensions::SetColorA, {0.1f, 0.2f, 0.3f, 9}},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the setter before has changed the same image.
    image.color = {0.1f, 0.2f, 0.3f, 0.4f};
    c.set(image, 9);
    EXPECT_EQ(image.color, c.expected);
  }
}

}  // namespace
