#pragma once

#include <array>
#include <cstdint>

#include "game/foundation/SaveKey.h"

// The keys the advertising layer and the publisher SDK bundle keep in the save. They sit here, below the
// model, because the advertising layer reads them; the model's table of every key (SaveKeys::All) lists them.
namespace SaveKeys {

inline constexpr std::array<int32_t, 3> kRemoveAdValues{-1, 0, 1};

// Adverts (AdManager): 1 = interstitials removed, -1 = not removed.
inline constexpr SaveKey RemoveAds{
    .pattern = "REMOVE_NO_KEY", .fallback = -1, .allowed = kRemoveAdValues, .what = "-1, 0 or 1"};

// The publisher SDK bundle (AnalyticsStorageHelper, the analytics and remote-configuration clients).
inline constexpr SaveKey AppLaunchCount{.pattern = "VelkBundle_AppLaunchCount"};
inline constexpr SaveKey GameCount{.pattern = "VelkBundle_GameCount"};
inline constexpr SaveKey SuccessfulGameCount{.pattern = "VelkBundle_SuccessfulGameCount"};
inline constexpr SaveKey FSShownCount{.pattern = "VelkBundle_FSShownCount"};
inline constexpr SaveKey RVShownCount{.pattern = "VelkBundle_RVShownCount"};
inline constexpr SaveKey HighScore{.pattern = "VelkBundle_HighScore", .form = SaveForm::Float};
inline constexpr SaveKey Level{.pattern = "VelkBundle_Level", .form = SaveForm::Text, .maxLength = 100};
// A GUID made on the first read; an earlier install's id of another form is kept.
inline constexpr SaveKey UserID{
    .pattern = "VELK_ANALYTICS_USER_IDENTIFIER", .form = SaveForm::Text, .maxLength = 64};

}  // namespace SaveKeys
