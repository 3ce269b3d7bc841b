#pragma once
// A coin burst: a pile of coins that pop up one after another and fly to the coin counter, while
// the wallet is credited at once. The burst whose last coin arrives after the board is cleared
// starts the win.
#include <vector>

#include "platform/math/quat.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/timing/routine.h"

class coinReward final : public pf::Component {
 public:
  /// Parent of the coins of this burst, in child order.
  pf::Ref<pf::Object> pileOfCoins;
  /// Resting placement of the first coinsAmount coins, recorded when the burst starts.
  std::vector<pf::Vec3> initialPos;
  std::vector<pf::Quat> initialRotation;
  int coinsAmount = 0;
  /// Coins this burst adds to the wallet.
  int CoinValue = 0;
  /// Coins this burst has added so far.
  int coinscollected = 0;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;

  /// Animates the burst: each coin grows, then flies to the counter and disappears into it.
  void CountCoins();
  /// Credits the burst's value to the wallet and to the coins earned in this level.
  void AddCoins();
  /// Hides the pile.
  void ResetCashPos();
  /// Waits 2.7 s of real time, then hides the pile.
  pf::Routine CountDollars();

 private:
  pf::Routine wintrigger();
  void coinArrived(pf::Object& coin);
  int total_ = 0;
  int arrived_ = 0;
};
