#pragma once

#include "engine/base/errors.h"
#include "engine/scene/component.h"
#include "ui/observed_buttons.h"

namespace quellin {

// Stands between a model and its view. A `SceneBase` takes it through the steps in the order in which they stand here.
class PresenterBase : public Component, public ObservedButtons {
 public:
  void Describe(Fields& fields) override;

  virtual void Init(Ref<PresenterBase> main) { mainPresenter = main; }
  virtual void ModelDataInit() {}
  virtual void ViewInit() {}
  virtual void ObserveInit() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Clear();

  // Throws for a presenter of another class.
  template <class T>
  Ref<T> GetMainPresenter() const {
    if (mainPresenter && !mainPresenter.As<T>()) throw DataError("the main presenter is of another class");
    return mainPresenter.As<T>();
  }

  // Clears it when it is destroyed.
  bool isAutoDestory = false;

 protected:
  void OnDestroy() override;

  Ref<PresenterBase> mainPresenter;
  bool isInitComplete = false;
};

// The root of a scene that a presenter runs: sets that up when it is created, and shows it at the first frame.
class SceneBase : public Component {
 public:
  void Describe(Fields& fields) override;

  virtual void Init();
  virtual void Show();

  Ref<PresenterBase> mainPresenter;

 protected:
  void OnCreate() override { Init(); }
  void OnStart() override { Show(); }
};

// Marks the start scene's interface.
class UI_Start final : public Component {};

}  // namespace quellin
