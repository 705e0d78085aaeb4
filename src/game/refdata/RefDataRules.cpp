// The rules between tables that the loader cannot see: the shape of floors, factories and worlds, the
// references from one table into another, value ranges the game relies on, and unit coverage.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/refdata/DataCheckContext.h"
#include "game/refdata/GameRules.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefFloorColor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

namespace {

// Numbers the model fixes.
using GameRules::kBaseSpeed;
using GameRules::kFloorsPerFactory;
using GameRules::kLastPortalWorld;
using GameRules::kMaxCeoLevel;
using GameRules::kProductsPerType;
using GameRules::kTopFloorLevel;
// Widest range a rule walks; ranges in broken data can be huge.
constexpr int kMaxRange = 100000;

// Every factory id in order of its first floor, with that floor's line.
std::vector<std::pair<int, int>> Factories(const DataCheckContext& c) {
    // The set only answers whether a factory was met before, while the vector keeps the order of
    // the floor rows, which a set sorted by id would lose.
    std::vector<std::pair<int, int>> factories;
    std::set<int> seen;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        // A repeated factory fails the insert and keeps the line of its first floor: floors of
        // factories 1, 1, 2, 1 give just 1 and 2.
        if (seen.insert(floor->Factory).second)
            factories.emplace_back(floor->Factory, c.LineOf("floor", *floor));
    }
    return factories;
}

bool HasFactory(int factory) {
    // Scans the floor rows, since a factory has no table of its own: it exists exactly when some
    // floor names it. With no floors the answer is false for every id.
    return std::any_of(RefFloor::cacheMap.begin(), RefFloor::cacheMap.end(),
                       [&](const auto& entry) { return entry.second->Factory == factory; });
}

