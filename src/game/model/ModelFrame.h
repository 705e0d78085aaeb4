#pragma once

// The economy's step of one frame and its save and leaving steps. The game (BattleCtrl each frame, Launch on
// save and quit), the headless runner, the balance simulator and the test beds all call these, so every one
// of them runs the economy in the same order.
namespace ModelFrame {

// Boost timers first: they run on the wall clock in every state, so a boost that ends leaves the multiplier
// before the factories pay. Then the factories, only while the game is in play.
void Step(bool inPlay);
// Writes the factory pools and the boost timers' last-seen stamps.
void Save();
// Leaving the game (quit, loss of focus): stamps the departure for the offline earnings, then saves.
void Leave();

}  // namespace ModelFrame
