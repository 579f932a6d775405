#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "tests/app/ProgramRunner.h"

namespace {

using testing_support::RunFistfall;

// The GL driver keeps a few allocations to the end of the process; they are not ours.
constexpr const char* kQuietDriver = "ASAN_OPTIONS=detect_leaks=0";

bool SaysThereIsNoGl(const std::string& output) {
  return output.find("run with --headless") != std::string::npos;
}

// Renders through SDL's offscreen driver, else under a virtual X server; skips the test only
// when neither can make a GL context on this machine.
testing_support::ProgramRun RunScreenshot(const std::string& arguments) {
  auto run = RunFistfall(arguments, std::string(kQuietDriver) + " SDL_VIDEODRIVER=offscreen");
  if (run.status == 1 && SaysThereIsNoGl(run.output) &&
      std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
    run = RunFistfall(arguments, "-u SDL_VIDEODRIVER " + std::string(kQuietDriver) +
                                     " xvfb-run -a -s \"-screen 0 1080x1920x24\"");
  }
  return run;
}

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const engine::RgbaImage& image, glm::vec2 screenFromBottomLeft) {
  const int x = static_cast<int>(screenFromBottomLeft.x);
  const int y = image.height - 1 - static_cast<int>(screenFromBottomLeft.y);
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

bool NearWhite(Rgb c) {
  return c.r > 210 && c.g > 210 && c.b > 210;
}

TEST(WindowedRunTest, SandboxScreenshotShowsTheSceneAndThePanelWhereTheLayoutPutsIt) {
  // The panel: anchored at the top centre, 230 units down, 1000 x 400 units, on a canvas of
  // 1080 x 1920 reference units matching width and height half and half.
  const glm::vec2 reference(1080.0f, 1920.0f), panelOffset(0.0f, -230.0f);
  const struct { int width, height; } windows[] = {{540, 960}, {800, 600}};
  for (const auto& window : windows) {
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    SCOPED_TRACE(size);
    const std::string folder = ::testing::TempDir() + "fistfall-screenshot-" + size;
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/sandbox.png";
    std::filesystem::remove(file);
    const auto run = RunScreenshot("--scene sandbox --frames 10 --window-size " + size +
                                   " --screenshot " + file + " --data-dir " + folder);
    if (run.status == 1 && SaysThereIsNoGl(run.output)) {
      GTEST_SKIP() << "no GL context can be made on this machine: " << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    const auto image = engine::ReadPng(file);
    ASSERT_TRUE(image) << "no readable PNG at " << file;
    ASSERT_EQ(image->width, window.width);
    ASSERT_EQ(image->height, window.height);

    const glm::vec2 screen(window.width, window.height);
    const float scale = engine::Canvas::ScaleFactorFor(screen, reference, 0.5f);
    const glm::vec2 panelCentre = glm::vec2(screen.x * 0.5f, screen.y) + panelOffset * scale;
    const auto onPanel = [&](glm::vec2 units) {
      return PixelAt(*image, panelCentre + units * scale);
    };
    // Bare parts of the panel (clear of its widgets) are its light colour...
    for (const glm::vec2 spot : {glm::vec2(-440, 150), glm::vec2(440, -170), glm::vec2(0, -185)}) {
      EXPECT_TRUE(NearWhite(onPanel(spot))) << "panel missing at " << spot.x << "," << spot.y;
    }
    // ...and just below it the ground shows.
    EXPECT_FALSE(NearWhite(onPanel({0, -260})));
    // The title's warm gradient letters in the panel's top band.
    int warm = 0;
    for (float x = -250; x <= 250; x += 2) {
      for (float y = 95; y <= 160; y += 2) {
        const Rgb c = onPanel({x, y});
        warm += c.r > 200 && c.b < 150 && c.g > 80;
      }
    }
    EXPECT_GT(warm, 100) << "no gradient title";
    // The lit scene: the ground's greens and the blue capsule in the middle of the view.
    int blue = 0, green = 0;
    for (int y = 0; y < image->height; y += 3) {
      for (int x = 0; x < image->width; x += 3) {
        const uint8_t* p = image->At(x, y);
        blue += p[2] > p[0] + 80 && p[2] > p[1];
        green += p[1] > p[0] + 40 && p[1] > p[2] + 40;
      }
    }
    EXPECT_GT(blue, 30) << "no capsule";
    EXPECT_GT(green, image->width * image->height / 9 / 4) << "no ground";
  }
}

TEST(WindowedRunTest, WithoutADisplayThePlayerIsToldToUseHeadless) {
  const std::string folder = ::testing::TempDir() + "fistfall-no-display";
  const auto run =
      RunFistfall("--frames 1 --data-dir " + folder,
                  "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(kQuietDriver));
  if (run.status == 0) GTEST_SKIP() << "this machine has a display SDL found anyway";
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("run with --headless"), std::string::npos) << run.output;
}

}  // namespace

namespace {

// The first stage as a player sees it on opening the game: the world drawn, the head-up display
// on top of it (the warm stage badge in the top band, the purple pause button at its left).
TEST(WindowedRunTest, AStageScreenshotShowsTheWorldAndTheHud) {
  const std::string folder = ::testing::TempDir() + "fistfall-stage-screenshot";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/stage1.png";
  const auto run =
      RunScreenshot("--scene stage1 --frames 30 --screenshot " + file + " --data-dir " + folder);
  if (run.status == 1 && SaysThereIsNoGl(run.output)) {
    GTEST_SKIP() << "no GL context can be made on this machine: " << run.output;
  }
  ASSERT_EQ(run.status, 0) << run.output;
  const auto image = engine::ReadPng(file);
  ASSERT_TRUE(image) << "no readable PNG at " << file;

  std::set<int> colours;
  int badge = 0, pause = 0, ground = 0;
  const int topBand = image->height / 10;
  for (int y = 0; y < image->height; y += 2) {
    for (int x = 0; x < image->width; x += 2) {
      const uint8_t* p = image->At(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      const bool top = y < topBand;
      badge += top && x > image->width / 4 && x < image->width * 3 / 4 && p[0] > 200 &&
               p[1] > 130 && p[2] < 110;
      pause += top && x < image->width / 5 && p[2] > p[1] + 40 && p[0] > p[1] + 10;
      ground += !top && p[1] > p[0] + 25 && p[1] > p[2] + 25;
    }
  }
  EXPECT_GT(colours.size(), 150u) << "a blank or flat picture";
  EXPECT_GT(badge, 200) << "no stage badge";
  EXPECT_GT(pause, 40) << "no pause button";
  EXPECT_GT(ground, image->width * image->height / 4 / 4) << "no ground";
}

}  // namespace
