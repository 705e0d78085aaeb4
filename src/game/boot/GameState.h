#pragma once

#include <cstdint>

#include "game/foundation/EnumNames.h"

// The top-level screen state. Its member count is also the number of window groups closed on every switch.
enum class GameState : std::int32_t { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
inline constexpr int kGameStateCount = 5;

// The simulation gate; only Wait and Game are ever entered.
enum class BattleState : std::int32_t { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

template <>
struct EnumNames<GameState> {
    static constexpr std::array<std::pair<GameState, std::string_view>, 5> entries{
        {{GameState::None, "None"},
         {GameState::Loading, "Loading"},
         {GameState::Main, "Main"},
         {GameState::Battle, "Battle"},
         {GameState::GameOver, "GameOver"}}};
};

template <>
struct EnumNames<BattleState> {
    static constexpr std::array<std::pair<BattleState, std::string_view>, 5> entries{
        {{BattleState::Wait, "Wait"},
         {BattleState::Game, "Game"},
         {BattleState::Pause, "Pause"},
         {BattleState::WaitRevive, "WaitRevive"},
         {BattleState::GameOver, "GameOver"}}};
};
