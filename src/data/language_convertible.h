#pragma once

#include <string>

#include "engine/base/fields.h"

namespace quellin {

// One message of the operator's in every language, under the servers' names for them. A record that carries such a
// message derives from this, and describes it along with its own fields.
struct ILanguageConvertible {
  std::string eng, kor, zhc, zht, tha, jpn, mng, idn, esp, vnm, are, rus, deu, fra, tur, ita, mys, bgd, irn, prt, pak,
      phl, hin;

  RECORD_FIELDS(eng, kor, zhc, zht, tha, jpn, mng, idn, esp, vnm, are, rus, deu, fra, tur, ita, mys, bgd, irn, prt, pak,
                phl, hin)
};

}  // namespace quellin
