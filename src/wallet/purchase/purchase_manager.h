#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/tasks/task.h"

namespace quellin {

struct ProductScriptData;

// Sells the rows of the product table.
class IPurchaseManager : public Tracked {
 public:
  // The one that suits the build and the platform.
  static std::unique_ptr<IPurchaseManager> Create();

  // Answers through `OnInitializeCompleteAction`.
  virtual void Initialize() = 0;
  virtual bool IsInitialize() const = 0;
  // Either raises `OnPurchaseCompleteAction` in the end or, when no purchase starts, clears `IsApplyPurchase` itself.
  virtual void Purchase(const ProductScriptData& product, std::string payload, int houseSeq) = 0;

  // `code` is the store's.
  virtual std::string GetCurrencyCode() const = 0;
  virtual std::string GetPriceString(std::string_view code) const = 0;
  virtual std::string GetProductTitle(std::string_view code) const = 0;

  // Whether it succeeded, and the product's id.
  Event<bool, int> OnPurchaseCompleteAction;
  Event<bool> OnInitializeCompleteAction;

 protected:
  // Refuses a product that is off sale: tells the player, and frees the shop for the next purchase.
  static bool CheckOnSale(const ProductScriptData& product);
};

// Always ready, with the prices of the product table.
class TablePricedPurchaseManager : public IPurchaseManager {
 public:
  void Initialize() override;
  bool IsInitialize() const override { return true; }
  std::string GetCurrencyCode() const override { return "KRW"; }
  std::string GetPriceString(std::string_view code) const override;
  std::string GetProductTitle(std::string_view code) const override;

 protected:
  explicit TablePricedPurchaseManager(const char* logName) : m_logName(logName) {}
  void LogPurchase(const ProductScriptData& product) const;

 private:
  const char* m_logName;
};

// For builds without a store: sells nothing.
class NoPurchaseManager final : public TablePricedPurchaseManager {
 public:
  NoPurchaseManager() : TablePricedPurchaseManager("NoPurchaseManager") {}
  void Purchase(const ProductScriptData& product, std::string payload, int houseSeq) override;
};

// For test builds: the server hands the goods over without payment.
class TestPurchaseManager final : public TablePricedPurchaseManager {
 public:
  TestPurchaseManager() : TablePricedPurchaseManager("TestPurchaseManager") {}
  void Purchase(const ProductScriptData& product, std::string payload, int houseSeq) override;

 private:
  Task<> reqTestPurchase(int productId, std::string payload, int houseSeq);
};

}  // namespace quellin
