/*
 * Sets a scene's presenter up in fixed steps, own link first and observers last, and clears a
 * presenter at its destruction if its flag asks for that.
 */
#include "ui/presenter.h"

#include "core/debug.h"
#include "engine/base/type_name.h"

namespace quellin {

REGISTER_COMPONENT(PresenterBase);
REGISTER_COMPONENT(SceneBase);
REGISTER_COMPONENT(UI_Start);

void PresenterBase::Describe(Fields& fields) { OPTIONAL_FIELDS(mainPresenter, isAutoDestory); }

void PresenterBase::Clear() { Debug::Log("{} Clear", TypeName(typeid(*this))); }

void PresenterBase::OnDestroy() {
  if (isAutoDestory) Clear();
}

void SceneBase::Describe(Fields& fields) { OPTIONAL_FIELDS(mainPresenter); }

void SceneBase::Init() {
  if (!mainPresenter) return;
  // With null the base `Init` empties the presenter's own `mainPresenter`, whatever it held.
  mainPresenter->Init(nullptr);
  mainPresenter->ModelDataInit();
  mainPresenter->ViewInit();
  mainPresenter->ObserveInit();
}

void SceneBase::Show() {
  if (mainPresenter) mainPresenter->Show();
}

}  // namespace quellin
