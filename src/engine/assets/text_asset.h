#pragma once

#include <string>

#include "engine/base/asset.h"

namespace quellin {

// A file's bytes: a table, a language file, a piece of data.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text) : m_text(std::move(text)) {}

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

}  // namespace quellin
