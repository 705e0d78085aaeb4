#pragma once

#include "game/actions/ActionResult.h"

class FactoryInfo;
class MissionInfo;

namespace actions {

// A factory's coin pool into the wallet.
class Collect {
public:
    explicit Collect(FactoryInfo& factory) : m_factory(factory) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    FactoryInfo& m_factory;
};

// A finished mission's diamonds; the board then deals the slot a new mission.
class ClaimMission {
public:
    explicit ClaimMission(MissionInfo& mission) : m_mission(mission) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    MissionInfo& m_mission;
};

// One day's sign-in gift (days count from 1).
class ClaimSignIn {
public:
    explicit ClaimSignIn(int day) : m_day(day) {}
    // The day that can be claimed now, or 0 when none can (the days' states are brought up to date first).
    static int DueDay();
    ActionResult Check() const;
    ActionResult Run();

private:
    int m_day;
};

// The spin wheel: a turn is paid for with a rewarded ad; the segment the wheel stops on then pays.
class Spin {
public:
    // Whether a turn may start: an ad must be ready to pay for it.
    static ActionResult CheckTurn();
    // The payout of the segment with this index.
    explicit Spin(int index) : m_index(index) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    int m_index;
};

// The offline window's offer on top of the plain offline earnings: the reward twice after a rewarded ad, or
// three times for diamonds.
class TakeOffline {
public:
    enum class Offer { Doubled, TripledForDiamonds };
    TakeOffline(double reward, Offer offer) : m_reward(reward), m_offer(offer) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    double m_reward;
    Offer m_offer;
};

// The flying bubble's offer, after its rewarded ad: cash, the speed boost or automatic collection.
class TakeFlyReward {
public:
    enum class Reward { Cash, Boost, AutoCollect };
    explicit TakeFlyReward(Reward reward, double cash = 0.0) : m_reward(reward), m_cash(cash) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    Reward m_reward;
    double m_cash;
};

}  // namespace actions