// The skill ids of a CEO's "Skills" cell; nullopt for a piece that is not a whole number.
std::vector<std::optional<int>> SkillIds(const std::string& skills) {
    // Walks from comma to comma. For "3,12" the first piece is "3", start moves to 2, no further
    // comma is found and the last piece is "12". The result has at least one entry, because even
    // an empty cell is pushed as one piece.
    std::vector<std::optional<int>> ids;
    size_t start = 0;
    while (true) {
        const size_t comma = skills.find(',', start);
        // When no comma is left, the length is npos minus start, which substr cuts down to the
        // rest of the text.
        ids.push_back(ref_cells::ParseInt(std::string_view(skills).substr(start, comma - start)));
        // Tested after the push, so that the piece behind the last comma is kept.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// The summed addition of a kind with every CEO at the highest level.
float FullAddition(CEOSkillType type) {
    // Adds up over CEOs, not over skills, so a skill that two CEOs share counts twice. Pieces that
    // are no number or name no skill add nothing here; CheckCeos reports them.
    float sum = 0.0f;
    for (const auto& [id, ceo] : RefCEO::cacheMap) {
        for (const std::optional<int>& skillId : SkillIds(ceo->Skills)) {
            const RefCEOSkill* skill = skillId ? RefCEOSkill::cacheMap.Find(*skillId) : nullptr;
            if (skill && skill->CEOSkillType == type) sum += skill->Add * kMaxCeoLevel;
        }
    }
    return sum;
}

// Checks the floors in one pass over the cache, treating each run of rows with the same factory as
// a block. first and count describe the open block, and previous is the row before the current
// one.
void CheckFloors(DataCheckContext& c) {
    const RefFloor* previous = nullptr;
    const RefFloor* first = nullptr;
    int count = 0;
    std::set<int> seenFactories;
    // Judges the block that has just ended. Before the first floor, first is still null and
    // nothing is reported. It captures by reference, so it must run before first and count are set
    // for the next block.
    auto closeFactory = [&] {
        if (first && count != kFloorsPerFactory) {
            c.Add("floor", c.LineOf("floor", *first), "Factory",
                  fmt::format("factory {} has {} floors; a factory has {}", first->Factory, count,
                              kFloorsPerFactory));
        }
    };
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        const int line = c.LineOf("floor", *floor);
        // Counts on from the id actually found, so one gap gives one problem: for ids 1, 2, 4, 5
        // only floor 4 is reported.
        const int expected = previous ? previous->FloorID + 1 : 1;
        if (floor->FloorID != expected) {
            c.Add(
                "floor", line, "FloorID",
                fmt::format("floor ids must run on by one: expected {}, found {}", expected, floor->FloorID));
        }
        // A change of factory opens a new block. If an earlier factory comes back, its second run
        // is counted as a block of its own, so it can also be reported for its number of floors.
        if (!previous || floor->Factory != previous->Factory) {
            closeFactory();
            if (!seenFactories.insert(floor->Factory).second) {
                c.Add("floor", line, "Factory",
                      fmt::format("factory {} appears again: a factory's floors must be one block",
                                  floor->Factory));
            }
            // A remainder of 1 allows the first ids 1, kFloorsPerFactory + 1, 2 *
            // kFloorsPerFactory + 1 and so on.
            if (floor->FloorID % kFloorsPerFactory != 1) {
                c.Add("floor", line, "FloorID",
                      fmt::format("factory {} starts at floor {}; a factory's first floor id ends in 1",
                                  floor->Factory, floor->FloorID));
            }
            first = floor.get();
            count = 0;
        }
        ++count;
        if (floor->Factory < 1) c.Add("floor", line, "Factory", "factory ids start at 1");
        // The type is tested by its name because a cell may hold a number that no enum member has.
        // The product id counts from 1 within its type.
        if (!EnumMemberName(floor->ProductType) || floor->ProductID < 1 ||
            floor->ProductID > kProductsPerType) {
            c.Add("floor", line, "ProductID",
                  fmt::format("no product {} {}: every product type has products 1 to {}",
                              EnumName(floor->ProductType), floor->ProductID, kProductsPerType));
        }
        if (floor->GrindRate < 0) c.Add("floor", line, "GrindRate", "a negative rate makes prices negative");
        if (floor->UnlockTime < 0) c.Add("floor", line, "UnlockTime", "a build time cannot be negative");
        // Prices grow as 10 to the power of the floor id, and a double ends near 1.8e308, so ids
        // must stop before the factors in front of that power push it over.
        if (floor->FloorID > 300)
            c.Add("floor", line, "FloorID", "prices of floors past 300 exceed every amount");
        previous = floor.get();
    }
    // The loop closes a block only when the next one begins, so the last factory has to be judged
    // here.
    closeFactory();
}

// Compares each world with the one before it, then turns the question round and asks of each
// factory how many worlds hold it. The second pass reports on the floor table, because there the
// factory is the row at hand.
void CheckWorlds(DataCheckContext& c) {
    const std::vector<std::pair<int, int>> factories = Factories(c);
    const RefWorld* previous = nullptr;
    for (const auto& [id, world] : RefWorld::cacheMap) {
        const int line = c.LineOf("world", *world);
        if (world->WorldName.empty()) c.Add("world", line, "MapName", "the world has no name");
        if (world->StartFactory > world->EndFactory) {
            c.Add("world", line, "EndFactory",
                  fmt::format("the world ends at factory {} before it starts at {}", world->EndFactory,
                              world->StartFactory));
        }
        if (!previous && world->StartFactory != 1) {
            c.Add("world", line, "StartFactory",
                  "the first world must start at factory 1, where a new game starts");
        }
        // Ranges must join without gap or overlap: after a world of factories 1 to 3 the next one
        // starts at 4.
        if (previous && world->StartFactory != previous->EndFactory + 1) {
            c.Add("world", line, "StartFactory",
                  fmt::format("the previous world ends at factory {}, so this one must start at {}",
                              previous->EndFactory, previous->EndFactory + 1));
        }
        if (previous && world->Index != previous->Index + 1) {
            c.Add("world", line, "Index",
                  fmt::format("world ids must run on by one (the portal leads from {} to {})",
                              previous->Index, previous->Index + 1));
        }
        // Keeps a mistyped end from producing an endless list of problems: a range of more than
        // kMaxRange factories is not walked. A range that ends before it starts passes this test,
        // but the loop then has no steps.
        if (world->EndFactory - world->StartFactory < kMaxRange) {
            for (int factory = world->StartFactory; factory <= world->EndFactory; ++factory) {
                if (!HasFactory(factory)) {
                    c.Add("world", line, "EndFactory", fmt::format("factory {} has no floors", factory));
                }
            }
        }
        // Only worlds below kLastPortalWorld have a portal onward, so the last one needs no
        // successor. Looking in the cache also catches a missing world after the final row, where
        // no next row exists to compare with.
        if (world->Index < kLastPortalWorld && !RefWorld::cacheMap.Contains(world->Index + 1)) {
            c.Add("world", line, "Index",
                  fmt::format("the portal of world {} leads to world {}, which does not exist", world->Index,
                              world->Index + 1));
        }
        if (world->Index > kLastPortalWorld) {
            c.Add("world", line, "Index",
                  fmt::format("world {} is never reached: world {} has no portal", world->Index,
                              kLastPortalWorld));
        }
        previous = world.get();
    }
    // Finds both gaps and overlaps: with worlds 1 to 3 and 3 to 5, factory 3 counts 2 worlds and
    // factory 6 counts 0. Both ends of a range belong to the world.
    for (const auto& [factory, line] : factories) {
        int worlds = 0;
        for (const auto& [id, world] : RefWorld::cacheMap) {
            if (factory >= world->StartFactory && factory <= world->EndFactory) ++worlds;
        }
        if (worlds != 1) {
            c.Add("floor", line, "Factory",
                  fmt::format("factory {} lies in {} worlds; it must lie in one", factory, worlds));
        }
    }
}

void CheckMaps(DataCheckContext& c) {
    for (const auto& [factory, line] : Factories(c)) {
        if (!RefMap::cacheMap.Contains(factory)) {
            c.Add("map", 0, "Index",
                  fmt::format("factory {} has no row (it would show as Factory_1_1)", factory));
        }
    }
    for (const auto& [id, map] : RefMap::cacheMap) {
        const int line = c.LineOf("map", *map);
        if (!HasFactory(map->Index)) c.Add("map", line, "Index", fmt::format("no factory {}", map->Index));
        if (map->MapName.empty()) c.Add("map", line, "MapName", "no template name");
    }
}

void CheckSpeeds(DataCheckContext& c) {
    for (const auto& [id, speed] : RefProduceSpeed::cacheMap) {
        const int line = c.LineOf("producespeed", *speed);
        // Written as "not above 0" rather than "at most 0", so that a NaN is reported as well.
        if (!(speed->Speed > 0.0f)) c.Add("producespeed", line, "Speed", "a speed must be above 0");
        if (speed->Lv < 1 || speed->Lv > kTopFloorLevel) {
            c.Add("producespeed", line, "Lv",
                  fmt::format("level {} is never reached (levels run 1 to {})", speed->Lv, kTopFloorLevel));
        }
    }
    // The loop above sees only the rows that exist; this one walks the levels to find those
    // without a row.
    for (int lv = 1; lv <= kTopFloorLevel; ++lv) {
        if (!RefProduceSpeed::cacheMap.Contains(lv)) {
            c.Add("producespeed", 0, "Lv",
                  fmt::format("level {} has no speed (it would run at {})", lv, kBaseSpeed));
        }
    }
}

// The largest amount of money the data lets the game reach: the dearest price, or a day-scale payout of the
// highest income (both speed boosts, every acceleration step, every CEO at the top level).
double LargestAmount() {
    // Starts from the base speed, so an empty table still gives a usable value and slower rows
    // cannot lower the estimate.
    double speed = kBaseSpeed;
    for (const auto& [id, row] : RefProduceSpeed::cacheMap)
        speed = std::max(speed, static_cast<double>(row->Speed));
    // A negative sum is taken as 0, which keeps the result an upper estimate.
    const double profits = 1.0 + std::max(0.0f, FullAddition(CEOSkillType::Profits));
    double largest = 0.0;
    double income = 0.0;
    const RefFloor* previous = nullptr;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        // From 10^309 on the result is infinity, so capping the exponent at 400 loses nothing.
        // CheckUnits recognises the infinity and reports it.
        const double power = std::pow(10.0, std::min(floor->FloorID, 400));
        largest = std::max(largest, power * 4.0 * floor->GrindRate * (kTopFloorLevel - 1));
        // This price uses the rate of the floor before, so the first floor has none. For floor 2
        // after a floor with GrindRate 4 it is 2 * 100 * 10 * 5 = 10000.
        if (previous) largest = std::max(largest, 2.0 * power * 10.0 * (previous->GrindRate + 1));
        const double gain = power / 10.0 * (7 * kTopFloorLevel + 3) * 2.0 * profits;
        // Income per second, summed over all floors. Dividing by 2.0 / speed multiplies by speed /
        // 2, so a gain of 100 at speed 2 adds 100 * 2 * 3 = 600.
        income += gain / (2.0 / speed) * 2.0 * 3.0;
        previous = floor.get();
    }
    // Longest payout in seconds. The AwayTime additions count as minutes on top of 300 seconds,
    // and the whole is tripled: additions of 5 give (300 + 300) * 3 = 1800. Time warps and coin
    // segments below can only raise it.
    double seconds = (300.0 + std::max(0.0f, FullAddition(CEOSkillType::AwayTime)) * 60.0) * 3.0;
    for (const auto& [id, shop] : RefShop::cacheMap) {
        if (shop->ItemType == ItemType::TimeWarp)
            seconds = std::max(seconds, static_cast<double>(shop->Value));
    }
    for (const auto& [id, spin] : RefSpin::cacheMap) {
        if (spin->RewardType == RewardType::Coin)
            seconds = std::max(seconds, static_cast<double>(spin->Value));
    }
    // Prices and payouts are alternatives, so the greater one decides, not their sum.
    return std::max(largest, income * seconds);
}

