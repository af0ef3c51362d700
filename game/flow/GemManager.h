#pragma once
// The gem wallet: the balance, cached in memory and written to the store with every change. The first wallet
// created lives for the whole run; wallets arriving with later scenes remove themselves.
#include "engine/core/Reflection.h"

namespace game {

class GemManager : public engine::Behaviour {
public:
    static inline engine::Ref<GemManager> instance;

    void Awake() override;
    void Initialize();

    // The balance; 0 without a wallet.
    static int GetCount();
    // Adds and stores; without a wallet the amount is lost.
    static void Add(int count);
    // Pays when the balance covers it; true when paid. Without a wallet, false.
    static bool Substract(int count);

private:
    int currentGems_ = 0;
};

}  // namespace game
