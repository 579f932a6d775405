#pragma once
// Pool<T>: hands out copies of a template and takes back the ones that have finished their
// work, so projectiles, pickups and enemies are made once and reused during play.
//
// T is a component type (the template is a TemplateOf<T>) or engine::SceneObject (a plain
// Template). Objects are held through engine::Ref, so a copy destroyed behind the pool's back
// is seen as gone, never touched.
//
// Hand-out: if nothing is waiting in the available list, the handed-out objects are asked in
// hand-out order, through IPooledObject::CheckAvailable, whether they have finished; the first
// that gives itself back is handed out again at once. Only when none has, a new copy is made.
// In time mode nothing is reused: every hand-out makes a copy and the pool is only a record.
//
// Dispose (also run by the destructor) destroys, at the end of the frame, every object that is
// handed out (for a component, the scene object carrying it), and forgets them; objects that
// were given back are left alone.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "foundations/Helpers/IPooledObject.h"

namespace Tarn::Helpers {

template <class T>
class Pool : public PoolBase {
  static_assert(std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::SceneObject>,
                "pools hold components or scene objects");

 public:
  using TemplateType = std::conditional_t<std::is_same_v<T, engine::SceneObject>, engine::Template,
                                          engine::TemplateOf<T>>;

  struct PoolItem {
    engine::Ref<T> value;
    bool isInUse = false;
    float lastUseTime = 0;  // scaled game time of the record
    // The object's hand-back side, found once: the hand-out scan asks it again and again.
    IPooledObject* pooled = nullptr;

    PoolItem(engine::Ref<T> value, bool isInUse) : value(std::move(value)), isInUse(isInUse) {
      UpdateTime();
    }
    PoolItem(const PoolItem& poolItem, bool isInUse) : PoolItem(poolItem.value, isInUse) {
      pooled = poolItem.pooled;
    }
    PoolItem(const PoolItem&) = default;
    PoolItem& operator=(const PoolItem&) = default;

    void UpdateTime() { lastUseTime = static_cast<float>(engine::Time().time()); }
  };

  // A copy of the pool's objects taken when iteration begins; later changes do not show.
  class Iterator {
   public:
    using value_type = engine::Ref<T>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(std::shared_ptr<const std::vector<engine::Ref<T>>> snapshot)
        : snapshot_(std::move(snapshot)) {}

