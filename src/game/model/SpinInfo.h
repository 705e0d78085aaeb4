#pragma once

class RefSpin;

// One segment of the spin wheel and what it pays.
class SpinInfo {
public:
    explicit SpinInfo(const RefSpin& _refSpin) : refSpin(_refSpin) {}

    const RefSpin& refSpin;

    // Coin: Value seconds of the current income; Diamond: Value; Item: 1 (an item, not money).
    double GetRewardValue() const;
    // Credits the wallet: cash counts as earned money, diamonds are added, an item pays nothing.
    void GetReward() const;
};