void CheckUnits(DataCheckContext& c) {
    // Counts by position, not from the id before: for ids 0, 2, 3 both later rows are reported,
    // with 1 and 2 expected.
    int expected = 0;
    for (const auto& [id, unit] : RefUnits::cacheMap) {
        const int line = c.LineOf("units", *unit);
        if (unit->UnitsID != expected) {
            c.Add("units", line, "UnitsID", fmt::format("ids must run 0, 1, 2, ...: expected {}", expected));
        }
        if (unit->Part.empty()) c.Add("units", line, "Part", "empty suffix");
        ++expected;
    }
    double amount = LargestAmount();
    // Must leave before the division loop, since infinity divided by 1000 stays infinity and the
    // loop would never end.
    if (!std::isfinite(amount)) {
        c.Add("units", 0, "", "the largest amount of the data is beyond the range of amounts");
        return;
    }
    // An amount divided u times by 1000 shows a suffix only while u is below the number of rows.
    int divisions = 0;
    // An amount of 5,000,000 becomes 5000 and then 5, which is two divisions. Amounts below 1000
    // need none.
    while (amount >= 1000.0) {
        amount /= 1000.0;
        ++divisions;
    }
    // One row more than divisions, because the row at index 0 serves undivided amounts: two
    // divisions use index 2 and so need three rows.
    const size_t needed = static_cast<size_t>(divisions) + 1;
    if (RefUnits::cacheMap.size() < needed) {
        c.Add(
            "units", 0, "UnitsID",
            fmt::format(
                "{} rows; the game reaches amounts of about 10^{} ({} divisions by 1000), which need {} rows",
                RefUnits::cacheMap.size(), divisions * 3, divisions, needed));
    }
}