    const engine::Ref<T>& operator*() const { return (*snapshot_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(std::default_sentinel_t) const {
      return !snapshot_ || index_ >= snapshot_->size();
    }

   private:
    std::shared_ptr<const std::vector<engine::Ref<T>>> snapshot_;
    std::size_t index_ = 0;
  };

  Pool() = default;
  explicit Pool(TemplateType poolTemplate, bool workAccordingToTime = false, float duration = 0,
                bool checkNull = false)
      : workAccordingToTime(workAccordingToTime),
        busyDuration(duration),
        checkNull(checkNull),
        _template(std::move(poolTemplate)) {}

  ~Pool() override { Dispose(); }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  Pool(Pool&& other) noexcept { TakeFrom(other); }
  // The pool assigned over is disposed first: its handed-out objects are its own to destroy.
  Pool& operator=(Pool&& other) noexcept {
    if (this != &other) {
      Dispose();
      TakeFrom(other);
    }
    return *this;
  }

  const TemplateType& Template() const { return _template; }
  void SetTemplate(TemplateType poolTemplate) { _template = std::move(poolTemplate); }

  // A ready object, or null when a copy is needed and the template is empty.
  T* GetAvailableObject() {
    if (checkNull) CheckNull();
    if (!workAccordingToTime) {
      for (std::size_t i = 0;; ++i) {
        if (T* reused = HandOutFirstAvailable()) return reused;
        if (i >= _list.size()) break;
        AskWhetherFinished(i);
      }
    }
    return HandOutNewCopy();
  }

  // Called by a pooled object from CheckAvailable. Not for pools in time mode.
  void SetObjectAvailable(engine::Object& obj) override {
    if (workAccordingToTime) {
      engine::Log::Error(Describe() + ": objects are not given back to a pool in time mode");
      return;
    }
    const auto isObj = [&obj](const PoolItem& item) {
      return static_cast<const engine::Object*>(item.value.identity()) == &obj;
    };
    // Mostly the record the hand-out scan is asking about: no search.
    auto found = _asking < _list.size() && isObj(_list[_asking])
                     ? _list.begin() + static_cast<std::ptrdiff_t>(_asking)
                     : std::find_if(_list.begin(), _list.end(), isObj);
    if (found == _list.end()) {
      engine::Log::Error(Describe() + ": given back an object it did not hand out");
      return;
    }
    _availableList.emplace_back(*found, false);
    _list.erase(found);
  }

  // Drops records that hold no object at all; a destroyed object's record stays.
  void CheckNull() {
    std::erase_if(_list, [](const PoolItem& item) { return item.value.IsEmpty(); });
  }

  // Handed-out objects in hand-out order, then the given-back ones, oldest first.
  std::vector<engine::Ref<T>> ToList() const {
    std::vector<engine::Ref<T>> all;
    all.reserve(_list.size() + _availableList.size());
    for (const PoolItem& item : _list) all.push_back(item.value);
    for (const PoolItem& item : _availableList) all.push_back(item.value);
    return all;
  }
  Iterator begin() const {
    return Iterator(std::make_shared<const std::vector<engine::Ref<T>>>(ToList()));
  }
  std::default_sentinel_t end() const { return {}; }

  void Dispose() {
    for (const PoolItem& item : _list) {
      if (!item.isInUse) continue;
      if (T* object = item.value.get()) {
        engine::SceneObject& carrier = SceneObjectOf(*object);
        carrier.world().Destroy(carrier);
      }
    }
    _list.clear();
  }

  const std::vector<PoolItem>& list() const { return _list; }
  const std::vector<PoolItem>& availableList() const { return _availableList; }

  bool workAccordingToTime = false;
  float busyDuration = 0;  // kept for the owner; the pool itself never reads it
  bool checkNull = false;

 private:
  static engine::SceneObject& SceneObjectOf(T& object) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return object;
    } else {
      return object.sceneObject();
    }
  }

  std::string Describe() const { return "pool of \"" + _template.name() + "\""; }

  T* HandOutFirstAvailable() {
    while (!_availableList.empty()) {
      const PoolItem item = _availableList.front();
      _availableList.erase(_availableList.begin());
      T* object = item.value.get();
      if (!object) continue;  // destroyed while it waited: nothing left to hand out
      _list.emplace_back(item, true);
      return object;
    }
    return nullptr;
  }

  // A finished object removes its own record while it answers: nothing of the record is read
  // after the question.
  void AskWhetherFinished(std::size_t index) {
    PoolItem& item = _list[index];
    T* object = item.value.get();
    if (!object) return;  // a destroyed object cannot report back
    if (!item.pooled) {
      item.pooled = dynamic_cast<IPooledObject*>(object);
      if (!item.pooled) {
        throw std::logic_error(Describe() + ": its objects do not implement IPooledObject");
      }
    }
    _asking = index;
    item.pooled->CheckAvailable(*this);
    _asking = kNotAsking;
  }

  T* HandOutNewCopy() {
    if (_template.IsEmpty()) return nullptr;
    T* copy = MakeCopy();
    if (copy) _list.emplace_back(engine::Ref<T>(copy), true);
    return copy;
  }

  T* MakeCopy() const {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return &_template.Instantiate();
    } else {
      return _template.Instantiate();  // a copy without T is discarded, with a log line
    }
  }

  void TakeFrom(Pool& other) {
    workAccordingToTime = other.workAccordingToTime;
    busyDuration = other.busyDuration;
    checkNull = other.checkNull;
    _template = std::move(other._template);
    _list = std::exchange(other._list, {});
    _availableList = std::exchange(other._availableList, {});
  }

  static constexpr std::size_t kNotAsking = static_cast<std::size_t>(-1);

  TemplateType _template;
  std::size_t _asking = kNotAsking;      // the record whose object is answering CheckAvailable
  std::vector<PoolItem> _list;           // handed out, in hand-out order
  std::vector<PoolItem> _availableList;  // given back, oldest first
};

}  // namespace Tarn::Helpers
