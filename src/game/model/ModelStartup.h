#pragma once

// Brings the economy up in its fixed order, after the tables are loaded: grade, wallet, score, shop, tasks,
// sign-in, settings, CEOs (whose CEOUpgrade subscription must come before the factories'), factories, spin
// wheel, mission board, boosts and offline earnings last. The start-up behaviour and the whole-game tests
// share it.
namespace ModelStartup {

void Init();
// Unsubscribes the managers' bus handlers.
void Clear();

}  // namespace ModelStartup
