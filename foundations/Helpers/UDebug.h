#pragma once
// The game's logging facade. It deliberately says nothing: the few lines that matter go to
// engine::Log directly, and call sites can stay in place without filling the player's log.
namespace Tarn::Helpers {

class UDebug {
 public:
  template <class... Texts>
  static void Log(const Texts&...) {}
  template <class... Texts>
  static void LogWarning(const Texts&...) {}
  template <class... Texts>
  static void LogError(const Texts&...) {}
};

}  // namespace Tarn::Helpers
