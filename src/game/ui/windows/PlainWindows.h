#pragma once

#include "game/ui/core/BaseWindowWrapper.h"

// Windows with no controls and no behaviour beyond the base: their templates are all there is to them.

// Shown while the game is in its Battle state.
class BattleWindow : public BaseWindowWrapper<BattleWindow> {};

// Shown while the game is in its GameOver state.
class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {};

// The pause panel; nothing opens it yet.
class PauseWindow : public BaseWindowWrapper<PauseWindow> {};
