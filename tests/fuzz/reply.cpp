// Whatever a web server sends goes through these on its way to a caller and to the log.
#include <cstdlib>
#include <map>

#include "net/http/jwt_token.h"
#include "net/http/routes/account.h"
#include "net/http/web_events.h"
#include "net/secrets.h"

namespace quellin {
namespace {

// Every kind of member that responses are made of.
struct VariedResponse : ResponseHeader {
  NAMED_ENUM(State, Normal, Restricted);
  struct Wallet {
    int houseSeq = 0;
    Decimal point;
    std::optional<DateTime> endTime;
    RECORD_FIELDS(houseSeq, point, endTime)
  };

  std::vector<Wallet> list;
  std::map<int, Decimal> map;
  std::vector<uint8_t> cards;
  State state{};
  float rate = 0;
  bool flag = false;
  RECORD_FIELDS(list, map, cards, state, rate, flag)
};

template <class T>
void Read(std::string_view reply) {
  try {
    ReadBody<T>(reply);
  } catch (const DataError&) {  // the only failure that the executer expects
  }
}

void Check(std::string_view reply) {
  Read<VariedResponse>(reply);
  Read<ServerStateResponse>(reply);
  Read<AccountLoginAuthResponse>(reply);
  JwtToken::Decode(reply);
  MaskSecrets(reply);

  // Reaches the readers of single members without having to invent a document first.
  for (const char* member : {"list", "map", "cards", "state", "rate"}) {
    Read<VariedResponse>(fmt::format(R"({{"{}":{}}})", member, reply));
  }
  Read<VariedResponse>(fmt::format(R"({{"list":[{{"point":{}}}]}})", reply));
  Read<ServerStateResponse>(fmt::format(R"({{"endDate":"{}"}})", reply));

  const std::string text(reply);
  if (!MaskSecrets(WriteBody(AccountLoginAuthResponse{.token = text})).starts_with(R"({"error":0,"token":"***")"))
    std::abort();
}

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quellin::Check({reinterpret_cast<const char*>(data), size});
  return 0;
}
