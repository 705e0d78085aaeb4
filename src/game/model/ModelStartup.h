#pragma once

// Brings the economy up in its fixed order, after the tables are loaded: grade, wallet, score, shop, sign-in,
// settings, CEOs (whose CEOUpgrade subscription must come before the factories'), factories, spin wheel,
// mission board, boosts, tasks (after the shop, which listens for their completion, and after everything a
// delivered item pays with) and offline earnings last. The start-up behaviour and the whole-game tests
// share it.
namespace ModelStartup {

void Init();
// Unsubscribes the managers' bus handlers.
void Clear();

}  // namespace ModelStartup
