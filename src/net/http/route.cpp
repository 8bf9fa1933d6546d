/*
 * Holds the untemplated part of the routes: the object check behind ReadBody, the body hash, error
 * keys and time texts.
 */
#include "net/http/route.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace quellin {

Value detail::ParseObject(std::string_view json) {
  Value value = ParseJson(json);
  // Valid JSON that is an array, a number or null ends here too.
  if (!value.IsMap()) throw DataError("the body is not a JSON object");
  return value;
}

std::string RequestHeader::ComputeHD5Hash(std::string_view salt) const {
  return EncodeHex(Md5(m_json + std::string(salt)));
}

std::string RouteErrorKey(std::string_view route, int error) {
  return fmt::format("ERROR_{}_{}", ToUpper(ReplaceAll(route, "/", "_")), error);
}

std::string RouteTime(DateTime time) { return Format("yyyy-MM-dd HH:mm:ss", time, Culture::Invariant()); }

}  // namespace quellin