void CheckBoosts(DataCheckContext& c) {
    // Both maps remember the line where a kind or multiple first appeared. emplace leaves an
    // existing entry alone, so every later duplicate is reported against that first line.
    std::map<BoostType, int> kindLines;
    std::map<float, int> multipleLines;
    for (const auto& [id, boost] : RefBoost::cacheMap) {
        const int line = c.LineOf("boost", *boost);
        if (auto [it, added] = kindLines.emplace(boost->BoostType, line); !added) {
            c.Add("boost", line, "BoostType",
                  fmt::format("{} already has a row on line {}; its timer takes the first",
                              EnumName(boost->BoostType), it->second));
        }
        if (auto [it, added] = multipleLines.emplace(boost->Multiple, line); !added) {
            c.Add("boost", line, "Multiple",
                  fmt::format(
                      "multiple {} is already on line {}; offline earnings tell boosts apart by multiple",
                      boost->Multiple, it->second));
        }
        if (!(boost->Multiple > 0.0f)) c.Add("boost", line, "Multiple", "a multiple must be above 0");
        if (boost->Time <= 0) c.Add("boost", line, "Time", "a boost must last some seconds");
        if (boost->IconStr.empty()) c.Add("boost", line, "IconStr", "no icon");
    }
    // Goes through the enum's names rather than the rows, as a kind without a row can only be
    // noticed from that side.
    for (const auto& [type, name] : EnumNames<BoostType>::entries) {
        if (!kindLines.count(type)) c.Add("boost", 0, "BoostType", fmt::format("{} has no row", name));
    }
}

