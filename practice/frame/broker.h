#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace quellin::practice {

// A running `nats-server`. It ends with this object, and with this process however that ends.
class Broker {
 public:
  static constexpr int kPort = 4222;

  // Returns once clients can connect. Keeps its settings and its log in `folder`. Throws std::runtime_error when the
  // program is missing or does not come up.
  Broker(const std::string& address, const std::string& token, const std::filesystem::path& folder);
  ~Broker();
  Broker(const Broker&) = delete;
  Broker& operator=(const Broker&) = delete;

  const std::string& Url() const { return m_url; }

 private:
  void Stop();

  std::string m_url;
  pid_t m_process = 0;
};

}  // namespace quellin::practice
