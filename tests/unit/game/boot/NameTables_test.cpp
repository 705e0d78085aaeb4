// Every name of every enumeration's name table turns into its member and back, exactly and ignoring case:
// the names are save keys and table cells.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/ads/ADType.h"
#include "game/ads/WaitRequest.h"
#include "game/boot/GameState.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/ParticleType.h"
#include "game/foundation/SendType.h"
#include "game/model/CurrencyType.h"
#include "game/model/MissionData.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/SignInfo.h"
#include "game/model/TaskInfo.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/core/WindowEnums.h"

namespace {

// Walks the table itself, so a new row is covered without a change here. A member listed under two
// names fails, because EnumName can give back just one of them.
template <NamedEnum E>
void ExpectEveryNameRoundTrips(const char* enumeration) {
    for (const auto& [member, name] : EnumNames<E>::entries) {
        const std::string text(name);
        EXPECT_EQ(EnumName(member), text) << enumeration;
        EXPECT_EQ(ParseEnum<E>(text), member) << enumeration << "::" << text;
        std::string upper = text;
        // toupper is undefined for a negative char, hence the step through unsigned char.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The second argument asks for a match that ignores case, so "START" must find the member
        // named "Start". Two members whose names differ only in case could not both pass.
        EXPECT_EQ(ParseEnum<E>(upper, true), member) << enumeration << "::" << text << " in capitals";
    }
}

// A macro because #E keeps the type's name as text, which the failure messages print.
#define ROUND_TRIP(E) ExpectEveryNameRoundTrips<E>(#E)

// Enumerations are listed by hand: one with a new name table is checked once it has a line here.
TEST(NameTables, EveryNameOfEveryTableTurnsIntoItsMemberAndBack) {
    ROUND_TRIP(AnalyticsAdAction);
    ROUND_TRIP(AnalyticsAdType);
    ROUND_TRIP(AnalyticsProgressionStatus);
    ROUND_TRIP(AnalyticsResourceFlow);
    ROUND_TRIP(ParticleType);
    ROUND_TRIP(SendType);
    ROUND_TRIP(BoostType);
    ROUND_TRIP(CEOSkillType);
    ROUND_TRIP(ItemType);
    ROUND_TRIP(MissionMethod);
    ROUND_TRIP(MissionType);
    ROUND_TRIP(ProductType);
    ROUND_TRIP(RewardType);
    ROUND_TRIP(TaskType);
    ROUND_TRIP(UnLockType);
    ROUND_TRIP(CurrencyType);
    ROUND_TRIP(MissionState);
    ROUND_TRIP(ShopItemState);
    ROUND_TRIP(UnLockItemResult);
    ROUND_TRIP(SignState);
    ROUND_TRIP(TaskState);
    ROUND_TRIP(ADType);
    ROUND_TRIP(RequestType);
    ROUND_TRIP(OpenAnimType);
    ROUND_TRIP(UIMaskState);
    ROUND_TRIP(WindowType);
    ROUND_TRIP(BattleState);
    ROUND_TRIP(GameState);
}

}  // namespace
