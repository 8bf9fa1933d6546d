/*
 * Builds the interface a UI test runs against: the fixture's constructor loads the tables and then
 * creates the manager singletons, while a separate helper adds a catch-all button to the scene on
 * request.
 */
#include "tests/support/ui_test.h"

#include "data/all_tables.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "ui/boards/message_manager.h"
#include "ui/overlays/ui_loading.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {

void CreateUiManagers() {
  GameUIManager::CreateInstance();
  SoundManager::CreateInstance();
  PopupManager::CreateInstance();
  MessageManager::CreateInstance();
  UILoading::CreateInstance();
  UIGameWaitPacket::CreateInstance();
  UIGameWaitPacket_Download::CreateInstance();
}

Ref<Button> AddButtonUnderEverything() {
  const Ref<Canvas> canvas = SceneObject::Create("Underneath")->AddComponent<Canvas>();
  canvas->SetSortingOrder(-1000);
  const Ref<RectTransform> area = SceneObject::Create("Button", canvas->Object())->AddComponent<RectTransform>();
  // Anchors at the parent's opposite corners with zero offsets make the area fill the canvas at
  // whatever size it has.
  area->SetAnchors({0, 0}, {1, 1});
  area->SetOffsets({0, 0}, {0, 0});
  area->Object()->AddComponent<Image>();
  return area->Object()->AddComponent<Button>();
}

UiTest::UiTest() {
  // The base classes are already constructed here, so waiting is possible; the managers come only
  // after it returns.
  Await(LoadAllTables());
  CreateUiManagers();
}

}  // namespace quellin
