#include "engine/application/application.h"

int main() {
  return quellin::Application::Run("Quellin", [] {});
}
