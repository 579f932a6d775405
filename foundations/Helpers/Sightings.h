#pragma once
// Tells whoever watches when an object of kind T comes into play and when it leaves it, so a
// watcher (the autoplay bot) keeps its own list instead of walking the whole world to find them.
// T calls Appeared from its enabled hook and Gone from its disabled hook; with no watcher both
// cost one check. Watchers are told in the order they started watching.
#include <algorithm>
#include <vector>

namespace Tarn::Helpers {

template <class T>
class Sightings {
 public:
  class Watcher {
   public:
    virtual ~Watcher() { Sightings::Unwatch(*this); }
    virtual void Appeared(T& object) = 0;
    virtual void Gone(T& object) = 0;
  };

  static void Watch(Watcher& watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end()) {
      watchers_.push_back(&watcher);
    }
  }
  static void Unwatch(Watcher& watcher) { std::erase(watchers_, &watcher); }

  static void Appeared(T& object) {
    for (Watcher* watcher : watchers_) watcher->Appeared(object);
  }
  static void Gone(T& object) {
    for (Watcher* watcher : watchers_) watcher->Gone(object);
  }

 private:
  static inline std::vector<Watcher*> watchers_;
};

}  // namespace Tarn::Helpers