// Decides which sign of an addition helps the player: negative for these four kinds, positive for
// all others. A new kind that lowers something must be added here, or CheckCeos will demand the
// wrong sign.
bool LowersPriceOrTime(CEOSkillType type) {
    return type == CEOSkillType::UpgradePrice1 || type == CEOSkillType::UpgradePrice2 ||
           type == CEOSkillType::FactorTime || type == CEOSkillType::FloorTime;
}

// Checks the CEOs first and then the skills they refer to. The skill half needs both tables, since
// a total depends on which CEOs own the skill.
void CheckCeos(DataCheckContext& c) {
    int weights = 0;
    for (const auto& [id, ceo] : RefCEO::cacheMap) {
        const int line = c.LineOf("ceo", *ceo);
        // Every bad piece is reported by itself, so one cell can give several problems. The null
        // test comes first because the lookup needs a real number.
        for (const std::optional<int>& skillId : SkillIds(ceo->Skills)) {
            if (!skillId) {
                c.Add("ceo", line, "Skills", fmt::format("\"{}\" is not a list of skill ids", ceo->Skills));
            } else if (!RefCEOSkill::cacheMap.Contains(*skillId)) {
                c.Add("ceo", line, "Skills", fmt::format("no ceoskill {}", *skillId));
            }
        }
        if (ceo->Probability < 0) c.Add("ceo", line, "Probability", "a weight cannot be negative");
        // Negative weights count as 0, so they cannot cancel good ones: 5 and -5 leave a total of
        // 5, and only the negative row is reported.
        weights += std::max(0, ceo->Probability);
        if (ceo->Cost < 0) c.Add("ceo", line, "Cost", "a price cannot be negative");
        if (ceo->Name.empty()) c.Add("ceo", line, "Name", "no name");
        if (ceo->Icon.empty()) c.Add("ceo", line, "Icon", "no icon");
    }
    if (!RefCEO::cacheMap.empty() && weights == 0) c.Add("ceo", 0, "Probability", "every hiring weight is 0");

    // The total belongs to a kind, not to a row, so the set limits the report to the first skill
    // of each kind.
    std::set<CEOSkillType> reported;
    for (const auto& [id, skill] : RefCEOSkill::cacheMap) {
        const int line = c.LineOf("ceoskill", *skill);
        const bool lowers = LowersPriceOrTime(skill->CEOSkillType);
        if (lowers && skill->Add > 0.0f) {
            c.Add("ceoskill", line, "Add", "a positive addition raises a price or a time; make it negative");
        } else if (!lowers && skill->Add < 0.0f) {
            c.Add("ceoskill", line, "Add",
                  fmt::format("a negative addition hurts the player's {}", EnumName(skill->CEOSkillType)));
        }
        const float full = FullAddition(skill->CEOSkillType);
        // Such a kind scales by 1 + full. Two CEOs that bring -0.6 and -0.5 at the top level give
        // 1 - 1.1 = -0.1, which is reported, while -0.9 in total leaves 0.1 and passes. The insert
        // stands last, so a kind is marked only when it is really reported.
        if (lowers && 1.0f + full <= 0.0f && reported.insert(skill->CEOSkillType).second) {
            c.Add("ceoskill", line, "Add",
                  fmt::format("with every CEO at level {}, {} adds up to {}: prices or times would reach 0",
                              kMaxCeoLevel, EnumName(skill->CEOSkillType), full));
        }
        if (skill->Desc.find("{0}") == std::string::npos) {
            c.Add("ceoskill", line, "Desc", "the description needs a {0} for the amount");
        }
    }
}

