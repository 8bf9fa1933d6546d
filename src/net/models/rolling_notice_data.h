#pragma once

#include "data/language_convertible.h"
#include "engine/base/date_time.h"
#include "engine/base/fields.h"

namespace quellin {

// An announcement for the ticker.
struct RollingNoticeData : ILanguageConvertible {
  int index = 0;
  DateTime startTime, endTime;
  bool isDelete = false;  // the server withdraws it

  void Describe(Fields& fields) {
    ILanguageConvertible::Describe(fields);
    OPTIONAL_FIELDS(index, startTime, endTime, isDelete);
  }

  // How long it has yet to run, which is zero or less once it is over.
  float GetTotalSeconds() const {
    return static_cast<float>((endTime - std::max(startTime, DateTime::UtcNow())).TotalSeconds());
  }
};

}  // namespace quellin
