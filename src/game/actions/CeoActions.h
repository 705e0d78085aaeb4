#pragma once

#include "game/actions/ActionResult.h"

class CEOInfo;

namespace actions {

// A new CEO for diamonds, drawn by weight from the ones not yet hired.
class HireCeo {
public:
    ActionResult Check() const;
    ActionResult Run();
};

// The next level of a hired CEO, for diamonds.
class UpgradeCeo {
public:
    explicit UpgradeCeo(CEOInfo& ceo) : m_ceo(ceo) {}
    ActionResult Check() const;
    ActionResult Run();

private:
    CEOInfo& m_ceo;
};

}  // namespace actions