void CheckMissions(DataCheckContext& c) {
    // The two limits are gathered once for all missions: the highest floor id, which is not the
    // number of rows when ids have gaps, and the number of different factories.
    int maxFloor = 0;
    for (const auto& [id, floor] : RefFloor::cacheMap)
        maxFloor = std::max(maxFloor, floor->FloorID);
    const int factoryCount = static_cast<int>(Factories(c).size());
    for (const auto& [id, mission] : RefMission::cacheMap) {
        const int line = c.LineOf("mission", *mission);
        // 0 stands for no particular factory, so it is not looked up. ReachFloor missions refuse
        // it below.
        if (mission->FactorId != 0 && !HasFactory(mission->FactorId)) {
            c.Add("mission", line, "FactorId", fmt::format("no factory {}", mission->FactorId));
        }
        // Each type sets the greatest Condition it can reach. With 12 factories an UnlockFactory
        // mission may ask for 1 to 12, and 13 is reported.
        int highest = 0;
        switch (mission->MissionType) {
            case MissionType::UnlockFactory:
                highest = factoryCount;
                break;
            case MissionType::ReachFloor:
                highest = kFloorsPerFactory;
                if (mission->FactorId == 0) {
                    c.Add("mission", line, "FactorId",
                          "a ReachFloor mission counts inside one factory; name it");
                }
                break;
            case MissionType::ReachFloorAny:
                highest = maxFloor;
                break;
            default:
                c.Add("mission", line, "MissionType",
                      fmt::format("a table mission of type {} never progresses",
                                  EnumName(mission->MissionType)));
                // Continues with the next mission, since a type without a limit would fail the
                // Condition test for a misleading reason. The reward of such a row is not checked
                // either.
                continue;
        }
        if (mission->Condition < 1 || mission->Condition > highest) {
            c.Add("mission", line, "Condition",
                  fmt::format("{} cannot be reached: {} counts 1 to {}", mission->Condition,
                              EnumName(mission->MissionType), highest));
        }
        if (mission->RewardValue <= 0)
            c.Add("mission", line, "RewardValue", "a mission should pay some diamonds");
    }
}

// The meaning of two columns depends on others: Value is a boost id or a number of seconds
// according to ItemType, and Param is a task id or a diamond price according to UnLockType. So
// each test looks at the kind first.
void CheckShop(DataCheckContext& c) {
    for (const auto& [id, item] : RefShop::cacheMap) {
        const int line = c.LineOf("shop", *item);
        if (item->ItemType == ItemType::Boost && !RefBoost::cacheMap.Contains(item->Value)) {
            c.Add("shop", line, "Value", fmt::format("no boost {}", item->Value));
        }
        if (item->ItemType == ItemType::TimeWarp && item->Value <= 0) {
            c.Add("shop", line, "Value", "a time warp pays some seconds of income");
        }
        if (item->UnLockType == UnLockType::Task && !RefTask::cacheMap.Contains(item->Param)) {
            c.Add("shop", line, "Param", fmt::format("no task {}", item->Param));
        }
        if (item->UnLockType == UnLockType::Diamond && item->Param < 0) {
            c.Add("shop", line, "Param", "a price cannot be negative");
        }
        if (item->UnLockType == UnLockType::None) {
            c.Add("shop", line, "UnLockType",
                  "an item without a condition can be taken again and again for free");
        }
    }
}

