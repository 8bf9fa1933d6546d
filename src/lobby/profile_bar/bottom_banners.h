#pragma once

#include <vector>

#include "data/assets/asset_kinds.h"
#include "engine/scene/component.h"

namespace quellin {

// The column of promotional banners that other features add to. They show at home only.
class BottomBanners final : public Component {
 public:
  void Describe(Fields& fields) override;

  // A negative index adds at the bottom. Hides all banners until the next `ActiveBanners(true)`; `activeAction` runs
  // whenever this one is shown.
  template <class T>
  Ref<T> AddBanner(ResourceType resource, int index = -1, Callback<> activeAction = {}) {
    return AddBannerObject(resource, index, std::move(activeAction))->GetComponent<T>();
  }
  // Showing is refused while the day's events are on screen.
  void ActiveBanners(bool isActive);
  void CalcLayoutSize();

 private:
  struct BottomBannerItem {
    Ref<RectTransform> myRt;
    Callback<> activeAction;
  };

  void OnCreate() override;
  Ref<SceneObject> AddBannerObject(ResourceType resource, int index, Callback<> activeAction);

  std::vector<BottomBannerItem> m_banners;  // from the top
  Vec4 m_padding{0};                        // left, right, top, bottom
  float m_spacing = 0;
};

}  // namespace quellin
