#include "game/ads/WaitRequest.h"

#include <cmath>

namespace VelkGames::Bundles::Internal {

void WaitRequest::AddFailure() {
    // The first failure retries at once; the n-th further one waits 2^(n-1) seconds.
    // The exponent stops growing at 2^30 s (decades) so the wait stays finite.
    if (RequestCount > 0) waitTime += std::ldexp(1.0f, RequestCount - 1 < 30 ? RequestCount - 1 : 30);
    ++RequestCount;
}

}  // namespace VelkGames::Bundles::Internal
