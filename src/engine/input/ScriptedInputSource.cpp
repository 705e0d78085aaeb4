/*
 * Moves the queued events out in order, then empties the queue so that each is delivered once.
 */
#include "engine/input/ScriptedInputSource.h"

#include <iterator>

namespace engine {

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
    m_queue.clear();
}

}  // namespace engine