void CheckSpinAndSign(DataCheckContext& c) {
    int weights = 0;
    for (const auto& [id, spin] : RefSpin::cacheMap) {
        const int line = c.LineOf("spin", *spin);
        if (spin->Probability < 0) c.Add("spin", line, "Probability", "a weight cannot be negative");
        weights += std::max(0, spin->Probability);
        // Item segments are left out because their Value is not an amount to be paid.
        if (spin->RewardType != RewardType::Item && spin->Value <= 0) {
            c.Add("spin", line, "Value", "the segment pays nothing");
        }
    }
    if (!RefSpin::cacheMap.empty() && weights == 0) c.Add("spin", 0, "Probability", "every weight is 0");

    // Counts rows, so after a gap every later day is reported: days 1, 3, 4 expect 2 at the second
    // row and 3 at the third.
    int day = 0;
    for (const auto& [id, sign] : RefSign::cacheMap) {
        const int line = c.LineOf("sign", *sign);
        ++day;
        if (sign->Day != day) {
            c.Add("sign", line, "Day", fmt::format("days must run 1, 2, 3, ...: expected {}", day));
        }
        if (sign->RewardType != RewardType::Coin) {
            c.Add("sign", line, "RewardType", "the sign-in always pays cash; write Coin");
        }
        if (sign->RewardNum <= 0) c.Add("sign", line, "RewardNum", "the day pays nothing");
    }
    for (const auto& [id, task] : RefTask::cacheMap) {
        const int line = c.LineOf("task", *task);
        if (task->TaskType != TaskType::SignInDay) {
            c.Add("task", line, "TaskType",
                  fmt::format("nothing in the game advances {}; the task never completes",
                              EnumName(task->TaskType)));
        } else if (task->Condition < 1 || task->Condition > static_cast<int>(RefSign::cacheMap.size())) {
            c.Add("task", line, "Condition",
                  fmt::format("{} days cannot be signed: the ladder has {}", task->Condition,
                              RefSign::cacheMap.size()));
        }
    }
}

bool IsColour(const std::string& text) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    auto isHex = [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; };
    if (!text.empty() && text.front() == '#') {
        // Counts without the '#': "#FFF" has 3 digits and "#FF8800" has 6, both accepted, while 5
        // digits are refused whatever they are.
        const size_t digits = text.size() - 1;
        return (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
               std::all_of(text.begin() + 1, text.end(), isHex);
    }
    // Without '#' the text counts as a colour name and is tested for letters only: "red" passes,
    // "red1" and an empty cell do not.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
}

void CheckFloorColors(DataCheckContext& c) {
    for (const auto& [id, colour] : RefFloorColor::cacheMap) {
        const int line = c.LineOf("floorcolor", *colour);
        const RefFloor* floor = RefFloor::cacheMap.Find(colour->FloorID);
        if (!floor) {
            // The missing floor is handled first, because the comparison in the next branch reads
            // through the pointer. The colour row repeats the floor's factory and product, and all
            // three columns must agree.
            c.Add("floorcolor", line, "FloorID", fmt::format("no floor {}", colour->FloorID));
        } else if (floor->Factory != colour->Factory || floor->ProductType != colour->ProductType ||
                   floor->ProductID != colour->ProductID) {
            c.Add("floorcolor", line, "Factory", "factory and product differ from the floor's row");
        }
        if (!IsColour(colour->ColorA)) c.Add("floorcolor", line, "ColorA", "not a colour (#RRGGBB)");
        if (!IsColour(colour->ColorB)) c.Add("floorcolor", line, "ColorB", "not a colour (#RRGGBB)");
    }
}

}  // namespace

// Expects all caches to be filled, since most rules look into several tables. No check changes a
// cache or stops the ones after it, so the order here only sets the order of the problems in the
// report.
void CheckDataRules(DataCheckContext& context) {
    CheckFloors(context);
    CheckWorlds(context);
    CheckMaps(context);
    CheckSpeeds(context);
    CheckUnits(context);
    CheckBoosts(context);
    CheckCeos(context);
    CheckMissions(context);
    CheckShop(context);
    CheckSpinAndSign(context);
    CheckFloorColors(context);
}
